#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "career/event_catalogue.hpp"
#include "career/old_car_sale.hpp"
#include "content/economy_file.hpp"
#include "content/track_loader.hpp"
#include "platform/core/asset_path.hpp"
#include "platform/core/scene_registry.hpp"

namespace sl {
namespace {

struct walk_result {
    int stuck_at = -1;  // the event whose car could not be paid, or -1
    int money = 0;
    int car = -1;
};

// The career won in order with prizes only (no bonus, no upgrades): before
// each event the cheapest car its entry needs is bought, and the event list
// sells the old one.
walk_result walk(const std::array<int, 5>& car_prices) {
    walk_result r;
    r.money = 5000;
    for (int e = 0; e < event_catalogue::event_count; ++e) {
        const int need = event_catalogue::event(e).entry;
        if (r.car < need) {
            if (r.money < car_prices[static_cast<std::size_t>(need)]) {
                r.stuck_at = e;
                return r;
            }
            r.money -= car_prices[static_cast<std::size_t>(need)];
            r.money += old_car_sale::proceeds(need, r.car, 0).value_or(0);
            r.car = need;
        }
        const TrackData track = TrackLoader::load_file(asset_path("tracks/scene" + std::to_string(e) + ".json"));
        r.money += track.prizes[0];
    }
    return r;
}

TEST(Economy, EveryNeededCarCanBePaidAtItsFirstEvent) {
    const auto& prices = shipped_economy();
    ASSERT_TRUE(prices.has_value());
    EXPECT_EQ(prices->car_prices, (std::array<int, 5>{2500, 5500, 12000, 20000, 32000}));
    EXPECT_EQ(prices->prices_int, (std::array<int, 5>{100, 250, 500, 800, 1200}));
    const walk_result r = walk(prices->car_prices);
    EXPECT_EQ(r.stuck_at, -1);
    EXPECT_EQ(r.car, 3);
    // Car A is never required; it is within reach before the Great Race.
    EXPECT_GE(r.money, prices->car_prices[4]);
    // Prices as high as the sale values would stop the career at event 5.
    EXPECT_EQ(walk({3000, 6000, 12000, 20000, 32000}).stuck_at, 5);
}

TEST(Economy, ABrokenFileNamesTheField) {
    struct Case {
        const char* text;
        const char* field;
    } cases[] = {
        {"[1, 2]", "the file"},
        {R"({"car_prices": [1, 2, 3, 4], "prices_int": [1, 1, 1, 1, 1]})", "car_prices"},
        {R"({"car_prices": [1, 2, 3, 4, 5], "prices_int": [1, 1, -1, 1, 1]})", "prices_int[2]"},
        {R"({"car_prices": [1, 2, 3, 4, 5.5], "prices_int": [1, 1, 1, 1, 1]})", "car_prices[4]"},
        {R"({"car_prices": [1, 2, 3, 4, 5]})", "prices_int"},
        {"{", "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            parse_economy(c.text, "economy.json");
            ADD_FAILURE() << c.text << " was taken";
        } catch (const ContentError& err) {
            EXPECT_NE(std::string(err.what()).find(c.field), std::string::npos) << err.what();
            EXPECT_NE(std::string(err.what()).find("economy.json"), std::string::npos) << err.what();
        }
    }
}

}  // namespace
}  // namespace sl

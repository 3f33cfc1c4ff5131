#include <gtest/gtest.h>

#include "career/event_catalogue.hpp"
#include "simulation/career_policy.hpp"
#include "simulation/career_record.hpp"

namespace sl {
namespace {
std::vector<int> entries() {
    std::vector<int> out;
    for (const event_entry& e : event_catalogue::events()) out.push_back(e.entry);
    return out;
}

const career_policy policy(entries(), {2500, 5500, 12000, 20000, 32000}, {100, 250, 500, 800, 1200});

TEST(CareerPolicy, BuysTheEntryClassAndABeyondBOnlyWhenCovered) {
    struct row {
        int owned, event, money, buy;
        bool required;
    };
    const row rows[] = {
            {-1, 0, 5000, -1, false},     // the first event needs no car
            {-1, 1, 100, 0, true},        // F is required even when it cannot be paid
            {0, 4, 99999, -1, false},     // F is enough for event 4, whatever the money
            {0, 5, 1000, 1, true},        // event 5 asks for D
            {0, 19, 50000, 3, true},      // exactly the entry class, not the best affordable
            {3, 20, 31999, -1, false},    // B, A not covered
            {3, 20, 32000, 4, false},     // B, A covered
            {4, 24, 99999, -1, false},
    };
    for (const row& r : rows) {
        SCOPED_TRACE(testing::Message() << "car " << r.owned << " event " << r.event << " $" << r.money);
        EXPECT_EQ(policy.car_to_buy(r.owned, r.event, r.money), r.buy);
        EXPECT_EQ(policy.required(r.owned, r.event), r.required);
    }
    EXPECT_EQ(policy.event_to_race(7), 7);
    EXPECT_EQ(policy.event_to_race(25), 24);
}

TEST(CareerPolicy, KeepsTheNextCarsPriceBackFromUpgrades) {
    EXPECT_EQ(policy.reserve(-1, 0), 2500);
    EXPECT_EQ(policy.reserve(0, 1), 5500);
    EXPECT_EQ(policy.reserve(1, 5), 12000);
    EXPECT_EQ(policy.reserve(2, 11), 20000);
    EXPECT_EQ(policy.reserve(3, 19), 32000);  // A after B, when the money covers it
    EXPECT_EQ(policy.reserve(4, 19), 0);

    const career_policy::levels fresh{0, 0, 0, 0, 3, 3};
    EXPECT_EQ(policy.next_upgrade(0, fresh, 5600, 5500), 0);   // engine first: lowest, first in order
    EXPECT_EQ(policy.next_upgrade(0, fresh, 5599, 5500), -1);  // the level would eat into the reserve
    EXPECT_EQ(policy.next_upgrade(-1, fresh, 99999, 0), -1);   // no car, no garage
    EXPECT_EQ(policy.next_upgrade(0, {1, 0, 1, 1, 3, 3}, 9999, 0), 1);  // tires the lowest
    EXPECT_EQ(policy.next_upgrade(0, {3, 3, 3, 3, 3, 3}, 9999, 0), 0);  // all level: engine
    EXPECT_EQ(policy.next_upgrade(4, {10, 10, 10, 10, 10, 9}, 9999, 0), 5);
    EXPECT_EQ(policy.next_upgrade(4, {10, 10, 10, 10, 10, 10}, 99999, 0), -1);  // all at the top
}

TEST(CareerRecord, TheMoneyCheckAddsEveryTerm) {
    career_race r;
    r.money_before = 8200;
    r.car_price = 5500;
    r.sale = 2160;
    r.upgrades_spent = 250;
    r.prize = 1500;
    r.bonus = 400.75;  // the results pay whole dollars
    r.money_after = 8200 - 5500 + 2160 - 250 + 1500 + 400;
    EXPECT_TRUE(r.money_adds_up());
    for (int off : {-1, 1}) {
        career_race wrong = r;
        wrong.money_after += off;
        EXPECT_FALSE(wrong.money_adds_up()) << off;
    }
    career_race below = r;
    below.money_before = 0;
    below.car_price = 0;
    below.sale = below.upgrades_spent = below.prize = 0;
    below.bonus = -5;
    below.money_after = -5;
    EXPECT_FALSE(below.money_adds_up());
}
}  // namespace
}  // namespace sl

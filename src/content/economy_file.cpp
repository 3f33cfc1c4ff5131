/*
 * Turns the price file into a checked economy value. parse_economy works on any text and reports
 * trouble as ContentError; shipped_economy feeds it the asset and turns such an error into an
 * empty optional.
 */
#include "content/economy_file.hpp"

#include <fstream>
#include <sstream>

#include "content/json_reader.hpp"
#include "platform/core/asset_path.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_registry.hpp"

namespace sl {
namespace {
using json = nlohmann::json;

void read_prices(const JsonReader& r, const json& root, const char* key, std::array<int, 5>& out) {
    const json& list = r.array(root, "", key);
    if (list.size() != out.size()) r.fail(key, "a list of 5 prices, one per car F, D, C, B, A", &list);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const json& v = list[i];
        // The type test comes first, so get() is never asked to convert a string or a fraction.
        // The upper limit also fits an int, which keeps the narrowing get<int>() below exact.
        if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 100000000)
            r.fail(JsonReader::index(key, i), "a whole number of dollars, 1..100000000", &v);
        out[i] = v.get<int>();
    }
}
}  // namespace

economy parse_economy(const std::string& text, const std::string& file) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        // Rethrown as ContentError because that is the one type shipped_economy catches.
        throw ContentError(file + ": not valid JSON (" + e.what() + ")");
    }
    const JsonReader r(file);
    if (!root.is_object()) r.fail("the file", "an object with \"car_prices\" and \"prices_int\"", &root);
    economy out;
    read_prices(r, root, "car_prices", out.car_prices);
    read_prices(r, root, "prices_int", out.prices_int);
    return out;
}

const std::optional<economy>& shipped_economy() {
    // The lambda runs on the first call only. A failure is kept as well: later calls return the
    // same empty optional without reading or logging again.
    static const std::optional<economy> prices = []() -> std::optional<economy> {
        const std::string path = asset_path("economy.json");
        try {
            std::ifstream in(path);
            if (!in) throw ContentError(path + ": cannot read the file");
            std::ostringstream text;
            text << in.rdbuf();
            return parse_economy(text.str(), path);
        } catch (const ContentError& e) {
            Log::error(std::string(e.what()) + "; the shop and the garage sell nothing");
            return std::nullopt;
        }
    }();
    return prices;
}

}  // namespace sl

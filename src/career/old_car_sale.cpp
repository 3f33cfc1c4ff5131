/*
 * Works out what a replaced car brings in and books it in the profile. proceeds() only calculates,
 * while settle() reads the profile, asks it for the amount and writes the result as one batch.
 * Afterwards the previous car equals the current one, so a second settle() pays nothing.
 */
#include "career/old_car_sale.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/log.hpp"
#include "platform/store/profile_store.hpp"

namespace sl {
namespace {
constexpr int base_values[] = {3000, 6000, 12000, 20000};  // cars 0..3
bool known_car(int n) { return n >= -1 && n <= 4; }

// ceil(v * 3 / 10) in whole numbers, so no float error moves it.
long long ceil_three_tenths(long long v) {
    // For 3335, t is 10005 and (10005 + 9) / 10 gives 1001. Negative values need no addition, as
    // integer division already truncates towards zero, which is upwards.
    const long long t = v * 3;
    return t >= 0 ? (t + 9) / 10 : -((-t) / 10);
}

std::int32_t to_int32(long long v) {
    return static_cast<std::int32_t>(
        std::clamp<long long>(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

std::optional<int> old_car_sale::proceeds(int car_number, int pre_car_number, int car_cost) {
    if (!known_car(car_number) || !known_car(pre_car_number)) {
        Log::error("old car sale: car_number " + std::to_string(car_number) + " or pre_car_number " +
                   std::to_string(pre_car_number) + " is no car (-1..4); nothing sold");
        return std::nullopt;
    }
    // Past this check pre_car_number is 0..3, because it is below a car_number of at most 4, so it
    // can index base_values.
    if (car_number < 1 || pre_car_number == -1 || pre_car_number >= car_number) return std::nullopt;
    const long long base = base_values[pre_car_number];
    return to_int32(ceil_three_tenths(base + car_cost));
}

std::optional<int> old_car_sale::settle() {
    ProfileStore& store = profile();
    const int car = store.get_int("car_number");
    const std::optional<int> paid = proceeds(car, store.get_int("pre_car_number"), store.get_int("car_cost"));
    store.begin_batch();
    if (paid) {
        // Added in 64 bits and then clamped, so a large balance stops at the int32 limit instead
        // of overflowing.
        store.set_int("money", to_int32(static_cast<long long>(store.get_int("money")) + *paid));
        store.set_int("car_cost", 0);
    }
    store.set_int("pre_car_number", car);
    store.commit_batch();
    return paid;
}

}  // namespace sl

#include "foundation/hundredths.hpp"

#include <cmath>

namespace sl {

float round_to_hundredths(float v) {
    // In double, so the product of a float and 100 is exact.
    return static_cast<float>(std::round(static_cast<double>(v) * 100.0) / 100.0);
}

}  // namespace sl

#pragma once

namespace sl {

// v rounded to two decimals, halves away from zero (0.125 gives 0.13,
// -0.125 gives -0.13); the same in every locale. A NaN stays NaN.
float round_to_hundredths(float v);

}  // namespace sl

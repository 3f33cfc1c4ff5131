#pragma once
#include <string>

namespace sl {

// A profile number kept inside lo..hi whatever the store holds: a value
// past an end reads as that end, a float that is no number as lo.
int clamped_int(const std::string& key, int lo, int hi);
float clamped_float(const std::string& key, float lo, float hi);

}  // namespace sl

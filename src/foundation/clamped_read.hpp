#pragma once
#include <string>

namespace sl {

// A profile number kept inside lo..hi whatever the store holds: a value
// past an end reads as that end, a float that is no number as lo.
int clamped_int(const std::string& key, int lo, int hi);
float clamped_float(const std::string& key, float lo, float hi);
// The same, but a stored float that is no number (or a text under the key)
// reads as `not_a_number`.
float clamped_float(const std::string& key, float lo, float hi, float not_a_number);

}  // namespace sl

#pragma once
#include <string>

namespace sl {

// "$" and the digits grouped by three with ",": 1234567 -> "$1,234,567".
std::string convert_to_money(int value);

}  // namespace sl

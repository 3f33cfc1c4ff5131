#include "foundation/money_text.hpp"

#include <algorithm>

namespace sl {

std::string convert_to_money(int value) {
    // The game shows no debts; a negative amount keeps its sign after the "$".
    const bool negative = value < 0;
    const std::string s = std::to_string(negative ? -static_cast<long long>(value) : static_cast<long long>(value));
    std::string r;
    int c = 0;
    for (std::size_t k = s.size(); k-- > 0;) {
        r += s[k];
        if (c == 2) {
            // The test is on the place of the digit, not its value.
            if (s.size() > 3 && k != 0) r += ',';
            c = 0;
        } else {
            ++c;
        }
    }
    std::reverse(r.begin(), r.end());
    return (negative ? "$-" : "$") + r;
}

}  // namespace sl

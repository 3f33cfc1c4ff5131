#pragma once
#include <string>
#include <variant>

#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace sl {

// The one argument of a named message.
using Arg = std::variant<std::monostate, int, float, std::string, Vec3, ObjRef>;

std::string describe_kind(const Arg& a);

}  // namespace sl

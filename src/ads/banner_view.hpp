#pragma once
#include "ads/ad_request.hpp"

namespace sl {

enum class ad_size { full_width_adaptive };
enum class ad_position { top };

// A banner ad of one ad unit, placed on the screen by the client.
class banner_view {
public:
    virtual ~banner_view() = default;
    virtual void load(const ad_request& request) = 0;
    virtual void destroy() = 0;
};

}  // namespace sl

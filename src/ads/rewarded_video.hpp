#pragma once
#include <string>

#include "ads/ad_request.hpp"

namespace sl {

// What the rewarded-video events carry.
struct ad_event_args {};
struct ad_failed_to_load_args {
    std::string message;
};
struct ad_reward {
    std::string type;
    double amount = 0;
};

// The client's rewarded video: loaded for an ad unit, shown when ready.
class rewarded_video {
public:
    virtual ~rewarded_video() = default;
    virtual void load(const ad_request& request, const std::string& ad_unit_id) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
};

}  // namespace sl

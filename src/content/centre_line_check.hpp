#pragma once
#include <optional>
#include <string>

namespace sl {

class CentreLine;

// Whether a centre line makes a drivable road of the given width: it must
// not cross or run into itself, its curves must be wide enough for the road
// and its slopes gentle enough for the cars' ground probes.
class CentreLineCheck {
public:
    static constexpr float max_slope = 0.25f;
    static constexpr float clearance = 3.0f;  // between the outer faces of two stretches' walls

    CentreLineCheck(const CentreLine& line, float road_width) : line_(line), width_(road_width) {}

    // What is wrong, as "expected ..." text for the centre field; empty when fine.
    std::optional<std::string> fault() const;

    float min_radius() const { return width_ * 0.5f + 6.0f; }

private:
    std::optional<std::string> crossing() const;
    std::optional<std::string> closeness() const;
    std::optional<std::string> tight_curve() const;
    std::optional<std::string> steep_slope() const;

    const CentreLine& line_;
    float width_;
};

}  // namespace sl

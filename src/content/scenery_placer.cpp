/*
 * Turns the scenery entries of a track into a list of exact placements. An entry with count 0 is
 * one prop at a fixed spot, and a bad spot is an error; other entries are scattered by random
 * tries, and a bad spot is just skipped. Both kinds take their height from the lowest ground
 * beneath them and pass the same clearance test. One random generator, seeded from the track, runs
 * through the whole list, so changing a scattered entry can also move the props of later entries.
 */
#include "content/scenery_placer.hpp"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "content/centre_line.hpp"
#include "content/json_reader.hpp"
#include "content/prop_library.hpp"
#include "content/scenery_dressing.hpp"
#include "content/terrain_builder.hpp"
#include "content/wall_builder.hpp"
#include "scenery/tree_s.hpp"

namespace sl {
namespace {
const char* const kFacing[] = {"billboard", "neon_sign", "grandstand", "light_tower", "street_light",
                               "warehouse", "cabin", "lifeguard_tower", "beach_hut"};
const char* const kGrowing[] = {"tree", "pine", "palm", "dead_tree"};
}  // namespace

// Track, line and terrain are kept as references and must outlive the placer.
SceneryPlacer::SceneryPlacer(const TrackData& track, const CentreLine& line, const TerrainBuilder& terrain)
    : track_(track), line_(line), terrain_(terrain), grid_(line, 24.0f) {}

bool SceneryPlacer::faces_road(const std::string& kind) {
    return std::find(std::begin(kFacing), std::end(kFacing), kind) != std::end(kFacing);
}

bool SceneryPlacer::grows(const std::string& kind) {
    return std::find(std::begin(kGrowing), std::end(kGrowing), kind) != std::end(kGrowing);
}

float SceneryPlacer::largest_scale(const std::string& kind, float scale) {
    // Clearances have to allow for the largest tree, because its final size is not yet known here.
    return grows(kind) ? tree_s::grown(scale, 1.0f) * SceneryDressing::tree_model : scale;
}

float SceneryPlacer::ground_under(const std::string& kind, Vec3 p, float scale) const {
    // Samples the centre and eight points, 45 degrees apart, on a circle at 80% of the footprint.
    // If the centre is at height 3 and one point at 1, the prop stands at 1.
    const float r = PropLibrary::footprint(kind) * largest_scale(kind, scale) * 0.8f;
    float low = terrain_.height_at(p.x, p.z);
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 0.785398f;
        low = std::min(low, terrain_.height_at(p.x + r * std::cos(a), p.z + r * std::sin(a)));
    }
    return low;
}

float SceneryPlacer::clear_of_road(const std::string& kind) const {
    return track_.road.width * 0.5f + WallBuilder::thickness + 1.0f + PropLibrary::footprint(kind);
}

bool SceneryPlacer::free_spot(const std::vector<PropPlacement>& placed, const std::string& kind, Vec3 p,
                              float scale) const {
    scale = largest_scale(kind, scale);
    // A scale below 1 does not shrink the clearance, while a scale of 2 doubles it.
    const float clear = clear_of_road(kind) * std::max(1.0f, scale);
    // The whole centre line is searched, because a spot beside one stretch of road may lie on
    // another stretch that passes nearby.
    if (grid_.nearest(Vec2(p.x, p.z), clear).distance < clear) return false;
    const float mine = PropLibrary::footprint(kind) * scale;
    for (const PropPlacement& o : placed) {
        // Footprints may overlap by a fifth: two props of radius 5 need 8 between centres, not 10.
        // The comparison uses squares and so needs no square root.
        const float keep = (mine + PropLibrary::footprint(o.kind) * largest_scale(o.kind, o.scale)) * 0.8f;
        const Vec2 d(o.position.x - p.x, o.position.z - p.z);
        if (glm::dot(d, d) < keep * keep) return false;
    }
    return true;
}

std::vector<PropPlacement> SceneryPlacer::place() const {
    std::vector<PropPlacement> placed;
    std::mt19937 rng(track_.seed);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const float reach = track_.road.width * 0.5f + WallBuilder::thickness;
    for (std::size_t n = 0; n < track_.scenery.size(); ++n) {
        const ScenerySpec& spec = track_.scenery[n];
        if (spec.count == 0) {
            const TrackFrame f = line_.at_fraction(spec.at);
            Vec3 p = f.position + f.right * spec.offset;
            p.y = ground_under(spec.kind, p, spec.scale);
            // The empty list means a fixed prop is tested against the road only. It still joins
            // the placed list, so props scattered later keep away from it.
            if (!free_spot({}, spec.kind, p, spec.scale)) {
                std::ostringstream e;
                e << "a place clear of the road for a " << spec.kind << " (at least "
                  << clear_of_road(spec.kind) * std::max(1.0f, largest_scale(spec.kind, spec.scale))
                  << " from the centre line), got "
                  << spec.offset;
                JsonReader(track_.file).reject(JsonReader::join(JsonReader::index("scenery", n), "offset"), e.str());
            }
            // The entry's index serves as the variant, and the yaw is relative to the road's
            // direction. With an offset of -20 and a reach of 8, the centre is 12 beyond the wall.
            placed.push_back({spec.kind, static_cast<int>(n), p, f.yaw() + spec.yaw, spec.scale,
                              std::abs(spec.offset) - reach});
            continue;
        }
        int made = 0;
        // A crowded strip may end with fewer props than asked: a count of 4 gets at most 100
        // tries.
        for (int attempt = 0; attempt < spec.count * tries_per_prop && made < spec.count; ++attempt) {
            const float along = spec.from + (spec.to - spec.from) * unit(rng);
            const TrackFrame f = line_.at_fraction(along);
            // The side is drawn even when the entry fixes it, so each try uses up the same six
            // random numbers. Their order decides the layout of every track.
            float side = unit(rng) < 0.5f ? -1.0f : 1.0f;
            if (spec.side == "left") side = -1.0f;
            if (spec.side == "right") side = 1.0f;
            // Varies the size by up to 15% either way: a scale of 2 becomes 1.7 to 2.3.
            const float scale = spec.scale * (0.85f + 0.3f * unit(rng));
            // Adding the footprint at its largest size keeps the prop's edge, not just its centre,
            // at least the near distance beyond the wall.
            const float out = reach + spec.near + PropLibrary::footprint(spec.kind) * largest_scale(spec.kind, scale) +
                              (spec.far - spec.near) * unit(rng);
            Vec3 p = f.position + f.right * (out * side);
            p.y = ground_under(spec.kind, p, scale);
            const int variant = static_cast<int>(unit(rng) * 1000.0f);
            const float turn = unit(rng) * 360.0f;
            if (!free_spot(placed, spec.kind, p, scale)) continue;
            // A prop that looks at the road turns its front (-z) toward it.
            const float yaw = faces_road(spec.kind) ? f.yaw() + (side > 0 ? 90.0f : -90.0f) : turn;
            placed.push_back({spec.kind, variant, p, yaw, scale, out - reach});
            ++made;
        }
    }
    return placed;
}

}  // namespace sl

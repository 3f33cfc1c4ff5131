#pragma once
#include <string>
#include <vector>

#include "platform/render/mesh.hpp"

namespace sl {

// The roadside plants: flat cards of a few triangles (flowers, grasses,
// shrubs, weeds) standing in the local x-y plane on y = 0, and a few small
// standing plants (cacti, agaves, stones) modelled lying along local -z, so
// they stand up once turned (270, 0, 0) as a flower spot places them.
class PlantMeshes {
public:
    static constexpr float standing_pitch = 270;

    static bool known_card(const std::string& kind);
    static bool known_standing(const std::string& kind);
    static std::vector<std::string> card_kinds();
    static std::vector<std::string> standing_kinds();
    static std::string card_names();      // for messages
    static std::string standing_names();  // for messages
    // Cached; nullptr for an unknown kind.
    static MeshPtr card(const std::string& kind);
    static MeshPtr standing(const std::string& kind);
};

}  // namespace sl

#pragma once

namespace sl {

// Marks a script made for trying things out in development scenes (keys that
// spawn objects, layout keys). Such scripts never go into a shipped scene:
// their keys are the player's controls there.
class development_script {
public:
    virtual ~development_script() = default;
};

}  // namespace sl

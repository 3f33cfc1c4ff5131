#pragma once
#include <string>
#include <vector>

namespace sl {

class Engine;

// The race scenes "scene0" .. "scene24" (any "scene<N>" with a track file):
// each is built from assets/tracks/<name>.json. Also registers the
// templates the race scenes use (the lane part, the rotation object, wrecks).
void register_race_scenes(Engine& engine);

// Race scenes dressed with their scenery (props, plants) or bare; dressed
// unless switched off. The scenery never changes how a race goes.
void set_race_scenery(bool on);
// Race scenes with what is drawn (the ground, the scenery, the road's and
// walls' surfaces) or only the colliders and scripts a race reads, for a
// run that draws nothing; drawn unless switched off.
void set_race_drawing(bool on);

// The race scenes there are track files for, "scene0", "scene1", ... in order.
std::vector<std::string> race_scene_names();

// The track file of a race scene name, or "" for a name that is no race scene.
std::string track_file_for(const std::string& scene_name);

}  // namespace sl

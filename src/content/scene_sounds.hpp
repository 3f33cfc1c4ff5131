#pragma once
#include <string>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/math.hpp"

namespace sl {

class Object;
class Scene;
class TemplateRegistry;

// The sound objects of the game's scenes, built the way the sound scripts
// expect them.

// "music_controller": the race music, or in a menu the menu music.
Object& add_music_controller(Scene& scene, bool in_menu);

// "sound_engine" (tagged "tag_sound"): the player car's engine loop, tyre
// squeal and scrape, and the engine start sound.
Object& add_sound_engine(Scene& scene);

// Both of the above, for a race scene.
void add_race_sounds(Scene& scene);

// A looping sound placed in the world (tagged "tag_sound"), kept at the
// profile's sound volume by its sound_control_s.
Object& add_ambient_sound(Scene& scene, const std::string& name, ClipRef clip, Vec3 position);

// A template `name` whose copy plays the library clip `clip` once at creation.
void register_one_shot(TemplateRegistry& templates, const std::string& name, const std::string& clip);

}  // namespace sl

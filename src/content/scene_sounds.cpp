/*
 * Builds the sound objects of a scene and wires them to the scripts that drive them at run time.
 * Clips come from the sound library by name; loops become audio sources, while one-shots become
 * templates that a script can copy later. The engine object keeps its three loops on child
 * objects, so each has its own clip and volume, and hands the script references to them.
 */
#include "content/scene_sounds.hpp"

#include "audio/music_controller_s.hpp"
#include "audio/profile_volume.hpp"
#include "audio/sound_control_s.hpp"
#include "audio/sound_engine_s.hpp"
#include "content/sound_library.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/one_shot.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {
namespace {
// A looping, non-spatial source on its own child of `parent`.
ObjRef loop_child(Scene& scene, Object& parent, const std::string& name, const char* clip, bool playing,
                  float volume) {
    Object& o = scene.create(name, &parent);
    auto& source = o.add<AudioSource>();
    source.set_clip(SoundLibrary::get(clip));
    source.loop = true;
    source.set_volume(volume);
    // A loop passed in with playing false, such as the tyre squeal, has its clip and volume ready
    // but stays stopped until something starts it.
    if (playing) source.play();
    return o.ref();
}
}  // namespace

void register_one_shot(TemplateRegistry& templates, const std::string& name, const std::string& clip) {
    // The clip name is captured by copy because the template outlives this call, and the library
    // lookup runs for each copy made.
    templates.add(name, [clip](Object& root) { OneShot::attach(root, SoundLibrary::get(clip)); });
}

Object& add_music_controller(Scene& scene, bool in_menu) {
    Object& o = scene.create("music_controller");
    auto& source = o.add<AudioSource>();
    source.loop = true;
    auto& music = o.add<music_controller_s>();
    // The source gets no clip here; the controller receives both tracks and the flag instead.
    music.music = {SoundLibrary::get("music_race")};
    music.sound_menu = SoundLibrary::get("music_menu");
    music.in_menu = in_menu;
    return o;
}

Object& add_sound_engine(Scene& scene) {
    register_one_shot(scene.engine().templates(), "sound_engine_start", "engine_start");
    Object& o = scene.create("sound_engine");
    o.set_tag("tag_sound");
    auto& engine = o.add<sound_engine_s>();
    engine.sound_engine_loop_obj = loop_child(scene, o, "engine_loop", "engine_loop", true, 1);
    engine.sound_tire_obj = loop_child(scene, o, "tire", "tire_squeal", false, 0);
    // The scrape loop already runs at volume 0, so raising the volume is enough to hear it.
    engine.sound_scratch_obj = loop_child(scene, o, "scratch", "wall_scrape", true, 0);
    engine.sound_engine_start = Template("sound_engine_start");
    return o;
}

void add_race_sounds(Scene& scene) {
    add_music_controller(scene, false);
    add_sound_engine(scene);
}

Object& add_ambient_sound(Scene& scene, const std::string& name, ClipRef clip, Vec3 position) {
    Object& o = scene.create(name);
    o.set_tag("tag_sound");
    o.transform.set_position(position);
    auto& source = o.add<AudioSource>();
    source.set_clip(std::move(clip));
    source.loop = true;
    source.spatial = true;
    source.set_volume(profile_sound_volume());
    source.play();
    o.add<sound_control_s>();
    return o;
}

}  // namespace sl

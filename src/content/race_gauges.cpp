/*
 * Adds the banner, health bar, speed dial and mini map to one gui object, gives them their
 * pictures and hands back references to them. The templates are registered before the components
 * receive handles that name them. The map's picture and calibration are read from the set-up on
 * "controller", so that object has to be ready before the gauges are added.
 */
#include "content/race_gauges.hpp"

#include <string>

#include "content/scene_sounds.hpp"
#include "content/track_setup.hpp"
#include "foundation/scene_helpers.hpp"
#include "hud/fast_message_s.hpp"
#include "hud/hp_bar_s.hpp"
#include "hud/hp_ef_s.hpp"
#include "hud/mini_map_s.hpp"
#include "hud/speedometer_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"

namespace sl {
namespace {
void register_templates(TemplateRegistry& templates) {
    // The key must match the name given to health.hp_ef below, since the two are tied together by
    // this string alone.
    templates.add("hp_ef", [](Object& root) {
        auto& bit = root.add<hp_ef_s>();
        bit.image1 = Texture("ui/hud_health_bit");
        bit.image2 = Texture("ui/hud_health_spark");
    });
    register_one_shot(templates, "sound_fast_message", "banner_swoosh");
}

// Banner text: white bold capitals with room for the longest banner.
TextStyle banner_font() {
    TextStyle style;
    style.font = "sans-bold";
    style.size = 30;
    style.color = Color{1, 0.97f, 0.9f, 1};
    style.align = Align::MiddleCenter;
    return style;
}
}  // namespace

void set_track_map(mini_map_s& map, const std::string& picture, const MiniMapCalibration& calibration) {
    map.curr_map = Texture(picture);
    map.global_size = calibration.global_size;
    map.map_x = calibration.map_x;
    map.map_y = calibration.map_y;
    map.start_coords = calibration.start_coords;
    map.scales = calibration.scales;
    map.flip_x = calibration.flip_x;
    map.flip_y = calibration.flip_y;
    // These two settings are passed on as 1 or 0, while the flips above are handed over as they
    // are.
    map.rechange = calibration.rechange ? 1 : 0;
    map.map_correction = calibration.map_correction ? 1 : 0;
}

race_gauges add_race_gauges(Object& gui) {
    register_templates(gui.scene().engine().templates());

    auto& banner = gui.add<fast_message_s>();
    banner.image = Texture("ui/hud_banner");
    banner.font = banner_font();
    banner.sound_fast_message = Template("sound_fast_message");

    auto& health = gui.add<hp_bar_s>();
    // Frame k takes the picture with that number: slot 0 gets "ui/hud_health_0" and the last slot
    // gets frame_count - 1.
    for (int k = 0; k < hp_bar_s::frame_count; ++k)
        health.frames[static_cast<std::size_t>(k)] = Texture(std::string("ui/hud_health_") + std::to_string(k));
    health.hp_ef = Template("hp_ef");

    auto& dial = gui.add<speedometer_s>();
    dial.back_image = Texture("ui/hud_dial");
    dial.arrow_image = Texture("ui/hud_needle");

    auto& map = gui.add<mini_map_s>();
    map.frame_image = Texture("ui/hud_map_frame");
    map.enemy_image = Texture("ui/hud_map_enemy");
    map.player_image = Texture("ui/hud_map_player");
    // A missing controller and a controller without a set-up end the same way: the problem is
    // reported and the map keeps its frame and markers but gets no track picture or calibration.
    const Object* controller = gui.scene().find("controller");
    if (const TrackSetup* setup = controller ? controller->get<TrackSetup>() : nullptr)
        set_track_map(map, setup->map_texture, setup->map);
    else
        report_missing("track set-up on \"controller\" for the mini map");

    // The result holds references, not copies, so it must not be used once the gui's components
    // are gone.
    return race_gauges{banner, health, dial, map};
}

}  // namespace sl

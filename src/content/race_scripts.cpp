/*
 * Finishes a race scene by putting scripts on objects that already exist, found by name: the
 * player's car, the real camera, the controller and the gui. Templates are registered first, then
 * the scripts receive handles that refer to them by name. The track set-up on the controller
 * supplies the laps, the prizes and the barrel set, so it must be in place before this runs. A
 * missing object is reported and the remaining steps still go ahead.
 */
#include "content/race_scripts.hpp"

#include <string>

#include "content/car_builder.hpp"
#include "content/finish_gui_s_template.hpp"
#include "content/race_gauges.hpp"
#include "content/race_template_names.hpp"
#include "content/scene_sounds.hpp"
#include "content/track_setup.hpp"
#include "content/weapon_template_names.hpp"
#include "content/weapon_templates.hpp"
#include "foundation/scene_helpers.hpp"
#include "hud/gui_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "race/Button_axlater_s.hpp"
#include "race/Button_camera_s.hpp"
#include "race/Button_left_s.hpp"
#include "race/Button_pause_s.hpp"
#include "race/Button_right_s.hpp"
#include "race/Button_rivers_s.hpp"
#include "race/autopilot_s.hpp"
#include "race/button_attack_s.hpp"
#include "race/button_nitro_s.hpp"
#include "race/camera_blur_s.hpp"
#include "race/controller_s.hpp"
#include "race/desktop_controls_s.hpp"
#include "race/pause_s.hpp"
#include "race/player_car_s.hpp"

namespace sl {
namespace {
// Read once, at the end of attach_race_scripts, so changing it does nothing to a scene that is
// already built.
bool autopilot_on = false;

// Adds the prefix the race pictures share: ui("aim") gives "ui/race_aim".
std::string ui(const std::string& name) { return "ui/race_" + name; }

// Fills the car script's slots. The car's variant children must exist by now, because they are
// looked up by name here and stored.
void attach_car(Object& car) {
    auto& s = car.add<player_car_s>();
    // Slot k holds the child named for variant k, so the order of the slots follows CarBuilder's
    // numbering.
    for (int k = 0; k < static_cast<int>(s.meshes.size()); ++k)
        s.meshes[static_cast<std::size_t>(k)] = car.child(CarBuilder::variant_name(k));
    s.rot_obj = Template("rot_obj");
    s.skidmark_point = Template(race_templates::skidmark_point);
    s.skid_trail = Template(race_templates::skid_trail);
    s.wheel_smoke = Template(race_templates::wheel_smoke);
    s.fallen_smoke = Template(race_templates::fallen_smoke);
    s.flare = Template(race_templates::flare);
    s.sound_fall = Template(race_templates::sound_fall);
    s.sound_nitro = Template(race_templates::sound_nitro);
    s.sound_back = Template(race_templates::sound_back);
    s.sound_collision = Template(race_templates::sound_collision);
    // The arrays count weapons from 0 but the template names count from 1: slot 0 holds bullet(1),
    // and the last slot holds bullet(kinds). A new weapon kind needs room in all three arrays.
    for (int k = 0; k < weapon_templates::kinds; ++k) {
        s.bullets[static_cast<std::size_t>(k)] = Template(weapon_templates::bullet(k + 1));
        s.bullets_flash[static_cast<std::size_t>(k)] = Template(weapon_templates::bullet_flash(k + 1));
        s.sound_weapon[static_cast<std::size_t>(k)] = Template(weapon_templates::sound_weapon(k + 1));
    }
    s.big_exp = Template(weapon_templates::big_exp);
    s.end = Template("player_car_end");
    s.sound_car_exp = Template(weapon_templates::sound_car_exp);
    s.sound_shocker_ef = Template(weapon_templates::sound_shocker_ef);
    s.aim_image = Texture(ui("aim"));
    // The barrel set the car lays out again each lap: the track's, if it has one.
    const Object* controller = car.scene().find("controller");
    // Without a controller, a set-up or a barrel template name, barrels_set keeps its default. No
    // report is made, as a track may have no barrels.
    const TrackSetup* setup = controller ? controller->get<TrackSetup>() : nullptr;
    if (setup && !setup->barrels_template.empty()) s.barrels_set = Template(setup->barrels_template);
}

void attach_hud(Scene& scene, Object& gui) {
    auto& hud = gui.add<gui_s>();
    // Each shadow style repeats the size and alignment of its text style, so the two stay lined
    // up. Change them in pairs.
    hud.font = TextStyle{"sans-bold", 19, Color{1, 1, 1, 1}, Align::MiddleLeft};
    hud.font_shadow = TextStyle{"sans-bold", 19, Color{0, 0, 0, 0.7f}, Align::MiddleLeft};
    hud.lap_font = TextStyle{"sans-bold", 30, Color{1, 0.86f, 0.3f, 1}, Align::UpperRight};
    hud.lap_font_shadow = TextStyle{"sans-bold", 30, Color{0, 0, 0, 0.7f}, Align::UpperRight};
    // Copied from lap_font, so that style has to be filled in first.
    hud.player_color = hud.lap_font.color;  // the HUD's accent
    hud.text_back = Texture(ui("row_back"));
    hud.countdown = Template(race_templates::countdown);
    hud.black_border = Template(race_templates::black_border);

    // The touch controls: hidden with the HUD at the finish.
    Object& controls = scene.create("race_buttons", &gui);
    // The buttons share one child object of the gui, which lets them be hidden together.
    controls.add<Button_axlater_s>().button_image = Texture(ui("accelerate"));
    controls.add<Button_rivers_s>().button_image = Texture(ui("reverse"));
    controls.add<Button_left_s>().image_left = Texture(ui("left"));
    controls.add<Button_right_s>().image_left = Texture(ui("right"));
    controls.add<Button_camera_s>().image_left = Texture(ui("camera"));
    controls.add<Button_pause_s>().image_left = Texture(ui("pause"));
    // Sets up what the attack and nitro buttons have in common through their gauge_button part.
    // The item name picks the pictures: "attack" leads to "ui/race_attack_icon" and
    // "ui/race_attack_text_eng", while the gauge steps "ui/race_gauge_0" onwards are the same for
    // both.
    auto gauges = [](gauge_button& b, const std::string& item) {
        for (int k = 0; k < static_cast<int>(b.scales.size()); ++k)
            b.scales[static_cast<std::size_t>(k)] = Texture(ui("gauge_" + std::to_string(k)));
        b.image_on_back = Texture(ui("gauge_back"));
        b.image_on_up = Texture(ui("gauge_cover"));
        b.image_item = Texture(ui(item + "_icon"));
        b.text = Texture(ui(item + "_text_eng"));
        b.text_rus = Texture(ui(item + "_text_chi"));
        b.hint_font = TextStyle{"sans-bold", 14, Color{1, 1, 1, 1}, Align::MiddleCenter};
    };
    auto& attack = controls.add<button_attack_s>();
    gauges(attack, "attack");
    // The strips are the same in both languages: the bound key's name is drawn over them.
    attack.spacebar_image = attack.spacebar_image_rus = Texture(ui("hint_attack"));
    auto& nitro = controls.add<button_nitro_s>();
    gauges(nitro, "nitro");
    nitro.shift_image = nitro.shift_image_rus = Texture(ui("hint_nitro"));
    controls.add<pause_s>().options_set = Template(race_templates::options_set);
}
}  // namespace

void set_race_autopilot(bool on) { autopilot_on = on; }
bool race_autopilot() { return autopilot_on; }

void attach_race_scripts(Scene& scene) {
    // A controller that already has its script means the scene was set up before, so a second call
    // returns here and does not double the scripts. Without a controller this guard cannot tell,
    // and the call goes on.
    if (Object* controller = scene.find("controller"); controller && controller->get<controller_s>()) return;
    // Registration comes before the scripts are attached, so the names they are given are already
    // known. It runs again when another race scene is built on the same engine.
    register_race_templates(scene.engine().templates());
    WeaponTemplates::register_all(scene.engine());
    if (Object* car = scene.find("player_car"))
        attach_car(*car);
    else
        report_missing("object \"player_car\"");
    if (Object* real_camera = scene.find("real_camera"))
        real_camera->add<camera_blur_s>();
    else
        report_missing("object \"real_camera\"");
    if (Object* controller = scene.find("controller")) {
        auto& c = controller->add<controller_s>();
        // Without a set-up the laps and prizes stay at the script's own defaults, and the race can
        // still be run.
        if (const TrackSetup* setup = controller->get<TrackSetup>()) {
            c.need_laps = setup->track.laps;
            c.prizes = setup->track.prizes;
        } else {
            report_missing("track set-up on \"controller\": racing one lap for no prize");
        }
        c.finish_gui = Template(finish_gui_template);
        // Keys and gamepad go on holding the controls after the HUD is hidden.
        controller->add<desktop_controls_s>();
    } else {
        report_missing("object \"controller\"");
    }
    // The HUD and the gauges go on the same object. The references add_race_gauges returns are not
    // needed here, since it has already filled in the map.
    if (Object* gui = scene.find("gui")) {
        attach_hud(scene, *gui);
        add_race_gauges(*gui);
    } else {
        report_missing("object \"gui\"");
    }
    add_race_sounds(scene);
    // The bot gets an object of its own, created after the car, controller and HUD have their
    // scripts.
    if (autopilot_on) scene.create("autopilot").add<autopilot_s>();
}

}  // namespace sl

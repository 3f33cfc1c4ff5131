/*
 * Builds the car shop and the garage as menu scenes out of shared parts: stat bars, corner
 * buttons, showroom and menu music. The builders create objects, attach the scripts that run them
 * and fill in picture names, text styles, sound templates and prices. Sounds and price badges are
 * registered under names before the scripts that refer to them are set up. The order of creation
 * matters in the shop, where the camera's script must come before the buttons. Prices are filled
 * in only when the economy data is available.
 */
#include "content/shop_scenes.hpp"

#include <string>

#include "career/button_to_missions_s.hpp"
#include "content/economy_file.hpp"
#include "content/menu_templates.hpp"
#include "content/scene_sounds.hpp"
#include "content/shop_textures.hpp"
#include "content/showroom_builder.hpp"
#include "foundation/fps_s.hpp"
#include "foundation/money_back_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera.hpp"
#include "scenery/car_decor_s.hpp"
#include "shop/Button_to_buy.hpp"
#include "shop/Button_to_left.hpp"
#include "shop/Button_to_right.hpp"
#include "shop/shop_camera_s.hpp"
#include "shop/upgrade_indicator.hpp"
#include "shop/upgrade_item.hpp"

namespace sl {
namespace {
// These names link two places: register_sounds() files a template under each, and the scene
// builders hand the same name to the scripts.
constexpr const char* sound_cam_move = "shop_cam_move";
constexpr const char* sound_car_buy = "shop_car_buy";
constexpr const char* sound_upgrade = "garage_upgrade";
constexpr const char* sound_no_money = "garage_no_money";

const Color cream{1, 0.95f, 0.84f, 1};
const Color shadow{0.03f, 0.02f, 0, 0.85f};

TextStyle style(float size, Color colour, Align align = Align::UpperCenter) {
    TextStyle s;
    s.font = "sans-bold";
    s.size = size;
    s.color = colour;
    s.align = align;
    return s;
}

// Both scenes register all four sounds, so neither depends on the other having been built first.
void register_sounds(Engine& e) {
    register_one_shot(e.templates(), sound_cam_move, "banner_swoosh");
    register_one_shot(e.templates(), sound_car_buy, "medal");
    register_one_shot(e.templates(), sound_upgrade, "money_tick");
    register_one_shot(e.templates(), sound_no_money, "reverse_beep");
}

// The back button at the top left and the money badge at the top right.
void add_corners(Scene& s) {
    auto& back = s.create("button_to_missions").add<button_to_missions_s>();
    back.button_image = "ui/career_back_eng";
    // The fields ending in _rus take the Chinese-lettered _chi pictures here, as they do for the
    // bars and the garage items.
    back.button_image_rus = "ui/career_back_chi";
    auto& money = s.create("money_back").add<money_back_s>();
    money.button_image = "ui/career_money_badge";
    money.font = style(40, cream, Align::MiddleCenter);
    money.font_shadow = style(40, shadow, Align::MiddleCenter);
}

// The four stat bars; only a full car A at level 10 fills one.
template <class Speed, class Friction, class Defense, class Hydraulics>
void add_bars(Scene& s) {
    // Each script has its own type, but the fields set below belong to the shared base, so one
    // loop over base pointers can fill in all four.
    struct bar {
        upgrade_indicator* script;
        const char* label;
        float max_value;
    };
    // The label picks the picture and need not match the object's name: scaler_friction shows
    // "grip" and scaler_hydraulics shows "absorber".
    const bar bars[] = {
        {&s.create("scaler_speed").add<Speed>(), "speed", 0.55f},
        {&s.create("scaler_friction").add<Friction>(), "grip", 0.038f},
        {&s.create("scaler_defense").add<Defense>(), "armor", 4.98f},
        {&s.create("scaler_hydraulics").add<Hydraulics>(), "absorber", 3.14f},
    };
    for (const bar& b : bars) {
        b.script->image_back = "ui/stat_bar_back";
        b.script->image_up = "ui/stat_bar_fill";
        // For the second bar this gives "ui/stat_label_grip_eng".
        b.script->text = Texture("ui/stat_label_" + std::string(b.label) + "_eng");
        b.script->text_rus = Texture("ui/stat_label_" + std::string(b.label) + "_chi");
        b.script->max_value = b.max_value;
    }
}

// Creates the camera with the shop script first, then the bars, the corners and the arrow and BUY
// buttons, which the script reads through their flags.
void build_scene_shop(Scene& s) {
    register_sounds(s.engine());
    s.create("fps").add<fps_s>();
    ShowroomBuilder::build(s, true);
    // The shop reads the buttons' flags: it comes first, so a click the BUY
    // button takes in one frame is seen in the next.
    Object& cam = s.create("shop_camera");
    // Starts at the showroom's position 0; the rotation does not depend on a position.
    cam.transform.set_position(ShowroomBuilder::camera_position(0));
    cam.transform.set_rotation(rot::euler(ShowroomBuilder::camera_euler()));
    cam.add<Camera>().field_of_view = 42;
    auto& shop = cam.add<shop_camera_s>();
    shop.font = style(64, cream);
    shop.font_shadow = style(64, shadow);
    shop.font2 = style(34, cream);
    shop.font_shadow2 = style(34, shadow);
    shop.message = Template(menu_templates::message);
    shop.sound_cam_move = Template(sound_cam_move);
    shop.sound_car_buy = Template(sound_car_buy);
    // Without economy data the script keeps the price list it was constructed with.
    if (const auto& prices = shipped_economy())
        shop.car_prices.assign(prices->car_prices.begin(), prices->car_prices.end());
    // The shop and the garage share the bar pictures and full-scale values but use different
    // script types, so a change to a maximum in add_bars() affects both scenes.
    add_bars<shop_speed_s, shop_friction_s, shop_defense_s, shop_hydraulics_s>(s);
    add_corners(s);
    s.create("button_to_left").add<Button_to_left>().image_left = "ui/shop_arrow_left";
    s.create("button_to_right").add<Button_to_right>().image_left = "ui/shop_arrow_right";
    auto& buy = s.create("button_to_buy").add<Button_to_buy>();
    buy.image_left = "ui/shop_buy_eng";
    buy.image_left_chi = "ui/shop_buy_chi";
    add_music_controller(s, true);
}

// Sets up one upgrade item. The name forms the object's name and the picture forms the file names;
// they differ for "hydra", whose object is scaler_hydra but whose icon is
// "ui/garage_icon_absorber".
template <class Item>
void add_item(Scene& s, const char* name, const char* picture) {
    auto& item = s.create(std::string("scaler_") + name).add<Item>();
    // Loads one picture per bar state, numbered from 0, so bar_pictures must not exceed the size
    // of scales.
    for (int k = 0; k < upgrade_item::bar_pictures; ++k)
        item.scales[static_cast<std::size_t>(k)] = Texture("ui/garage_level_" + std::to_string(k));
    item.image_on_back = "ui/garage_item_back";
    item.image_on_up = "ui/garage_item_frame";
    item.image_item = Texture(std::string("ui/garage_icon_") + picture);
    item.text = Texture(std::string("ui/garage_label_") + picture + "_eng");
    item.text_rus = Texture(std::string("ui/garage_label_") + picture + "_chi");
    // Every item gets the same price list. The badges are appended in level order, so prices[k]
    // shows the amount held in prices_int[k].
    if (const auto& prices = shipped_economy()) {
        item.prices_int.assign(prices->prices_int.begin(), prices->prices_int.end());
        for (int k = 0; k < 5; ++k) item.prices.emplace_back(ShopTextures::price_badge(k));
    }
    item.message = Template(menu_templates::message);
    item.sound_upgrade = Template(sound_upgrade);
    item.sound_no_money = Template(sound_no_money);
}

// Has no buying camera script: the items carry the prices and sounds themselves.
void build_scene_garage(Scene& s) {
    register_sounds(s.engine());
    // Paints the badges from the same list that add_item() copies into the items, so the price
    // shown and the price stored agree. This runs before the items name the badge textures.
    if (const auto& prices = shipped_economy()) ShopTextures::register_price_badges(s.engine(), prices->prices_int);
    s.create("fps").add<fps_s>();
    auto& decor = s.create("car_decor").add<car_decor_s>();
    // The decor script needs the cars the showroom returns; the shop builds its showroom with the
    // flag set and ignores the result.
    decor.cars = ShowroomBuilder::build(s, false);
    Object& cam = s.create("garage_camera");
    cam.transform.set_position(Vec3(2.6f, 3.3f, -9.4f));
    cam.transform.set_rotation(rot::euler(Vec3(12, -12, 0)));
    cam.add<Camera>().field_of_view = 42;
    add_info_drawer(s);
    add_bars<scaler_speed_s, scaler_friction_s, scaler_defense, scaler_hydraulics_s>(s);
    add_corners(s);
    add_item<scaler_engine_s>(s, "engine", "engine");
    add_item<scaler_armor_s>(s, "armor", "armor");
    add_item<scaler_hydra_s>(s, "hydra", "absorber");
    add_item<scaler_tire_s>(s, "tire", "tire");
    add_item<scaler_weapon_s>(s, "weapon", "weapon");
    add_item<scaler_nitro_s>(s, "nitro", "nitro");
    add_music_controller(s, true);
}
}  // namespace

void register_shop_scenes(Engine& engine) {
    // Only the functions are handed over here, each under the name by which the scene is asked
    // for.
    engine.scenes().add("scene_shop", build_scene_shop);
    engine.scenes().add("scene_garage", build_scene_garage);
}

}  // namespace sl

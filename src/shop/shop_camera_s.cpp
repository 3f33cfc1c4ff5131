/*
 * Runs the shop from its camera object. start() gathers the cars, stat bars and cash counter from
 * the scene and builds the texts. Each update() then handles leaving, buying and browsing in that
 * order, moves the camera and tells the bars which car is shown. curr_car ties it together: it
 * indexes the car objects, names, infos and prices alike. buy() leaves the decision to
 * car_purchase and writes to the profile only after a buying verdict.
 */
#include "shop/shop_camera_s.hpp"

#include <algorithm>

#include "ads/AdmobManager.hpp"
#include "foundation/money_back_s.hpp"
#include "foundation/money_text.hpp"
#include "foundation/owned_car.hpp"
#include "foundation/scene_helpers.hpp"
#include "foundation/screen_size.hpp"
#include "foundation/text_size.hpp"
#include "foundation/variables_s.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene.hpp"
#include "platform/gui/gui.hpp"
#include "platform/store/profile_store.hpp"
#include "shop/Button_to_buy.hpp"
#include "shop/Button_to_left.hpp"
#include "shop/Button_to_right.hpp"
#include "shop/car_purchase.hpp"
#include "shop/upgrade_indicator.hpp"

namespace sl {
namespace {
constexpr float glide = 25;  // each frame closes 1/25 of the way
constexpr double cam_move_seconds = 1.0, car_buy_seconds = 2.0;

struct car_texts {
    const char* name_eng;
    const char* name_chi;
    const char* info_eng;
    const char* info_chi;
};

// The row number is the car index, so the order must match the car_meshN objects and car_prices.
// The info texts end at the price label because fill_texts() appends the amount.
constexpr std::array<car_texts, shop_camera_s::car_count> table{{
    {"Barking Dog", "狂吠", "CLASS: F\nWEAPON: FIRE GUN\nPRICE: ", "等级: F\n武器:喷火枪\n价格: "},
    {"Road Judge", "路法官", "CLASS: D\nWEAPON: PLASME THROWER\nPRICE: ", "等级: D\n武器:离子枪\n价格: "},
    {"Acid Bandit", "激光海盗", "CLASS: C\nWEAPON: LASER\nPRICE: ", "等级: C\n武器:激光炮\n价格: "},
    {"Inferno", "地狱", "CLASS: B\nWEAPON: MESSILE LAUNCHER\nPRICE: ", "等级: B\n武器:火箭装置\n价格: "},
    {"Quasar", "恒星", "CLASS: A\nWEAPON: PROTONIC SHOCKER\nPRICE: ", "等级: A\n武器:质子弹\n价格: "},
}};
}  // namespace

const MessageTable& shop_camera_s::messages() const {
    static const MessageTable t{message_result_entry<shop_camera_s>()};
    return t;
}

// read_language() has to come before fill_texts(), whose pick() calls depend on the language.
void shop_camera_s::start() {
    read_language();
    // The profile keeps the volume in percent: 80 becomes 0.8.
    sound_value = profile().get_float("sound_value") / 100;
    for (int j = 0; j < car_count; ++j) {
        // Object names count from 1, so car 0 is "car_mesh1". A missing object leaves an empty
        // reference: the car can still be browsed to, but the camera stays where it is.
        Object* car = scene().find("car_mesh" + std::to_string(j + 1));
        if (!car) report_missing("object \"car_mesh" + std::to_string(j + 1) + "\"");
        cars[static_cast<std::size_t>(j)] = car ? car->ref() : ObjRef();
    }
    scaler_defense_s = find_script<shop_defense_s>(scene(), "scaler_defense");
    scaler_speed_s = find_script<shop_speed_s>(scene(), "scaler_speed");
    scaler_friction_s = find_script<shop_friction_s>(scene(), "scaler_friction");
    scaler_hydraulics_s = find_script<shop_hydraulics_s>(scene(), "scaler_hydraulics");
    fill_texts();
    font_size = 1000;
    money_s = find_script<money_back_s>(scene(), "money_back");
    AdmobManager::request_interstitial_of_instance();
}

void shop_camera_s::fill_texts() {
    for (std::size_t j = 0; j < table.size(); ++j) {
        car_name[j] = pick<std::string>(table[j].name_eng, table[j].name_chi);
        car_info[j] = pick<std::string>(table[j].info_eng, table[j].info_chi);
        // A car beyond the end of the price list keeps its label without an amount. The text is
        // assigned afresh above, so a second call would not append the price twice.
        if (j < car_prices.size()) car_info[j] += convert_to_money(car_prices[j]);
    }
}

void shop_camera_s::update() {
    const InputState& in = scene().engine().input;
    const bool dialog = scene().any_with_tag("tag_message");
    if (!dialog && in.down(Key::Escape)) {
        scene().engine().load_scene("scene_missions");
        // Leaves at once, so that a BUY in the same frame is not carried out.
        return;
    }
    if (!dialog && (in.down(Key::Enter) || Button_to_buy::isPress)) buy();
    // The tag is looked up again instead of reusing dialog, because buy() may just have opened a
    // message, and browsing must not go on behind it.
    if (!scene().any_with_tag("tag_message")) {
        // The flag is cleared only after a real move, so one press does not step again on the next
        // frame.
        if ((in.down(Key::Left) || in.down(Key::A) || Button_to_left::isPress) && browse(-1))
            Button_to_left::isPress = false;
        if ((in.down(Key::Right) || in.down(Key::D) || Button_to_right::isPress) && browse(+1))
            Button_to_right::isPress = false;
    }
    if (Object* car = cars[static_cast<std::size_t>(curr_car)].get()) {
        Vec3 p = object().transform.position();
        // Only x follows the car. From 50 units away the camera moves 2, then 1.92, slowing as it
        // gets closer.
        p.x += (car->transform.position().x - p.x) / glide;
        object().transform.set_position(p);
    }
    // The shop bars recompute from this number in their own update(), so writing it is enough.
    const float shown = static_cast<float>(curr_car);
    if (scaler_defense_s) scaler_defense_s->car_mesh_number = shown;
    if (scaler_friction_s) scaler_friction_s->car_mesh_number = shown;
    if (scaler_speed_s) scaler_speed_s->car_mesh_number = shown;
    if (scaler_hydraulics_s) scaler_hydraulics_s->car_mesh_number = shown;
}

// The row does not wrap round: at car 0 a step of -1 changes nothing and plays no sound.
bool shop_camera_s::browse(int step) {
    const int next = curr_car + step;
    if (next < 0 || next >= car_count) return false;
    curr_car = next;
    if (Object* s = play(sound_cam_move, cam_move_seconds)) my_sound_cam_move = s->ref();
    return true;
}

// The answer is shown for every verdict, and only then do the refusals return. pre_car_number is
// not written here, so a further purchase of a better car is judged at_auction until that value
// catches up with car_number.
void shop_camera_s::buy() {
    ProfileStore& store = profile();
    const int owned = owned_car_number();
    // The counter on screen is preferred to the stored sum; the profile serves when the scene has
    // no counter.
    const float cash = money_s ? money_s->money : static_cast<float>(store.get_int("money"));
    const car_verdict v = car_purchase::judge(owned, store.get_int("pre_car_number"), curr_car, cash, car_prices);
    tell(car_purchase::text(v, english()));
    if (!car_purchase::buys(v)) return;
    // A buying verdict guarantees that curr_car is a valid price index. Cash of 12000 and a price
    // of 9000 leave 3000.
    const float left = std::max(0.0f, cash - static_cast<float>(car_prices[static_cast<std::size_t>(curr_car)]));
    if (money_s) money_s->money = left;
    // The car, the cash and the fresh levels belong together.
    store.begin_batch();
    store.set_int("car_number", curr_car);
    store.set_int("money", static_cast<int>(left));
    // Inside the batch, so the new car is not stored with the old car's upgrade levels.
    reset_car_upgrades();
    store.commit_batch();
    if (Object* s = play(sound_car_buy, car_buy_seconds)) my_sound_car_buy = s->ref();
}

void shop_camera_s::reset_car_upgrades() { variables_s::write_first_launch_levels(profile()); }

void shop_camera_s::tell(const std::string& text) { open_message(object(), text, message_mode::ok); }

Object* shop_camera_s::play(const Template& sound, double seconds) {
    return create_sound(scene(), sound, Vec3(0), Quat(1, 0, 0, 0), nullptr, sound_value, seconds);
}

// A blink of 40 fixed steps for the hint text. alpha climbs to 0.95 at step 19, then falls to
// about -0.05 at step 39, which on_gui() clamps to 0. Step 40 sets both fields back to 0, so
// rounding errors do not build up from one blink to the next.
void shop_camera_s::fixed_update() {
    const int n = alpha_rel + 1;
    alpha += n < 20 ? 0.05f : -0.05f;
    alpha_rel = n;
    if (n == 40) {
        alpha_rel = 0;
        alpha = 0;
    }
}

// Each scaled label is followed by a matrix reset before the next one, or the scalings would add
// up. The fading colour is set last so that the name and info stay opaque.
void shop_camera_s::on_gui(Gui& gui) {
    const float w = static_cast<float>(screen_width(*this)), h = static_cast<float>(screen_height(*this));
    const std::size_t c = static_cast<std::size_t>(curr_car);
    gui.color = Color{1, 1, 1, 1};
    scale_text(gui, h, font_size, w / 2, 0.025f * h);
    gui.shadowed_label(Rect{0, 0.05f * h, w, h}, car_name[c], font, font_shadow);
    gui.reset_matrix();
    scale_text(gui, h, font_size, w / 2, 0.75f * h);
    gui.shadowed_label(Rect{0, 0.75f * h, w, h}, car_info[c], font2, font_shadow2);
    gui.color = Color{1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
    gui.reset_matrix();
    scale_text(gui, h / 1.6f, font_size, w / 2, 0.95f * h);
    gui.shadowed_label(Rect{0, 0.95f * h, w, h}, pick<std::string>("press BUY to buy", "点击购买按钮就可以购买了"), font2,
                       font_shadow2);
}

}  // namespace sl

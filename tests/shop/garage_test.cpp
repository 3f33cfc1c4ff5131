/*
 * Runs the garage scene from the player's side: a test writes the car, money and levels into the
 * profile, opens the scene, presses an upgrade and answers the dialog with a tap. It then compares
 * the saved level, the money and the car's cost with what the purchase should have done, and
 * checks the texts, bars and pictures on screen. The profile has to be filled before the scene is
 * opened, because the items take their starting values from it. Screen positions assume a view
 * 1000 wide and 500 high.
 */
#include <gtest/gtest.h>

#include "menus/info_drawer_s.hpp"
#include "shop/base_upgrade_scaler_s.hpp"
#include "shop/upgrade_indicator.hpp"
#include "shop/upgrade_item.hpp"
#include "shop_fixture.hpp"

namespace sl::testing_shop {
namespace {

class Garage : public ShopFixture {
protected:
    // Both car keys get the same number, so the profile doesn't look as if a car has just been
    // changed. Cars are numbered from 0, car F, to 4, car A, and the number decides the price of a
    // level.
    void own(int car, int money_left) {
        profile().set_int("car_number", car);
        profile().set_int("pre_car_number", car);
        profile().set_int("money", money_left);
    }
    upgrade_item& item(const std::string& name) { return script<upgrade_item>("scaler_" + name); }
    // 1000 x 500: the dialog's squares are 50 wide; YES left of the centre, NO right.
    void answer(bool yes) {
        frames(6);  // the dialog buttons' start-up
        tap(yes ? 450 : 550, 332);
        frames(3);
    }
    // A purchase that goes through leaves no dialog behind. A refused one leaves a message open,
    // which the caller has to close with answer_ok before going on.
    void buy(upgrade_item& it) {
        it.press();
        answer(true);
    }
    // The level is read from the profile and not from the item, so the tests check what was saved.
    int level(const upgrade_item& it) { return profile().get_int(it.kind().level_key); }
};

// Weapon and nitro start at level 3 and need seven purchases to reach 10, while the others start
// at 0 and need ten. The car's cost starts at 40 to prove that purchases add to it: after the
// first one it must be 540, not 500.
TEST_F(Garage, LevelsUpToTenWithTheCarsPriceAndNoDialog) {
    struct Case {
        const char* item;
        int start, buys;
    };
    const Case cases[] = {{"engine", 0, 10}, {"armor", 0, 10}, {"hydra", 0, 10},
                          {"tire", 0, 10},   {"weapon", 3, 7}, {"nitro", 3, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        own(2, 100000);  // car C: $500 a level
        profile().set_int("car_cost", 40);
        open("scene_garage");
        upgrade_item& it = item(c.item);
        EXPECT_EQ(level(it), c.start);
        for (int n = 1; n <= c.buys; ++n) {
            buy(it);
            EXPECT_EQ(dialog(), nullptr) << "a purchase shows no dialog, buy " << n;
            EXPECT_EQ(level(it), c.start + n);
            EXPECT_EQ(money(), 100000 - 500 * n);
            EXPECT_EQ(profile().get_int("car_cost"), 40 + 500 * n);
        }
        EXPECT_FLOAT_EQ(it.value, 10);
        // YES at 10: the maximum dialog alone, nothing written.
        buy(it);
        EXPECT_EQ(dialog_text(), "YOU HAVE MAXIMUM UPGRADE!");
        answer_ok();
        EXPECT_EQ(level(it), 10);
        EXPECT_EQ(money(), 100000 - 500 * c.buys);
        EXPECT_EQ(profile().get_int("car_cost"), 40 + 500 * c.buys);
    }
}

TEST_F(Garage, CashExactlyThePriceLeavesZeroAndLessIsRefused) {
    own(4, 1200);  // car A: $1,200 a level
    open("scene_garage");
    upgrade_item& engine = item("engine");
    buy(engine);
    EXPECT_EQ(money(), 0);
    EXPECT_EQ(level(engine), 1);
    EXPECT_EQ(profile().get_int("car_cost"), 1200);
    buy(engine);
    EXPECT_EQ(dialog_text(), "NOT ENOUGH MONEY!");
    // The message is tied to the item that raised it, so its answer goes back to that item.
    EXPECT_EQ(dialog()->my_host.get(), &engine.object());
    answer_ok();
    EXPECT_EQ(level(engine), 1);
    EXPECT_EQ(money(), 0);
    EXPECT_EQ(profile().get_int("car_cost"), 1200) << "a refused purchase costs nothing";
}

// Only YES may buy. NO is given through the dialog, while "ok", the answer that closes a plain
// message, is handed straight to the item because no dialog is open at that point.
TEST_F(Garage, NoAndOkBuyNothing) {
    own(0, 5000);
    open("scene_garage");
    upgrade_item& tire = item("tire");
    tire.press();
    EXPECT_EQ(dialog_text(), "TIRES\nBuy this upgrade?");
    EXPECT_EQ(dialog()->mode, 2);
    answer(false);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(tire.m_result, "no");
    frames(3);
    EXPECT_EQ(level(tire), 0);
    EXPECT_EQ(money(), 5000);
    EXPECT_EQ(profile().get_int("car_cost"), 0);
    tire.message_result("ok");
    frames(2);
    EXPECT_EQ(level(tire), 0);
    EXPECT_EQ(dialog(), nullptr);
}

TEST_F(Garage, HoverShowsTheInfoOnlyWithoutADialog) {
    own(1, 5000);
    open("scene_garage");
    auto& info = script<info_drawer_s>("info_drawer");
    upgrade_item& armor = item("armor");
    upgrade_item& nitro = item("nitro");
    // The pointer is put at the centre of the item, so the hover doesn't depend on its exact
    // edges.
    point(armor.x + armor.width / 2, armor.y + armor.height / 2);
    frame();
    EXPECT_EQ(info.text, "ARMOR\nProtection from enemy shots.");
    EXPECT_FLOAT_EQ(armor.scale, 1.05f);
    armor.press();
    frame();
    point(nitro.x + nitro.width / 2, nitro.y + nitro.height / 2);
    frames(3);
    EXPECT_EQ(info.text, "ARMOR\nProtection from enemy shots.") << "the dialog holds the panel";
    EXPECT_FLOAT_EQ(nitro.scale, 1) << "no highlight under the dialog";
    answer(false);
    // Answering tapped the NO button, so the pointer has to be put back over the nitro item before
    // its hover can be checked.
    point(nitro.x + nitro.width / 2, nitro.y + nitro.height / 2);
    frame();
    EXPECT_EQ(info.text.substr(0, 4), "N2O\n");
    EXPECT_FLOAT_EQ(nitro.scale, 1.05f);
}

TEST_F(Garage, BarsRiseAtOnceAndTheFramesFollowTheLevel) {
    own(0, 100000);  // car F: $100 a level
    open("scene_garage");
    auto& speed = script<scaler_speed_s>("scaler_speed");
    auto& armor = script<scaler_defense>("scaler_defense");
    EXPECT_FLOAT_EQ(speed.curr_value, 0.01f) << "car F at level 0 keeps a sliver";
    EXPECT_FLOAT_EQ(armor.curr_value, 0.1f);
    buy(item("engine"));
    EXPECT_NEAR(speed.curr_value, 0.015f, 1e-6f);
    // The drawn length is the value divided by 0.55, so 0.015 fills about 0.027 of the bar.
    EXPECT_NEAR(speed.scale, 0.015f / 0.55f, 1e-6f);
    buy(item("armor"));
    EXPECT_NEAR(armor.curr_value, 0.13f, 1e-6f);
    EXPECT_NEAR(armor.lvl_armor, 1, 0);
    // Weapon and nitro have no bar; their frames start at 4 (level 3).
    upgrade_item& weapon = item("weapon");
    // Indexed by level, this is the whole part of level times 1.6: level 3 gives 4.8 and picture
    // 4, level 7 gives 11.2 and picture 11, level 10 gives 16.
    const int frame_of_level[] = {0, 1, 3, 4, 6, 8, 9, 11, 12, 14, 16};
    for (int lv = 3; lv <= 10; ++lv) {
        if (lv > 3) buy(weapon);
        frame();
        EXPECT_EQ(weapon.curr_scale, std::min(lv * 1.6f, 16.0f));
        bool shown = false;
        // Another item can show the same picture, so the position must match the weapon's as well.
        for (const auto* c : drawn_with("ui/garage_level_" + std::to_string(frame_of_level[lv])))
            if (c->rect.x == weapon.x && c->rect.y == weapon.y) shown = true;
        EXPECT_TRUE(shown) << "level " << lv;
    }
}

// The lower row holds four squares of 100 with gaps of 10, 430 wide in all. Centred on 500 it
// begins at 500 - 215 = 285, and each next item stands 110 further right.
TEST_F(Garage, TheItemsStandWhereTheLayoutSays) {
    own(3, 0);
    open("scene_garage");
    // H 500: s = 100, p = 10; W/2 = 500.
    struct Spot {
        const char* item;
        float x, y;
    } spots[] = {{"engine", 285, 390}, {"armor", 395, 390}, {"hydra", 505, 390},
                 {"tire", 615, 390},   {"weapon", 15, 240}, {"nitro", 15, 122}};
    for (const Spot& s : spots) {
        EXPECT_FLOAT_EQ(item(s.item).x, s.x) << s.item;
        EXPECT_FLOAT_EQ(item(s.item).y, s.y) << s.item;
        EXPECT_FLOAT_EQ(item(s.item).width, 100) << s.item;
    }
    // The price badge of car B's level price.
    bool badge = false;
    for (const auto& c : drawn())
        if (c.texture.name == "garage/price3" && c.rect.x == 275) badge = true;
    EXPECT_TRUE(badge);
}

// Levels outside 0 to 10 are brought to the nearest end, 99 to 10 and -4 to 0, and the log names
// the key. A car number of 12 becomes -1, no car, and an attempt to buy then costs nothing.
TEST_F(Garage, DamagedLevelsAndCarsAreMended) {
    own(2, 5000);
    profile().set_int("lvl_engine", 99);
    profile().set_int("lvl_armor", -4);
    open("scene_garage");
    EXPECT_FLOAT_EQ(item("engine").value, 10);
    EXPECT_FLOAT_EQ(item("armor").value, 0);
    EXPECT_TRUE(Log::contains("lvl_engine 99 is outside 0..10"));
    profile().set_int("car_number", 12);
    // The scene is opened again so that the items read the new car number, and the item is looked
    // up anew instead of being kept from the earlier scene.
    open("scene_garage");
    EXPECT_EQ(item("tire").car_number, -1);
    buy(item("tire"));
    EXPECT_EQ(dialog_text(), "You must buy a car.\nPlease follow to shop.");
    EXPECT_EQ(money(), 5000);
}

TEST_F(Garage, TheLayoutTemplateStepsThroughTheBarPicturesAndWraps) {
    auto& t = make<base_upgrade_scaler_s>("template");
    frame();
    EXPECT_FLOAT_EQ(t.x, 136);  // 0.136 W
    EXPECT_FLOAT_EQ(t.y, 38);   // 0.076 H
    EXPECT_FLOAT_EQ(t.width, 95);
    // Each press moves one picture on. Sixteen presses lead from 0 to the last picture, where
    // value is 16 / 16 = 1, and the seventeenth returns to 0.
    for (int n = 0; n < 16; ++n) t.press();
    frame();
    EXPECT_FLOAT_EQ(t.curr_scale, 16);
    EXPECT_FLOAT_EQ(t.value, 1);
    t.press();
    EXPECT_FLOAT_EQ(t.curr_scale, 0) << "past the last picture it starts again";
}

}  // namespace
}  // namespace sl::testing_shop

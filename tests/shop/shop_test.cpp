/*
 * Plays the shop through its keys, buttons and dialogs and checks the profile it leaves behind. A
 * test sets the profile, opens scene_shop, moves curr_car by browsing or by writing it directly,
 * and then presses Return or BUY; the result shows in the dialog text, the money, the car number
 * and the upgrade levels. Profile values are set before open(), whereas curr_car and car_prices
 * belong to the loaded script and are changed after it.
 */
#include <gtest/gtest.h>

#include "shop/Button_to_buy.hpp"
#include "shop/Button_to_left.hpp"
#include "shop/Button_to_right.hpp"
#include "shop/shop_camera_s.hpp"
#include "shop/upgrade_indicator.hpp"
#include "shop_fixture.hpp"

namespace sl::testing_shop {
namespace {

class Shop : public ShopFixture {
protected:
    shop_camera_s& shop() { return script<shop_camera_s>("shop_camera"); }
    // Sounds are found as scene objects by name. An object already destroyed can still be listed,
    // so it is left out of the count.
    int sounds(const char* name) {
        int n = 0;
        for (const auto& o : e.scene().objects())
            if (o->name() == name && !o->destroyed()) ++n;
        return n;
    }
};

// One purchase attempt: the car owned, pre_car_number, the car looked at and the cash before it,
// then the text, car and money expected after it. Cars count from 0 and -1 is no car.
struct BuyCase {
    int owned, pre, looked, cash;
    const char* text;
    int car_after, money_after;
};

TEST_F(Shop, BuyAnswersEveryCaseAndChargesOnlyAPurchase) {
    // Prices F..A: 2500, 5500, 12000, 20000, 32000.
    const BuyCase cases[] = {
        {-1, -1, 0, 5000, "Congratulation!\nYou purchased your first car.\nNow you can start the race!", 0, 2500},
        {-1, -1, 0, 2500, "Congratulation!\nYou purchased your first car.\nNow you can start the race!", 0, 0},
        {-1, -1, 0, 1000, "Not enough money!", -1, 1000},  // the first car is no gift
        {-1, -1, 1, 5500, "Congratulation!\nYou purchased this car!", 1, 0},
        {-1, -1, 1, 5499, "Not enough money!", -1, 5499},
        {0, 0, 0, 9000, "You don’t need a second car!", 0, 9000},
        {2, 2, 1, 9000, "You don’t need this piece of garbage.", 2, 9000},
        {2, 2, 0, 9000, "You don’t need this piece of garbage.", 2, 9000},
        {0, 0, 4, 40000, "Congratulation!\nYou purchased this car!", 4, 8000},
        {1, 0, 2, 20000, "Your old car is still at the auction.\nVisit the event list first.", 1, 20000},
        {0, -1, 1, 20000, "Your old car is still at the auction.\nVisit the event list first.", 0, 20000},
        {9, 9, 0, 3000, "Congratulation!\nYou purchased your first car.\nNow you can start the race!", 0, 500},
    };
    // The profile outlives each pass, so the car, the money and the two raised levels are written
    // again for each row. Row {0, 0, 4, 40000} pays 32000 and keeps 8000; in row {9, 9, 0, 3000}
    // the number 9 is outside 0 to 4, counts as owning no car, and 500 is left.
    for (const BuyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "owned " << c.owned << ", looked " << c.looked << ", cash " << c.cash);
        profile().set_int("car_number", c.owned);
        profile().set_int("pre_car_number", c.pre);
        profile().set_int("money", c.cash);
        // Raised levels make the reset visible: a purchase brings engine 6 and weapon 8 back to 0
        // and 3, and a refusal must leave them.
        profile().set_int("lvl_engine", 6);
        profile().set_int("lvl_weapon", 8);
        open("scene_shop");
        shop().curr_car = c.looked;
        key(Key::Enter);
        EXPECT_EQ(dialog_text(), c.text);
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->mode, 1);
        EXPECT_EQ(dialog()->my_host.get(), &shop().object());
        EXPECT_EQ(profile().get_int("car_number"), c.car_after);
        EXPECT_EQ(money(), c.money_after);
        EXPECT_FLOAT_EQ(script<money_back_s>("money_back").money, static_cast<float>(c.money_after));
        const bool bought = c.car_after != c.owned;
        EXPECT_EQ(levels(), bought ? "0/0/0/0/3/3" : "0/0/0/6/8/3");
        EXPECT_EQ(sounds("shop_car_buy"), bought ? 1 : 0);
        EXPECT_EQ(profile().get_int("pre_car_number"), c.pre) << "the sale is the event list's";
    }
}

TEST_F(Shop, OneReturnOpensTheDialogAndTheNextClosesItWithoutBuyingAgain) {
    // 30000 - 12000 for car 2 leaves 18000, which would cover that price once more, so a second
    // purchase would show in the money.
    profile().set_int("money", 30000);
    open("scene_shop");
    shop().curr_car = 2;
    key(Key::Enter);
    EXPECT_EQ(money(), 18000);
    ASSERT_NE(dialog(), nullptr);
    frames(3);
    EXPECT_NE(dialog(), nullptr) << "the Return that opened it does not close it";
    key(Key::Enter);
    frames(3);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(shop().m_result, "ok");
    EXPECT_EQ(money(), 18000);
    EXPECT_EQ(profile().get_int("car_number"), 2);
}

TEST_F(Shop, EscapeLeavesOnlyWithoutADialog) {
    open("scene_shop");
    key(Key::Enter);  // the first car, and its dialog
    ASSERT_NE(dialog(), nullptr);
    key(Key::Escape);
    EXPECT_EQ(e.scene().name(), "scene_shop");
    answer_ok();
    key(Key::Escape);
    EXPECT_EQ(e.scene().name(), "scene_missions");
}

TEST_F(Shop, BrowsingStopsSilentlyAtTheEndsAndTheBarsFollow) {
    open("scene_shop");
    // A finger held on an arrow at an end: nothing moves and the flag stays.
    auto& left = script<Button_to_left>("button_to_left");
    touch(1, left.x + 10, left.y + 10, TouchPhase::Began);
    frame();
    e.input.next_frame();
    frame();
    // Ends the first touch in the list, so it relies on this finger being the only one down.
    auto lift = [this] {
        e.input.touches.front().phase = TouchPhase::Ended;
        frame();
        e.input.next_frame();
    };
    EXPECT_EQ(shop().curr_car, 0);
    EXPECT_TRUE(Button_to_left::isPress) << "nothing moved, so the flag stays";
    EXPECT_EQ(sounds("shop_cam_move"), 0);
    lift();
    EXPECT_FALSE(Button_to_left::isPress);
    key(Key::D);
    EXPECT_EQ(shop().curr_car, 1);
    EXPECT_EQ(sounds("shop_cam_move"), 1);
    frame();
    auto& speed = script<shop_speed_s>("scaler_speed");
    auto& armor = script<shop_defense_s>("scaler_defense");
    // Copies, because speed and armor are references into the scene and their scales change with
    // the next car.
    const float speed_d = speed.scale, armor_d = armor.scale;
    EXPECT_NEAR(speed.curr_value, 0.1f, 1e-5f);
    key(Key::Right);
    frame();
    EXPECT_EQ(shop().curr_car, 2);
    EXPECT_GT(speed.scale, speed_d);
    EXPECT_GT(armor.scale, armor_d);
    EXPECT_NEAR(armor.curr_value, 0.8f, 1e-5f) << "the owned car's levels play no part";
    key(Key::Right);
    key(Key::Right);
    EXPECT_EQ(shop().curr_car, 4);
    // Sounds of earlier moves may still be in the scene, so the blocked press is judged by an
    // unchanged count, not by zero.
    const int moves = sounds("shop_cam_move");
    auto& right = script<Button_to_right>("button_to_right");
    touch(1, right.x + 10, right.y + 10, TouchPhase::Began);
    frame();
    e.input.next_frame();
    frame();
    EXPECT_EQ(shop().curr_car, 4);
    EXPECT_TRUE(Button_to_right::isPress);
    EXPECT_EQ(sounds("shop_cam_move"), moves);
    lift();
    key(Key::A);
    EXPECT_EQ(shop().curr_car, 3);
    // The camera closes 1/25 of the way to the car each frame.
    Object& cam = shop().object();
    const float car_x = shop().cars[3]->transform.position().x;
    const float before = car_x - cam.transform.position().x;
    frame();
    // One frame leaves 24/25 of the gap: a distance of 25 would become 24.
    EXPECT_NEAR(car_x - cam.transform.position().x, before * 24 / 25, 1e-3f);
}

TEST_F(Shop, TheArrowButtonsMoveOneCarPerTouch) {
    open("scene_shop");
    auto& right = script<Button_to_right>("button_to_right");
    touch(1, right.x + right.width / 2, right.y + right.height / 2, TouchPhase::Began);
    frame();
    e.input.next_frame();
    frame();
    EXPECT_EQ(shop().curr_car, 1) << "one car, however long the finger stays";
    // The move uses up the press, unlike at the ends, where the flag stays until the finger lifts.
    EXPECT_FALSE(Button_to_right::isPress);
}

TEST_F(Shop, AClickOnBuyBuysOnceAndATouchOnlyLogs) {
    open("scene_shop");
    auto& buy = script<Button_to_buy>("button_to_buy");
    // 1000 x 500: 75 x 75 at (1000 - 75 - 20, 500 - 150 - 10).
    EXPECT_FLOAT_EQ(buy.x, 905);
    EXPECT_FLOAT_EQ(buy.y, 340);
    touch(1, buy.x + 30, buy.y + 30, TouchPhase::Began);
    frame();
    // The finger is taken away by hand, so the next frame runs without a touch and a late press
    // would show.
    e.input.touches.clear();
    e.input.next_frame();
    frame();
    EXPECT_TRUE(Log::contains("pressed"));
    EXPECT_EQ(dialog(), nullptr) << "a touch does not press BUY";
    tap(buy.x + 30, buy.y + 30);
    frame();
    EXPECT_EQ(dialog_text(), "Congratulation!\nYou purchased your first car.\nNow you can start the race!");
    EXPECT_EQ(money(), 2500);
    EXPECT_FALSE(Button_to_buy::isPress) << "let go once the pointer is up";
}

TEST_F(Shop, WithoutAPriceListNothingIsSold) {
    open("scene_shop");
    shop().car_prices.clear();  // as when assets/economy.json cannot be read
    key(Key::Enter);
    EXPECT_EQ(dialog_text(), "The price list could not be read.\nNothing was bought.");
    EXPECT_EQ(profile().get_int("car_number"), -1);
    EXPECT_EQ(money(), 5000);
}

TEST_F(Shop, ChineseTextsAndTheHint) {
    profile().set_text("language", "chi");
    profile().set_int("car_number", 0);
    // Car 0 with pre_car_number -1 is an old car still unsold. That refusal comes ahead of the one
    // for money: the fixture's $5000 would not pay for car 3 either.
    profile().set_int("pre_car_number", -1);
    open("scene_shop");
    EXPECT_EQ(shop().car_name[2], "激光海盗");
    EXPECT_EQ(shop().car_info[2], "等级: C\n武器:激光炮\n价格: $12,000");
    shop().curr_car = 3;
    key(Key::Enter);
    EXPECT_EQ(dialog_text(), "你的旧车还在拍卖中。\n请先回到比赛列表。");
    // The hint blinks: up 0.05 a step to 0.95, down, and 0 on the 40th.
    shop_camera_s& s = shop();
    s.alpha = 0;
    s.alpha_rel = 0;
    for (int n = 0; n < 19; ++n) s.fixed_update();
    EXPECT_NEAR(s.alpha, 0.95f, 1e-4f);
    // Steps 20 to 39 take 0.05 each off 0.95, which gives 0.95 - 1.00 = -0.05; the 40th sets both
    // the alpha and the counter back to 0.
    for (int n = 0; n < 20; ++n) s.fixed_update();
    EXPECT_NEAR(s.alpha, -0.05f, 1e-4f);
    EXPECT_EQ(s.alpha_rel, 39);
    s.fixed_update();
    EXPECT_EQ(s.alpha_rel, 0);
    EXPECT_FLOAT_EQ(s.alpha, 0);
}

}  // namespace
}  // namespace sl::testing_shop

/*
 * Checks what the two buttons beside the event list do and which car the garage shows. A test
 * opens a scene, points or taps at positions taken from a button's own x and y, and reads back the
 * hint, the dialog or the scene that results. A change of scene is read only after a further
 * frame. The answer depends on the profile, so its values are set before the scene is opened.
 */
#include <gtest/gtest.h>

#include "menus/button_info_s.hpp"
#include "scenery/car_decor_s.hpp"
#include "shop/button_garage_s.hpp"
#include "shop/button_shop_s.hpp"
#include "shop_fixture.hpp"

namespace sl::testing_shop {
namespace {

class ListButtons : public ShopFixture {};

TEST_F(ListButtons, BesideTheCentreTheyLeadToTheShopAndTheGarage) {
    open("scene_missions");
    answer_ok();  // nothing to sell: no dialog, Return does nothing
    auto& garage = script<button_garage_s>("button_garage");
    auto& shop = script<button_shop_s>("button_shop");
    // H 500: sides of 90, half a side either way from the centre line.
    EXPECT_FLOAT_EQ(garage.x, 500 - 135);
    EXPECT_FLOAT_EQ(shop.x, 500 + 45);
    EXPECT_FLOAT_EQ(shop.y, 250 - 45);
    // Half of the 90 side is 45, so this is the centre of the garage button.
    point(garage.x + 45, garage.y + 45);
    frame();
    EXPECT_EQ(script<button_info_s>("button_info").text, "GO TO GARAGE");
    EXPECT_FLOAT_EQ(garage.scale, 1.05f);
    garage.fixed_update();
    EXPECT_FLOAT_EQ(garage.angle, -0.2f);
    // No car: the garage says why and stays shut.
    tap(garage.x + 45, garage.y + 45);
    frame();
    EXPECT_EQ(dialog_text(), "You must buy a car.\nPlease follow to shop.");
    EXPECT_EQ(dialog()->my_host.get(), &garage.object());
    tap(shop.x + 45, shop.y + 45);
    frame();
    EXPECT_EQ(e.scene().name(), "scene_missions") << "the dialog blocks the shop button";
    answer_ok();
    point(shop.x + 45, shop.y + 45);
    frame();
    EXPECT_EQ(script<button_info_s>("button_info").text, "GO TO SHOP");
    tap(shop.x + 45, shop.y + 45);
    frame();
    EXPECT_EQ(e.scene().name(), "scene_shop");
}

TEST_F(ListButtons, TheGarageOpensWithACarAndSpeaksChinese) {
    profile().set_text("language", "chi");
    open("scene_missions");
    script<button_garage_s>("button_garage").press();
    EXPECT_EQ(dialog_text(), "你必须买一辆车!\n请进入商店选择!");
    answer_ok();
    // Both numbers are set alike, since a car_number that differs from pre_car_number stands for
    // an old car still to be sold.
    profile().set_int("car_number", 2);
    profile().set_int("pre_car_number", 2);
    open("scene_missions");
    script<button_garage_s>("button_garage").press();
    frame();
    EXPECT_EQ(e.scene().name(), "scene_garage");
}

TEST_F(ListButtons, TheGarageShowsOnlyTheOwnedCar) {
    for (int car : {0, 2, 4}) {
        profile().set_int("car_number", car);
        open("scene_garage");
        // Mesh names count from 1 while car_number counts from 0, so car 2 must show car_mesh3 and
        // none of the other four.
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(e.scene().find("car_mesh" + std::to_string(k + 1)) != nullptr, k == car) << car << " " << k;
        EXPECT_FLOAT_EQ(script<car_decor_s>("car_decor").curr_car, static_cast<float>(car));
    }
}

}  // namespace
}  // namespace sl::testing_shop

/*
 * Tests how a car's driving figures come from its number and upgrade levels, and how the car is
 * set up from the profile when a race loads. CarTable calls car_figures::compute directly and
 * compares the result with a table. The CarSetUp tests write the profile, load a track and read
 * the finished car, along with the log lines that name a bad value. Profile values have to be
 * stored before load(); a scene's own figures are changed through TestTrack::settings.
 */
#include <gtest/gtest.h>

#include "race/car_figures.hpp"
#include "race_fixture.hpp"

using namespace sl;
using sl::testing_race::RaceFixture;
using sl::testing_race::TestTrack;

namespace {

// One row of the table. Absorber and armor both grow by 1 + 0.13 * level: car 4 at level 10 has
// 1.8 * 2.3 = 4.14 and 3.38 * 2.3 = 7.774. The armor column already holds the set-up's factor 1.3,
// which compute() does not apply.
struct FigureCase {
    int car;
    float level;  // engine, tires, armor and absorber alike
    float base_max_speed, max_acceleration, skid_balance, hydraulics, armor;
};

// The car table for the script defaults and absorber and armor bases of 1.
const FigureCase figure_cases[] = {
    {0, 0, 0.78f, 0.00316875f, 0.039f, 1.0f, 1.3f},
    {0, 10, 0.85254f, 0.0039f, 0.0546f, 2.3f, 2.99f},
    {1, 0, 0.8203f, 0.0034125f, 0.04095f, 1.2f, 1.82f},
    {2, 0, 0.8606f, 0.00365625f, 0.0429f, 1.4f, 2.34f},
    {3, 0, 0.9009f, 0.0039f, 0.04485f, 1.6f, 2.86f},
    {4, 0, 0.9412f, 0.00414375f, 0.0468f, 1.8f, 3.38f},
    {4, 5, 0.97747f, 0.00465562f, 0.05616f, 2.97f, 5.577f},
    {4, 10, 1.01374f, 0.0051675f, 0.06552f, 4.14f, 7.774f},
};

TEST(CarFigures, CarTable) {
    for (const FigureCase& c : figure_cases) {
        // A new object for each row, so that every row starts from the script defaults and not
        // from the figures of the row before.
        car_figures f;
        f.compute(car_levels{c.car, c.level, c.level, c.level, c.level, 0, 0});
        SCOPED_TRACE("car " + std::to_string(c.car) + " levels " + std::to_string(c.level));
        EXPECT_NEAR(f.base_max_speed, c.base_max_speed, 1e-5f);
        // Neighbouring cars differ by only about 0.00024 here, so the tolerance is far tighter
        // than for the other figures.
        EXPECT_NEAR(f.max_acceleration, c.max_acceleration, 1e-8f);
        EXPECT_NEAR(f.skid_balance, c.skid_balance, 1e-6f);
        // Not a column of the table: the same value is expected for every car and level.
        EXPECT_NEAR(f.turn_speed, 0.2275f, 1e-7f);
        EXPECT_NEAR(f.hydraulics, c.hydraulics, 1e-5f);
        EXPECT_NEAR(f.armor * 1.3f, c.armor, 1e-4f) << "with the set-up's factor 1.3";
        EXPECT_FLOAT_EQ(f.koeef_speed, 0.65f);
        EXPECT_FLOAT_EQ(f.max_speed, 1.2f) << "the top speed itself is set by the nitro step";
    }
}

class CarSetUp : public RaceFixture {};

TEST_F(CarSetUp, ReadsTheProfileCarAndLevels) {
    store().set_int("car_number", 4);
    // With car 4 and these four levels at 10, the figures below must match the last row of the
    // table.
    for (const char* k : {"lvl_engine", "lvl_tire", "lvl_armor", "lvl_hydra"}) store().set_int(k, 10);
    store().set_int("lvl_weapon", 10);
    store().set_int("lvl_nitro", 2);
    store().set_int("camera_view", 1);
    load();
    EXPECT_EQ(car->car_mesh_number, 4);
    EXPECT_NEAR(car->base_max_speed, 1.01374f, 1e-5f);
    EXPECT_NEAR(car->max_acceleration, 0.0051675f, 1e-8f);
    EXPECT_NEAR(car->skid_balance, 0.06552f, 1e-6f);
    EXPECT_NEAR(car->armor, 7.774f, 1e-3f);
    EXPECT_EQ(car->shot, 10) << "a weapon level of 10 starts with 10 attacks";
    EXPECT_EQ(car->nitro_count, 2);
    EXPECT_EQ(car->camera_view, 1);
    EXPECT_EQ(car->driver_name, "Player");
    EXPECT_FLOAT_EQ(car->sound_value, 0.8f);
    EXPECT_GE(car->passed_point, 0.0f);
    EXPECT_LE(car->passed_point, 0.001f);
    // The other bodies are looked for only after two steps, so they need not be gone the moment
    // load() returns.
    step(2);
    EXPECT_EQ(e.scene().find("player_car")->find_child(CarBuilder::variant_name(0)), nullptr)
        << "the other bodies are gone";
    EXPECT_NE(e.scene().find("player_car")->find_child(CarBuilder::variant_name(4)), nullptr);
}

// A damaged or edited profile cannot make armor heal, landings speed the car
// up, or the engine and weapon run past their top levels.
TEST_F(CarSetUp, LevelsOutsideTheirRangeAreTakenAtTheNearerEndAndNamed) {
    store().set_int("lvl_armor", -10);
    store().set_int("lvl_hydra", -10);
    store().set_int("lvl_engine", 1000);
    store().set_int("lvl_weapon", 1000);
    store().set_int("lvl_tire", 3);
    load();
    EXPECT_FLOAT_EQ(car->lvl_armor, 0);
    EXPECT_FLOAT_EQ(car->lvl_hydra, 0);
    EXPECT_FLOAT_EQ(car->lvl_engine, 10);
    EXPECT_EQ(car->shot, 10);
    EXPECT_FLOAT_EQ(car->lvl_tire, 3);
    // Taken as it stands, level -10 would give a factor of 1 - 1.3 = -0.3 and so a negative armor
    // of -0.39; level 0 gives the plain 1.3.
    EXPECT_NEAR(car->armor, 1.3f, 1e-5f) << "car 0 at armor level 0";
    EXPECT_NEAR(car->hydraulics, 1.0f, 1e-5f);
    EXPECT_TRUE(Log::contains("lvl_armor -10 is outside 0..10; using 0"));
    EXPECT_TRUE(Log::contains("lvl_engine 1000 is outside 0..10; using 10"));
    EXPECT_TRUE(Log::contains("lvl_weapon 1000"));
    // A level within its range is used without a word in the log.
    EXPECT_FALSE(Log::contains("lvl_tire"));
    const float before = car->hp;
    car->hp_down(0.5f);
    EXPECT_LT(car->hp, before) << "a hit never heals";
}

TEST_F(CarSetUp, FirstRaceIgnoresTheProfile) {
    // -1 stands for no car owned. In scene0 this does not matter, as the car and its levels are
    // fixed there, whatever the profile says.
    store().set_int("car_number", -1);
    load(TestTrack{.scene = "scene0"});
    EXPECT_EQ(car->car_mesh_number, 3);
    EXPECT_EQ(car->lvl_weapon, 5);
    EXPECT_EQ(car->lvl_nitro, 5);
    EXPECT_FLOAT_EQ(car->lvl_engine, 5);
    EXPECT_FLOAT_EQ(car->lvl_hydra, 10);
    EXPECT_TRUE(e.scene().find("player_car")->find_child(CarBuilder::variant_name(3))->active());
}

TEST_F(CarSetUp, NoCarRacesWithCarZeroAndSaysSo) {
    store().set_int("car_number", -1);
    load();
    EXPECT_EQ(car->car_mesh_number, 0);
    EXPECT_TRUE(Log::contains("no car owned; racing with car 0"));
    // Owning no car is a normal state and must not be reported like a damaged number. This check
    // has to come before the second load, which does log that line.
    EXPECT_FALSE(Log::contains("is no car"));
    EXPECT_NEAR(car->base_max_speed, 0.78f, 1e-6f);
    // A number no car has is a damaged profile: said as an error, raced with car 0.
    store().set_int("car_number", 7);
    load();
    EXPECT_EQ(car->car_mesh_number, 0);
    EXPECT_TRUE(Log::contains("car number 7 is no car"));
    EXPECT_NE(car->meshes[0].get(), nullptr) << "the car is built with the body it races with";
}

TEST_F(CarSetUp, WeaponsBannedInTwoEvents) {
    // scene8 is the counterexample: there weapons stay allowed.
    for (const char* scene : {"scene7", "scene13", "scene8"}) {
        load(TestTrack{.scene = scene});
        EXPECT_EQ(car->allow_weapon, std::string(scene) == "scene8" ? 1 : 0) << scene;
    }
}

// An empty name and one of a single space both fall back to "Player"; any other name here is shown
// as stored.
TEST_F(CarSetUp, DriverName) {
    for (const auto& [stored, shown] :
         std::vector<std::pair<std::string, std::string>>{{"", "Player"}, {" ", "Player"}, {"Ann", "Ann"}}) {
        store().set_text("user_name", stored);
        load();
        EXPECT_EQ(car->driver_name, shown) << "\"" << stored << "\"";
    }
}

TEST_F(CarSetUp, FiguresThatCannotWorkAreRejected) {
    // set changes a figure in the scene before the set-up runs, and read fetches it from the
    // finished car. kept is the value that the default figure leads to, since a rejected one is
    // replaced by the default; line is a part of the log message that names the figure.
    struct Case {
        const char* what;
        std::function<void(player_car_s&)> set;
        std::function<float(const player_car_s&)> read;
        float kept;
        const char* line;
    };
    // A scene grip of 0.3 gives 0.117 after the table: the steering would
    // divide by a negative number; 0.1 and more divide by zero or worse.
    const Case cases[] = {
        {"grip 0.3", [](player_car_s& c) { c.skid_balance = 0.3f; }, [](const player_car_s& c) { return c.skid_balance; },
         0.039f, "tire grip"},
        {"grip 0", [](player_car_s& c) { c.skid_balance = 0; }, [](const player_car_s& c) { return c.skid_balance; },
         0.039f, "tire grip"},
        {"absorber 0", [](player_car_s& c) { c.hydraulics = 0; }, [](const player_car_s& c) { return c.hydraulics; },
         1.0f, "hydraulics"},
        {"armor -1", [](player_car_s& c) { c.armor = -1; }, [](const player_car_s& c) { return c.armor; }, 1.3f,
         "armor"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, because both grip cases look for the same text and the second
        // could pass on the first one's message.
        Log::clear_capture();
        TestTrack t;
        // The lambda holds c by reference, which is fine only because load() runs within the same
        // turn of the loop.
        t.settings = [&c](Scene& s) { c.set(*s.find("player_car")->get<player_car_s>()); };
        load(t);
        EXPECT_NEAR(c.read(*car), c.kept, 1e-6f) << c.what;
        EXPECT_TRUE(Log::contains(c.line)) << c.what;
    }
    // Drops the rejections logged by the cases above, so that a "cannot" found now could come only
    // from the defaults.
    Log::clear_capture();
    load();
    EXPECT_FALSE(Log::contains("cannot")) << "the defaults are fine";
}

TEST_F(CarSetUp, RefreshVolumeRereadsTheProfile) {
    load();
    // Stored after load(), so only the message can bring it to the car. The profile holds a
    // percentage: 50 becomes 0.5.
    store().set_float("sound_value", 50);
    e.scene().find("player_car")->send("refresh_volume");
    EXPECT_FLOAT_EQ(car->sound_value, 0.5f);
}

}  // namespace

/*
 * Steps a headless race scene and checks the HUD through its fields, the GUI commands it draws and
 * the signals it sends. GuiS::race() builds the scene: rivals, then a gui object with the HUD
 * script, then the creation steps. After that step() advances the logic and draw() produces the
 * command list that labels() and the row searches read. The last two tests leave race() out and
 * drive the countdown and border scripts on objects of their own.
 */
#include <gtest/gtest.h>

#include "hud/black_border_s.hpp"
#include "hud/countdown_s.hpp"
#include "hud/gui_s.hpp"
#include "hud_fixture.hpp"
#include "platform/gui/gui.hpp"

using namespace sl;
using sl::testing_hud::HudFixture;

namespace {

// An opponent as the standings see it; counts its start signals.
struct rival_probe : race_entrant {
    int starts = 0;
    void start_race_now() { ++starts; }
    const MessageTable& messages() const override {
        // Signals arrive by name, so a method missing from this table would never be counted. The
        // table is static because messages() returns a reference to it.
        static const MessageTable table{{"start_race_now", &rival_probe::start_race_now}};
        return table;
    }
};

// Keeps the countdown signals and banners the HUD sends.
struct signal_log : Behaviour {
    std::vector<std::string> banners;
    void set_fast_text(std::string t) { banners.push_back(std::move(t)); }
    const MessageTable& messages() const override {
        static const MessageTable table{{"set_fast_text", &signal_log::set_fast_text}};
        return table;
    }
};

// The pointers kept here refer to scripts that live on scene objects, so they are good only while
// those objects exist.
class GuiS : public HudFixture {
public:
    // Everything is created and configured before start_all(), so the creation steps find all the
    // cars, images and templates in place. Passing 0 rivals leaves the player alone in the
    // ranking.
    void race(int rivals, const std::string& language = "eng") {
        profile_file.store->set_text("language", language);
        for (int k = 0; k < rivals; ++k) {
            Object& o = e.scene().create("enemy_car " + std::to_string(k));
            o.set_tag("tag_enemy");
            auto& r = o.add<rival_probe>();
            // Names count from 1 while the index counts from 0: rivals[0] is "Rival 1".
            r.driver_name = "Rival " + std::to_string(k + 1);
            this->rivals.push_back(&r);
        }
        Object& gui = e.scene().create("gui");
        hud = &gui.add<gui_s>();
        // The log sits on the same object as the HUD, so banner signals sent to that object reach
        // it.
        log = &gui.add<signal_log>();
        hud->text_back = Texture("row");
        hud->countdown = Template("countdown");
        hud->black_border = Template("border");
        // Both templates are registered before the first step, because the HUD creates its copies
        // by these names during the steps. The tests later find the copies with named().
        e.templates().add("countdown", [](Object& root) { root.add<countdown_s>(); });
        e.templates().add("border", [](Object& root) { root.add<black_border_s>().fire_image = Texture("fire"); });
        car->driver_name = "Player";
        start_all();
        // Set again after the creation steps, so the name the rows show is "Player" whatever those
        // steps did to it.
        car->driver_name = "Player";
    }
    // Picks labels out by font name and keeps their drawing order. This works only while the test
    // gives each kind of label a font name of its own, as check() does with "row_font" and
    // "lap_font".
    std::vector<std::string> labels(const std::string& font) {
        std::vector<std::string> out;
        for (const auto& c : drawn())
            if (c.kind == GuiCommand::Kind::Label && c.style.font == font) out.push_back(c.text);
        return out;
    }
    gui_s* hud = nullptr;
    signal_log* log = nullptr;
    std::vector<rival_probe*> rivals;
};

// Two laps of three done, the player ahead of the first rival.
class RankingRows : public GuiS {
public:
    std::vector<Color> row_colours;
    // Runs one whole ranking case, from building the race to checking names, colours and the lap
    // line. The count must be at least 1, since rivals[0] is used without a test.
    void check(int count, const char* language, const std::string& lap) {
        race(count, language);
        hud->font.font = "row_font";
        hud->player_color = Color{1, 0.5f, 0, 1};
        hud->lap_font.font = "lap_font";
        e.scene().find("gui")->send("set_max_lap", 3);
        // Two add_lap signals against a maximum of 3 give the "2/3" in the expected lap text.
        e.scene().find("gui")->send("add_lap");
        e.scene().find("gui")->send("add_lap");
        // The player has 7 points and the first rival 4, while other rivals stay without any set
        // here. That fixes the first two rows; the order of the rest is left unchecked.
        rivals[0]->points_passed = 4;
        rivals[0]->set_start_fraction(0.0005f);
        car->points_passed = 7;
        car->set_start_fraction(0.0002f);
        step();
        draw();
        std::vector<std::string> rows = labels("row_font");
        row_colours.clear();
        for (const auto& c : drawn())
            if (c.kind == GuiCommand::Kind::Label && c.style.font == "row_font") row_colours.push_back(c.style.color);
        // An ASSERT, because the lines below index rows 0 and 1 and would read past the end if
        // rows were missing.
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(count + 1)) << "one row per car";
        EXPECT_EQ(rows[0], "    1: Player");
        EXPECT_EQ(rows[1], "    2: Rival 1");
        const Color accent = hud->player_color;
        EXPECT_EQ(row_colours[0], accent) << "the player's own row in the accent colour";
        for (std::size_t k = 1; k < row_colours.size(); ++k) EXPECT_EQ(row_colours[k], hud->font.color) << k;
        EXPECT_EQ(labels("lap_font"), std::vector<std::string>{lap});
        EXPECT_FLOAT_EQ(hud->lap_y, hud->back_y + 35 * static_cast<float>(count + 1)) << "below the last row";
    }
};

TEST_F(RankingRows, FiveRivalsInEnglish) { check(5, "eng", "LAP: 2/3"); }
TEST_F(RankingRows, OneRivalInChinese) { check(1, "chi", "圈: 2/3"); }

TEST_F(GuiS, RowsGrowWithTheScreenAnchoredTopRight) {
    // The fixture's screen is 1000 x 500; doubling the height gives the expected scale of 1.7, not
    // 2.
    e.screen.height = 1000;
    race(0);
    step();
    EXPECT_FLOAT_EQ(hud->scale, 1.7f);
    draw();
    const GuiCommand* row = nullptr;
    for (const auto& c : drawn())
        if (c.texture.name == "row") row = &c;
    ASSERT_NE(row, nullptr);
    // The rectangle is stored unscaled, so both corners go through the matrix to get screen
    // positions. The row should come out 386.75 wide and 59.5 high, ending at x = 980.
    float x0, y0, x1, y1;
    row->matrix.apply(row->rect.x, row->rect.y, x0, y0);
    row->matrix.apply(row->rect.x + row->rect.width, row->rect.y + row->rect.height, x1, y1);
    EXPECT_NEAR(x1 - x0, 227.5f * 1.7f, 1e-3f);
    EXPECT_NEAR(y1 - y0, 35 * 1.7f, 1e-3f);
    EXPECT_NEAR(x1, 1000 - 20, 1e-3f) << "20 pixels from the right edge";
    EXPECT_NEAR(y0, 20, 1e-3f) << "and from the top";
}

TEST_F(GuiS, EqualProgressGoesToTheLaterEntryAndLeavesItsPlace) {
    race(2);
    for (race_entrant* c : {static_cast<race_entrant*>(rivals[0]), static_cast<race_entrant*>(rivals[1]),
                            static_cast<race_entrant*>(car)})
        c->set_start_fraction(0.0003f);
    // All three share one start fraction, so these points alone lift Rival 2 to the top and leave
    // Rival 1 and the player tied.
    rivals[1]->points_passed = 2;
    step();
    EXPECT_EQ(hud->places[0], "Rival 2");
    EXPECT_EQ(hud->places[1], "Player") << "of the equal ones the later entry (the player) wins";
    EXPECT_EQ(hud->places[2], "") << "the tied entry left with it: the place keeps its old name";
}

TEST_F(GuiS, StartSequence) {
    race(2);
    std::vector<int> signals_at;
    for (int k = 1; k <= 402; ++k) {
        // Counting before and after each step catches a new signal even while an older copy is
        // still there: the one from step 100 lasts 115 steps and so overlaps the one made at 200.
        const std::size_t before = named("countdown").size();
        step();
        if (named("countdown").size() > before) signals_at.push_back(hud->countdown_rel);
        // The last step before the start: neither the player nor the rival may have been released
        // yet.
        if (k == 399) {
            EXPECT_EQ(car->start_race, 0);
            EXPECT_EQ(rivals[0]->starts, 0);
        }
    }
    EXPECT_EQ(signals_at, (std::vector<int>{100, 200, 300, 400}));
    EXPECT_EQ(car->start_race, 1) << "start_race_now at step 400";
    for (rival_probe* r : rivals) EXPECT_EQ(r->starts, 1);
    // The loop runs to 402 because a flame border would appear at step 401, so its absence here
    // means something.
    EXPECT_TRUE(named("border").empty()) << "no flame border without a perfect start";
    EXPECT_TRUE(std::find(log->banners.begin(), log->banners.end(), "PERFECT START!") == log->banners.end());
}

TEST_F(GuiS, PerfectStartFlamesAtStep401) {
    race(0);
    // Stops one step short of the start, so that the speed and the held key set next are what step
    // 400 sees.
    step(399);
    car->first_speed = 0.7f;
    car->base_max_speed = 0.78f;
    held_flags::set(input_source::autopilot, control::accelerate, true);
    step();
    // The key is released once step 400 has read it; the border must still come one step later,
    // from allow_speed_ef already being 1.
    held_flags::clear_all();
    EXPECT_EQ(car->allow_speed_ef, 1);
    EXPECT_TRUE(named("border").empty());
    step();
    ASSERT_EQ(named("border").size(), 1u);
    EXPECT_TRUE(named("border")[0]->get<black_border_s>()->flame_mode());
    EXPECT_EQ(log->banners.back(), "PERFECT START!");
}

// Each copy is checked on both sides of its last step: signals 1 and 3 still exist after 114 steps
// and are gone after 115, signal 4 after 47 and 48.
TEST_F(GuiS, CountdownCopiesRemoveThemselves) {
    struct Case {
        int number;
        int last_step;
    };
    for (const Case c : {Case{1, 115}, Case{3, 115}, Case{4, 48}}) {
        Object& o = e.scene().create("countdown_copy");
        o.add<countdown_s>().set_number(c.number);
        // The ObjRef turns false once the object is destroyed, whereas the plain reference o must
        // not be used after that.
        ObjRef ref(o);
        step(c.last_step - 1);
        EXPECT_TRUE(ref) << "signal " << c.number;
        step();
        EXPECT_FALSE(ref) << "signal " << c.number << " gone at its step " << c.last_step;
    }
}

TEST_F(GuiS, FlameBorderHoldsThirtyStepsAndFadesOverTwenty) {
    Object& o = e.scene().create("border");
    auto& b = o.add<black_border_s>();
    b.image = Texture("band");
    b.fire_image = Texture("fire");
    o.send("set_fire");
    ObjRef ref(o);
    step(30);
    EXPECT_FLOAT_EQ(b.alpha, 1);
    EXPECT_FLOAT_EQ(b.y, 0);
    EXPECT_FLOAT_EQ(b.height, 500 * 0.55f);
    // Each band is 275 high on the 500 screen, so the lower one starts at 225 and ends exactly at
    // the bottom edge.
    EXPECT_FLOAT_EQ(b.y2, 500 - 500 * 0.55f);
    draw();
    const GuiCommand* top = nullptr;
    for (const auto& c : drawn())
        if (c.texture.name == "fire") top = top ? top : &c;
    ASSERT_NE(top, nullptr);
    EXPECT_FLOAT_EQ(top->rect.height, -500 * 0.55f) << "the top flames hang down";
    // 30 + 19 steps leave the border alive in its fade, and the 50th step removes it.
    step(19);
    EXPECT_TRUE(ref);
    step();
    EXPECT_FALSE(ref);
}

}  // namespace

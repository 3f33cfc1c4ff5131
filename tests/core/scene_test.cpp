/*
 * Checks the life of objects and behaviours under Engine and Scene: waking, starting, stepping and
 * destruction, along with messages, lookups, activity, tree versions and scene loads. The small
 * behaviours below write their hook calls to one shared list, so a test can compare the exact
 * order across objects. The SceneTest fixture clears that list and the captured log first, as both
 * outlive a single test. Tests drive time by hand: fixed_step runs one step, run_steps several,
 * and frame passes a length in seconds from which the engine works out its steps.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"

using namespace sl;

namespace {
std::vector<std::string> calls;

// Logs one-off events by id but only counts steps and frames; otherwise the repeated hooks would
// swamp the lists that tests compare whole.
struct Probe : Behaviour {
    std::string id;
    float value = 0;
    int steps = 0;
    int frames = 0;
    std::string text;
    explicit Probe(std::string i = "") : id(std::move(i)) {}
    void awake() override { calls.push_back(id + ".awake"); }
    void start() override { calls.push_back(id + ".start"); }
    void fixed_update() override { ++steps; }
    void update() override { ++frames; }
    void on_destroy() override { calls.push_back(id + ".destroy"); }
    void set_value(float v) { value = v; }
    void set_text(std::string t) { text = std::move(t); }
    void ping() { calls.push_back(id + ".ping"); }
    const MessageTable& messages() const override {
        // Member pointers are not tied to an object, so one static table serves all probes. A name
        // not listed here is what send reports as an error.
        static const MessageTable t{{"set_value", &Probe::set_value}, {"set_text", &Probe::set_text}, {"ping", &Probe::ping}};
        return t;
    }
};

// Spawns a copy of "spawned" during its third fixed step.
struct Spawner : Behaviour {
    Object* made = nullptr;
    int steps = 0;
    void fixed_update() override {
        // Counting before the comparison makes this true on the third call alone, so one copy is
        // made however long the test runs.
        if (++steps == 3) made = scene().instantiate(Template("spawned"));
    }
};

// Logs "<id>@<step>" on each fixed step it gets, every `every` steps.
struct Ticker : Behaviour {
    std::string id;
    const Engine* engine;
    // The interval is set in the constructor, so it is known before the behaviour's first step.
    Ticker(std::string i, const Engine& e, int every) : id(std::move(i)), engine(&e) { step_every(every); }
    // The step count is already raised when this hook runs, so the engine's first step logs as
    // "@1".
    void fixed_update() override { calls.push_back(id + "@" + std::to_string(engine->time.fixed_step_count)); }
};

class SceneTest : public testing::Test {
protected:
    // Clearing the capture also brings error_count() back to 0, which matters because tests
    // compare absolute counts.
    void SetUp() override {
        calls.clear();
        Log::clear_capture();
        Log::set_echo(false);
        e.templates().add("spawned", [](Object& root) { root.add<Probe>("copy"); });
    }
    // Echo is a setting of the whole process, so it is switched back on for whatever test runs
    // next.
    void TearDown() override { Log::set_echo(true); }
    Engine e;
};
}  // namespace

TEST_F(SceneTest, SceneLoadWakesAllThenStartsAllInBuildOrder) {
    e.scenes().add("a", [](Scene& s) {
        s.create("one").add<Probe>("1");
        s.create("two").add<Probe>("2");
    });
    ASSERT_TRUE(e.load_scene_now("a"));
    // Both objects are awake before either starts, so a start hook can rely on objects the builder
    // made after its own.
    EXPECT_EQ(calls, (std::vector<std::string>{"1.awake", "2.awake", "1.start", "2.start"}));
    EXPECT_EQ(e.scene().name(), "a");
}

TEST_F(SceneTest, CopyIsAwokenAtOnceAndStartsAfterItsCreatorSetItUp) {
    Object* copy = e.scene().instantiate(Template("spawned"), {1, 2, 3}, rot::euler(0, 90, 0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"copy.awake"}));
    // No step has run yet, so these messages reach a behaviour that is awake but not started. That
    // gap is where a creator sets up its copy.
    copy->send("set_value", 7);  // int arrives as float
    copy->send("ping");
    EXPECT_FLOAT_EQ(copy->get<Probe>()->value, 7.0f);
    e.fixed_step();
    EXPECT_EQ(calls, (std::vector<std::string>{"copy.awake", "copy.ping", "copy.start"}));
    // A copy made between steps starts in the next step and takes part in it, hence one step
    // already.
    EXPECT_EQ(copy->get<Probe>()->steps, 1);
    EXPECT_FLOAT_EQ(copy->transform.position().y, 2.0f);
}

TEST_F(SceneTest, ObjectMadeDuringAFixedStepFirstStepsInTheNext) {
    auto& sp = e.scene().create("spawner").add<Spawner>();
    e.fixed_step();
    e.fixed_step();
    e.fixed_step();
    ASSERT_NE(sp.made, nullptr);
    EXPECT_EQ(sp.made->get<Probe>()->steps, 0);
    // The copy was made inside step 3, so that step neither starts it nor steps it; both happen in
    // step 4. Compare a copy made between steps, which joins the very next one.
    EXPECT_FALSE(sp.made->get<Probe>()->started());
    e.fixed_step();
    EXPECT_EQ(sp.made->get<Probe>()->steps, 1);
}

TEST_F(SceneTest, DestroyMarksAtOnceRemovesAfterTheStepAndEmptiesHandles) {
    Object& o = e.scene().create("victim");
    o.set_tag("tag_x");
    Object& child = e.scene().create("child", &o);
    child.add<Probe>("c");
    ObjRef ref(o);
    Ref<Probe> probe(child.get<Probe>());
    e.fixed_step();
    e.scene().destroy(o);
    // Lookups by name and tag skip a marked object at once, although it still exists and the
    // handle to it still holds.
    EXPECT_EQ(e.scene().find("victim"), nullptr);
    EXPECT_EQ(e.scene().find_with_tag("tag_x"), nullptr);
    EXPECT_TRUE(ref);  // still there until the end of the step
    e.fixed_step();
    EXPECT_FALSE(ref);
    // The probe sits on the child, which was never destroyed by name: it goes because its parent
    // went.
    EXPECT_FALSE(probe);
    EXPECT_EQ(calls.back(), "c.destroy");
}

TEST_F(SceneTest, TimedDestroyFollowsGameTimeAndStopsWithTimeScaleZero) {
    Object& o = e.scene().create("smoke");
    ObjRef ref(o);
    e.scene().destroy(o, 0.5);
    e.time.time_scale = 0;
    // Two seconds of frames at time scale 0 add no game time, so neither the timer nor the step
    // count moves.
    for (int i = 0; i < 120; ++i) e.frame(1.0 / 60);
    EXPECT_TRUE(ref);
    EXPECT_EQ(e.time.fixed_step_count, 0);
    e.time.time_scale = 1;
    // With steps of 1/76 s, 37 steps make 0.487 s and 39 make 0.513 s. Step 38 lands right on 0.5,
    // where rounding would decide, so the test checks on either side of it.
    e.run_steps(37);
    EXPECT_TRUE(ref);  // 37 steps < 0.5 s
    e.run_steps(2);
    EXPECT_FALSE(ref);
}

TEST_F(SceneTest, MessagesConvertIntToFloatAndReportContentFaults) {
    Object& o = e.scene().create("gui");
    auto& p = o.add<Probe>("p");
    o.send("set_value", 3);
    EXPECT_FLOAT_EQ(p.value, 3.0f);
    o.send("set_value", 2.5f);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
    o.send("set_text", std::string("LAST LAP!"));
    EXPECT_EQ(p.text, "LAST LAP!");
    EXPECT_EQ(Log::error_count(), 0);

    o.send("no_such_message");
    EXPECT_EQ(Log::error_count(), 1);
    EXPECT_TRUE(Log::contains("no_such_message"));
    o.send("set_text", 5);  // wrong kind: logged, value untouched
    EXPECT_EQ(Log::error_count(), 2);
    EXPECT_EQ(p.text, "LAST LAP!");

    // An inactive object drops messages before looking at them: even the unknown name logs
    // nothing, and the value stays at 2.5.
    o.set_active(false);
    o.send("no_such_message");
    o.send("set_value", 9);
    EXPECT_EQ(Log::error_count(), 2);
    EXPECT_FLOAT_EQ(p.value, 2.5f);
}

TEST_F(SceneTest, FindsSkipInactiveObjectsAndChildrenAreFoundAtAnyDepth) {
    Scene& s = e.scene();
    Object& car = s.create("player_car");
    Object& body = s.create("body", &car);
    Object& wheel = s.create("wheel1", &body);
    Object& a = s.create("enemy_car");
    Object& b = s.create("enemy_car 1");
    a.set_tag("tag_enemy");
    b.set_tag("tag_enemy");
    // find_child searches the whole tree below the car, while child looks at direct children only;
    // the wheel is a grandchild.
    EXPECT_EQ(car.find_child("wheel1"), &wheel);
    EXPECT_EQ(car.child("wheel1"), nullptr);
    EXPECT_EQ(s.find_all_with_tag("tag_enemy").size(), 2u);
    car.set_active(false);
    EXPECT_EQ(s.find("wheel1"), nullptr);  // a parent is inactive
    EXPECT_EQ(s.find("player_car"), nullptr);
    // Clearing a tag or changing a name must take effect in lookups at once. The first tagged
    // object drops out and the second is found in its place.
    a.set_tag("");
    EXPECT_EQ(s.find_with_tag("tag_enemy"), &b);
    b.set_name("renamed");
    EXPECT_EQ(s.find("enemy_car 1"), nullptr);
    EXPECT_EQ(s.find("renamed"), &b);
}

// active() is remembered between changes: every kind of change, made after it
// was read, is seen at once on a grandchild.
TEST_F(SceneTest, ActivityReadsFollowEveryChangeAboveAnObject) {
    Scene& s = e.scene();
    Object& top = s.create("top");
    Object& mid = s.create("mid", &top);
    Object& leaf = s.create("leaf", &mid);
    Object& off = s.create("off");
    off.set_active(false);
    // The version is shared by all objects, so it is read after the setup, whose own changes would
    // otherwise count.
    const std::uint64_t v0 = Object::activity_version();
    EXPECT_TRUE(leaf.active());
    top.set_active(true);  // no change, no new version
    EXPECT_EQ(Object::activity_version(), v0);
    top.set_active(false);
    EXPECT_FALSE(leaf.active());
    top.set_active(true);
    EXPECT_TRUE(leaf.active());
    // Only the middle object moves, to a parent that is switched off; the leaf has to notice
    // without being touched itself.
    mid.transform.set_parent(&off.transform);
    EXPECT_FALSE(leaf.active());
    mid.transform.set_parent(&top.transform);
    EXPECT_TRUE(leaf.active());
    // The leaf can still be read after this, because destroyed objects are removed only when a
    // step runs.
    s.destroy(top);
    EXPECT_FALSE(leaf.active());
    EXPECT_GT(Object::activity_version(), v0);
}

// A root's tree version moves with any change below it and with nothing else.
TEST_F(SceneTest, TreeVersionCountsChangesBelowAndOnlyThose) {
    Scene& s = e.scene();
    Object& a = s.create("a");
    Object& leaf = s.create("leaf", &s.create("mid", &a));
    Object& b = s.create("b");
    // These run in order and build on each other: the leaf must leave before it can come back, and
    // be back under "a" before its destruction can count there.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"move", [&] { leaf.transform.set_local_position(Vec3(1, 2, 3)); }},
        {"turn", [&] { leaf.transform.rotate(Vec3(0, 30, 0)); }},
        {"scale", [&] { leaf.transform.set_local_scale(Vec3(2)); }},
        {"switch off", [&] { leaf.set_active(false); }},
        {"switch on", [&] { leaf.set_active(true); }},
        {"leave", [&] { leaf.transform.set_parent(&b.transform); }},
        {"come back", [&] { leaf.transform.set_parent(&a.transform); }},
        {"destroy", [&] { s.destroy(leaf); }},
    };
    for (const auto& [what, change] : changes) {
        // Read anew for each change, so that each one has to raise the version by itself.
        const std::uint64_t before = a.transform.tree_version();
        change();
        EXPECT_GT(a.transform.tree_version(), before) << what;
    }
    // None of the next three may count for "a": two touch another root, and the third sets a pose
    // silently. The leaf still exists there, as no step has run since it was destroyed.
    const std::uint64_t a_now = a.transform.tree_version();
    b.transform.set_position(Vec3(5, 0, 0));
    b.set_active(false);
    leaf.transform.set_world_pose_silently(Vec3(9, 9, 9), Quat(1, 0, 0, 0));
    EXPECT_EQ(a.transform.tree_version(), a_now);
}

TEST_F(SceneTest, InactiveObjectsGetNoCallsUntilActive) {
    Object& o = e.scene().create("later");
    o.set_active(false);
    // On an active object this would wake the probe at once; here waking waits until the object is
    // switched on.
    auto& p = o.add<Probe>("late");
    e.run_steps(3);
    EXPECT_TRUE(calls.empty());
    o.set_active(true);
    e.run_steps(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"late.awake", "late.start"}));
    // All three steps after switching on count: the probe wakes, starts and steps within the first
    // of them.
    EXPECT_EQ(p.steps, 3);
}

// A behaviour that, on waking, makes an object whose behaviour wakes at once
// (a wake-up inside a wake-up), then switches on one that waits earlier in
// the list: that one wakes with the next pass, as the pass is past it.
struct WakeMaker : Behaviour {
    Object* waiting;
    explicit WakeMaker(Object& w) : waiting(&w) {}
    void awake() override {
        calls.push_back("maker.awake");
        scene().create("made").add<Probe>("made");
        waiting->set_active(true);
    }
};

TEST_F(SceneTest, WakingInsideAWakeUpKeepsCreationOrderAndMissesNone) {
    Object& waiting = e.scene().create("waiting");
    waiting.set_active(false);
    waiting.add<Probe>("waiting");
    Object& after = e.scene().create("after");
    after.set_active(false);
    after.add<Probe>("after");
    e.run_steps(1);
    e.scene().create("maker").add<WakeMaker>(waiting);
    // Adding the maker wakes it at once, and "made" wakes inside that call. "waiting" is switched
    // on by now but stays asleep until the next pass.
    EXPECT_EQ(calls, (std::vector<std::string>{"maker.awake", "made.awake"}));
    after.set_active(true);
    e.run_steps(1);
    // The step wakes both sleepers in creation order and then starts those not yet started, again
    // in creation order, so "made" starts last though it woke first. The maker has no start hook
    // to log.
    EXPECT_EQ(calls, (std::vector<std::string>{"maker.awake", "made.awake", "waiting.awake", "after.awake",
                                               "waiting.start", "after.start", "made.start"}));
}

TEST_F(SceneTest, HooksAClassLeavesAloneGoIdleAndTheOthersKeepBeingCalled) {
    auto& probe = e.scene().create("probe").add<Probe>("p");
    auto& spawner = e.scene().create("spawner").add<Spawner>();
    // A frame exactly one fixed step long gives one step and one update, so both counters should
    // reach 4.
    for (int i = 0; i < 4; ++i) e.frame(GameTime::fixed_delta);
    EXPECT_EQ(spawner.steps, 4);
    EXPECT_FALSE(spawner.idle(Behaviour::hook_fixed_update));
    // Spawner overrides only fixed_update, so its update hook goes idle. Probe overrides both and
    // must keep both.
    EXPECT_TRUE(spawner.idle(Behaviour::hook_update));
    EXPECT_EQ(probe.steps, 4);
    EXPECT_EQ(probe.frames, 4);
    EXPECT_FALSE(probe.idle(Behaviour::hook_fixed_update));
    EXPECT_FALSE(probe.idle(Behaviour::hook_update));
}

TEST_F(SceneTest, ABehaviourDueEveryNthStepGetsThoseStepsAloneInStartOrder) {
    e.scene().create("a").add<Ticker>("a", e, 1);
    Object& third = e.scene().create("third");
    third.add<Ticker>("third", e, 3);
    e.scene().create("idle").add<Behaviour>();  // leaves the list at its first step
    e.scene().create("b").add<Ticker>("b", e, 1);
    e.fixed_step();
    e.fixed_step();
    calls.clear();
    e.fixed_step();
    // "third" is due at steps 3, 6 and 9. On a due step it runs in its place between "a" and "b",
    // not before or after the behaviours that run each step.
    EXPECT_EQ(calls, (std::vector<std::string>{"a@3", "third@3", "b@3"}));
    // Switched off over its due step 6, it is due again at 9: the count goes on.
    third.set_active(false);
    // Steps 4 to 6 pass while it is off, so its turn at 6 is lost and not made up later.
    for (int k = 0; k < 3; ++k) e.fixed_step();
    third.set_active(true);
    calls.clear();
    for (int k = 0; k < 3; ++k) e.fixed_step();
    EXPECT_EQ(calls, (std::vector<std::string>{"a@7", "b@7", "a@8", "b@8", "a@9", "third@9", "b@9"}));
    // Destroyed between its due steps, it is never called again.
    e.scene().destroy(third);
    calls.clear();
    for (int k = 0; k < 6; ++k) e.fixed_step();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const std::string& c) { return c.rfind("third", 0) == 0; }), 0);
    // Steps 10 to 15 include the due steps 12 and 15. Two tickers over six steps make 12 calls, so
    // "third" added none.
    EXPECT_EQ(calls.size(), 12u);
}

TEST_F(SceneTest, DestroyedObjectsHearOnDestroyInCreationOrder) {
    std::vector<Object*> made;
    for (const char* id : {"p0", "p1", "p2", "p3"}) {
        made.push_back(&e.scene().create(id));
        made.back()->add<Probe>(id);
    }
    e.fixed_step();
    calls.clear();
    // Destroyed in the order 3, 0, 2 but told in the order 0, 2, 3: creation order counts, not the
    // order of the calls.
    for (int k : {3, 0, 2}) e.scene().destroy(*made[k]);
    e.fixed_step();
    EXPECT_EQ(calls, (std::vector<std::string>{"p0.destroy", "p2.destroy", "p3.destroy"}));
    EXPECT_EQ(e.scene().objects().size(), 1u);
    EXPECT_EQ(e.scene().behaviour_count(), 1u);
}

TEST_F(SceneTest, RemovalFindsTheDeadWhereverTheyStandInCreationAndStartOrder) {
    // "late" is made first but starts last; "never" is switched off and never starts.
    Object& late = e.scene().create("late");
    late.set_active(false);
    late.add<Probe>("late");
    auto& early = e.scene().create("early").add<Probe>("early");
    Object& young = e.scene().create("young");
    young.add<Probe>("young");
    Object& never = e.scene().create("never");
    never.set_active(false);
    never.add<Probe>("never");
    e.fixed_step();
    late.set_active(true);
    // Creation order is late, early, young, never, but start order is now early, young, late.
    // Removal has to find the dead in both orders.
    e.fixed_step();
    e.scene().destroy(late);
    e.scene().destroy(never);
    e.fixed_step();
    std::vector<std::string> left;
    for (const auto& o : e.scene().objects()) left.push_back(o->name());
    EXPECT_EQ(left, (std::vector<std::string>{"early", "young"}));
    EXPECT_EQ(e.scene().behaviour_count(), 2u);
    // The oldest goes while a younger stays; the one left is still called.
    e.scene().destroy(early.object());
    e.fixed_step();
    auto& young_probe = *young.get<Probe>();
    const int steps = young_probe.steps;
    e.run_steps(2);
    // Exactly two more steps: removing its older neighbours must neither skip the probe nor call
    // it twice.
    EXPECT_EQ(young_probe.steps, steps + 2);
    ASSERT_EQ(e.scene().objects().size(), 1u);
    EXPECT_EQ(e.scene().objects().front().get(), &young);
    EXPECT_EQ(e.scene().behaviour_count(), 1u);
}

TEST_F(SceneTest, LoadIsDeferredToTheEndOfTheFrameAndKeepsKeptObjects) {
    e.scenes().add("a", [](Scene& s) { s.create("menu_only"); });
    e.scenes().add("b", [](Scene& s) { s.create("race_only"); });
    ASSERT_TRUE(e.load_scene_now("a"));
    Object& ads = e.scene().create("ad_manager");
    auto& p = ads.add<Probe>("ads");
    e.scene().keep_across_loads(ads);
    e.load_scene("b");
    // load_scene only files a request; the current scene stays in place until the frame ends.
    EXPECT_EQ(e.scene().name(), "a");
    e.frame(1.0 / 60);
    EXPECT_EQ(e.scene().name(), "b");
    EXPECT_NE(e.scene().find("race_only"), nullptr);
    EXPECT_EQ(e.scene().find("menu_only"), nullptr);
    // Comparing addresses shows that the very same object was carried over, not a new one with its
    // name.
    EXPECT_EQ(e.scene().find("ad_manager"), &ads);
    const int before = p.frames;
    e.frame(1.0 / 60);
    // One more update per frame shows that the kept behaviour was neither lost by the load nor
    // registered twice.
    EXPECT_EQ(p.frames, before + 1);
}

TEST_F(SceneTest, UnknownOrBrokenSceneLogsOnceAndTheGameStays) {
    e.scenes().add("a", [](Scene& s) { s.create("menu"); });
    e.scenes().add("broken", [](Scene& s) {
        s.create("half_built");
        throw ContentError("tracks/broken.json: field \"laps\": expected a whole number");
    });
    ASSERT_TRUE(e.load_scene_now("a"));
    for (int i = 0; i < 3; ++i) {
        e.load_scene("scene_missions");
        e.frame(1.0 / 60);
    }
    // Three requests for the same missing scene leave one error, so a request repeated each frame
    // cannot flood the log.
    EXPECT_EQ(Log::error_count(), 1);
    EXPECT_TRUE(Log::contains("scene_missions"));
    // This builder throws after making an object, so the half-built scene must not take the place
    // of the current one.
    EXPECT_FALSE(e.load_scene_now("broken"));
    EXPECT_TRUE(Log::contains("expected a whole number"));
    // Whatever else a builder throws is reported with the scene's name, and the game stays too.
    e.scenes().add("out_of_memory", [](Scene&) { throw std::bad_alloc(); });
    e.scenes().add("odd", [](Scene&) { throw 42; });
    EXPECT_FALSE(e.load_scene_now("out_of_memory"));
    EXPECT_FALSE(e.load_scene_now("odd"));
    // The text after the colon is the exception's what(), whose wording for bad_alloc is up to the
    // standard library.
    EXPECT_TRUE(Log::contains("cannot load scene \"out_of_memory\": std::bad_alloc"));
    // A thrown int has no what(), so it needs a catch-all and a general wording.
    EXPECT_TRUE(Log::contains("cannot load scene \"odd\": an unknown error"));
    EXPECT_EQ(e.scene().name(), "a");
    EXPECT_NE(e.scene().find("menu"), nullptr);
}

// The system found for a type follows systems added later and engines made
// again (the next engine may sit at the same address).
TEST(EngineSystems, FoundSystemsFollowNewSystemsAndNewEngines) {
    struct Clock : System {};
    struct Mixer : System {};
    for (int run = 0; run < 2; ++run) {
        Engine e;
        // Asking before the system exists matters: an answer of "none" must not be remembered once
        // a Clock has been added.
        EXPECT_EQ(e.system<Clock>(), nullptr);
        auto clock = std::make_unique<Clock>();
        Clock* added = clock.get();
        e.add_system(std::move(clock));
        EXPECT_EQ(e.system<Clock>(), added);
        EXPECT_EQ(e.system<Mixer>(), nullptr);
        e.add_system(std::make_unique<Clock>());
        EXPECT_EQ(e.system<Clock>(), added);  // the first of its type
    }
}

TEST_F(SceneTest, AtMostFiveFixedStepsPerFrame) {
    e.frame(1.0);  // a very slow frame
    // One second would need far more than five steps; the rest is dropped, not saved up.
    EXPECT_EQ(e.time.fixed_step_count, 5);
    // Just over one step long, so rounding cannot leave it short. Exactly one step follows, which
    // shows that no backlog was carried over from the slow frame.
    e.frame(1.0 / 76 + 1e-9);
    EXPECT_EQ(e.time.fixed_step_count, 6);
    e.time.time_scale = 0;
    e.frame(1.0);
    EXPECT_EQ(e.time.fixed_step_count, 6);
}

TEST(RandomTest, SeededValuesRepeatAndPicksStayInRange) {
    Random::seed(42);
    std::vector<float> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::value());
    Random::seed(42);
    // Compared bit for bit: the same seed must give the same sequence, not a similar one.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::value(), a[i]);
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ++counts[Random::pick(3)];
    }
    // 30000 picks among 3 give 10000 each on average with a standard deviation of about 82, so 500
    // leaves ample room. The fixed seed makes the outcome repeat.
    for (int c : counts) EXPECT_NEAR(c, 10000, 500);
}

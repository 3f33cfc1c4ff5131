// The quality ladder: down when frames miss their budget, back up when they
// keep having room, never back up into a level that was too slow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/adaptive_quality.hpp"
#include "platform/render/frame_log.hpp"

namespace sl {
namespace {

constexpr double budget = 1.0 / 60;

// Frames of `seconds` each until the level changes or `frames` are drawn;
// the frame count it took, or -1.
int run(AdaptiveQuality& q, double seconds, int frames) {
    for (int i = 1; i <= frames; ++i)
        if (q.frame(seconds, budget)) return i;
    return -1;
}

TEST(AdaptiveQuality, StepsDownWithinASecondOfSlowFramesAndStopsAtTheLast) {
    // A little over the budget: a level at a time; more than twice over: two at once.
    const struct {
        double cost;
        std::vector<int> levels;
        const char* first_change;
        const char* first_level;
    } cases[] = {{1.5, {1, 2, 3, 4, 5}, "multisampling 4x -> 2x", "2x multisampling"},
                 {3.0, {2, 4, 5}, "multisampling 4x -> none, edges smoothed by a pass", "edges smoothed by a pass"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cost);
        AdaptiveQuality q(0, 4);
        std::vector<int> seen;
        while (run(q, c.cost * budget, 200) > 0) seen.push_back(q.current());
        EXPECT_EQ(seen, c.levels);
        EXPECT_EQ(q.settings(), (AdaptiveQuality::Level{0, 0.5f}));
        EXPECT_EQ(q.describe_change(960, 540), "3D view drawn at 50% of 960x540");
        EXPECT_EQ(q.describe(960, 540), "3D view drawn at 50% of 960x540");
        AdaptiveQuality fresh(0, 4);
        EXPECT_LE(run(fresh, c.cost * budget, 200), 80);
        EXPECT_EQ(fresh.describe_change(1280, 720), c.first_change);
        EXPECT_EQ(fresh.describe(1280, 720), c.first_level);
    }
}

TEST(AdaptiveQuality, FramesWithinTheBudgetKeepTheLevelThroughHitches) {
    AdaptiveQuality q(2, 4);
    for (int i = 0; i < 2000; ++i) {
        // Every tenth frame half a second late (a shader compiled mid-race).
        const double cost = i % 10 == 0 ? 0.5 : 0.8 * budget;
        ASSERT_FALSE(q.frame(cost, budget)) << "frame " << i;
    }
    EXPECT_EQ(q.current(), 2);
}

TEST(AdaptiveQuality, StepsBackUpWithRoomButNotIntoALevelThatWasTooSlow) {
    AdaptiveQuality q(4, 4);
    const int frames = run(q, 0.3 * budget, 1000);
    EXPECT_GT(frames, 120);  // a few seconds of room, not one fast window
    EXPECT_EQ(q.current(), 3);
    EXPECT_GT(run(q, 0.3 * budget, 1000), 0);
    EXPECT_EQ(q.current(), 2);
    EXPECT_GT(run(q, 0.3 * budget, 1000), 0);
    EXPECT_EQ(q.current(), 1);
    // 2x multisampling proves too slow: back to none, and there it stays.
    EXPECT_GT(run(q, 1.5 * budget, 1000), 0);
    EXPECT_EQ(q.current(), 2);
    EXPECT_EQ(run(q, 0.3 * budget, 3000), -1);
    EXPECT_EQ(q.current(), 2);
}

TEST(AdaptiveQuality, LevelsAlikeUnderTheSampleCapAreSteppedOver) {
    AdaptiveQuality q(0, 0);  // no multisampling offered
    EXPECT_GT(run(q, 1.5 * budget, 200), 0);
    EXPECT_EQ(q.current(), 3);
    EXPECT_EQ(q.settings(), (AdaptiveQuality::Level{0, 0.8f}));
    AdaptiveQuality clamped(99, 4);
    EXPECT_EQ(clamped.current(), AdaptiveQuality::level_count - 1);
}

TEST(FrameLog, EachSecondTellsTheFrameRateTheSlowestFrameAndTheMeanWork) {
    FrameLog log;
    std::vector<std::string> lines;
    double t = 100;
    for (int i = 0; i < 150; ++i) {
        t += i == 70 ? 0.050 : 1.0 / 60;  // one frame of 50 ms in the second second
        // Each second's mean, not the last frame's nor a running total.
        const double k = i % 2 ? 0.8 : 1.2;
        const FrameWork work{0.010 * k,     i % 2 ? 20000 : 40000, 8000,        i % 2 ? 70 : 90, 0.001 * k,
                             0.002 * k,     0.008 * k,             0.009 * k,   0.012 * k,       0.014 * k};
        if (auto line = log.presented(t, work)) lines.push_back(*line);
    }
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0],
              "frames: 60 fps (median 16.7 ms, slowest 16.7 ms), 10.0 ms CPU a frame, 30k triangles in 80 draws, "
              "8k into the shadow map; drawn from 1.0 ms, issued: shadow map 2.0, view 8.0, GUI 9.0, done 12.0, "
              "shown 14.0 ms");
    EXPECT_EQ(lines[1].substr(0, 12), "frames: 58 f");
    EXPECT_NE(lines[1].find("10.0 ms CPU a frame, 30k triangles in 80 draws"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("view 8.0, GUI 9.0, done 12.0, shown 14.0 ms"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("slowest 50.0 ms"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace sl

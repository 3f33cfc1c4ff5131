// The game's synthesised clips: there, clean, deterministic, exportable.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "content/sound_library.hpp"
#include "platform/core/log.hpp"

namespace sl {
namespace {

double step_rms(const AudioClip& c) {
    double sum = 0;
    for (std::size_t i = 1; i < c.frames(); ++i) {
        const double d = c.sample(i) - c.sample(i - 1);
        sum += d * d;
    }
    return std::sqrt(sum / double(c.frames() - 1));
}

// The clip must not be empty, as the sum is divided by the frame count. Summing in double keeps
// rounding small over long clips.
double mean(const AudioClip& c) {
    double sum = 0;
    for (std::size_t i = 0; i < c.frames(); ++i) sum += c.sample(i);
    return sum / double(c.frames());
}

TEST(SoundLibrary, EveryNamedClipIsThereAndClean) {
    std::set<std::string_view> seen;
    for (const SoundLibrary::Entry& e : SoundLibrary::catalogue()) {
        SCOPED_TRACE(std::string(e.name));
        // insert reports false when the name is already in the set, which is how a duplicate entry
        // shows up.
        EXPECT_TRUE(seen.insert(e.name).second) << "named twice";
        const ClipRef c = SoundLibrary::get(e.name);
        // The lines below follow this pointer, so a missing clip ends the test here. The frame
        // count is asserted for the same reason: mean and step_rms divide by it.
        ASSERT_TRUE(c);
        EXPECT_EQ(c->name(), e.name);
        ASSERT_GT(c->frames(), 100u);
        EXPECT_TRUE(c->sample_rate() == 22050 || c->sample_rate() == 44100);
        EXPECT_LT(c->peak(), 1.0f);
        EXPECT_GT(c->peak(), 0.25f);  // audible, not a silent stub
        EXPECT_LT(std::fabs(mean(*c)), 0.005) << "DC offset";
        // No click when it starts from silence or stops.
        EXPECT_LT(std::fabs(c->sample(0)), 0.02f);
        EXPECT_LT(std::fabs(c->sample(c->frames() - 1)), 0.02f);
        if (e.loop) {  // the join is no bigger than an ordinary step
            // When a loop wraps, its last sample is followed by its first, so that jump is
            // measured against the clip's own usual jump. A bright, busy clip may therefore have a
            // larger one than a smooth clip.
            EXPECT_LE(std::fabs(c->sample(c->frames() - 1) - c->sample(0)), step_rms(*c));
        }
    }
}

TEST(SoundLibrary, MusicLoopsLastAMinuteAndKeepSixteenBitSamples) {
    // The length is checked in seconds, so it holds whatever the sample rate is.
    for (const char* name : {"music_menu", "music_race"}) {
        const ClipRef c = SoundLibrary::get(name);
        ASSERT_TRUE(c) << name;
        EXPECT_GE(c->duration(), 60.0) << name;
        EXPECT_TRUE(c->is_int16()) << name;
    }
}

TEST(SoundLibrary, BuildsTheSameEveryTimeWithoutContentErrors) {
    // The shared library is fetched before the log is cleared, so that only messages from the
    // second build are counted.
    const SoundLibrary& first = SoundLibrary::shared();
    Log::clear_capture();
    const SoundLibrary again;
    EXPECT_EQ(Log::error_count(), 0) << "a song pattern or a recipe is faulty";
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(again.clips().size(), first.clips().size());
    for (std::size_t i = 0; i < first.clips().size(); ++i)
        EXPECT_TRUE(*again.clips()[i] == *first.clips()[i]) << first.clips()[i]->name();
}

// A headless run's stand-ins last as long as the clips, so one-shot sounds
// live and loops cycle as they would with sound on.
TEST(SoundLibrary, SilentClipsMatchTheRealOnesInRateAndLength) {
    const SoundLibrary& real = SoundLibrary::shared();
    const SoundLibrary silent(SoundLibrary::Clips::silent);
    ASSERT_EQ(silent.clips().size(), real.clips().size());
    for (std::size_t i = 0; i < real.clips().size(); ++i) {
        const AudioClip& r = *real.clips()[i];
        const AudioClip& s = *silent.clips()[i];
        SCOPED_TRACE(r.name());
        EXPECT_EQ(s.name(), r.name());
        EXPECT_EQ(s.sample_rate(), r.sample_rate());
        EXPECT_EQ(s.frames(), r.frames());
        EXPECT_EQ(s.peak(), 0.0f);
        // Converting a silent clip must still give one sample for each frame, not an empty result.
        EXPECT_EQ(s.to_pcm16().size(), r.frames());
    }
}

TEST(SoundLibrary, UnknownNameIsEmptyWithALogLine) {
    Log::clear_capture();
    // The name is one letter short of a plausible one on purpose. The caller gets null and the log
    // quotes the name as asked for, so a typing error can be found.
    EXPECT_EQ(SoundLibrary::get("engine_lop"), nullptr);
    EXPECT_TRUE(Log::contains("no sound named \"engine_lop\""));
}

// Gives each test its own folder under the system's temporary directory. The test's name is part
// of the path, so the two tests here do not share files. The path is only worked out, not created,
// and a test makes what it needs.
class SoundExport : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so no files stay behind. remove_all accepts a folder that
    // was never made.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("scrapline_sounds_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Reads four bytes with the lowest first, as WAV files store numbers. Starting from the highest
// byte, 44 AC 00 00 in hex becomes 0xAC44, which is 44100. The cast to unsigned char keeps bytes
// above 127 from turning negative.
std::uint32_t u32(const std::string& b, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST_F(SoundExport, WritesEveryClipAsSixteenBitPcmWav) {
    // None of these nested folders exists yet, so the export has to create the parents as well.
    const std::filesystem::path out = dir / "made" / "by" / "export";
    ASSERT_TRUE(export_sounds(out.string()));
    for (const ClipRef& clip : SoundLibrary::shared().clips()) {
        SCOPED_TRACE(clip->name());
        std::ifstream f(out / (clip->name() + ".wav"), std::ios::binary);
        ASSERT_TRUE(f);
        const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
        // A 44-byte header, then two bytes for each mono frame: 22050 frames make 44144 bytes. It
        // is asserted because the header checks read at fixed offsets.
        ASSERT_EQ(bytes.size(), 44 + 2 * clip->frames());
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        // The header's two-byte fields are read as four bytes and masked, which drops the field
        // that follows.
        EXPECT_EQ(u32(bytes, 20) & 0xffff, 1u);          // PCM
        EXPECT_EQ(u32(bytes, 22) & 0xffff, 1u);          // mono
        EXPECT_EQ(u32(bytes, 24), std::uint32_t(clip->sample_rate()));
        EXPECT_EQ(u32(bytes, 34) & 0xffff, 16u);         // bits
        EXPECT_EQ(u32(bytes, 40), 2 * clip->frames());  // data size
        const std::vector<std::int16_t> pcm = clip->to_pcm16();
        // Ends the comparison at the first difference, so a bad clip gives one failure and not one
        // for each sample.
        bool same = true;
        for (std::size_t i = 0; i < pcm.size() && same; ++i)
            same = static_cast<std::int16_t>(u32(bytes, 44 + 2 * i) & 0xffff) == pcm[i];
        EXPECT_TRUE(same) << "samples differ from the clip";
    }
}

TEST_F(SoundExport, FolderThatCannotBeMadeFailsWithAMessage) {
    std::filesystem::create_directories(dir);
    // A plain file stands where a parent folder would be needed, so making the folder fails
    // whatever rights the user has.
    const std::filesystem::path file = dir / "a_file";
    std::ofstream(file) << "not a folder";
    Log::clear_capture();
    EXPECT_FALSE(export_sounds((file / "sounds").string()));
    EXPECT_TRUE(Log::contains("export sounds: cannot make the folder"));
    // The message must name the folder that was asked for, not only say that something went wrong.
    EXPECT_TRUE(Log::contains((file / "sounds").string()));
    EXPECT_FALSE(std::filesystem::exists(file / "sounds"));
}

}  // namespace
}  // namespace sl

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/al_buffer_cache.hpp"
#include "platform/audio/al_device.hpp"
#include "platform/audio/al_voice.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/system.hpp"

namespace sl {

class Transform;

struct AudioConfig {
    enum class Output { device, loopback, none };
    Output output = Output::device;
    std::string device_name;     // empty: the machine's default output
    int loopback_rate = 44100;   // loopback only
    int voices = 48;             // sources heard at once; more wait for a free one
    // The device's master gain (the listener's), under OpenAL Soft's output
    // limiter. The clips are made near full scale and a busy moment of a race
    // (music, engine, shots, an explosion) adds several: this keeps the mix's
    // peak below -1 dBFS. The loopback renders what the sources play, at 1.
    float master_gain = 0.45f;
};

// The mixer: keeps the playing sources' state and, with a device, gives each
// an OpenAL voice and updates gain, pitch and position once per frame.
// Without a device (headless, or none could be opened) the game runs silent
// and the sources' state goes on the same.
class AudioSystem : public System {
public:
    // Where the listener is (the active camera); none leaves it at the origin.
    using ListenerFinder = std::function<const Transform*(Scene&)>;

    // A headless engine opens no device (loopback still works, for tests).
    AudioSystem(const Engine& engine, AudioConfig config = {});
    ~AudioSystem() override;

    bool has_device() const { return device_ != nullptr; }
    void set_listener_finder(ListenerFinder finder) { listener_ = std::move(finder); }
    // Loopback only: the next `frames` mixed stereo frames (left, right, ...).
    std::vector<float> render(int frames);
    int sample_rate() const { return device_ ? device_->sample_rate() : 0; }
    int voices_in_use() const { return static_cast<int>(voices_.size() - free_.size()); }
    std::size_t playing_count() const { return entries_.size(); }

    void track(AudioSource& s);  // AudioSource::play() calls this
    void end_frame(Engine& engine) override;
    void scene_unloading(Scene&) override { drop_unused_buffers_ = true; }

private:
    struct Entry {
        Ref<AudioSource> source;
        int voice = -1;
        std::uint32_t play_count = 0;
    };
    void open(const AudioConfig& config);
    bool sync(Entry& e);  // false: the entry is done
    void release(Entry& e);
    void update_listener(Scene& scene);
    void report_once(const std::string& line);
    static VoiceParams params_of(const AudioSource& s);

    // Declared in teardown order: voices go before buffers, both before the device.
    std::unique_ptr<AlDevice> device_;
    AlBufferCache buffers_;
    std::vector<std::unique_ptr<AlVoice>> voices_;
    std::vector<int> free_;
    std::vector<Entry> entries_;
    ListenerFinder listener_;
    std::set<std::string> reported_;
    bool drop_unused_buffers_ = false;
};

}  // namespace sl

#pragma once
#include <memory>
#include <string>
#include <vector>

// OpenAL's own handle types (alc.h names them through these).
struct ALCdevice_struct;
struct ALCcontext_struct;

namespace sl {

// An OpenAL device with its current context: the machine's sound output, or
// a loopback device that mixes into memory on request (tests, benchmarks).
class AlDevice {
public:
    // nullptr and `error` filled when the device cannot be had.
    static std::unique_ptr<AlDevice> open(const std::string& name, std::string& error);
    static std::unique_ptr<AlDevice> open_loopback(int sample_rate, std::string& error);
    ~AlDevice();
    AlDevice(const AlDevice&) = delete;
    AlDevice& operator=(const AlDevice&) = delete;

    bool loopback() const { return render_ != nullptr; }
    int sample_rate() const { return sample_rate_; }
    // Loopback only: mixes the next `frames` stereo frames (left, right, ...).
    std::vector<float> render(int frames);

private:
    using RenderFn = void (*)(ALCdevice_struct*, void*, int);
    AlDevice(ALCdevice_struct* device, int sample_rate, RenderFn render);
    bool make_context(const int* attributes, std::string& error);

    ALCdevice_struct* device_;
    ALCcontext_struct* context_ = nullptr;
    int sample_rate_;
    RenderFn render_;
};

}  // namespace sl

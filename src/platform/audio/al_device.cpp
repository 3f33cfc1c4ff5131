/*
 * Opens an OpenAL device, gives it a context and makes that current, for real output or for mixing
 * into memory. Both open functions wrap the raw device in an AlDevice before the steps that can
 * still fail, so an early return cleans up through the destructor. The render function pointer is
 * set for loopback only and is what tells the two kinds apart.
 */
#include "platform/audio/al_device.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace sl {

AlDevice::AlDevice(ALCdevice* device, int sample_rate, RenderFn render)
    : device_(device), sample_rate_(sample_rate), render_(render) {}

// Order matters: the context is made non-current, then destroyed, and the device is closed last.
// context_ is null when opening failed before a context was made.
AlDevice::~AlDevice() {
    if (context_) {
        // Another device's context may be current by now, and that one is left alone.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    alcCloseDevice(device_);
}

// `attributes` is a list of key and value pairs ended by a 0. When only the second step fails,
// context_ is already set and the destructor destroys it.
bool AlDevice::make_context(const int* attributes, std::string& error) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_) {
        error = "cannot create a context (ALC error " + std::to_string(alcGetError(device_)) + ")";
        return false;
    }
    if (!alcMakeContextCurrent(context_)) {
        error = "cannot make the context current";
        return false;
    }
    return true;
}

std::unique_ptr<AlDevice> AlDevice::open(const std::string& name, std::string& error) {
    // A null name asks OpenAL for its default device.
    ALCdevice* d = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    if (!d) {
        error = "no such device or it cannot be opened";
        return nullptr;
    }
    int rate = 0;
    alcGetIntegerv(d, ALC_FREQUENCY, 1, &rate);
    // Plain new, because make_unique cannot reach the private constructor.
    std::unique_ptr<AlDevice> dev(new AlDevice(d, rate, nullptr));
    // The limiter catches what the master gain's headroom does not.
    const int attributes[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    if (!dev->make_context(attributes, error)) return nullptr;
    return dev;
}

std::unique_ptr<AlDevice> AlDevice::open_loopback(int sample_rate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "this OpenAL has no ALC_SOFT_loopback";
        return nullptr;
    }
    // Extension functions are looked up by name at run time, and a null result means this OpenAL
    // lacks one.
    auto open_fn = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported_fn =
        reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render_fn = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open_fn || !supported_fn || !render_fn) {
        error = "ALC_SOFT_loopback functions are missing";
        return nullptr;
    }
    ALCdevice* d = open_fn(nullptr);
    if (!d) {
        error = "cannot open a loopback device";
        return nullptr;
    }
    std::unique_ptr<AlDevice> dev(new AlDevice(d, sample_rate, reinterpret_cast<RenderFn>(render_fn)));
    // Asked only now because the query needs an open device. The format must match the attributes
    // below and the two floats per frame that render() makes room for.
    if (!supported_fn(d, sample_rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "loopback cannot render stereo float at " + std::to_string(sample_rate) + " Hz";
        return nullptr;
    }
    // No limiter and no HRTF, so what a source plays is what the buffer holds.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                              ALC_FREQUENCY, sample_rate, ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, ALC_HRTF_SOFT,
                              ALC_FALSE, 0};
    if (!dev->make_context(attributes, error)) return nullptr;
    return dev;
}

std::vector<float> AlDevice::render(int frames) {
    // A device from open() has no render function and gives an empty result, as does a count of
    // zero or less.
    if (!render_ || frames <= 0) return {};
    // 480 frames need 960 floats, left and right in turn.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    render_(device_, out.data(), frames);
    return out;
}

}  // namespace sl

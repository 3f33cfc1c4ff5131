/*
 * Runs picture decodes on background threads and hands each result out once, through one
 * process-wide map from path to future. start() fills the map and take() removes an entry and
 * waits for it; the mutex guards the map between callers on different threads.
 */
#include "platform/render/image_preload.hpp"

#include <future>
#include <map>
#include <mutex>

#include "platform/render/image_file.hpp"

namespace sl {
namespace {

struct Decoded {
    std::optional<RgbaImage> image;
    std::string error;
};

Decoded decode(const std::string& path) {
    Decoded d;
    d.image = load_image_file(path, d.error);
    return d;
}

// Pending decodes by path. A future left untaken waits for its thread when
// the map goes at exit.
struct Pending {
    std::mutex lock;
    std::map<std::string, std::future<Decoded>> decodes;
};

Pending& pending() {
    static Pending p;
    return p;
}

}  // namespace

void ImagePreload::start(const std::vector<std::string>& paths) {
    Pending& p = pending();
    const std::lock_guard hold(p.lock);
    for (const std::string& path : paths)
        if (!p.decodes.contains(path)) p.decodes.emplace(path, std::async(std::launch::async, decode, path));
}

std::optional<RgbaImage> ImagePreload::take(const std::string& path, std::string& error) {
    // Stays without a shared state when nothing was started for this path, which valid() tells
    // below.
    std::future<Decoded> started;
    {
        // The lock is held only while the future is moved out, so waiting for a slow decode does
        // not block other callers.
        Pending& p = pending();
        const std::lock_guard hold(p.lock);
        if (auto it = p.decodes.find(path); it != p.decodes.end()) {
            started = std::move(it->second);
            p.decodes.erase(it);
        }
    }
    Decoded d = started.valid() ? started.get() : decode(path);
    if (!d.image) error = std::move(d.error);
    return std::move(d.image);
}

}  // namespace sl

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/rgba_image.hpp"

namespace sl {

class SvgDocument;

struct TextureSize {
    int width = 0, height = 0;
    bool operator==(const TextureSize&) const = default;
};

// Every picture by name, loaded on first use and cached:
// - "ui/<file>": assets/ui/<file>.svg, rasterised for the screen height;
// - a path ending in .svg, .png, .jpg or .jpeg, absolute, "file://" or
//   relative to the asset root;
// - names registered by the game: cairo-drawn pictures and raw pixels.
// Pixels are premultiplied RGBA. GL textures are made on demand, so the
// library works headless until gl_texture() is called; destroy it while
// the GL context still exists.
class TextureLibrary {
public:
    explicit TextureLibrary(std::string asset_root = "");  // "" = asset_root()
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // Vector pictures are rasterised at (height / 720) of their own size, so
    // they are crisp on screen; a screen that grows by more than a quarter
    // re-rasterises them at the next gl_texture().
    void set_screen_height(int height);
    int screen_height() const { return screen_height_; }

    // A picture the game draws with cairo in width × height units.
    void register_generated(const std::string& name, int width, int height, std::function<void(cairo_t*)> paint);
    // A picture from straight-alpha RGBA bytes (width × height × 4).
    void register_pixels(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba);
    // A picture already premultiplied (a decoded file), taken as it is.
    void register_image(const std::string& name, RgbaImage image);

    // The GL texture of a name; 0 for a name that cannot be loaded (logged
    // once per name). Needs a current GL context.
    unsigned gl_texture(const std::string& name);
    // Rasterises the vector files among `names` that gl_texture() would make
    // now side by side on a few threads (a screen's first frame full of
    // pictures); gl_texture() then only uploads them.
    void prepare(const std::vector<const std::string*>& names);
    // Counts uploads: a picture drawn before may show other pixels since.
    int generation() const { return generation_; }
    // The magenta checker to draw in place of an unknown picture.
    unsigned fallback_texture();
    // Size at 1280 × 720: an SVG's or generated picture's own size, an
    // image's pixels; 0 × 0 for an unknown name.
    TextureSize size(const std::string& name);
    bool known(const std::string& name);
    // The pixels gl_texture() would upload now (the checker for an unknown name).
    RgbaImage pixels(const std::string& name);

private:
    struct Entry;
    Entry& entry(const std::string& name);        // resolved on first use
    Entry& fresh_entry(const std::string& name);  // emptied for a registration
    Entry resolve(const std::string& name) const;
    RgbaImage make_image(Entry& e) const;
    bool needs_image(const Entry& e) const;  // gl_texture() would make it now
    void release(Entry& e);

    std::string root_;
    int screen_height_ = 720;
    unsigned fallback_ = 0;
    int generation_ = 0;
    std::unordered_map<std::string, std::unique_ptr<Entry>> entries_;
};

}  // namespace sl

/*
 * Turns picture names into sizes, pixel buffers and GL textures, with one cached Entry per name.
 * Lookups go through entry(), which resolves an unseen name to an SVG, an image file or a Missing
 * entry; registrations replace the entry outright. gl_texture() asks needs_image() whether work is
 * due, takes the pixels from an earlier prepare() or from make_image(), and uploads them. Vector
 * pictures follow the screen height, while images keep their own pixel size. Uploading and
 * deleting textures need the GL context current.
 */
#include "platform/render/texture_library.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <thread>

#include "platform/core/asset_path.hpp"
#include "platform/core/log.hpp"
#include "platform/render/image_file.hpp"
#include "platform/render/mipmaps.hpp"
#include "platform/render/svg_document.hpp"

namespace sl {

namespace {

constexpr int reference_height = 720;
constexpr int max_side = 4096;

// Lowers `s` but not `suffix`, so the suffix must be given in lower case: "A.PNG" matches ".png",
// while a suffix ".PNG" would never match.
bool ends_with_nocase(const std::string& s, const std::string& suffix) {
    if (s.size() < suffix.size()) return false;
    return std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Pixel size of a picture of w × h units drawn at `factor`, longest side capped.
TextureSize raster_size(double w, double h, double factor) {
    double sw = w * factor, sh = h * factor;
    const double longest = std::max(sw, sh);
    // Both sides shrink by one ratio, which keeps the proportions: 4000 × 1000 at 1.5 is 6000 ×
    // 1500, and becomes 4096 × 1024.
    if (longest > max_side) {
        sw *= max_side / longest;
        sh *= max_side / longest;
    }
    // A very thin picture could round to 0 on its short side, so each side is at least one pixel.
    return {std::max(1, static_cast<int>(std::lround(sw))), std::max(1, static_cast<int>(std::lround(sh)))};
}

// With mipmaps: pictures are often drawn smaller than they were made.
void upload(unsigned& id, const RgbaImage& img) {
    // An existing id is refilled, so a picture rasterised again keeps its texture name.
    if (!id) glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    upload_mipmapped(GL_RGBA8, GL_RGBA, img.width, img.height, img.pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace

// The state of one name. `kind` decides which source is filled: `svg`, `paint`, `path` with
// `pixels`, or `pixels` alone. `size` stays in the picture's own units and is not the rasterised
// size.
struct TextureLibrary::Entry {
    enum class Kind { Missing, Svg, ImageFile, Generated, Pixels };
    Kind kind = Kind::Missing;
    std::string path;
    std::unique_ptr<SvgDocument> svg;
    std::function<void(cairo_t*)> paint;
    RgbaImage pixels;  // Pixels: the picture itself
    TextureSize size;
    unsigned gl = 0;
    int made_for_height = 0;  // screen height the GL texture was rasterised for
    RgbaImage prepared;       // by prepare(), for `prepared_for_height`
    int prepared_for_height = 0;

    bool vector() const { return kind == Kind::Svg || kind == Kind::Generated; }
};

TextureLibrary::TextureLibrary(std::string root) : root_(root.empty() ? asset_root() : std::move(root)) {}

TextureLibrary::~TextureLibrary() {
    for (auto& [name, e] : entries_) release(*e);
    if (fallback_) glDeleteTextures(1, &fallback_);
}

void TextureLibrary::release(Entry& e) {
    if (e.gl) glDeleteTextures(1, &e.gl);
    e.gl = 0;
}

void TextureLibrary::set_screen_height(int height) {
    if (height > 0) screen_height_ = height;
}

void TextureLibrary::register_generated(const std::string& name, int width, int height,
                                        std::function<void(cairo_t*)> paint) {
    if (width <= 0 || height <= 0 || !paint) {
        Log::error("texture \"" + name + "\": generated picture needs a size and a painter (got " +
                   std::to_string(width) + " x " + std::to_string(height) + ")");
        return;
    }
    Entry& e = fresh_entry(name);
    e.kind = Entry::Kind::Generated;
    e.paint = std::move(paint);
    e.size = {width, height};
}

void TextureLibrary::register_pixels(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba) {
    // Zero marks a bad size. The cast makes the product run in size_t rather than int; 2 × 3
    // pixels need 24 bytes.
    const std::size_t expected = width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * 4 : 0;
    if (expected == 0 || rgba.size() != expected) {
        Log::error("texture \"" + name + "\": " + std::to_string(rgba.size()) + " bytes of pixels for " +
                   std::to_string(width) + " x " + std::to_string(height) + " (need width x height x 4)");
        return;
    }
    register_image(name, RgbaImage::from_straight(width, height, rgba));
}

void TextureLibrary::register_image(const std::string& name, RgbaImage image) {
    if (image.empty() || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        Log::error("texture \"" + name + "\": no pixels to register");
        return;
    }
    Entry& e = fresh_entry(name);
    e.kind = Entry::Kind::Pixels;
    e.size = {image.width, image.height};
    e.pixels = std::move(image);
}

TextureLibrary::Entry TextureLibrary::resolve(const std::string& name) const {
    Entry e;
    std::string path;
    if (name.rfind("file://", 0) == 0) {
        path = name.substr(7);
    } else if (ends_with_nocase(name, ".svg") || ends_with_nocase(name, ".png") || ends_with_nocase(name, ".jpg") ||
               ends_with_nocase(name, ".jpeg")) {
        path = name.front() == '/' ? name : root_ + "/" + name;
    } else if (name.rfind("ui/", 0) == 0 && name.size() > 3) {
        path = root_ + "/" + name + ".svg";
    } else {
        // entry() caches the Missing result, so a bad name is logged once and stays missing until
        // something is registered under it.
        Log::error("texture \"" + name + "\": unknown name (neither ui/<file>, a picture file nor registered)");
        return e;
    }

    std::string error;
    if (ends_with_nocase(path, ".svg")) {
        e.svg = SvgDocument::load(path, error);
        if (e.svg) {
            e.kind = Entry::Kind::Svg;
            e.size = {static_cast<int>(std::lround(e.svg->width())), static_cast<int>(std::lround(e.svg->height()))};
        }
    } else if (auto img = load_image_file(path, error)) {
        e.kind = Entry::Kind::ImageFile;
        e.path = path;
        e.size = {img->width, img->height};
        e.pixels = std::move(*img);  // kept until uploaded
    }
    if (e.kind == Entry::Kind::Missing) Log::error("texture \"" + name + "\": " + error);
    return e;
}

// Entries sit behind unique_ptr, so a returned reference survives the map growing. prepare()
// relies on that when it collects pointers while adding names.
TextureLibrary::Entry& TextureLibrary::entry(const std::string& name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        it = entries_.emplace(name, std::make_unique<Entry>()).first;
        *it->second = resolve(name);
    }
    return *it->second;
}

// Drops everything cached for the name, so earlier references to its entry dangle. The GL texture
// is released first because destroying an Entry does not delete it.
TextureLibrary::Entry& TextureLibrary::fresh_entry(const std::string& name) {
    auto& slot = entries_[name];
    if (slot) release(*slot);
    slot = std::make_unique<Entry>();
    return *slot;
}

RgbaImage TextureLibrary::make_image(Entry& e) const {
    const double factor = static_cast<double>(screen_height_) / reference_height;
    switch (e.kind) {
    case Entry::Kind::Svg: {
        const TextureSize px = raster_size(e.svg->width(), e.svg->height(), factor);
        return e.svg->rasterise(px.width, px.height);
    }
    case Entry::Kind::Generated: {
        const TextureSize px = raster_size(e.size.width, e.size.height, factor);
        // The painter's scale comes from the final pixel width, not from `factor`, so it still
        // fits after the cap: 4000 units capped to 4096 pixels are drawn at 1.024.
        return RgbaImage::paint(px.width, px.height, static_cast<double>(px.width) / e.size.width, e.paint);
    }
    case Entry::Kind::ImageFile: {
        // gl_texture() empties these pixels after the upload; a later pixels() call then reads the
        // file again.
        if (!e.pixels.empty()) return e.pixels;
        std::string error;
        if (auto img = load_image_file(e.path, error)) return std::move(*img);
        Log::error("texture " + error);
        return {};
    }
    case Entry::Kind::Pixels: return e.pixels;
    case Entry::Kind::Missing: break;
    }
    return RgbaImage::missing_checker();
}

bool TextureLibrary::needs_image(const Entry& e) const {
    if (e.kind == Entry::Kind::Missing) return false;
    // The 5/4 threshold in whole numbers: a texture made for 720 still serves 900 (3600 against
    // 3600) and is remade at 901. A shrinking screen never triggers it.
    const bool outgrown = e.vector() && screen_height_ * 4 > e.made_for_height * 5;
    return !e.gl || outgrown;
}

void TextureLibrary::prepare(const std::vector<const std::string*>& names) {
    std::vector<Entry*> todo;
    for (const std::string* name : names) {
        if (name->empty()) continue;
        Entry& e = entry(*name);
        const bool ready = !e.prepared.empty() && e.prepared_for_height == screen_height_;
        // Only SVGs go to the threads; painters of generated pictures run on the thread that asks
        // for the image. The search keeps a repeated name from being rasterised twice.
        if (e.kind == Entry::Kind::Svg && needs_image(e) && !ready && std::find(todo.begin(), todo.end(), &e) == todo.end())
            todo.push_back(&e);
    }
    // A single picture gains nothing from a thread, so gl_texture() makes it itself.
    if (todo.size() < 2) return;
    // Each picture its own document and surface: nothing is shared between threads.
    constexpr std::size_t most_threads = 4;
    std::vector<RgbaImage> made(todo.size());
    std::atomic<std::size_t> next = 0;
    {
        // The jthreads join when this block ends, so `made` is complete before the loop below
        // reads it.
        std::vector<std::jthread> workers;
        for (std::size_t w = 0; w < std::min(most_threads, todo.size()); ++w)
            workers.emplace_back([&] {
                // The atomic counter hands each index to one worker, so no two touch the same
                // entry or the same slot of `made`.
                for (std::size_t i; (i = next++) < todo.size();) made[i] = make_image(*todo[i]);
            });
    }
    for (std::size_t i = 0; i < todo.size(); ++i) {
        todo[i]->prepared = std::move(made[i]);
        todo[i]->prepared_for_height = screen_height_;
    }
}

unsigned TextureLibrary::gl_texture(const std::string& name) {
    if (name.empty()) return 0;
    Entry& e = entry(name);
    if (!needs_image(e)) return e.gl;
    const bool ready = !e.prepared.empty() && e.prepared_for_height == screen_height_;
    // A picture prepared for another screen height is not used; the next line discards it either
    // way.
    const RgbaImage img = ready ? std::move(e.prepared) : make_image(e);
    e.prepared = RgbaImage{};
    // Marking the entry Missing stops a retry on every call: needs_image() is then false and 0 is
    // returned straight away.
    if (img.empty()) {
        release(e);
        e.kind = Entry::Kind::Missing;
        return 0;
    }
    upload(e.gl, img);
    ++generation_;
    e.made_for_height = screen_height_;
    // The file can be read again, so its copy in memory is freed. Registered pixels have no other
    // source and are kept.
    if (e.kind == Entry::Kind::ImageFile) e.pixels = RgbaImage{};
    return e.gl;
}

unsigned TextureLibrary::fallback_texture() {
    if (!fallback_) {
        upload(fallback_, RgbaImage::missing_checker());
        ++generation_;
    }
    return fallback_;
}

TextureSize TextureLibrary::size(const std::string& name) {
    if (name.empty()) return {};
    return entry(name).size;
}

bool TextureLibrary::known(const std::string& name) { return !name.empty() && entry(name).kind != Entry::Kind::Missing; }

RgbaImage TextureLibrary::pixels(const std::string& name) {
    if (name.empty()) return RgbaImage::missing_checker();
    // Makes the picture afresh on each call and caches nothing; it needs no GL context.
    return make_image(entry(name));
}

}  // namespace sl

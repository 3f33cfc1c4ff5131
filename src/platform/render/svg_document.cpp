/*
 * Loads SVG files through librsvg functions looked up at run time and draws them into an
 * RgbaImage. SvgDocument::load checks the path, gets the function table, parses the file and
 * settles the document's size. The document then owns the librsvg handle until its destructor
 * releases it. Drawing and release use the same process-wide table, which is complete by then
 * because a handle is only set after load found it without error.
 */
#include "platform/render/svg_document.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <librsvg/rsvg.h>
#pragma GCC diagnostic pop

#include "platform/core/log.hpp"

namespace sl {

namespace {

// librsvg and the GLib stack under it are some thirty libraries; mapping them
// at start costs every process ~10 ms, though a headless run never draws an
// SVG. So they are opened the first time a document is loaded.
struct Rsvg {
    // decltype takes each signature from the librsvg and GLib headers without calling or linking
    // the function, so a pointer's type follows its declaration.
    decltype(&rsvg_handle_new_from_file) new_from_file = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) intrinsic_size_in_pixels = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) intrinsic_dimensions = nullptr;
    decltype(&rsvg_handle_render_document) render_document = nullptr;
    decltype(&g_object_unref) object_unref = nullptr;
    decltype(&g_error_free) error_free = nullptr;
    std::string error;  // why it could not be opened; empty when it could
};

// F is deduced from the member being filled, so the cast fits its type. Only the first missing
// name is kept in `error`; the later lookups still run.
template <typename F>
void find(void* lib, const char* name, F& into, std::string& error) {
    into = reinterpret_cast<F>(dlsym(lib, name));
    if (!into && error.empty()) error = std::string("librsvg lacks ") + name;
}

// Filled once per process, even with several threads calling. A failure is remembered as well:
// later loads get the same error without another try. The library is not closed again, so the
// pointers stay usable for documents destroyed late.
const Rsvg& rsvg() {
    static Rsvg r;
    static std::once_flag once;
    std::call_once(once, [] {
        void* lib = dlopen("librsvg-2.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            const char* why = dlerror();
            r.error = std::string("cannot open librsvg-2.so.2: ") + (why ? why : "unknown error");
            return;
        }
        // dlsym on the handle also searches the libraries it depends on (GLib's GObject).
        find(lib, "rsvg_handle_new_from_file", r.new_from_file, r.error);
        find(lib, "rsvg_handle_get_intrinsic_size_in_pixels", r.intrinsic_size_in_pixels, r.error);
        find(lib, "rsvg_handle_get_intrinsic_dimensions", r.intrinsic_dimensions, r.error);
        find(lib, "rsvg_handle_render_document", r.render_document, r.error);
        find(lib, "g_object_unref", r.object_unref, r.error);
        find(lib, "g_error_free", r.error_free, r.error);
        if (!r.error.empty()) Log::error("svg: " + r.error);
    });
    return r;
}

}  // namespace

std::unique_ptr<SvgDocument> SvgDocument::load(const std::string& path, std::string& error) {
    // Tested before rsvg(), so a missing path does not cost opening the library.
    if (!std::filesystem::is_regular_file(path)) {
        error = "no file " + path;
        return nullptr;
    }
    const Rsvg& lib = rsvg();
    if (!lib.error.empty()) {
        error = path + ": " + lib.error;
        return nullptr;
    }
    // Has to start out null: librsvg sets it on failure, and the error is then ours to free, after
    // its message has been copied.
    GError* gerr = nullptr;
    RsvgHandle* handle = lib.new_from_file(path.c_str(), &gerr);
    if (!handle) {
        error = path + ": " + (gerr ? gerr->message : "not a readable SVG");
        if (gerr) lib.error_free(gerr);
        return nullptr;
    }
    // From here the document releases the handle on every way out. The private constructor rules
    // out make_unique.
    std::unique_ptr<SvgDocument> doc(new SvgDocument());
    doc->handle_ = handle;
    gdouble w = 0, h = 0;
    // There is no pixel size when, for example, the width is a percentage. The viewBox numbers
    // then serve as pixels: a viewBox of 64 by 32 gives 64 x 32. Zero or negative sizes take the
    // same path, so width() and height() end up positive.
    if (!lib.intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        gboolean has_w, has_h, has_viewbox;
        RsvgLength lw, lh;
        RsvgRectangle viewbox;
        lib.intrinsic_dimensions(handle, &has_w, &lw, &has_h, &lh, &has_viewbox, &viewbox);
        if (has_viewbox && viewbox.width > 0 && viewbox.height > 0) {
            w = viewbox.width;
            h = viewbox.height;
        } else {
            w = h = 256;
        }
    }
    doc->width_ = w;
    doc->height_ = h;
    return doc;
}

SvgDocument::~SvgDocument() {
    if (handle_) rsvg().object_unref(handle_);
}

// The viewport does the fitting, so the canvas scale stays 1. When drawing fails the error is
// logged and the picture still has the full size, with whatever was drawn before the failure.
RgbaImage SvgDocument::rasterise(int width, int height) const {
    return RgbaImage::paint(width, height, 1.0, [&](cairo_t* cr) {
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* gerr = nullptr;
        if (!rsvg().render_document(handle_, cr, &viewport, &gerr)) {
            Log::error(std::string("svg: cannot draw: ") + (gerr ? gerr->message : "unknown error"));
            if (gerr) rsvg().error_free(gerr);
        }
    });
}

}  // namespace sl

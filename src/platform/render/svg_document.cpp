#include "platform/render/svg_document.hpp"

#include <filesystem>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#include <librsvg/rsvg.h>
#pragma GCC diagnostic pop

#include "platform/core/log.hpp"

namespace sl {

std::unique_ptr<SvgDocument> SvgDocument::load(const std::string& path, std::string& error) {
    if (!std::filesystem::is_regular_file(path)) {
        error = "no file " + path;
        return nullptr;
    }
    GError* gerr = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_file(path.c_str(), &gerr);
    if (!handle) {
        error = path + ": " + (gerr ? gerr->message : "not a readable SVG");
        if (gerr) g_error_free(gerr);
        return nullptr;
    }
    std::unique_ptr<SvgDocument> doc(new SvgDocument());
    doc->handle_ = handle;
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
        gboolean has_w, has_h, has_viewbox;
        RsvgLength lw, lh;
        RsvgRectangle viewbox;
        rsvg_handle_get_intrinsic_dimensions(handle, &has_w, &lw, &has_h, &lh, &has_viewbox, &viewbox);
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
    if (handle_) g_object_unref(handle_);
}

RgbaImage SvgDocument::rasterise(int width, int height) const {
    return RgbaImage::paint(width, height, 1.0, [&](cairo_t* cr) {
        const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
        GError* gerr = nullptr;
        if (!rsvg_handle_render_document(handle_, cr, &viewport, &gerr)) {
            Log::error(std::string("svg: cannot draw: ") + (gerr ? gerr->message : "unknown error"));
            if (gerr) g_error_free(gerr);
        }
    });
}

}  // namespace sl

#pragma once
#include <memory>
#include <string>

#include "platform/render/rgba_image.hpp"

typedef struct _RsvgHandle RsvgHandle;

namespace sl {

// One parsed SVG file (librsvg), rasterised on request.
class SvgDocument {
public:
    // Empty (with `error` set to a message naming the file) when the file
    // is missing or is not a readable SVG.
    static std::unique_ptr<SvgDocument> load(const std::string& path, std::string& error);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // The document's own size in pixels (its width and height, else its
    // viewBox, else 256 × 256).
    double width() const { return width_; }
    double height() const { return height_; }

    // The whole document fitted into width × height pixels.
    RgbaImage rasterise(int width, int height) const;

private:
    SvgDocument() = default;
    RsvgHandle* handle_ = nullptr;
    double width_ = 0, height_ = 0;
};

}  // namespace sl

// Renders an SVG picture to an opaque JPG: the build makes the splash cards
// this way (render_cards IN.svg OUT.jpg [WIDTH HEIGHT]).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include "platform/render/svg_document.hpp"

// Exit status is 2 for a bad argument count or size, 1 when loading or writing fails, and 0 once
// the JPG is written.
int main(int argc, char** argv) {
    if (argc != 3 && argc != 5) {
        std::fprintf(stderr, "usage: render_cards IN.svg OUT.jpg [WIDTH HEIGHT]\n");
        return 2;
    }
    const int width = argc == 5 ? std::atoi(argv[3]) : 1600;
    const int height = argc == 5 ? std::atoi(argv[4]) : 900;
    // atoi gives 0 for text that isn't a number, so a width of "abc" is rejected here too.
    if (width < 16 || height < 16 || width > 8192 || height > 8192) {
        std::fprintf(stderr, "render_cards: size %d x %d is out of range\n", width, height);
        return 2;
    }
    std::string error;
    const auto svg = sl::SvgDocument::load(argv[1], error);
    if (!svg) {
        std::fprintf(stderr, "render_cards: %s\n", error.c_str());
        return 1;
    }
    const sl::RgbaImage image = svg->rasterise(width, height);
    // Premultiplied pixels over black are the colour channels as they are.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width) * height * 3);
    // Packs four-byte pixels into three and drops alpha: pixel 2 copies bytes 8 to 10 into 6 to 8
    // and skips byte 11.
    for (std::size_t p = 0; p < static_cast<std::size_t>(width) * height; ++p)
        for (int c = 0; c < 3; ++c) rgb[p * 3 + c] = image.pixels[p * 4 + c];
    std::error_code ec;
    // Passing ec keeps a failure, or the empty parent of a bare file name, from throwing; a folder
    // that couldn't be made shows up as a failed write below.
    std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ec);
    if (!stbi_write_jpg(argv[2], width, height, 3, rgb.data(), 92)) {
        std::fprintf(stderr, "render_cards: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

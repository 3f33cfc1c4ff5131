#pragma once
#include <memory>
#include <string>

namespace sl {

// GUI rectangles: pixels from the top left, y downward.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains_strict(float px, float py) const { return x < px && px < x + width && y < py && py < y + height; }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    bool operator==(const Color&) const = default;
};

enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// A label style: the "font" fields of the scripts.
struct TextStyle {
    std::string font = "sans";  // "sans", "sans-bold", "mono"; CJK and Cyrillic fall back through fontconfig
    float size = 16;            // pixels
    Color color{1, 1, 1, 1};
    Align align = Align::UpperLeft;
    bool wrap = false;
    // Moves the text within its rectangle, in pixels before the GUI matrix.
    float offset_x = 0, offset_y = 0;
};

// Size of a laid-out text, in GUI pixels.
struct TextExtent {
    float width = 0, height = 0;
};

// Lays text out the way labels are drawn; the renderer's fonts serve it
// (they need no GL, so headless runs can have one too).
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Lines break at '\n' and, when wrap_width > 0 and the style wraps, to fit wrap_width.
    virtual TextExtent measure(const std::string& text, const TextStyle& style, float wrap_width) = 0;
};

// A picture by name: "ui/<file>" for assets/ui/<file>.svg, or a name a
// generator registered with the renderer. Headless runs keep only the name.
struct Texture {
    std::string name;
    Texture() = default;
    Texture(const char* n) : name(n) {}
    Texture(std::string n) : name(std::move(n)) {}
    bool empty() const { return name.empty(); }
    bool operator==(const Texture&) const = default;
};

// A 2D affine matrix: x' = a x + c y + tx, y' = b x + d y + ty.
struct Mat2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Mat2D scale_about(float sx, float sy, float px, float py);
    static Mat2D rotate_about(float degrees, float px, float py);
    Mat2D operator*(const Mat2D& m) const;  // (this * m) applies m first
    void apply(float x, float y, float& ox, float& oy) const {
        ox = a * x + c * y + tx;
        oy = b * x + d * y + ty;
    }
    bool is_identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

}  // namespace sl

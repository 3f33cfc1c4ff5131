#pragma once
#include <string>
#include <vector>

#include "platform/gui/gui_types.hpp"

namespace sl {

// One recorded draw call of the GUI pass.
struct GuiCommand {
    enum class Kind { Texture, Label };
    Kind kind = Kind::Texture;
    int depth = 0;
    int order = 0;  // recording order, to keep creation order within a depth
    Rect rect;
    Color tint;
    Mat2D matrix;
    Texture texture;
    Rect uv{0, 0, 1, 1};  // part of the texture shown, in fractions of it from its top left
    std::string text;
    TextStyle style;
};

// The immediate-mode GUI every script draws through. Calls are recorded,
// then drawn back to front: higher depth first, lower depth on top.
class Gui {
public:
    int width = 960, height = 540;  // W x H of this pass

    // Per script call: identity matrix, white opaque tint, depth 0.
    void begin_script();
    void begin_frame(int w, int h);

    int depth = 0;
    Color color;  // tint
    Mat2D matrix;

    // M <- op * M: each operation applies after the current matrix, in screen space.
    void scale_about_pivot(float sx, float sy, float px, float py);
    void rotate_about_pivot(float degrees, float px, float py);
    void reset_matrix() { matrix = Mat2D(); }

    void draw_texture(const Rect& r, const Texture& t);
    void draw_texture_uv(const Rect& r, const Texture& t, const Rect& uv);
    void label(const Rect& r, const std::string& text, const TextStyle& style);
    // The shadow style at (+3, +3), then the main style.
    void shadowed_label(const Rect& r, const std::string& text, const TextStyle& style, const TextStyle& shadow);

    // Text size as a label would lay it out; 0 x 0 while no measurer is set.
    void set_text_measurer(TextMeasurer* m) { measurer_ = m; }
    TextExtent measure_text(const std::string& text, const TextStyle& style, float wrap_width = 0) const {
        return measurer_ ? measurer_->measure(text, style, wrap_width) : TextExtent{};
    }

    // Off: the scripts' calls keep their effects but nothing is kept to draw
    // (a run with no window).
    void set_recording(bool on) { recording_ = on; }

    const std::vector<GuiCommand>& commands() const { return commands_; }
    // Back to front: depth descending, then recording order.
    std::vector<const GuiCommand*> draw_order() const;

private:
    void push(GuiCommand c);
    std::vector<GuiCommand> commands_;
    TextMeasurer* measurer_ = nullptr;
    bool recording_ = true;
};

}  // namespace sl

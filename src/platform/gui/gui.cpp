/*
 * Records GUI draw calls as commands and later lists them in drawing order. begin_frame empties
 * the list, begin_script resets depth, tint and matrix, and push copies the current three into
 * each command, so changing them afterwards affects only later calls.
 */
#include "platform/gui/gui.hpp"

#include <algorithm>
#include <cmath>

namespace sl {

Mat2D Mat2D::scale_about(float sx, float sy, float px, float py) {
    // The offset keeps the pivot in place: with sx 2 and px 100, tx is -100 and x = 100 maps to
    // 200 - 100 = 100.
    return Mat2D{sx, 0, 0, sy, px - sx * px, py - sy * py};
}

Mat2D Mat2D::rotate_about(float degrees, float px, float py) {
    // Screen y points down, so a positive angle turns clockwise on screen.
    const float r = degrees * 0.017453292519943295f;
    const float cs = std::cos(r), sn = std::sin(r);
    Mat2D m{cs, sn, -sn, cs, 0, 0};
    // The offset is the pivot minus its rotated self. For 90 degrees about (10, 0) it is (10,
    // -10), so (20, 0) lands on (10, 10), below the pivot.
    m.tx = px - (m.a * px + m.c * py);
    m.ty = py - (m.b * px + m.d * py);
    return m;
}

Mat2D Mat2D::operator*(const Mat2D& m) const {
    Mat2D r;
    r.a = a * m.a + c * m.b;
    r.b = b * m.a + d * m.b;
    r.c = a * m.c + c * m.d;
    r.d = b * m.c + d * m.d;
    r.tx = a * m.tx + c * m.ty + tx;
    r.ty = b * m.tx + d * m.ty + ty;
    return r;
}

void Gui::begin_frame(int w, int h) {
    width = w;
    height = h;
    commands_.clear();
    begin_script();
}

void Gui::begin_script() {
    depth = 0;
    color = Color{};
    matrix = Mat2D();
}

void Gui::scale_about_pivot(float sx, float sy, float px, float py) { matrix = Mat2D::scale_about(sx, sy, px, py) * matrix; }

void Gui::rotate_about_pivot(float degrees, float px, float py) {
    matrix = Mat2D::rotate_about(degrees, px, py) * matrix;
}

void Gui::push(GuiCommand c) {
    c.depth = depth;
    c.tint = color;
    c.matrix = matrix;
    c.order = static_cast<int>(commands_.size());
    commands_.push_back(std::move(c));
}

void Gui::draw_texture(const Rect& r, const Texture& t) { draw_texture_uv(r, t, Rect{0, 0, 1, 1}); }

void Gui::draw_texture_uv(const Rect& r, const Texture& t, const Rect& uv) {
    if (!recording_) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Texture;
    c.rect = r;
    c.texture = t;
    c.uv = uv;
    push(std::move(c));
}

void Gui::label(const Rect& r, const std::string& text, const TextStyle& style) {
    if (!recording_) return;
    GuiCommand c;
    c.kind = GuiCommand::Kind::Label;
    c.rect = r;
    c.text = text;
    c.style = style;
    push(std::move(c));
}

void Gui::shadowed_label(const Rect& r, const std::string& text, const TextStyle& style, const TextStyle& shadow) {
    // Recorded first, so at equal depth the main text is drawn over it.
    label(Rect{r.x + 3, r.y + 3, r.width, r.height}, text, shadow);
    label(r, text, style);
}

// The pointers lead into commands_, so use them before anything more is recorded or begin_frame
// runs.
std::vector<const GuiCommand*> Gui::draw_order() const {
    std::vector<const GuiCommand*> out;
    out.reserve(commands_.size());
    for (const auto& c : commands_) out.push_back(&c);
    // Must be a stable sort: equal depths keep recording order only through it, as the comparison
    // does not look at order.
    std::stable_sort(out.begin(), out.end(), [](const GuiCommand* x, const GuiCommand* y) { return x->depth > y->depth; });
    return out;
}

}  // namespace sl

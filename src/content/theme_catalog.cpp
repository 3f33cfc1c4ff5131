#include "content/theme_catalog.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace sl {
namespace {
const char* const kWallStyles[] = {"concrete", "tyres", "guardrail", "rock", "neon", "sandbag"};

Vec4 rgb(float r, float g, float b) { return Vec4(r, g, b, 1); }
Color col(float r, float g, float b) { return Color{r, g, b, 1}; }

struct Red {  // the usual red and white kerb
    Vec4 a = rgb(0.82f, 0.1f, 0.08f), b = rgb(0.94f, 0.94f, 0.92f);
};

std::vector<TrackTheme> make_themes() {
    std::vector<TrackTheme> all;
    const Red red;
    {
        TrackTheme t;
        t.name = "grass";
        t.sky_top = col(0.22f, 0.45f, 0.84f), t.sky_horizon = col(0.74f, 0.84f, 0.94f), t.sky_bottom = col(0.42f, 0.52f, 0.34f);
        t.fog_color = col(0.74f, 0.82f, 0.9f), t.fog_start = 140, t.fog_end = 700;
        t.ambient = col(0.46f, 0.49f, 0.56f), t.sun_euler = {48, 35, 0};
        t.ground_near = rgb(0.34f, 0.55f, 0.22f), t.ground_far = rgb(0.27f, 0.47f, 0.19f), t.hills = 28, t.hills_from = 170;
        t.asphalt = rgb(0.3f, 0.3f, 0.32f), t.shoulder = rgb(0.44f, 0.42f, 0.36f), t.kerb_a = red.a, t.kerb_b = red.b;
        t.marking = rgb(0.95f, 0.95f, 0.9f), t.wall_style = "concrete";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "desert";
        t.sky_top = col(0.3f, 0.52f, 0.86f), t.sky_horizon = col(0.98f, 0.84f, 0.6f), t.sky_bottom = col(0.8f, 0.64f, 0.44f);
        t.fog_color = col(0.95f, 0.83f, 0.64f), t.fog_start = 120, t.fog_end = 650;
        t.ambient = col(0.56f, 0.49f, 0.41f), t.sun_euler = {62, 200, 0}, t.sun_color = col(1, 0.9f, 0.72f);
        t.sun_intensity = 1.15f;
        t.ground_near = rgb(0.86f, 0.72f, 0.48f), t.ground_far = rgb(0.8f, 0.62f, 0.4f), t.hills = 26, t.hills_from = 140;
        t.asphalt = rgb(0.36f, 0.34f, 0.32f), t.shoulder = rgb(0.74f, 0.6f, 0.4f), t.kerb_a = red.a, t.kerb_b = red.b;
        t.marking = rgb(0.98f, 0.84f, 0.3f), t.wall_style = "tyres";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "construction";
        t.sky_top = col(0.46f, 0.53f, 0.62f), t.sky_horizon = col(0.86f, 0.8f, 0.7f), t.sky_bottom = col(0.55f, 0.5f, 0.42f);
        t.fog_color = col(0.8f, 0.76f, 0.68f), t.fog_start = 90, t.fog_end = 520;
        t.ambient = col(0.5f, 0.5f, 0.5f), t.sun_euler = {45, 120, 0}, t.sun_color = col(1, 0.92f, 0.8f);
        t.ground_near = rgb(0.56f, 0.5f, 0.42f), t.ground_far = rgb(0.5f, 0.45f, 0.38f), t.hills = 12, t.hills_from = 150;
        t.asphalt = rgb(0.33f, 0.33f, 0.34f), t.shoulder = rgb(0.6f, 0.55f, 0.45f);
        t.kerb_a = rgb(0.95f, 0.74f, 0.05f), t.kerb_b = rgb(0.1f, 0.1f, 0.1f);
        t.marking = rgb(0.95f, 0.8f, 0.1f), t.wall_style = "concrete";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "beach";
        t.sky_top = col(0.12f, 0.46f, 0.92f), t.sky_horizon = col(0.74f, 0.9f, 0.98f), t.sky_bottom = col(0.2f, 0.45f, 0.6f);
        t.fog_color = col(0.8f, 0.9f, 0.97f), t.fog_start = 160, t.fog_end = 750;
        t.ambient = col(0.55f, 0.58f, 0.63f), t.sun_euler = {55, 300, 0}, t.sun_color = col(1, 0.97f, 0.9f);
        t.sun_intensity = 1.1f;
        t.ground_near = rgb(0.93f, 0.86f, 0.64f), t.ground_far = rgb(0.86f, 0.78f, 0.58f), t.sea = true;
        t.hills_from = 110;
        t.asphalt = rgb(0.34f, 0.34f, 0.36f), t.shoulder = rgb(0.9f, 0.82f, 0.62f);
        t.kerb_a = rgb(0.1f, 0.42f, 0.85f), t.kerb_b = rgb(0.96f, 0.96f, 0.96f);
        t.marking = rgb(0.96f, 0.96f, 0.94f), t.wall_style = "guardrail";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "lava";
        t.sky_top = col(0.07f, 0.03f, 0.03f), t.sky_horizon = col(0.58f, 0.2f, 0.07f), t.sky_bottom = col(0.2f, 0.05f, 0.02f);
        t.fog_color = col(0.36f, 0.13f, 0.06f), t.fog_start = 70, t.fog_end = 460;
        t.ambient = col(0.46f, 0.3f, 0.24f), t.sun_euler = {40, 60, 0}, t.sun_color = col(1, 0.58f, 0.32f);
        t.sun_intensity = 0.95f;
        t.ground_near = rgb(0.17f, 0.14f, 0.13f), t.ground_far = rgb(0.12f, 0.1f, 0.1f), t.hills = 38, t.hills_from = 130;
        t.asphalt = rgb(0.23f, 0.22f, 0.23f), t.shoulder = rgb(0.26f, 0.19f, 0.16f);
        t.kerb_a = rgb(0.95f, 0.4f, 0.05f), t.kerb_b = rgb(0.16f, 0.16f, 0.16f);
        t.marking = rgb(1, 0.62f, 0.22f), t.wall_style = "rock";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "docks";
        t.sky_top = col(0.34f, 0.45f, 0.6f), t.sky_horizon = col(0.78f, 0.82f, 0.86f), t.sky_bottom = col(0.3f, 0.38f, 0.45f);
        t.fog_color = col(0.72f, 0.76f, 0.8f), t.fog_start = 110, t.fog_end = 560;
        t.ambient = col(0.5f, 0.52f, 0.57f), t.sun_euler = {48, 150, 0}, t.sun_color = col(0.96f, 0.95f, 0.94f);
        t.sun_intensity = 0.9f;
        t.ground_near = rgb(0.52f, 0.52f, 0.5f), t.ground_far = rgb(0.46f, 0.47f, 0.47f), t.sea = true;
        t.hills_from = 150;
        t.asphalt = rgb(0.28f, 0.28f, 0.3f), t.shoulder = rgb(0.54f, 0.54f, 0.52f);
        t.kerb_a = rgb(0.92f, 0.74f, 0.1f), t.kerb_b = rgb(0.2f, 0.2f, 0.2f);
        t.marking = rgb(0.95f, 0.95f, 0.92f), t.wall_style = "concrete";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "forest";
        t.sky_top = col(0.28f, 0.5f, 0.78f), t.sky_horizon = col(0.78f, 0.85f, 0.86f), t.sky_bottom = col(0.3f, 0.4f, 0.28f);
        t.fog_color = col(0.66f, 0.76f, 0.74f), t.fog_start = 100, t.fog_end = 520;
        t.ambient = col(0.42f, 0.47f, 0.45f), t.sun_euler = {42, 250, 0}, t.sun_color = col(1, 0.93f, 0.8f);
        t.ground_near = rgb(0.22f, 0.34f, 0.14f), t.ground_far = rgb(0.17f, 0.29f, 0.12f), t.hills = 42, t.hills_from = 140;
        t.asphalt = rgb(0.3f, 0.3f, 0.31f), t.shoulder = rgb(0.38f, 0.32f, 0.24f), t.kerb_a = red.a, t.kerb_b = red.b;
        t.marking = rgb(0.95f, 0.95f, 0.92f), t.wall_style = "guardrail";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "night";
        t.sky_top = col(0.02f, 0.03f, 0.09f), t.sky_horizon = col(0.16f, 0.12f, 0.3f), t.sky_bottom = col(0.05f, 0.05f, 0.08f);
        t.fog_color = col(0.09f, 0.08f, 0.18f), t.fog_start = 70, t.fog_end = 440;
        t.ambient = col(0.34f, 0.34f, 0.48f), t.sun_euler = {55, 20, 0}, t.sun_color = col(0.62f, 0.68f, 0.95f);
        t.sun_intensity = 0.6f;
        t.ground_near = rgb(0.2f, 0.2f, 0.22f), t.ground_far = rgb(0.13f, 0.13f, 0.15f), t.hills_from = 160;
        t.asphalt = rgb(0.22f, 0.22f, 0.24f), t.shoulder = rgb(0.27f, 0.27f, 0.3f);
        t.kerb_a = rgb(0.95f, 0.12f, 0.62f), t.kerb_b = rgb(0.1f, 0.88f, 0.95f);
        t.marking = rgb(0.9f, 0.9f, 1), t.wall_style = "neon";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "junkyard";
        t.sky_top = col(0.42f, 0.5f, 0.58f), t.sky_horizon = col(0.86f, 0.76f, 0.6f), t.sky_bottom = col(0.45f, 0.36f, 0.26f);
        t.fog_color = col(0.78f, 0.7f, 0.58f), t.fog_start = 90, t.fog_end = 520;
        t.ambient = col(0.5f, 0.47f, 0.42f), t.sun_euler = {45, 80, 0}, t.sun_color = col(1, 0.9f, 0.75f);
        t.ground_near = rgb(0.44f, 0.35f, 0.25f), t.ground_far = rgb(0.38f, 0.3f, 0.22f), t.hills = 15, t.hills_from = 150;
        t.asphalt = rgb(0.3f, 0.29f, 0.28f), t.shoulder = rgb(0.46f, 0.37f, 0.27f);
        t.kerb_a = rgb(0.8f, 0.2f, 0.1f), t.kerb_b = rgb(0.9f, 0.85f, 0.7f);
        t.marking = rgb(0.92f, 0.86f, 0.7f), t.wall_style = "tyres";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "canyon";
        t.sky_top = col(0.28f, 0.5f, 0.86f), t.sky_horizon = col(0.95f, 0.78f, 0.6f), t.sky_bottom = col(0.6f, 0.36f, 0.24f);
        t.fog_color = col(0.9f, 0.72f, 0.56f), t.fog_start = 120, t.fog_end = 650;
        t.ambient = col(0.55f, 0.46f, 0.41f), t.sun_euler = {55, 140, 0}, t.sun_color = col(1, 0.88f, 0.7f);
        t.sun_intensity = 1.1f;
        t.ground_near = rgb(0.72f, 0.43f, 0.27f), t.ground_far = rgb(0.62f, 0.34f, 0.22f), t.hills = 55, t.hills_from = 75;
        t.asphalt = rgb(0.34f, 0.31f, 0.3f), t.shoulder = rgb(0.6f, 0.4f, 0.28f), t.kerb_a = red.a, t.kerb_b = red.b;
        t.marking = rgb(0.95f, 0.93f, 0.88f), t.wall_style = "rock";
        all.push_back(t);
    }
    {
        TrackTheme t;
        t.name = "industrial";
        t.sky_top = col(0.4f, 0.5f, 0.62f), t.sky_horizon = col(0.8f, 0.82f, 0.85f), t.sky_bottom = col(0.38f, 0.4f, 0.4f);
        t.fog_color = col(0.75f, 0.77f, 0.8f), t.fog_start = 100, t.fog_end = 540;
        t.ambient = col(0.5f, 0.5f, 0.53f), t.sun_euler = {50, 210, 0}, t.sun_color = col(1, 0.95f, 0.88f);
        t.ground_near = rgb(0.47f, 0.48f, 0.45f), t.ground_far = rgb(0.4f, 0.42f, 0.4f), t.hills = 10, t.hills_from = 160;
        t.asphalt = rgb(0.3f, 0.3f, 0.31f), t.shoulder = rgb(0.5f, 0.5f, 0.48f);
        t.kerb_a = rgb(0.95f, 0.74f, 0.05f), t.kerb_b = rgb(0.12f, 0.12f, 0.12f);
        t.marking = rgb(0.95f, 0.95f, 0.92f), t.wall_style = "tyres";
        all.push_back(t);
    }
    return all;
}

const std::vector<TrackTheme>& themes() {
    static const std::vector<TrackTheme> all = make_themes();
    return all;
}

std::string quoted_list(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "\"" : ", \"") + n + "\"";
    return out;
}
}  // namespace

const TrackTheme* ThemeCatalog::find(const std::string& name) {
    for (const auto& t : themes())
        if (t.name == name) return &t;
    return nullptr;
}

std::string ThemeCatalog::names() {
    std::vector<std::string> n;
    for (const auto& t : themes()) n.push_back(t.name);
    return quoted_list(n);
}

bool ThemeCatalog::known_wall_style(const std::string& style) {
    return std::find(std::begin(kWallStyles), std::end(kWallStyles), style) != std::end(kWallStyles);
}

std::string ThemeCatalog::wall_style_names() { return quoted_list({std::begin(kWallStyles), std::end(kWallStyles)}); }

}  // namespace sl

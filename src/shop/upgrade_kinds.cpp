/*
 * Defines the six constant records that tell the garage's upgrades apart, from the profile key and
 * question texts to the item's place. The places are captureless functions, so the corner can be
 * worked out afresh for each screen size. The four bottom items share row_y and differ in x; the
 * two at the left edge share edge_x and differ in y.
 */
#include "shop/upgrade_item.hpp"

namespace sl::upgrade_kinds {
namespace {
// The bottom row: four items centred on the screen, p apart.
float row_y(float h, float, float s, float p) { return h - s - p; }
// The left edge: nitro above weapon.
float edge_x(float, float, float p) { return 1.5f * p; }
}  // namespace

// With w2 = 480, s = 100 and p = 20 the row's items start at x = 250, 370, 490 and 610: 20 between
// neighbours and 230 on either side of the middle.
const upgrade_kind engine{"lvl_engine", 2, "ENGINE\nBuy this upgrade?", "引擎\n是否要升级这个引擎?", "set_engine",
                          "scaler_speed", [](float w2, float s, float p) { return w2 - 2 * s - 1.5f * p; }, row_y,
                          0, -1.35f, -1.35f};
const upgrade_kind armor{"lvl_armor", 1, "ARMOR\nBuy this upgrade?", "护甲\n是否要升级这个护甲?", "set_armor",
                         "scaler_defense", [](float w2, float s, float p) { return w2 - s - 0.5f * p; }, row_y,
                         0, -1.45f, -1.45f};
const upgrade_kind hydra{"lvl_hydra", 3, "ABSORBER\nBuy this upgrade?", "避震\n是否要升级这个避震?", "set_hydra",
                         "scaler_hydraulics", [](float w2, float, float p) { return w2 + 0.5f * p; }, row_y,
                         0, -1.4f, -1.4f};
const upgrade_kind tire{"lvl_tire", 5, "TIRES\nBuy this upgrade?", "轮胎\n是否要升级这个轮胎?", "set_tire",
                        "scaler_friction", [](float w2, float s, float p) { return w2 + s + 1.5f * p; }, row_y,
                        0, -1.45f, -1.35f};
const upgrade_kind weapon{"lvl_weapon", 6, "WEAPON\nBuy this upgrade?", "武器\n是否要升级这个武器?", nullptr, nullptr,
                          edge_x, [](float, float h2, float, float p) { return h2 - p; }, 1, -1, -1};
const upgrade_kind nitro{"lvl_nitro", 4, "NITRO\nBuy this upgrade?", "氮气加速\n是否要升级这个氮气加速?", nullptr,
                         nullptr, edge_x, [](float, float, float s, float p) { return s + 2.2f * p; }, 1, -1, -1};

}  // namespace sl::upgrade_kinds

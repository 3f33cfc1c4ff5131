#pragma once
#include "foundation/language_copy.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/gui/gui_types.hpp"
#include "shop/indicator_row.hpp"

namespace sl {

// A stat bar at the top right of the shop and the garage: an empty bar, a
// fill growing rightward by curr_value / max_value, and the label. The shop
// bars follow the car the shop looks at, without upgrades; the garage bars
// show the owned car at its level and take the level message of their row.
class upgrade_indicator : public Behaviour, public language_copy {
public:
    Texture image_back, image_up, text, text_rus;
    float width = 0, height = 0, x = 0, y = 0;
    float width2 = 0, height2 = 0, x2 = 0, y2 = 0;
    float one_pix = 0;
    float max_value = 1;
    float curr_value = 0;
    float scale = 0;
    float car_mesh_number = 0;
    float level = 0;  // the row's level field (the shop bars keep 0)
    float stat = 0;   // the row's stat field

    void start() override;
    void update() override;
    void on_gui(Gui& gui) override;
    const MessageTable& messages() const override;

    // The level message of the row: store the level, recompute.
    void set_level(float value);
    // The stat and curr_value from car_mesh_number and the level.
    void recompute();

    const indicator_row& row() const { return row_; }

protected:
    enum class source { shop, garage };
    upgrade_indicator(const indicator_row& row, source from) : row_(row), from_(from) {}

private:
    const indicator_row& row_;
    source from_;
};

// The four bars of the shop.
class shop_speed_s : public upgrade_indicator {
public:
    float& lvl_engine = level;
    float& speed = stat;
    shop_speed_s() : upgrade_indicator(indicator_rows::speed, source::shop) {}
};
class shop_friction_s : public upgrade_indicator {
public:
    float& lvl_tire = level;
    float& skid_balance = stat;
    shop_friction_s() : upgrade_indicator(indicator_rows::friction, source::shop) {}
};
class shop_defense_s : public upgrade_indicator {
public:
    float& lvl_armor = level;
    float& armor = stat;
    shop_defense_s() : upgrade_indicator(indicator_rows::defense, source::shop) {}
};
class shop_hydraulics_s : public upgrade_indicator {
public:
    float& lvl_hydra = level;
    float& hydraulics = stat;
    shop_hydraulics_s() : upgrade_indicator(indicator_rows::hydraulics, source::shop) {}
};

// The four bars of the garage.
class scaler_speed_s : public upgrade_indicator {
public:
    float& lvl_engine = level;
    float& speed = stat;
    scaler_speed_s() : upgrade_indicator(indicator_rows::speed, source::garage) {}
};
class scaler_friction_s : public upgrade_indicator {
public:
    float& lvl_tire = level;
    float& skid_balance = stat;
    scaler_friction_s() : upgrade_indicator(indicator_rows::friction, source::garage) {}
};
class scaler_defense : public upgrade_indicator {
public:
    float& lvl_armor = level;
    float& armor = stat;
    scaler_defense() : upgrade_indicator(indicator_rows::defense, source::garage) {}
};
class scaler_hydraulics_s : public upgrade_indicator {
public:
    float& lvl_hydra = level;
    float& hydraulics = stat;
    scaler_hydraulics_s() : upgrade_indicator(indicator_rows::hydraulics, source::garage) {}
};

}  // namespace sl

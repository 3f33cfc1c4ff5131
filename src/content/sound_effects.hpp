#pragma once
// The recipes of the game's sound effects, each a finished mono clip at
// its rate. Loops (engine, tyres, scrape) join their end to their start.
#include "content/sound_dsp.hpp"

namespace sl::sound {

// Car
Sound engine_loop();
Sound engine_start();
Sound tire_squeal();
Sound wall_scrape();
Sound landing_thump();
Sound reverse_beep();
Sound collision_crash();
Sound nitro_whoosh();
Sound car_explosion();
Sound barrel_explosion();

// Weapons: shots and impacts, kinds 1..5
Sound shot_fire_gun();
Sound shot_plasma();
Sound shot_laser();
Sound shot_missile();
Sound shot_shocker();
Sound impact_fire_gun();
Sound impact_plasma();
Sound impact_laser();
Sound impact_missile();
Sound impact_shocker();
Sound shock_zap();

// Race signals and screens
Sound countdown_tick();
Sound start_signal();
Sound ui_click();
Sound money_tick();
Sound medal();
Sound results_fanfare();
Sound banner_swoosh();

}  // namespace sl::sound

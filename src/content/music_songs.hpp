#pragma once
#include "content/music_score.hpp"

namespace sl::sound {

// The two music loops, 64 s each: the menus' and the races'.
Song menu_song();
Song race_song();

}  // namespace sl::sound

/*
 * Gathers and registers the cactus through join_flowers, without filing it with a FlowerTurner.
 */
#include "scenery/cactus_s.hpp"

#include "scenery/flower_s.hpp"

namespace sl {

void cactus_s::start() { join_flowers(*this, flowers_set, flower_creator_s); }

}  // namespace sl

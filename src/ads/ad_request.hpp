#pragma once

namespace sl {

// What an ad is asked for with. The game always sends the default request:
// no targeting, no keywords.
struct ad_request {};

}  // namespace sl

# The game's folders under src/, top layer first. A folder includes and links
# only its own layer's folder and the layers below it; folders of one layer
# never include each other. main.cpp sits above them all, the engine layer
# (platform/) below them all. A new game folder goes into its layer here.
set(SL_GAME_LAYERS
    "simulation"
    "content"
    "hud career shop menus splash scenery"
    "opponents audio ads"
    "race"
    "foundation")

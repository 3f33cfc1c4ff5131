# `cpack -G DEB` (make package): a Debian package of the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME scrapline)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Scrapline developers")
set(CPACK_PACKAGE_CONTACT "Scrapline developers <dev@scrapline.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car-combat racing game with armed cars and a career")
set(CPACK_PACKAGE_DESCRIPTION
    "Scrapline is a single-player car-combat racing game. Five armed cars,\n"
    "upgrades for engine, tires, armor, weapon, nitro and absorber, and a\n"
    "career of 25 lap races on closed tracks against armed computer drivers\n"
    "who shoot homing projectiles, explode and come back. Ramps, barrels and\n"
    "nitro. English and Chinese.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The libraries the binary links come from dpkg-shlibdeps; the fonts, the GL
# library and librsvg are opened at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, librsvg2-2, fonts-dejavu-core, fonts-wqy-microhei | fonts-noto-cjk")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-user-dirs")
include(CPack)

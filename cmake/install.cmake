# `cmake --install`: the game, its data, and what a desktop needs to show it.
# The binary finds its data as ../share/scrapline, so bin/ and share/ stay side by side.
set(_pkg ${CMAKE_SOURCE_DIR}/packaging)
set(_out ${CMAKE_BINARY_DIR}/packaging)
set(_icon ${CMAKE_SOURCE_DIR}/assets/icon/scrapline.svg)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP_PROGRAM gzip REQUIRED)

# The icon at the sizes menus and docks ask for, drawn from the one SVG.
set(SL_ICON_SIZES 48 64 128 256)
set(_pngs)
foreach(size ${SL_ICON_SIZES})
  set(_png ${_out}/icons/${size}x${size}/scrapline.png)
  add_custom_command(OUTPUT ${_png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${_out}/icons/${size}x${size}
                     COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${_png} ${_icon}
                     DEPENDS ${_icon}
                     COMMENT "Icon ${size}x${size}")
  list(APPEND _pngs ${_png})
  install(FILES ${_png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

configure_file(${_pkg}/scrapline.6.in ${_out}/scrapline.6 @ONLY)
configure_file(${_pkg}/scrapline.desktop.in ${_out}/${SL_APP_ID}.desktop @ONLY)
configure_file(${_pkg}/scrapline.metainfo.xml.in ${_out}/${SL_APP_ID}.metainfo.xml @ONLY)
add_custom_command(OUTPUT ${_out}/scrapline.6.gz
                   COMMAND ${GZIP_PROGRAM} -9 -n -f -k ${_out}/scrapline.6
                   DEPENDS ${_out}/scrapline.6
                   COMMENT "Manual page")
add_custom_target(packaging_files ALL DEPENDS ${_pngs} ${_out}/scrapline.6.gz)

install(TARGETS scrapline RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION share/scrapline
        PATTERN README.md EXCLUDE)
install(FILES ${_icon} DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${_out}/${SL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${_out}/${SL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${_out}/scrapline.6.gz DESTINATION share/man/man6)

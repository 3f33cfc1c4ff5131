# Runs the layer check over small trees and compares what it says.
#   cmake -DCHECK=<CheckLayers.cmake> -DFIXTURES=<dir> -P check_layers_test.cmake
set(_failed 0)

# case name, whether the check passes, a text its output must hold
function(expect tree passes text)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${FIXTURES}/${tree} -P ${CHECK}
                  RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _err)
  set(_all "${_out}${_err}")
  if(passes AND NOT _rc EQUAL 0)
    message("FAIL ${tree}: the check refused a tree that includes along the layers:\n${_all}")
    set(_failed 1 PARENT_SCOPE)
  elseif(NOT passes AND _rc EQUAL 0)
    message("FAIL ${tree}: the check let the tree pass:\n${_all}")
    set(_failed 1 PARENT_SCOPE)
  endif()
  string(FIND "${_all}" "${text}" _at)
  if(_at EQUAL -1)
    message("FAIL ${tree}: expected \"${text}\" in:\n${_all}")
    set(_failed 1 PARENT_SCOPE)
  endif()
endfunction()

expect(along TRUE "11 files include along the layer order")
expect(back_edge FALSE "src/race/car.cpp: race/ includes \"hud/gui.hpp\" from a higher layer")
expect(peer FALSE "src/opponents/rival.cpp: opponents/ includes \"audio/engine.hpp\" from audio/, a folder of its own layer")
expect(engine FALSE "src/platform/core/log.hpp: platform/ includes \"foundation/helpers.hpp\" from a higher layer")
expect(no_layer FALSE "src/garage/shelf.cpp: the folder \"garage\" is in no layer")
expect(global_engine FALSE "src/race/horn.cpp: race/ reaches the engine through Engine::current()")

if(_failed)
  message(FATAL_ERROR "the layer check said the wrong thing")
endif()

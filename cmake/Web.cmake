# The browser build, configured with emcmake by scripts/web. SDL2, SDL2_ttf, freetype and
# SQLite come from scripts/web-deps, built from Debian's sources into BENDRUNNER_WEB_PREFIX.
set(WEB_PREFIX "$ENV{BENDRUNNER_WEB_PREFIX}" CACHE PATH "Where scripts/web-deps put the web libraries")
if(NOT EXISTS "${WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no web libraries in '${WEB_PREFIX}': build through scripts/web")
endif()

# A damaged save is recovered by catching the store's exception, as on the desktop.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# This C++ library's coroutines are still the experimental ones (engine/core/Coroutine.h).
add_compile_options(-Wno-deprecated-experimental-coroutine)

add_library(web_libraries INTERFACE)
target_include_directories(web_libraries SYSTEM INTERFACE "${WEB_PREFIX}/include")
target_link_libraries(web_libraries INTERFACE "${WEB_PREFIX}/lib/libSDL2_ttf.a" "${WEB_PREFIX}/lib/libfreetype.a"
                      "${WEB_PREFIX}/lib/libSDL2.a" "${WEB_PREFIX}/lib/libsqlite3.a")
set(ENGINE_LIBRARIES web_libraries)
set(STB_INCLUDE_DIR "${WEB_PREFIX}/include/stb")
set(ASSET_DIR /assets)  # inside the page's file system

set(WEB_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
# scripts/web cuts the font down to the characters the game shows (web/subset-font.py); the
# page's file system has the cut font where the game looks for the full one.
set(WEB_FONT_CUT "${CMAKE_BINARY_DIR}/font/wqy-microhei.ttf")
if(NOT EXISTS "${WEB_FONT_CUT}")
  message(FATAL_ERROR "no cut font at '${WEB_FONT_CUT}': build through scripts/web")
endif()

# Links `target` as the page's script and puts the page beside it.
function(web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sEXPORTED_RUNTIME_METHODS=[FS] -lidbfs.js
    # SDL 2.26 calls helpers this compiler's library leaves out unless asked for; they are
    # named in a file, out of reach of the shell (their names start with a dollar).
    "@${CMAKE_SOURCE_DIR}/web/link-settings.rsp"
    "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
    # SHELL: keeps each flag with its value (CMake drops repeated link flags).
    "SHELL:--preload-file ${WEB_FONT_CUT}@${WEB_FONT}")
  if(EXISTS "${CMAKE_SOURCE_DIR}/assets")
    target_link_options(${target} PRIVATE "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets")
  endif()
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/link-settings.rsp" "${WEB_FONT_CUT}")
endfunction()

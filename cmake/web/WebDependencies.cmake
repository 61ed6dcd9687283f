# The web build's libraries: cross-built once by scripts/web-deps.sh into TW_WEB_DEPS_DIR (reused
# while the versions stay the same), then found by their CMake configs inside that prefix only.
# Sets TW_SDL2_LIBS; the browser brings WebGL 2 itself, and fonts come from the packed file system,
# so there is neither libepoxy nor fontconfig here.
set(TW_WEB_DEPS_DIR ${PROJECT_SOURCE_DIR}/build/web-deps CACHE PATH "Cache of the cross-built web libraries")

execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/web-deps.sh ${TW_WEB_DEPS_DIR} RESULT_VARIABLE deps_result)
if(NOT deps_result EQUAL 0)
  message(FATAL_ERROR "web: building the web libraries failed (scripts/web-deps.sh ${TW_WEB_DEPS_DIR}); "
                      "scripts/install-deps.sh installs what it needs")
endif()
# Through the link to the current build, so what CMake caches stays valid when the versions change.
set(TW_WEB_PREFIX ${TW_WEB_DEPS_DIR}/prefix)
# The Emscripten toolchain searches its own sysroot only, and /usr would bring the host's headers.
list(APPEND CMAKE_FIND_ROOT_PATH ${TW_WEB_PREFIX})
list(APPEND CMAKE_PREFIX_PATH ${TW_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${TW_WEB_PREFIX}/lib/pkgconfig)

# Our builds' configs by their folders: Emscripten's sysroot has an SDL2 config of its own, which
# would bring in its SDL2 port.
foreach(pkg SDL2 SDL2_ttf SDL2_mixer SDL2_image)
  set(${pkg}_DIR ${TW_WEB_PREFIX}/lib/cmake/${pkg} CACHE PATH "" FORCE)
  find_package(${pkg} CONFIG REQUIRED)
endforeach()
# Linked by target, never by -lSDL2*: emcc maps those names to its own ports, which it would download.
add_library(tw_web_sdl2 INTERFACE)
target_link_libraries(tw_web_sdl2 INTERFACE SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static
                      SDL2_image::SDL2_image-static SDL2::SDL2-static)
set(TW_SDL2_LIBS tw_web_sdl2)

# The Chinese font, packed into the page's file system at TW_WEB_FONT.
set(TW_WEB_FONT_FILE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "Font packed into the web page")
if(NOT EXISTS ${TW_WEB_FONT_FILE})
  message(FATAL_ERROR "web: no font at ${TW_WEB_FONT_FILE} (fonts-wqy-microhei; scripts/install-deps.sh installs it)")
endif()
get_filename_component(font_name ${TW_WEB_FONT_FILE} NAME)
set(TW_WEB_FONT /fonts/${font_name})

# Standard headers the web's libc++ lacks or lacks parts of (cmake/web/include).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
# clang 14 warns that it takes coroutines from std::experimental, which is what the shim uses.
add_compile_options(-Wno-deprecated-experimental-coroutine)

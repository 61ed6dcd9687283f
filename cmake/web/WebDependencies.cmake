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

# The Chinese font, cut to the characters the game's texts use (collected from game/ and app/ at
# build time, tools/webfont/collect-glyphs.py) with fonttools' pyftsubset, and packed into the
# page's file system at TW_WEB_FONT: some 80 kB instead of the whole font's 5 MB.
set(TW_WEB_FONT_FILE /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "Font cut for the web page")
if(NOT EXISTS ${TW_WEB_FONT_FILE})
  message(FATAL_ERROR "web: no font at ${TW_WEB_FONT_FILE} (fonts-wqy-microhei; scripts/install-deps.sh installs it)")
endif()
find_program(TW_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH)
if(NOT TW_PYFTSUBSET)
  message(FATAL_ERROR "web: pyftsubset is missing (fonttools; scripts/install-deps.sh installs it)")
endif()
set(TW_WEB_FONT /fonts/tidewake-zh.ttf)
set(TW_WEB_FONT_CUT ${PROJECT_BINARY_DIR}/fonts/tidewake-zh.ttf)
set(glyphs ${PROJECT_BINARY_DIR}/fonts/glyphs.txt)
file(GLOB_RECURSE text_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h
     ${PROJECT_SOURCE_DIR}/app/*.cpp ${PROJECT_SOURCE_DIR}/app/*.h)
set(collect ${PROJECT_SOURCE_DIR}/tools/webfont/collect-glyphs.py)
add_custom_command(OUTPUT ${glyphs}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/fonts
  COMMAND python3 ${collect} ${glyphs} ${PROJECT_SOURCE_DIR}/game ${PROJECT_SOURCE_DIR}/app
  DEPENDS ${collect} ${text_sources} COMMENT "Collecting the characters of the game's texts")
add_custom_command(OUTPUT ${TW_WEB_FONT_CUT}
  COMMAND ${TW_PYFTSUBSET} ${TW_WEB_FONT_FILE} --font-number=0 --text-file=${glyphs} --layout-features=*
          --drop-tables+=FFTM --output-file=${TW_WEB_FONT_CUT}
  DEPENDS ${glyphs} ${TW_WEB_FONT_FILE} COMMENT "Cutting the Chinese font to the game's texts")
add_custom_target(tw_web_font DEPENDS ${TW_WEB_FONT_CUT})

# Standard headers the web's libc++ lacks or lacks parts of (cmake/web/include).
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/cmake/web/include)
# clang 14 warns that it takes coroutines from std::experimental, which is what the shim uses.
add_compile_options(-Wno-deprecated-experimental-coroutine)

# tw_web_page(TARGET): links TARGET as the web page TARGET.html with its .js, .wasm and .data (the
# generated sounds at /assets as Ogg Vorbis, the cut Chinese font at TW_WEB_FONT), WebGL 2 only, the profile in
# IndexedDB (engine/platform/web/WebStorage.js), and our own page and start-up script (app/web/shell.html, pre.js).
function(tw_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/app/web)
  set(storage_js ${PROJECT_SOURCE_DIR}/engine/platform/web/WebStorage.js)
  set_target_properties(${target} PROPERTIES SUFFIX .html
    LINK_DEPENDS "${web}/shell.html;${web}/pre.js;${storage_js};${TW_ASSETS_DIR}/Sounds/.stamp;${TW_WEB_FONT_CUT}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
    # SDL's audio calls these from its own JavaScript; emcc would only add them for its SDL port.
    # (In a file: the generator would double the '$' of their names.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/js-library-funcs.json
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${storage_js}" "SHELL:--pre-js ${web}/pre.js"
    # The sounds as Ogg Vorbis only: the generator's WAVs stay out of the page.
    "SHELL:--preload-file ${TW_ASSETS_DIR}@/assets" "SHELL:--exclude-file *.wav"
    "SHELL:--preload-file ${TW_WEB_FONT_CUT}@${TW_WEB_FONT}")
  add_dependencies(${target} tw_web_font)
  # Each file also gzipped and brotli'd beside it, for servers that send them as they are.
  find_program(TW_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH)
  set(brotli_arg)
  if(TW_BROTLI)
    set(brotli_arg -DBROTLI=${TW_BROTLI})
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DDIR=$<TARGET_FILE_DIR:${target}>
            "-DFILES=${target}.html\;${target}.js\;${target}.wasm\;${target}.data" ${brotli_arg}
            -P ${PROJECT_SOURCE_DIR}/cmake/web/Precompress.cmake
    COMMENT "Compressing the page's files (gzip, brotli)")
endfunction()

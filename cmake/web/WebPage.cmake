# tw_web_page(TARGET): links TARGET as the web page TARGET.html with its .js, .wasm and .data (the
# cut Chinese font at TW_WEB_FONT; the generated sounds at /assets as Ogg Vorbis, packed apart), WebGL 2 only, the profile in
# IndexedDB (engine/platform/web/WebStorage.js), and our own page and start-up script (app/web/shell.html, pre.js).
function(tw_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/app/web)
  set(storage_js ${PROJECT_SOURCE_DIR}/engine/platform/web/WebStorage.js)
  set_target_properties(${target} PROPERTIES SUFFIX .html
    LINK_DEPENDS "${web}/shell.html;${web}/pre.js;${web}/library.js;${web}/sw.js;${web}/manifest.webmanifest;${PROJECT_SOURCE_DIR}/cmake/web/FinishPage.cmake;${storage_js};${TW_ASSETS_DIR}/Sounds/.stamp;${TW_WEB_FONT_CUT}")
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sFORCE_FILESYSTEM=1
    "-sEXPORTED_RUNTIME_METHODS=['ccall','FS']"
    # SDL's audio calls these from its own JavaScript; emcc would only add them for its SDL port.
    # (In a file: the generator would double the '$' of their names.)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web/js-library-funcs.json
    -sMINIFY_HTML=0
    "SHELL:--js-library ${web}/library.js" "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${storage_js}" "SHELL:--pre-js ${web}/pre.js"
    # Only what the first frames draw waits for the page: the font. The sounds come after.
    "SHELL:--preload-file ${TW_WEB_FONT_CUT}@${TW_WEB_FONT}")
  add_dependencies(${target} tw_web_font)

  # The sounds (Ogg Vorbis only, the generator's WAVs stay out) in a package of their own,
  # TARGET-sounds.data with its loader TARGET-sounds.js, which the page fetches after its first
  # frame (app/web/pre.js) and the game plays once they are there.
  set(dir ${CMAKE_CURRENT_BINARY_DIR})
  add_custom_command(OUTPUT ${dir}/${target}-sounds.data ${dir}/${target}-sounds.js
    COMMAND ${CMAKE_COMMAND} -E env EMSDK_PYTHON=/usr/bin/python3 /usr/bin/python3
            ${EMSCRIPTEN_ROOT_PATH}/tools/file_packager.py ${target}-sounds.data
            --preload ${TW_ASSETS_DIR}/Sounds@/assets/Sounds --exclude *.wav .stamp
            --js-output=${target}-sounds.js
    WORKING_DIRECTORY ${dir}
    DEPENDS ${TW_ASSETS_DIR}/Sounds/.stamp tw_assets VERBATIM COMMENT "Packing the sounds for the web page")
  add_custom_target(${target}_sounds DEPENDS ${dir}/${target}-sounds.data)
  add_dependencies(${target} ${target}_sounds)
  # Its icons (painted by tools/webicon), then the manifest, the service worker, the loading
  # view's total and a gzip and a brotli copy of each file (cmake/web/FinishPage.cmake).
  add_dependencies(${target} webicon)
  find_program(TW_BROTLI brotli NO_CMAKE_FIND_ROOT_PATH)
  set(brotli_arg)
  if(TW_BROTLI)
    set(brotli_arg -DBROTLI=${TW_BROTLI})
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:webicon> $<TARGET_FILE_DIR:${target}>
    COMMAND python3 ${PROJECT_SOURCE_DIR}/tools/webicon/deflate-png.py $<TARGET_FILE_DIR:${target}>/icon-192.png
            $<TARGET_FILE_DIR:${target}>/icon-512.png $<TARGET_FILE_DIR:${target}>/favicon.png
    COMMAND ${CMAKE_COMMAND} -DDIR=$<TARGET_FILE_DIR:${target}> -DTARGET=${target} -DWEB=${web} ${brotli_arg}
            -P ${PROJECT_SOURCE_DIR}/cmake/web/FinishPage.cmake
    COMMENT "Finishing the web page: icons, manifest, service worker, compressed copies")
endfunction()

# tw_web_page(TARGET): links TARGET as the web page TARGET.html with its .js, .wasm and .data (the
# generated sounds at /assets, the Chinese font at TW_WEB_FONT), WebGL 2 only, the profile in
# IndexedDB (engine/platform/web/WebStorage.js), and our own page and start-up script (app/web/shell.html, pre.js).
function(tw_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/app/web)
  set(storage_js ${PROJECT_SOURCE_DIR}/engine/platform/web/WebStorage.js)
  set_target_properties(${target} PROPERTIES SUFFIX .html
    LINK_DEPENDS "${web}/shell.html;${web}/pre.js;${storage_js};${TW_ASSETS_DIR}/Sounds/.stamp")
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
    "SHELL:--preload-file ${TW_ASSETS_DIR}@/assets"
    "SHELL:--preload-file ${TW_WEB_FONT_FILE}@${TW_WEB_FONT}")
endfunction()

# cmake -DDIR=<page folder> -DTARGET=tidewake -DWEB=<app/web> [-DBROTLI=/usr/bin/brotli] -P FinishPage.cmake
# Finishes the linked web page in DIR:
# - the loading view's total: the sizes of the code and data the first frame waits for, into the page;
# - the web app manifest beside it, and the service worker (from WEB/sw.js) with the page's files
#   and their SHA-256, and a version made of them, so that a new build replaces the cache;
# - NAME.gz (gzip -9) and, with brotli, NAME.br (quality 11) beside each file but the PNGs, for a server to send
#   as they are with Content-Encoding (scripts/web-serve.py does).
set(page ${DIR}/${TARGET}.html)
file(SIZE ${DIR}/${TARGET}.wasm wasm_bytes)
file(SIZE ${DIR}/${TARGET}.data data_bytes)
math(EXPR first_bytes "${wasm_bytes} + ${data_bytes}")
file(READ ${page} html)
string(REPLACE "@TW_PAGE_BYTES@" "${first_bytes}" html "${html}")
string(REPLACE "@TW_WASM_BYTES@" "${wasm_bytes}" html "${html}")
file(WRITE ${page} "${html}")

configure_file(${WEB}/manifest.webmanifest ${DIR}/manifest.webmanifest COPYONLY)
set(files ${TARGET}.html ${TARGET}.js ${TARGET}.wasm ${TARGET}.data ${TARGET}-sounds.js ${TARGET}-sounds.data
          manifest.webmanifest icon-192.png icon-512.png favicon.png)
set(hashes "")
set(list "")
foreach(name ${files})
  if(NOT EXISTS ${DIR}/${name})
    message(FATAL_ERROR "FinishPage: no ${DIR}/${name}")
  endif()
  file(SHA256 ${DIR}/${name} hash)
  string(APPEND hashes "${name} ${hash}\n")
  string(APPEND list "\"${name}\": \"${hash}\", ")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
string(REGEX REPLACE ", $" "" list "${list}")
file(READ ${WEB}/sw.js worker)
string(REPLACE "@TW_VERSION@" "${version}" worker "${worker}")
string(REPLACE "@TW_FILES@" "{${list}}" worker "${worker}")
file(WRITE ${DIR}/sw.js "${worker}")

foreach(name ${files} sw.js)
  if(name MATCHES "\\.png$")
    continue() # compressed already
  endif()
  set(file ${DIR}/${name})
  execute_process(COMMAND gzip -9 --no-name --keep --force ${file} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "FinishPage: gzip failed on ${file}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} --quality=11 --keep --force ${file} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "FinishPage: brotli failed on ${file}")
    endif()
  endif()
endforeach()

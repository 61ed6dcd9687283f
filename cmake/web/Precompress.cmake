# cmake -DDIR=<page folder> -DFILES="a;b" [-DBROTLI=/usr/bin/brotli] -P Precompress.cmake
# Writes NAME.gz (gzip -9) and, with brotli, NAME.br (quality 11) beside each of the page's files,
# for a server to send as they are with Content-Encoding (scripts/web-serve.py does).
foreach(name ${FILES})
  set(file ${DIR}/${name})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "Precompress: no ${file}")
  endif()
  execute_process(COMMAND gzip -9 --no-name --keep --force ${file} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "Precompress: gzip failed on ${file}")
  endif()
  if(BROTLI)
    execute_process(COMMAND ${BROTLI} --quality=11 --keep --force ${file} RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "Precompress: brotli failed on ${file}")
    endif()
  endif()
endforeach()

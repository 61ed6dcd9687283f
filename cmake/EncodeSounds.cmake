# cmake -DDIR=<assets>/Sounds -DOGGENC=/usr/bin/oggenc -P EncodeSounds.cmake
# Encodes every WAV the sound generator wrote in DIR as Ogg Vorbis beside it (Button.wav ->
# Button.ogg), which the game loads in place of the WAV. The music at a lower quality than the
# short effects, whose attacks carry them.
file(GLOB wavs ${DIR}/*.wav)
if(NOT wavs)
  message(FATAL_ERROR "EncodeSounds: no .wav in ${DIR}")
endif()
foreach(wav ${wavs})
  get_filename_component(name ${wav} NAME_WE)
  if(name STREQUAL "Music")
    set(quality 3)
  else()
    set(quality 4)
  endif()
  execute_process(COMMAND ${OGGENC} --quiet --quality ${quality} --output ${DIR}/${name}.ogg ${wav}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "EncodeSounds: ${OGGENC} failed on ${wav}")
  endif()
endforeach()

# The web engine's library needs a speech voice that binds about 31,000 symbols to itself when
# the program starts. The dynamic loader looks each one up along the whole search order, where
# the voice comes about 70th of 180 libraries: some 15 ms before main. Named first by the
# program, it comes first in that order and the loader finds them at once.
function(link_engine_voice_first target)
  find_library(QUOVASTA_WEBKIT_LIBRARY NAMES webkit2gtk-4.1 HINTS ${WEBKIT_LIBRARY_DIRS})
  if(NOT QUOVASTA_WEBKIT_LIBRARY)
    return()
  endif()
  execute_process(COMMAND ldd "${QUOVASTA_WEBKIT_LIBRARY}" OUTPUT_VARIABLE needed
                  ERROR_QUIET RESULT_VARIABLE failed)
  if(failed OR NOT needed MATCHES "libflite_cmu_time_awb\\.so[.0-9]* => ([^ \n]+)")
    return()
  endif()
  target_link_libraries(${target} PRIVATE
    -Wl,--push-state,--no-as-needed "${CMAKE_MATCH_1}" -Wl,--pop-state)
endfunction()

# Fails when a headless program (the simulator, a test program) needs a library
# that only the window should: SDL2, libepoxy, a GL library or OpenAL. Run by
# CTest with -DPROGRAMS=<list of executables>.
foreach(program IN LISTS PROGRAMS)
  execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE libs RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${program}")
  endif()
  string(REGEX MATCHALL "lib(SDL2|epoxy|GL|GLX|EGL|OpenGL|openal)[-.][^ \t\n]*" window "${libs}")
  if(window)
    list(REMOVE_DUPLICATES window)
    message(SEND_ERROR "${program} links window libraries: ${window}")
  endif()
endforeach()

# cmake --install BUILD --prefix DIR: both programs, the desktop entry, the AppStream
# metainfo, and the icons and store screenshot, drawn by the installed game itself
# (on the offscreen EGL video driver, so no display is needed).
include(GNUInstallDirs)

set(FISTLINE_APP_ID io.fistline.Fistline)
install(TARGETS fistline fistline-sim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/dist/${FISTLINE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/${FISTLINE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Each run draws one picture; a failure stops the install with the program's own
# message rather than leaving a desktop entry without its icon.
install(CODE "
  set(game \"$<TARGET_FILE:fistline>\")
  set(share \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
  foreach(size 64 128 256 512)
    set(dir \"\${share}/icons/hicolor/\${size}x\${size}/apps\")
    file(MAKE_DIRECTORY \"\${dir}\")
    message(STATUS \"Drawing: \${dir}/${FISTLINE_APP_ID}.png\")
    execute_process(COMMAND \${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
                            \"\${game}\" --icon \${size} \"\${dir}/${FISTLINE_APP_ID}.png\"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR \"fistline --icon \${size} failed (\${status}): \${said}\")
    endif()
  endforeach()
  set(shots \"\${share}/fistline/screenshots\")
  file(MAKE_DIRECTORY \"\${shots}\")
  message(STATUS \"Drawing: \${shots}/play.png\")
  file(REMOVE_RECURSE \"\${shots}/.data\")
  execute_process(COMMAND \${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null
                          \"\${game}\" --mute --seed 3 --data-dir \"\${shots}/.data\" --play --autoplay --frames 240
                          --screenshot \"240:\${shots}/play.png\"
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE said)
  file(REMOVE_RECURSE \"\${shots}/.data\")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR \"fistline --screenshot failed (\${status}): \${said}\")
  endif()
")

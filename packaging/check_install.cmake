# SPDX-License-Identifier: MIT
# Run as a script: cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing failed: ${result}")
endif()
set(expected
  bin/kestrix
  ${LIBDIR}/kestrix/kestrix_sound.so
  share/applications/kestrix.desktop
  share/icons/hicolor/16x16/apps/kestrix.png
  share/icons/hicolor/32x32/apps/kestrix.png
  share/icons/hicolor/48x48/apps/kestrix.png
  share/icons/hicolor/64x64/apps/kestrix.png)
foreach(path IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${path})
    message(FATAL_ERROR "not installed: ${path}")
  endif()
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed files differ:\n  ${installed}\nexpected:\n  ${expected}")
endif()
find_program(validate desktop-file-validate)
if(validate)
  execute_process(COMMAND ${validate} ${PREFIX}/share/applications/kestrix.desktop
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "the menu entry is not valid:\n${out}")
  endif()
endif()

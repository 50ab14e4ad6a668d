# SPDX-License-Identifier: MIT
# Run as a script: cmake -DMANIFEST=... -DFOLDERS=... -P uninstall.cmake
# Removes every file the last install wrote (one path a line, so spaces are no trouble), then the
# folders that the install made, deepest first, each only when nothing else has been put in it.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "nothing to uninstall: ${MANIFEST} does not exist")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  if(EXISTS "${file}" OR IS_SYMLINK "${file}")
    message(STATUS "Removing: ${file}")
    file(REMOVE "${file}")
  endif()
endforeach()
file(REMOVE "${MANIFEST}")

if(EXISTS "${FOLDERS}")
  file(STRINGS "${FOLDERS}" folders)
  # A folder sorts after its parent; backwards, children go first.
  list(SORT folders)
  list(REVERSE folders)
  foreach(folder IN LISTS folders)
    # rmdir leaves a folder that is not empty, which is what is wanted here.
    execute_process(COMMAND rmdir "${folder}" RESULT_VARIABLE kept OUTPUT_QUIET ERROR_QUIET)
    if(kept EQUAL 0)
      message(STATUS "Removing: ${folder}")
    endif()
  endforeach()
  file(REMOVE "${FOLDERS}")
endif()

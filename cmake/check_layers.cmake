# SPDX-License-Identifier: MIT
# Which folder may include which: a layer uses only itself and the layers below it, so the core
# builds without Qt and a change of toolkit never reaches the core or the renderer. Run as
#   cmake -DROOT=<source tree> [-DSTAMP=<file to touch when it holds>] -P check_layers.cmake
# Every include that breaks the rule is listed, and the run fails.
cmake_minimum_required(VERSION 3.25)

# Each layer and the folders (or parts of folders) its files may include, itself first.
set(layers core platform render ui windows app resources)
set(may_include_core core/)
set(may_include_platform platform/ core/)
set(may_include_render render/ platform/gdi/ core/)
set(may_include_ui ui/ core/ render/ platform/ resources/)
set(may_include_windows windows/ render/ platform/ resources/)
set(may_include_app app/ ui/ windows/ platform/ resources/)
set(may_include_resources resources/)
# Folders of the project that an include names; anything else is a system or library header.
set(project_folders ${layers} tests tools bench fuzz)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT must name the source tree")
endif()

set(broken "")
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT}
       ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  list(SORT sources)
  foreach(source IN LISTS sources)
    file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" included "${line}")
      set(allowed TRUE)
      if(included MATCHES "(^|/)\\.\\./")
        # A path that climbs out of its folder could reach any layer.
        set(allowed FALSE)
      elseif(layer STREQUAL "core" AND included MATCHES "^Q")
        # The engine is standard C++: no toolkit header, however it is reached.
        set(allowed FALSE)
      elseif(included MATCHES "^([^/]+)/")
        if(CMAKE_MATCH_1 IN_LIST project_folders)
          set(allowed FALSE)
          foreach(prefix IN LISTS may_include_${layer})
            string(FIND "${included}" "${prefix}" at)
            if(at EQUAL 0)
              set(allowed TRUE)
            endif()
          endforeach()
        endif()
      endif()
      if(NOT allowed)
        string(APPEND broken "\n  ${source} includes ${included}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  message(FATAL_ERROR "Includes against the layers' order (the list at the top of ${CMAKE_CURRENT_LIST_FILE} says what each folder may include):${broken}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

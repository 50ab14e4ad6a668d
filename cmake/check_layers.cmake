# SPDX-License-Identifier: MIT
# Which folder may include which: a layer uses only itself and the layers below it, so the core
# builds without Qt and a change of toolkit never reaches the core or the renderer. Run as
#   cmake -DROOT=<source tree> [-DSTAMP=<file to touch when it holds>] -P check_layers.cmake
# Every include that breaks a rule is listed, and the run fails.
cmake_minimum_required(VERSION 3.25)

# Each part of the tree and what its files may include, itself first. A file belongs to the
# first part whose folder holds it, so a sub-folder is listed before the folder around it. An
# entry that ends in ".h" is that one header; any other is a folder.
set(parts
  core/ desktop/sound/ desktop/clipboard/ desktop/x11/ desktop/
  platform/gdi/ platform/controls/ platform/menu/ platform/
  render/ ui/ windows/ app/ resources/)
set(may_include_core/ core/)
# The adapters to other processes. Each stands alone beside the thread type and the Latin-1
# conversion that they share.
set(may_include_desktop/sound/ desktop/sound/ desktop/threads.h)
set(may_include_desktop/clipboard/ desktop/clipboard/ desktop/threads.h desktop/latin1.h core/)
set(may_include_desktop/x11/ desktop/x11/ desktop/threads.h)
set(may_include_desktop/ desktop/threads.h desktop/latin1.h)
# The platform re-made on Qt: the device context at the bottom, the controls on it, the window
# menu on the controls. What they need of the desktop is Latin-1 text and a window's frame.
set(may_include_platform/gdi/ platform/gdi/ desktop/latin1.h core/)
set(may_include_platform/controls/
  platform/controls/ platform/gdi/ desktop/latin1.h desktop/x11/window_frame.h core/)
set(may_include_platform/menu/
  platform/menu/ platform/controls/ platform/gdi/ desktop/latin1.h core/)
set(may_include_platform/ platform/ core/)
set(may_include_render/ render/ platform/gdi/ core/)
# The windows know the sound player only by its interface; which player plays is the program's
# choice, and app/ is the one folder that names a concrete adapter.
set(may_include_ui/
  ui/ core/ render/ platform/ resources/ desktop/latin1.h desktop/sound/sound_player.h)
set(may_include_windows/ windows/ render/ platform/ resources/ desktop/latin1.h)
set(may_include_app/ app/ ui/ windows/ platform/ desktop/ resources/)
set(may_include_resources/ resources/)
# Folders of the project that an include names; anything else is a system or library header.
set(project_folders core desktop platform render ui windows app resources tests tools bench fuzz)

# Headers of the libraries that talk to other processes, and of threads and waits on them: the
# adapters' alone, so that every such exchange is made where it is held to a deadline.
set(adapter_headers_regex "^(thread|condition_variable|future|semaphore|latch|barrier|xcb/.*|pulse/.*|sndfile\\.h)$")
set(adapter_parts desktop/sound/ desktop/clipboard/ desktop/x11/ desktop/)
# The adapters speak of what they do, not in the words of the platform layer above them: its form
# controls (TForm1, TSpeedButton, ...), its system calls and the calculator's own names.
set(vocabulary_regex "(^|[^A-Za-z0-9_])(T[A-Z][a-z]+[A-Za-z0-9]*|HDC|HWND|WPARAM|LPARAM|DT_[A-Z]+|SND_[A-Z]+|WM_[A-Z]+|CreateFontA|ExtTextOut|DrawText|GetSystemMenu|PlaySound|Beeper|DrawStyledText|DisplayText|CalculatorState|EntryGate|OperatorStep|FormPaint)([^A-Za-z0-9_]|$)")

if(NOT ROOT)
  message(FATAL_ERROR "ROOT must name the source tree")
endif()

function(part_of source out)
  foreach(part IN LISTS parts)
    string(FIND "${source}" "${part}" at)
    if(at EQUAL 0)
      set(${out} ${part} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

set(broken "")
set(globs "")
foreach(part IN LISTS parts)
  list(APPEND globs ${ROOT}/${part}*.h ${ROOT}/${part}*.cpp)
endforeach()
file(GLOB_RECURSE sources LIST_DIRECTORIES false RELATIVE ${ROOT} ${globs})
list(REMOVE_DUPLICATES sources)
list(SORT sources)
foreach(source IN LISTS sources)
  part_of("${source}" part)
  if(part STREQUAL "")
    continue()
  endif()
  set(adapter FALSE)
  if(part IN_LIST adapter_parts)
    set(adapter TRUE)
  endif()
  file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*" "\\1" included "${line}")
    set(allowed TRUE)
    if(included MATCHES "(^|/)\\.\\./")
      # A path that climbs out of its folder could reach any layer.
      set(allowed FALSE)
    elseif(part STREQUAL "core/" AND included MATCHES "^Q")
      # The engine is standard C++: no toolkit header, however it is reached.
      set(allowed FALSE)
    elseif(NOT adapter AND included MATCHES "${adapter_headers_regex}")
      set(allowed FALSE)
    elseif(included MATCHES "^([^/]+)/")
      if(CMAKE_MATCH_1 IN_LIST project_folders)
        set(allowed FALSE)
        foreach(prefix IN LISTS may_include_${part})
          if(prefix MATCHES "\\.h$")
            if(included STREQUAL prefix)
              set(allowed TRUE)
            endif()
          else()
            string(FIND "${included}" "${prefix}" at)
            if(at EQUAL 0)
              set(allowed TRUE)
            endif()
          endif()
        endforeach()
      endif()
    endif()
    if(NOT allowed)
      string(APPEND broken "\n  ${source} includes ${included}")
    endif()
  endforeach()
  if(adapter)
    file(STRINGS ${ROOT}/${source} words REGEX "${vocabulary_regex}")
    foreach(line IN LISTS words)
      string(REGEX MATCH "${vocabulary_regex}" found "${line}")
      string(APPEND broken "\n  ${source} speaks of ${CMAKE_MATCH_2}")
    endforeach()
  endif()
endforeach()

if(broken)
  message(FATAL_ERROR "Against the layers' rules (the lists at the top of ${CMAKE_CURRENT_LIST_FILE} say what each folder may include and use):${broken}")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()

# SPDX-License-Identifier: MIT
# Run as a script: cmake -DBUILD_DIR=... -DPREFIX=... -P check_install.cmake
# Installs stripped into a scratch prefix, as a packager would, and checks that every file lands
# where a desktop looks for it and that each one is valid by its own format's checker.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "installing failed: ${result}")
endif()

set(icon_sizes 16 32 48 64 128 256)
set(expected
  bin/kestrix
  ${LIBDIR}/kestrix/kestrix_sound.so
  share/applications/kestrix.desktop
  share/metainfo/org.kestrix.Kestrix.metainfo.xml
  share/icons/hicolor/scalable/apps/kestrix.svg
  share/man/man1/kestrix.1.gz
  share/doc/kestrix/copyright
  share/doc/kestrix/changelog.gz)
foreach(size IN LISTS icon_sizes)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/kestrix.png)
endforeach()
file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
list(SORT expected)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed files differ:\n  ${installed}\nexpected:\n  ${expected}")
endif()

set(failures "")
macro(fail text)
  string(APPEND failures "${text}\n")
endmacro()

# Runs a checker that must succeed and say nothing but what ok_pattern allows (nothing at all
# when it is empty).
function(check_quiet what ok_pattern)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(rest "${out}")
  if(NOT ok_pattern STREQUAL "")
    string(REGEX REPLACE "${ok_pattern}" "" rest "${out}")
  endif()
  string(STRIP "${rest}" rest)
  if(NOT result EQUAL 0 OR NOT rest STREQUAL "")
    set(failures "${failures}${what} (status ${result}):\n${out}\n" PARENT_SCOPE)
  endif()
endfunction()

# Each PNG's header must state the size of the folder it lies in.
foreach(size IN LISTS icon_sizes)
  set(png ${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kestrix.png)
  file(READ ${png} header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    fail("the ${size}-pixel icon is ${width} x ${height} (signature ${signature})")
  endif()
endforeach()
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/kestrix.svg svg)
if(NOT svg MATCHES "<svg [^>]*viewBox=\"0 0 64 64\"" OR NOT svg MATCHES "</svg>\n$")
  fail("the scalable icon is not a complete SVG drawing")
endif()

# The program runs and is stripped of its symbol table.
execute_process(COMMAND ${PREFIX}/bin/kestrix --version
  RESULT_VARIABLE result OUTPUT_VARIABLE version ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT version STREQUAL "kestrix 1.0.0.4\n" OR NOT errors STREQUAL "")
  fail("the installed kestrix --version: status ${result}, [${version}], [${errors}]")
endif()
find_program(readelf readelf REQUIRED)
execute_process(COMMAND ${readelf} --section-headers ${PREFIX}/bin/kestrix OUTPUT_VARIABLE sections)
if(sections MATCHES "\\.symtab|\\.debug_info")
  fail("the installed program is not stripped")
endif()

# Each file by its own checker: these tools are part of the test dependencies.
find_program(desktop_file_validate desktop-file-validate REQUIRED)
find_program(appstreamcli appstreamcli REQUIRED)
find_program(man man REQUIRED)
check_quiet("the menu entry" ""
  ${desktop_file_validate} ${PREFIX}/share/applications/kestrix.desktop)
check_quiet("the AppStream record" "✔ Validation was successful[^\n]*"
  ${appstreamcli} validate --no-net ${PREFIX}/share/metainfo/org.kestrix.Kestrix.metainfo.xml)
# The whole tree: the record's launchable must name an installed menu entry.
check_quiet("the installed AppStream tree"
  "org\\.kestrix\\.Kestrix\\.metainfo\\.xml|✔ Validation was successful[^\n]*"
  ${appstreamcli} validate-tree --no-net ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
    ${man} --warnings -l ${PREFIX}/share/man/man1/kestrix.1.gz
  RESULT_VARIABLE result OUTPUT_VARIABLE page ERROR_VARIABLE warnings)
if(NOT result EQUAL 0 OR NOT warnings STREQUAL "")
  fail("the manual page: status ${result}:\n${warnings}")
endif()
foreach(heading NAME SYNOPSIS DESCRIPTION OPTIONS KEYS ENVIRONMENT "EXIT STATUS")
  if(NOT page MATCHES "\n${heading}\n")
    fail("the manual page has no ${heading} section")
  endif()
endforeach()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()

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
file(GLOB sound_module ${PREFIX}/${LIBDIR}/kestrix/kestrix_sound.so)
foreach(binary ${PREFIX}/bin/kestrix ${sound_module})
  execute_process(COMMAND ${readelf} --section-headers ${binary} OUTPUT_VARIABLE sections)
  if(sections MATCHES "\\.symtab|\\.debug_info|\\.comment")
    fail("${binary} is not stripped of its symbols and notes")
  endif()
endforeach()

# Built with the distribution's hardening: hardening-check's verdict on each point it checks.
# Fortified calls are left out: the compiler swaps in a checked call only where it cannot prove a
# call safe, and in this program it proves every one, so the tool finds none to count; the build
# rules' fortify flag is checked on the compile commands instead.
find_program(hardening_check hardening-check REQUIRED)
foreach(binary ${PREFIX}/bin/kestrix ${sound_module})
  execute_process(COMMAND ${hardening_check} ${binary} OUTPUT_VARIABLE verdict)
  set(points "Stack protected" "Read-only relocations" "Immediate binding")
  if(binary MATCHES "/bin/kestrix$")
    list(APPEND points "Position Independent Executable")
  endif()
  foreach(point IN LISTS points)
    if(NOT verdict MATCHES "\n ${point}: yes\n")
      fail("${binary}: ${point} is not yes:\n${verdict}")
    endif()
  endforeach()
endforeach()
file(READ ${BUILD_DIR}/compile_commands.json commands)
# A source path with a space in it stands quoted in the command, its quote escaped.
string(REGEX MATCHALL "\"command\": \"[^\n]*/app/main\\.cpp(\\\\\")?\"" main_command "${commands}")
if(NOT main_command MATCHES " -D_FORTIFY_SOURCE=2 " OR NOT main_command MATCHES " -O[1-3s] ")
  fail("the program is not compiled optimised with fortified calls: ${main_command}")
endif()
# What newer releases add: stack clash protection, seen on the compile commands as above, and on
# x86 control-flow protection. The linker marks a binary for it (IBT and SHSTK in its property
# note) only when every object it joined carries the mark, the C library's start files too, which
# some releases build without it; the compiler's part shows anyway: each function of ours begins
# with an endbr64. Checked on a function each binary names: the program's main in the build tree,
# before stripping, and the sound module's entry there: a stripped file names only its exported
# functions, and a function's cold part placed before it would pass for its start.
if(NOT main_command MATCHES " -fstack-clash-protection ")
  fail("the program is not compiled with stack clash protection: ${main_command}")
endif()
if(PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
  find_program(objdump objdump REQUIRED)
  foreach(entry "${PREFIX}/bin/kestrix|${BUILD_DIR}/app/kestrix|main"
      "${sound_module}|${BUILD_DIR}/${LIBDIR}/kestrix/kestrix_sound.so|kestrix_make_desktop_sound")
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 installed)
    list(GET entry 1 unstripped)
    list(GET entry 2 function)
    execute_process(COMMAND ${readelf} --notes ${installed} OUTPUT_VARIABLE notes)
    if(notes MATCHES "x86 feature: [^\n]*IBT" AND notes MATCHES "x86 feature: [^\n]*SHSTK")
      continue()
    endif()
    execute_process(COMMAND ${objdump} --disassemble=${function} --no-show-raw-insn ${unstripped}
      OUTPUT_VARIABLE code)
    if(NOT code MATCHES "<${function}(@@Base)?>:\n[ \t]*[0-9a-f]+:[ \t]*endbr64")
      fail("${installed} is built without control-flow protection: neither marked for it\n${notes}\nnor does ${function} begin with endbr64:\n${code}")
    endif()
  endforeach()
endif()

# Each file by its own checker: these tools are part of the test dependencies.
find_program(desktop_file_validate desktop-file-validate REQUIRED)
find_program(appstreamcli appstreamcli REQUIRED)
find_program(man man REQUIRED)
check_quiet("the menu entry" ""
  ${desktop_file_validate} ${PREFIX}/share/applications/kestrix.desktop)
# The record names its developer as AppStream 1.0 does (Debian 13's validator calls the older
# tag deprecated); the validator of Debian 12 does not know that tag yet, and says only that.
set(newer_tag "I: org\\.kestrix\\.Kestrix:[0-9]+: unknown-tag developer")
check_quiet("the AppStream record" "✔ Validation was successful[^\n]*|${newer_tag}"
  ${appstreamcli} validate --no-net ${PREFIX}/share/metainfo/org.kestrix.Kestrix.metainfo.xml)
# The whole tree: the record's launchable must name an installed menu entry.
check_quiet("the installed AppStream tree"
  "org\\.kestrix\\.Kestrix\\.metainfo\\.xml|✔ Validation was successful[^\n]*|${newer_tag}"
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

# Launchers run the menu entry without the login PATH: it names the program by its absolute path,
# quoted here since the scratch prefix has a space in it.
file(STRINGS ${PREFIX}/share/applications/kestrix.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=\"${PREFIX}/bin/kestrix\"")
  fail("the menu entry does not name the installed program: ${exec}")
endif()
find_program(mandoc mandoc REQUIRED)
check_quiet("the manual page by mandoc's checker" ""
  ${mandoc} -Tlint ${PREFIX}/share/man/man1/kestrix.1.gz)

# The uninstall target removes every file and every folder the install made, and nothing that was
# there before: first into the fresh prefix, then into one that already holds a folder of the
# program's own and another program's menu entry.
function(uninstall what)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target uninstall
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    set(failures "${failures}uninstalling ${what} failed (status ${result}):\n${out}\n" PARENT_SCOPE)
  endif()
endfunction()
uninstall("from a fresh prefix")
if(EXISTS ${PREFIX})
  file(GLOB_RECURSE left RELATIVE ${PREFIX} LIST_DIRECTORIES true ${PREFIX}/*)
  fail("the uninstall left the prefix it made, holding: ${left}")
endif()

set(before bin share share/applications share/applications/other.desktop)
file(MAKE_DIRECTORY ${PREFIX}/bin ${PREFIX}/share/applications)
file(WRITE ${PREFIX}/share/applications/other.desktop "")
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  fail("installing over existing folders failed: ${result}")
endif()
uninstall("from a prefix that held other files")
file(GLOB_RECURSE left RELATIVE ${PREFIX} LIST_DIRECTORIES true ${PREFIX}/*)
list(SORT left)
if(NOT left STREQUAL before)
  fail("the uninstall did not restore the prefix as it was:\n  ${left}\nexpected:\n  ${before}")
endif()
file(REMOVE_RECURSE ${PREFIX})

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()

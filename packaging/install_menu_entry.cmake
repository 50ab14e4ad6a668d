# SPDX-License-Identifier: MIT
# Included by the install with kestrix_menu_entry (the entry's source), kestrix_menu_folder and
# kestrix_program (relative to the prefix). A launcher runs the entry's Exec line without the
# user's login PATH, so the entry names the program by the absolute path this install gives it.
set(program "${CMAKE_INSTALL_PREFIX}/${kestrix_program}")
# The Exec line quotes a path that holds a space or another character the line reserves; inside
# the quotes ", `, $ and \ take a backslash, and every backslash is doubled once more because the
# whole value is an escaped string. A % is written twice.
set(exec "${program}")
if(exec MATCHES "[ \t\"'\\\\><~|&;$*?#()`]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  foreach(special "\"" "`" "$")
    string(REPLACE "${special}" "\\${special}" exec "${exec}")
  endforeach()
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[\n\r]")
  message(FATAL_ERROR "a menu entry cannot name a program whose path holds a line break: ${program}")
endif()

file(READ "${kestrix_menu_entry}" entry)
string(FIND "${entry}" "\nExec=kestrix\n" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${kestrix_menu_entry} has no line Exec=kestrix")
endif()
string(REPLACE "\nExec=kestrix\n" "\nExec=${exec}\n" entry "${entry}")
get_filename_component(name "${kestrix_menu_entry}" NAME)
set(written "${kestrix_menu_staging}/${name}")
file(WRITE "${written}" "${entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${kestrix_menu_folder}" TYPE FILE
  FILES "${written}")

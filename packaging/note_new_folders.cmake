# SPDX-License-Identifier: MIT
# Included by the install before it writes anything, with kestrix_install_folders naming every
# folder it writes into (relative to the prefix) and kestrix_folder_record the file to note them
# in. Notes each of those folders, and each parent of one, that does not exist yet: the uninstall
# removes exactly these once they are empty. What an earlier install noted is kept while it exists,
# so installing twice forgets nothing.
set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(made "")
if(EXISTS "${kestrix_folder_record}")
  file(STRINGS "${kestrix_folder_record}" earlier)
  foreach(folder IN LISTS earlier)
    if(IS_DIRECTORY "${folder}")
      list(APPEND made "${folder}")
    endif()
  endforeach()
endif()
foreach(relative IN LISTS kestrix_install_folders)
  set(folder "${root}/${relative}")
  while(NOT EXISTS "${folder}")
    list(APPEND made "${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
endforeach()
list(REMOVE_DUPLICATES made)
list(JOIN made "\n" lines)
file(WRITE "${kestrix_folder_record}" "${lines}\n")

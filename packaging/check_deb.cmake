# SPDX-License-Identifier: MIT
# Run as a script: cmake -DBUILD_DIR=... -DOUTPUT=... -P check_deb.cmake
# Builds the Debian package with CPack, as the README tells, and checks what a packager would:
# its files, its dependencies (Qt, libsndfile and the fonts), its menu entry and lintian's verdict.
file(REMOVE_RECURSE ${OUTPUT})
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND cpack -G DEB -B ${OUTPUT} --config ${BUILD_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${OUTPUT} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB packages ${OUTPUT}/*.deb)
list(LENGTH packages count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack failed (status ${result}, ${count} packages):\n${out}")
endif()
set(deb ${packages})
message(STATUS "built ${deb}")

set(failures "")
execute_process(COMMAND dpkg-deb --field ${deb} Package Version Depends Section
  OUTPUT_VARIABLE fields)
message(STATUS "${fields}")
foreach(wanted "Package: kestrix\n" "Version: 1.0.0.4\n" "libqt6widgets6" "libpulse0"
    "libsndfile1" "fonts-liberation2" "fonts-dejavu-core")
  string(FIND "${fields}" "${wanted}" at)
  if(at EQUAL -1)
    string(APPEND failures "the control fields lack ${wanted}\n")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb --contents ${deb} OUTPUT_VARIABLE contents)
foreach(path ./usr/bin/kestrix ./usr/share/applications/kestrix.desktop
    ./usr/share/metainfo/org.kestrix.Kestrix.metainfo.xml ./usr/share/man/man1/kestrix.1.gz
    ./usr/share/doc/kestrix/copyright ./usr/share/doc/kestrix/changelog.gz
    ./usr/share/icons/hicolor/256x256/apps/kestrix.png
    ./usr/share/icons/hicolor/scalable/apps/kestrix.svg)
  if(NOT contents MATCHES " ${path}\n")
    string(APPEND failures "the package lacks ${path}\n")
  endif()
endforeach()

# The sound module lies under the library folder, whichever the build chose.
if(NOT contents MATCHES "/kestrix/kestrix_sound\\.so\n")
  string(APPEND failures "the package lacks the sound module\n")
endif()

# The package's menu entry names the program where the package puts it.
execute_process(COMMAND dpkg-deb --fsys-tarfile ${deb} COMMAND tar -xO ./usr/share/applications/kestrix.desktop
  OUTPUT_VARIABLE entry)
if(NOT entry MATCHES "\nExec=/usr/bin/kestrix\n")
  string(APPEND failures "the package's menu entry does not start /usr/bin/kestrix:\n${entry}\n")
endif()

# lintian, pedantic: an error, a warning or a pedantic remark fails the test; its notes are
# printed for the reader.
find_program(lintian lintian REQUIRED)
execute_process(COMMAND ${lintian} --pedantic --tag-display-limit 0 ${deb}
  OUTPUT_VARIABLE verdict ERROR_VARIABLE verdict)
message(STATUS "lintian:\n${verdict}")
if(verdict MATCHES "(^|\n)[EWP]: ")
  string(APPEND failures "lintian reports more than notes\n")
endif()

if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()

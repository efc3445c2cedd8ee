cmake_minimum_required(VERSION 3.20)
# The version and the release date, which the project names once: what the build wrote into the
# manual pages and the metainfo carries them, and NEWS.md's newest section, the Windows files
# and debian/changelog's newest entry agree. That
# any Debian revision builds is package_builds_at_each_debian_revision's.
#   cmake -DSOURCE=DIR -DBUILD=DIR -DVERSION=X.Y.Z -DDATE=YYYY-MM-DD -P VersionTest.cmake
# check(CONDITION WHAT): CONDITION as a list, such as "count;EQUAL;2".
macro(check ok what)
  if(${ok})
    message(STATUS "ok: ${what}")
  else()
    message(SEND_ERROR "${what}: not so")
  endif()
endmacro()

file(GLOB pages ${BUILD}/dist/*.6)
list(LENGTH pages count)
check("count;EQUAL;2" "two manual pages in ${BUILD}/dist")
foreach(file IN LISTS pages)
  file(READ ${file} text)
  string(REPLACE "." "\\." version "${VERSION}")
  string(REGEX MATCH "\\.TH [A-Z-]+ 6 \"${DATE}\" \"tictactoe ${version}\"" found "${text}")
  check("found" "${file} carries ${VERSION} of ${DATE}")
endforeach()
file(READ ${BUILD}/dist/org.noughtsandcrosses.TicTacToe.metainfo.xml text)
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\">[ \n]*<description>" first
       "${text}")
check("CMAKE_MATCH_1;STREQUAL;VERSION" "the metainfo's newest release is ${VERSION}, described")
check("CMAKE_MATCH_2;STREQUAL;DATE" "the metainfo's newest release is of ${DATE}")

# NEWS.md: its newest section, "## VERSION (DATE)", is this release's; each section is listed
# in the metainfo.
file(STRINGS ${SOURCE}/NEWS.md sections REGEX "^## ")
list(GET sections 0 newest)
check("newest;STREQUAL;## ${VERSION} (${DATE})" "NEWS.md's newest section is '## ${VERSION} (${DATE})'")
foreach(section IN LISTS sections)
  string(REGEX REPLACE "^## ([^ ]+) \\(([^)]+)\\)$" "<release version=\"\\1\" date=\"\\2\">" release
         "${section}")
  string(FIND "${text}" "${release}" at)
  check("at;GREATER;-1" "the metainfo lists NEWS.md's ${section}")
endforeach()

# The Windows files are named and stamped from the project alone: no version written in them.
file(GLOB windows ${SOURCE}/dist/windows/*)
foreach(file IN LISTS windows)
  file(READ ${file} body)
  string(REGEX MATCH "[^0-9.][0-9]+\\.[0-9]+\\.[0-9]+[^0-9.]" literal "${body}")
  check("NOT;literal" "${file} names no version of its own")
endforeach()
# And where scripts/windows has run, it has made this version's folder, whose README says so.
file(GLOB folders LIST_DIRECTORIES true ${SOURCE}/build-windows/tictactoe-*-windows-x64)
if(folders)
  set(folder ${SOURCE}/build-windows/tictactoe-${VERSION}-windows-x64)
  check("EXISTS;${folder}/README.txt" "scripts/windows made ${folder}")
  if(EXISTS ${folder}/README.txt)
    file(STRINGS ${folder}/README.txt head LIMIT_COUNT 1)
    check("head;STREQUAL;Tic-Tac-Toe ${VERSION} for Windows" "its README is of ${VERSION}")
  endif()
endif()

# debian/changelog: "tictactoe (VERSION) ..." or "tictactoe (VERSION-REVISION) ...".
file(STRINGS ${SOURCE}/debian/changelog top LIMIT_COUNT 1)
string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" debian "${top}")
string(REGEX REPLACE "-[^-]*$" "" upstream "${debian}")
check("upstream;STREQUAL;VERSION" "debian/changelog's ${debian} is of ${VERSION}")

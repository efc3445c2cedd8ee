cmake_minimum_required(VERSION 3.20)
# The version and the release date, which the project names once: what the build wrote into the
# manual pages and the metainfo carries them, and debian/changelog's newest entry agrees. That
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
string(FIND "${text}" "<release version=\"${VERSION}\" date=\"${DATE}\"/>" at)
check("at;GREATER;-1" "the metainfo's release is ${VERSION} of ${DATE}")

# debian/changelog: "tictactoe (VERSION) ..." or "tictactoe (VERSION-REVISION) ...".
file(STRINGS ${SOURCE}/debian/changelog top LIMIT_COUNT 1)
string(REGEX REPLACE "^[^ ]+ \\(([^)]+)\\).*" "\\1" debian "${top}")
string(REGEX REPLACE "-[^-]*$" "" upstream "${debian}")
check("upstream;STREQUAL;VERSION" "debian/changelog's ${debian} is of ${VERSION}")

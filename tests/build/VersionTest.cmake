cmake_minimum_required(VERSION 3.20)
# The version and the release date, which the project names once: what the build wrote into the
# manual pages and the metainfo carries them, debian/changelog's newest entry agrees, and a
# changelog with any Debian revision (an upload, a binNMU, a stable update) leaves configuring
# alone, where the version used to be read from it and a revision refused.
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

# A copy of what configuring reads, with a changelog of each kind of Debian version.
set(copy ${BUILD}/version-test)
file(REMOVE_RECURSE ${copy})
file(MAKE_DIRECTORY ${copy})
file(COPY ${SOURCE}/CMakeLists.txt ${SOURCE}/cmake ${SOURCE}/src ${SOURCE}/tools ${SOURCE}/dist
          ${SOURCE}/debian DESTINATION ${copy}/source)
foreach(revision ${VERSION}-1 ${VERSION}-1+b1 ${VERSION}-1+deb13u1)
  file(READ ${SOURCE}/debian/changelog log)
  file(WRITE ${copy}/source/debian/changelog "tictactoe (${revision}) unstable; urgency=medium\n\n"
             "  * A rebuild.\n\n -- A builder <b@example.org>  Fri, 01 Jan 2027 12:00:00 +0000\n\n"
             "${log}")
  file(REMOVE_RECURSE ${copy}/build)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${copy}/source -B ${copy}/build -DTTT_TESTS=OFF
                  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
  check("status;EQUAL;0" "configured with debian/changelog at ${revision} ${errors}")
endforeach()
file(REMOVE_RECURSE ${copy})

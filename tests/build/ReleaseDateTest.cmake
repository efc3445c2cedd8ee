cmake_minimum_required(VERSION 3.20)
# The release date read from debian/changelog signature lines, and the date the build wrote into
# the manual pages and the metainfo.
#   cmake -DSOURCE=DIR -DBUILD=DIR -P ReleaseDateTest.cmake
include(${SOURCE}/cmake/ReleaseDate.cmake)
set(failed 0)
set(cases
  "Fri, 1 Jan 2027|2027-01-01" "Fri, 05 Feb 2027|2027-02-05" "Tue, 9 Mar 2027|2027-03-09"
  "Sat, 10 Apr 2027|2027-04-10" "Mon, 31 May 2027|2027-05-31" "Tue, 15 Jun 2027|2027-06-15"
  "Thu, 01 Jul 2027|2027-07-01" "Sun, 8 Aug 2027|2027-08-08" "Thu, 30 Sep 2027|2027-09-30"
  "Sun, 03 Oct 2027|2027-10-03" "Mon, 22 Nov 2027|2027-11-22" "Tue, 22 Dec 2026|2026-12-22"
  "Tue, 22 Foo 2026|" "Tue, 32 Dec 2026|" "no date at all|")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 when)
  list(LENGTH parts n)
  set(expected "")
  if(n GREATER 1)
    list(GET parts 1 expected)
  endif()
  ttt_release_date(" -- The Tic-Tac-Toe developers <d@example.org>  ${when} 12:00:00 +0000" got)
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "'${when}' gave '${got}', expected '${expected}'")
    set(failed 1)
  else()
    message(STATUS "ok: '${when}' -> '${got}'")
  endif()
endforeach()

# What this build wrote, against its own changelog.
file(STRINGS ${SOURCE}/debian/changelog signed REGEX "^ -- " LIMIT_COUNT 1)
ttt_release_date("${signed}" date)
file(GLOB pages ${BUILD}/dist/*.6)
foreach(file IN LISTS pages ITEMS ${BUILD}/dist/org.noughtsandcrosses.TicTacToe.metainfo.xml)
  file(READ ${file} text)
  if(file MATCHES "\\.6$")
    set(want ".TH [A-Z-]+ 6 \"${date}\"")
  else()
    set(want "<release version=\"[0-9.]+\" date=\"${date}\"/>")
  endif()
  if(NOT text MATCHES "${want}")
    message(SEND_ERROR "${file} does not carry the release date ${date}")
    set(failed 1)
  else()
    message(STATUS "ok: ${file} carries ${date}")
  endif()
endforeach()
list(LENGTH pages count)
if(NOT count EQUAL 2)
  message(SEND_ERROR "expected two manual pages in ${BUILD}/dist, found ${count}")
endif()

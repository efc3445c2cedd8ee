# Installing: the programs, their files, the launchers, desktop entries, manual pages, metainfo
# and icons. Included from the top CMakeLists.txt, whose variables it uses (TTT_ASSETS,
# TTT_ICONS, TTT_FONT_SOURCE, TTT_ICON_SIZES); paths are relative to the project's top.
# The programs read their files relative to the working directory, so each is started by a
# launcher that changes into the data directory first.
set(TTT_INSTALL_DEFAULT_TTT_INSTALL_PROGRAMS "lib/games/tictactoe")
set(TTT_INSTALL_DEFAULT_TTT_INSTALL_DATA "${CMAKE_INSTALL_DATAROOTDIR}/games/tictactoe")
set(TTT_INSTALL_DEFAULT_TTT_INSTALL_LAUNCHERS "games")
set(TTT_INSTALL_PROGRAMS "${TTT_INSTALL_DEFAULT_TTT_INSTALL_PROGRAMS}" CACHE STRING
    "Where the programs go, relative to the prefix")
set(TTT_INSTALL_DATA "${TTT_INSTALL_DEFAULT_TTT_INSTALL_DATA}" CACHE STRING
    "Where the pictures, font and sounds go, relative to the prefix")
set(TTT_INSTALL_LAUNCHERS "${TTT_INSTALL_DEFAULT_TTT_INSTALL_LAUNCHERS}" CACHE STRING
    "Where the launchers go, relative to the prefix")
# The launcher finds the programs and the data by paths relative to its own place, so these
# must be relative to the prefix.
foreach(dir TTT_INSTALL_PROGRAMS TTT_INSTALL_DATA TTT_INSTALL_LAUNCHERS)
  if(IS_ABSOLUTE "${${dir}}" OR "${${dir}}" MATCHES "(^|/)\\.\\.(/|$)")
    message(FATAL_ERROR "${dir} is '${${dir}}': give a path relative to the install prefix "
                        "(such as '${TTT_INSTALL_DEFAULT_${dir}}'), without '..'")
  endif()
endforeach()
set(TTT_APP_ID "org.noughtsandcrosses.TicTacToe")
file(RELATIVE_PATH TTT_LAUNCHER_TO_DATA "/${TTT_INSTALL_LAUNCHERS}" "/${TTT_INSTALL_DATA}")
file(RELATIVE_PATH TTT_LAUNCHER_TO_PROGRAMS "/${TTT_INSTALL_LAUNCHERS}"
     "/${TTT_INSTALL_PROGRAMS}")

install(TARGETS tictactoe tictactoe-classic RUNTIME DESTINATION ${TTT_INSTALL_PROGRAMS})
install(DIRECTORY ${TTT_ASSETS}/gfx ${TTT_ASSETS}/images ${TTT_ASSETS}/sound
        DESTINATION ${TTT_INSTALL_DATA})
# The font is the packaged file itself, reached by a relative link from the data directory.
install(CODE "
  set(fontdir \"\${CMAKE_INSTALL_PREFIX}/${TTT_INSTALL_DATA}/font\")
  file(RELATIVE_PATH target \"\${fontdir}\" \"${TTT_FONT_SOURCE}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${fontdir}\")
  file(REMOVE \"\$ENV{DESTDIR}\${fontdir}/arcade.ttf\")
  file(CREATE_LINK \"\${target}\" \"\$ENV{DESTDIR}\${fontdir}/arcade.ttf\" SYMBOLIC)
  message(STATUS \"Linking: \$ENV{DESTDIR}\${fontdir}/arcade.ttf -> \${target}\")
")

# ttt_man_parts(FILE): an edition's own prose for its manual page, one part under each marker
# line of FILE, into TTT_MAN_SUMMARY, _EDITION, _OPTIONS, _SOUNDS and _STATUS.
function(ttt_man_parts file)
  file(READ ${file} text)
  set(marker ".\\\" == ")
  foreach(part SUMMARY EDITION OPTIONS SOUNDS STATUS)
    string(FIND "${text}" "${marker}${part}\n" at)
    if(at LESS 0)
      message(FATAL_ERROR "${file}: no part ${part}")
    endif()
    string(LENGTH "${marker}${part}\n" skip)
    math(EXPR at "${at} + ${skip}")
    string(SUBSTRING "${text}" ${at} -1 rest)
    string(FIND "${rest}" "${marker}" next)
    string(SUBSTRING "${rest}" 0 ${next} body)
    string(REGEX REPLACE "\n$" "" body "${body}")
    set(TTT_MAN_${part} "${body}" PARENT_SCOPE)
  endforeach()
endfunction()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS dist/manpage-main.6.in
                                                               dist/manpage-classic.6.in)

# Each edition's launcher, desktop entry and manual page. The desktop entry names the launcher by
# its full path under the prefix that is installed to, which is known only then.
foreach(edition main classic)
  if(edition STREQUAL "main")
    set(TTT_PROGRAM tictactoe)
    set(TTT_TITLE "Tic-Tac-Toe")
    set(TTT_COMMENT "Noughts and crosses for two players at one mouse")
    set(desktop_id ${TTT_APP_ID})
    set(TTT_MAN_OTHER tictactoe-classic)
    set(TTT_MAN_PICTURES gfx)
  else()
    set(TTT_PROGRAM tictactoe-classic)
    set(TTT_TITLE "Tic-Tac-Toe Classic")
    set(TTT_COMMENT "The classic edition of noughts and crosses for two players")
    set(desktop_id ${TTT_APP_ID}.Classic)
    set(TTT_MAN_OTHER tictactoe)
    set(TTT_MAN_PICTURES images)
  endif()
  # The window's class and app id are the entry's id (platform::kDesktopId in each program).
  set(TTT_DESKTOP_ID ${desktop_id})
  ttt_man_parts(${CMAKE_CURRENT_SOURCE_DIR}/dist/manpage-${edition}.6.in)
  string(TOUPPER "${TTT_PROGRAM}" TTT_MAN_NAME)
  set(TTT_ICON ${TTT_PROGRAM})
  set(TTT_LAUNCHER_PATH "%PREFIX%/${TTT_INSTALL_LAUNCHERS}/${TTT_PROGRAM}")
  configure_file(dist/launcher.in ${CMAKE_BINARY_DIR}/dist/${TTT_PROGRAM} @ONLY)
  configure_file(dist/app.desktop.in ${CMAKE_BINARY_DIR}/dist/${desktop_id}.desktop.in @ONLY)
  configure_file(dist/manpage.6.in ${CMAKE_BINARY_DIR}/dist/${TTT_PROGRAM}.6 @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/dist/${TTT_PROGRAM} DESTINATION ${TTT_INSTALL_LAUNCHERS})
  install(FILES ${CMAKE_BINARY_DIR}/dist/${TTT_PROGRAM}.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  # Written straight to the destination: an install run as root leaves the build tree alone.
  install(CODE "
    file(READ \"${CMAKE_BINARY_DIR}/dist/${desktop_id}.desktop.in\" entry)
    string(REPLACE \"%PREFIX%\" \"\${CMAKE_INSTALL_PREFIX}\" entry \"\${entry}\")
    set(to \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATAROOTDIR}/applications/${desktop_id}.desktop\")
    message(STATUS \"Installing: \${to}\")
    file(WRITE \"\${to}\" \"\${entry}\")
    file(CHMOD \"\${to}\" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${to}\")
  ")
endforeach()
# The releases the metainfo lists, from NEWS.md: each "## VERSION (DATE)" section, its list of
# changes as the release's description.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/NEWS.md news)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS NEWS.md)
string(REPLACE "&" "&amp;" news "${news}")
string(REPLACE "<" "&lt;" news "${news}")
string(REPLACE ">" "&gt;" news "${news}")
string(REPLACE "`" "" news "${news}")
string(REPLACE ";" "@TTT_SEMICOLON@" news "${news}")  # not a list separator below
string(REPLACE "\n" ";" news "${news}")
set(TTT_RELEASES "")
set(item "")
set(open NO)
macro(ttt_release_item)
  if(item)
    string(APPEND TTT_RELEASES "          <li>${item}</li>\n")
    set(item "")
  endif()
endmacro()
macro(ttt_release_end)
  ttt_release_item()
  if(open)
    string(APPEND TTT_RELEASES "        </ul>\n      </description>\n    </release>\n")
  endif()
endmacro()
foreach(line IN LISTS news)
  if(line MATCHES "^## ([0-9.]+) \\(([0-9-]+)\\)$")
    ttt_release_end()
    string(APPEND TTT_RELEASES "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\">\n"
           "      <description>\n        <ul>\n")
    set(open YES)
  elseif(open AND line MATCHES "^- (.*)$")
    ttt_release_item()
    set(item "${CMAKE_MATCH_1}")
  elseif(open AND item AND line MATCHES "^  +(.*)$")
    string(APPEND item " ${CMAKE_MATCH_1}")
  endif()
endforeach()
ttt_release_end()
string(REGEX REPLACE "\n$" "" TTT_RELEASES "${TTT_RELEASES}")
string(REPLACE "@TTT_SEMICOLON@" ";" TTT_RELEASES "${TTT_RELEASES}")
configure_file(dist/metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${TTT_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${TTT_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size IN LISTS TTT_ICON_SIZES)
  install(FILES ${TTT_ICONS}/${size}x${size}/apps/tictactoe.png
                ${TTT_ICONS}/${size}x${size}/apps/tictactoe-classic.png
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${TTT_ICONS}/scalable/apps/tictactoe.svg ${TTT_ICONS}/scalable/apps/tictactoe-classic.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
# The players' README: how to play, the two editions, where the files are.
configure_file(dist/README.in ${CMAKE_BINARY_DIR}/dist/README @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/README DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The Debian package is built from debian/ with dpkg-buildpackage; see the README.

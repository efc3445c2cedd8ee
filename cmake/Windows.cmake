# The Windows programs: GUI programs (no console window), each with its icon, which Explorer,
# the Start menu and the window's title bar show, and its version, which the file's properties
# show. The C++ runtime is linked in; the thread library's DLL goes beside the SDL libraries'.
enable_language(RC)
find_program(TTT_ICOTOOL icotool REQUIRED)
foreach(program tictactoe tictactoe-classic)
  # The 256-pixel picture stays PNG-compressed inside the icon, as Windows expects.
  set(pngs)
  set(icon_args)
  set(sizes ${TTT_ICON_SIZES} ${TTT_WINDOWS_ICON_SIZES})
  list(SORT sizes COMPARE NATURAL)
  foreach(size IN LISTS sizes)
    if(size IN_LIST TTT_WINDOWS_ICON_SIZES)
      set(png ${TTT_ICONS}/windows/${program}-${size}.png)
    else()
      set(png ${TTT_ICONS}/${size}x${size}/apps/${program}.png)
    endif()
    list(APPEND pngs ${png})
    if(size EQUAL 256)
      list(APPEND icon_args -r)
    endif()
    list(APPEND icon_args ${png})
  endforeach()
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/windows/${program}.ico
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/windows
    COMMAND ${TTT_ICOTOOL} -c -o ${CMAKE_BINARY_DIR}/windows/${program}.ico ${icon_args}
    DEPENDS ${pngs}
    COMMENT "Making ${program}'s Windows icon"
    VERBATIM)
  if(program STREQUAL tictactoe)
    set(TTT_WINDOWS_TITLE "Tic-Tac-Toe")
  else()
    set(TTT_WINDOWS_TITLE "Tic-Tac-Toe Classic")
  endif()
  set(TTT_WINDOWS_PROGRAM ${program})
  set(TTT_WINDOWS_ICON ${CMAKE_BINARY_DIR}/windows/${program}.ico)
  set(TTT_WINDOWS_MANIFEST ${CMAKE_SOURCE_DIR}/dist/windows/program.manifest)
  configure_file(${CMAKE_SOURCE_DIR}/dist/windows/program.rc.in
                 ${CMAKE_BINARY_DIR}/windows/${program}.rc @ONLY)
  target_sources(${program} PRIVATE ${CMAKE_BINARY_DIR}/windows/${program}.rc)
  set_source_files_properties(${CMAKE_BINARY_DIR}/windows/${program}.rc PROPERTIES
                              OBJECT_DEPENDS "${CMAKE_BINARY_DIR}/windows/${program}.ico;${TTT_WINDOWS_MANIFEST}")
  set_target_properties(${program} PROPERTIES WIN32_EXECUTABLE ON)
  # No link time in the program: the same sources give the same bytes.
  target_link_options(${program} PRIVATE -static-libgcc -static-libstdc++
                      -Wl,--no-insert-timestamp)
endforeach()

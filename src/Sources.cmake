# The game's sources, relative to the project's top directory: the modules both programs call,
# each edition's own files, and our platform layer for each platform. Both the native build and the
# web build take them from here.
set(TTT_CORE_SOURCES
  src/platform/AssetChecks.cpp
  src/platform/Assets.cpp
  src/Board.cpp
  src/Cursor.cpp
  src/GameResources.cpp
  src/GameStates.cpp
  src/GRoutines.cpp
  src/Input.cpp
  src/Mark.cpp
  src/Stats.cpp
  src/TRoutines.cpp)
# The platform layer beside the process entry, and the entry, on Linux, on the web and on Windows.
set(TTT_LINUX_PLATFORM_SOURCES src/platform/posix/AssetFile.cpp src/platform/QuitPosting.cpp
    src/platform/Stream.cpp src/platform/linux/Video.cpp)
set(TTT_LINUX_ENTRY_SOURCES src/platform/linux/Entry.cpp)
set(TTT_WEB_PLATFORM_SOURCES src/platform/posix/AssetFile.cpp src/platform/web/Stream.cpp
    src/platform/web/Video.cpp)
set(TTT_WEB_ENTRY_SOURCES src/platform/web/Entry.cpp)
set(TTT_WINDOWS_PLATFORM_SOURCES src/platform/windows/AssetFile.cpp src/platform/QuitPosting.cpp
    src/platform/Stream.cpp src/platform/windows/Video.cpp)
set(TTT_WINDOWS_ENTRY_SOURCES src/platform/windows/Entry.cpp)
# What the main edition alone holds: its tables, sounds and pointers, and its forms of the
# screens and routines over them. Only tictactoe links them, so the classic program holds no call
# into SDL_mixer and none of the main edition's routines.
set(TTT_MAIN_ONLY_SOURCES
  src/main/BoardMain.cpp
  src/main/CursorMain.cpp
  src/main/GameResourcesMain.cpp
  src/main/GameStatesMain.cpp
  src/main/InputMain.cpp
  src/main/SRoutines.cpp
  src/main/StatsMain.cpp)
# The main edition's loop, and apart from it its SDL_main.
set(TTT_MAIN_LOOP_SOURCES src/main/MLComponents.cpp)
set(TTT_MAIN_ENTRY_SOURCES src/main/main.cpp)
# What the classic edition alone holds, the same way; then its SDL_main with its loop, and its
# frame timer.
set(TTT_CLASSIC_ONLY_SOURCES
  src/classic/BoardClassic.cpp
  src/classic/GameResourcesClassic.cpp
  src/classic/GameStatesClassic.cpp
  src/classic/GRoutinesClassic.cpp
  src/classic/InputClassic.cpp
  src/classic/StatsClassic.cpp)
set(TTT_CLASSIC_SOURCES src/classic/main.cpp src/classic/SimpleFPSTimer.cpp)

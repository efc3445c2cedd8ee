# The game's sources, relative to the project's top directory: the shared modules, and each
# edition's own files. Both the native build and the web build take them from here.
set(TTT_CORE_SOURCES
  src/platform/AssetFiles.cpp
  src/platform/QuitPosting.cpp
  src/Board.cpp
  src/Cursor.cpp
  src/GameResources.cpp
  src/GameStates.cpp
  src/GRoutines.cpp
  src/Input.cpp
  src/Mark.cpp
  src/SRoutines.cpp
  src/Stats.cpp
  src/TRoutines.cpp)
# The main edition's loop, and apart from it its SDL_main.
set(TTT_MAIN_LOOP_SOURCES src/main/MLComponents.cpp)
set(TTT_MAIN_ENTRY_SOURCES src/main/main.cpp)
set(TTT_CLASSIC_SOURCES src/classic/main.cpp src/classic/SimpleFPSTimer.cpp)

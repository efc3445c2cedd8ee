# Cross-building for 64-bit Windows with Debian's mingw-w64 compilers, their POSIX-thread
# variant: GCC 12's std::thread and std::timed_mutex need it. scripts/windows builds the game
# with it, with TTT_WINDOWS_PREFIX naming where it built the libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(TTT_WINDOWS_PREFIX "" CACHE PATH "Where the Windows libraries are built")
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TTT_WINDOWS_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TTT_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config finds the Windows libraries alone, in this configure only: the tools built for
# this machine during the build (assetgen) find the machine's own.
set(ENV{PKG_CONFIG_LIBDIR} ${TTT_WINDOWS_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

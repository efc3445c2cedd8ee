# The headless tests: the rules, the screens, the drawing, the resources, the loop, each
# program's start-up and what each program links. They need GoogleTest and zlib alone, so the
# Debian package's build runs them too (TTT_UNIT_TESTS).
find_package(GTest QUIET)
ttt_require(libgtest-dev GoogleTest GTest_FOUND)
# zlib makes the compressed text chunks of the picture fixtures.
find_package(ZLIB QUIET)
ttt_require(zlib1g-dev zlib ZLIB_FOUND)
include(GoogleTest)

# What the SDL 1.2 in use says or does, asked at run time, and the files the tests make.
add_library(tttprobes STATIC support/Probes.cpp support/Fixtures.cpp support/Files.cpp)
target_include_directories(tttprobes PUBLIC support)
target_link_libraries(tttprobes PUBLIC tttflags PkgConfig::SDL PRIVATE ZLIB::ZLIB)

add_library(ttttestsupport STATIC support/TestSupport.cpp support/Model.cpp support/StartupRun.cpp)
target_include_directories(ttttestsupport PUBLIC support)
target_link_libraries(ttttestsupport PUBLIC tttmainonly tttclassiconly tttprobes GTest::gtest)
target_compile_definitions(ttttestsupport PRIVATE TTT_ASSET_DIR="${TTT_ASSETS}")
target_compile_definitions(ttttestsupport PUBLIC TTT_TRUECOLOUR_DIR="${TTT_TRUECOLOUR}")
target_compile_definitions(ttttestsupport PUBLIC TTT_ICON_DIR="${TTT_ICONS}")

# Under the sanitizers, leaks inside the system libraries are not ours to report. The headless
# tests choose SDL's dummy drivers themselves. Added to a test's properties as a whole, so that
# nothing at all is added without the sanitizers.
set(TTT_TEST_ENV)
if(TTT_SANITIZE)
  set(TTT_TEST_ENV ENVIRONMENT
      "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0")
endif()
# Each headless test: ten times its longest honest run under the sanitizers, so a hang ends in a
# minute rather than at ctest's default.
set(TTT_UNIT_TIMEOUT 60)

add_executable(unit_tests
  RulesTest.cpp DrawingTest.cpp ResourcesTest.cpp CursorTest.cpp ScreensTest.cpp StatsTest.cpp
  LoopTest.cpp FuzzTest.cpp AssetsTest.cpp RulesHeadersCheck.cpp platform/AssetStreamsTest.cpp
  support/TestMain.cpp
  $<TARGET_OBJECTS:tttloop>)
target_link_libraries(unit_tests PRIVATE tttloop ttttestsupport)
add_dependencies(unit_tests assets)
gtest_discover_tests(unit_tests PROPERTIES TIMEOUT ${TTT_UNIT_TIMEOUT} ${TTT_TEST_ENV} LABELS unit
                     DISCOVERY_TIMEOUT 60)

# SDL_main itself, with a few library calls wrapped so failures can be forced.
add_library(tttwraps STATIC support/Wraps.cpp)
target_include_directories(tttwraps PUBLIC support)
target_link_libraries(tttwraps PUBLIC tttmainonly)
set(TTT_WRAP_FLAGS -Wl,--wrap=TTF_Init -Wl,--wrap=SDL_SetVideoMode -Wl,--wrap=Mix_OpenAudio
    -Wl,--wrap=IMG_LoadTyped_RW -Wl,--wrap=SDL_GetTicks)

add_executable(startup_tests StartupTest.cpp $<TARGET_OBJECTS:tttmain> $<TARGET_OBJECTS:tttloop>)
target_link_libraries(startup_tests PRIVATE tttmain tttwraps ttttestsupport GTest::gtest_main)
target_link_options(startup_tests PRIVATE ${TTT_WRAP_FLAGS})
add_dependencies(startup_tests assets)
gtest_discover_tests(startup_tests PROPERTIES TIMEOUT ${TTT_UNIT_TIMEOUT} LABELS unit ${TTT_TEST_ENV}
                     DISCOVERY_TIMEOUT 60)

# The classic edition: its loop and tables headless, its SDL_main and timer with wraps.
add_executable(classic_tests ClassicTest.cpp support/TestMain.cpp $<TARGET_OBJECTS:tttclassic>)
target_link_libraries(classic_tests PRIVATE tttclassic ttttestsupport)
add_dependencies(classic_tests assets)
gtest_discover_tests(classic_tests PROPERTIES TIMEOUT ${TTT_UNIT_TIMEOUT} ${TTT_TEST_ENV} LABELS unit
                     DISCOVERY_TIMEOUT 60)

add_executable(classic_startup_tests ClassicStartupTest.cpp $<TARGET_OBJECTS:tttclassic>)
target_link_libraries(classic_startup_tests PRIVATE tttclassic tttwraps ttttestsupport
                      GTest::gtest_main)
target_link_options(classic_startup_tests PRIVATE ${TTT_WRAP_FLAGS})
add_dependencies(classic_startup_tests assets)
gtest_discover_tests(classic_startup_tests PROPERTIES TIMEOUT ${TTT_UNIT_TIMEOUT} LABELS unit ${TTT_TEST_ENV}
                     DISCOVERY_TIMEOUT 60)

# A file the asset generator cannot write whole fails the build.
add_test(NAME assetgen_fails_on_a_full_disk
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/build/AssetgenFullDiskTest.sh $<TARGET_FILE:assetgen>)
set_tests_properties(assetgen_fails_on_a_full_disk PROPERTIES LABELS unit TIMEOUT ${TTT_UNIT_TIMEOUT})

# The game sees nothing of the platform but its one header.
add_test(NAME platform_face_is_one_header
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/platform/PlatformFaceTest.sh ${CMAKE_SOURCE_DIR})
set_tests_properties(platform_face_is_one_header PROPERTIES LABELS unit TIMEOUT ${TTT_UNIT_TIMEOUT})

# What each program is linked against and holds: its own edition's routines alone; the headers
# directly in src/ declare only what both programs define; and both checks find a planted routine.
add_test(NAME programs_need_only_their_own_libraries
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/build/LinkTest.sh $<TARGET_FILE:tictactoe>
                 $<TARGET_FILE:tictactoe-classic>)
add_test(NAME shared_headers_declare_only_what_both_define
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/build/SharedHeadersTest.sh $<TARGET_FILE:tictactoe>
                 $<TARGET_FILE:tictactoe-classic> ${CMAKE_SOURCE_DIR}/src)
add_test(NAME edition_checks_find_a_planted_routine
         COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/build/RoomsPlantedTest.sh
                 ${CMAKE_CURRENT_SOURCE_DIR}/build $<TARGET_FILE:tictactoe>
                 $<TARGET_FILE:tictactoe-classic> ${CMAKE_SOURCE_DIR}/src)
set_tests_properties(programs_need_only_their_own_libraries
                     shared_headers_declare_only_what_both_define
                     edition_checks_find_a_planted_routine
                     PROPERTIES LABELS unit TIMEOUT ${TTT_UNIT_TIMEOUT})

# Helpers that turn the source tree into targets. Sources are globbed so that adding a file needs no CMake edit.

option(MAHJONG_WERROR "Treat compiler warnings as errors (the project's scripts and CI turn this on)" OFF)
set(MAHJONG_WARNINGS -Wall -Wextra)
if(MAHJONG_WERROR)
  list(APPEND MAHJONG_WARNINGS -Werror)
endif()

# g++ 12 at -O3 (Release) reports -Wrestrict inside std::string's inlined copies where no overlap can occur, in
# any file that replaces or appends short literals (GCC bug 105329). Silenced for that compiler and configuration
# only; the other configurations and compilers keep the warning.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND MAHJONG_WARNINGS $<$<CONFIG:Release>:-Wno-restrict>)
endif()

# One static library per top folder; the repository root is the include root.
# mahjong_library(name DIRS dir... LIBS lib...)
function(mahjong_library name)
  cmake_parse_arguments(L "" "" "DIRS;LIBS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS L_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${L_LIBS})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${MAHJONG_WARNINGS})
  target_link_libraries(${name} PUBLIC ${L_LIBS})
endfunction()

# A GoogleTest executable registered with CTest; tests are discovered when CTest runs, not at build time.
# THREADED labels its tests "threads" so that the ThreadSanitizer run picks them up.
function(mahjong_test name)
  cmake_parse_arguments(T "THREADED" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_options(${name} PRIVATE ${MAHJONG_WARNINGS})
  target_compile_definitions(${name} PRIVATE MAHJONG_PACKAGE_DIR="${MAHJONG_PACKAGE_DIR}"
                                             MAHJONG_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
                                             MAHJONG_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             MAHJONG_SOUNDS_DIR="${MAHJONG_GENERATED_SOUND_DIR}"
                                             MAHJONG_ART_DIR="${MAHJONG_GENERATED_ART_DIR}"
                                             MAHJONG_SCENES_DIR="${MAHJONG_GENERATED_SCENES_DIR}")
  target_link_libraries(${name} PRIVATE ${T_LIBS} test_support GTest::gtest GTest::gmock)
  add_dependencies(${name} package)
  set(labels unit)
  if(T_THREADED)
    set(labels threads)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${labels}" ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;no_proxy=127.0.0.1,localhost")
endfunction()

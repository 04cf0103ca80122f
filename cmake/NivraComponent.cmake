# Helpers every component folder uses, so that each CMakeLists.txt only says what it builds
# and what it links.
#
#   nivra_library(NAME <target> [SOURCES <files...>] [DEPS <public...>] [PRIVATE_DEPS <...>]
#                 [PRECOMPILED_HEADERS <headers...>])
#     A static library. Without SOURCES it takes every .cpp below src/. Headers live in
#     include/ (public) and src/ (private). With NIVRA_PRECOMPILED_HEADERS, the library
#     precompiles the third-party and standard headers given (see below).
#
#   nivra_tests(NAME <target> [NO_PRECOMPILED_HEADER] [SOURCES <files...>] [DEPS <...>])
#     One GoogleTest executable. Without SOURCES it takes every .cpp below tests/.
#     Tests are discovered when ctest runs, not at build time. With
#     NIVRA_PRECOMPILED_HEADERS every test executable reuses one precompiled header.
#
#   nivra_benchmark(NAME <target> SOURCES <files...> DEPS <...>)
#
# With NIVRA_UNITY_BUILD, libraries and tests compile as unity builds wherever that cannot
# change what they mean (see below).

option(NIVRA_PRECOMPILED_HEADERS "Precompile the headers that every test includes" ON)
# The standard and formatting headers that nearly every source includes.
set(NIVRA_COMMON_HEADERS
    <algorithm> <chrono> <cstdint> <expected> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <set> <shared_mutex> <string> <string_view> <unordered_map> <utility>
    <variant> <vector> <fmt/format.h>)
# Test bodies are GoogleTest macros expanded thousands of times; optimising them costs most of
# an optimised build's time and checks nothing, as the code under test keeps the build type's
# level. A level given here (the ci preset's -Og) applies to the tests' own sources and their
# precompiled header only, never to libraries or benchmarks.
set(NIVRA_TEST_OPTIMIZATION "" CACHE STRING "Optimisation flag for the tests' own sources")
option(NIVRA_UNITY_BUILD "Compile as unity builds where no file-local name is shared" OFF)

# A unity build compiles several sources as one, so what one file keeps to itself meets the
# files after it. A name declared twice with one signature fails to compile, which is harmless;
# with two signatures the declarations become overloads (or one hides the other), and a call
# may silently reach the other file's. unity_names.awk looks for file-local names that another
# source or a header of the component declares where a lookup could find both: a target with
# any compiles file by file. A file that defines a macro or holds a using-directive compiles
# alone. The check runs at every configure.
find_program(NIVRA_AWK NAMES awk mawk gawk)
function(nivra_unity_build target)
  get_target_property(sources ${target} SOURCES)
  set(checked)
  foreach(source IN LISTS sources)
    get_filename_component(source ${source} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    if(EXISTS ${source})
      list(APPEND checked ${source})
    else()
      # Generated at build time, so it cannot be checked.
      set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                                  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  list(LENGTH checked count)
  if(count LESS 2 OR NOT NIVRA_AWK)
    return()
  endif()
  file(GLOB_RECURSE headers ${CMAKE_CURRENT_SOURCE_DIR}/include/*.h
                            ${CMAKE_CURRENT_SOURCE_DIR}/src/*.h)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    file(GLOB_RECURSE test_headers ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.h)
    list(APPEND headers ${test_headers})
  endif()
  execute_process(
    COMMAND ${NIVRA_AWK} -f ${PROJECT_SOURCE_DIR}/cmake/unity_names.awk ${checked} ${headers}
    OUTPUT_VARIABLE report
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "unity_names.awk failed on ${target}")
  endif()
  string(REGEX MATCHALL "clash [^\n]*" clashes "${report}")
  if(clashes)
    string(REGEX REPLACE "clash ([^ ;]+)[^;]*" "\\1" names "${clashes}")
    list(JOIN names ", " names)
    message(STATUS "${target}: compiled file by file, for the file-local names ${names}")
    return()
  endif()
  string(REGEX MATCHALL "alone [^\n]*" alone "${report}")
  foreach(line IN LISTS alone)
    string(REGEX REPLACE "^alone " "" file "${line}")
    set_source_files_properties(${file} TARGET_DIRECTORY ${target}
                                PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # Joined files see each other's file-local names, so a test's local `Case` "shadows" the
  # next file's. Shadowing is checked where every file compiles alone (the ci preset).
  target_compile_options(${target} PRIVATE -Wno-shadow)
endfunction()

# A library with many small sources spends most of each compile parsing the same system
# headers (nlohmann-json and asio alone are some 100,000 lines), so the libraries where that
# shows precompile them for their own sources. Building the header costs about as much as
# three sources save, so it pays only in the larger libraries. Only third-party and standard headers go in, so a
# source that includes less than it uses still fails in the dev preset, which builds without.
function(nivra_library)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS;PRIVATE_DEPS;PRECOMPILED_HEADERS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  endif()
  add_library(${ARG_NAME} STATIC ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
                                         PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  if(NIVRA_PRECOMPILED_HEADERS AND ARG_PRECOMPILED_HEADERS)
    target_precompile_headers(${ARG_NAME} PRIVATE ${ARG_PRECOMPILED_HEADERS})
  endif()
  if(NIVRA_UNITY_BUILD)
    nivra_unity_build(${ARG_NAME})
  endif()
endfunction()

# GoogleTest and the standard headers that nearly every test includes cost each test file
# seconds to parse; one precompiled header, built once per build tree, saves most of that.
# It is built with the tests' own compile definitions: GCC refuses a header built otherwise,
# and -Winvalid-pch (which CMake adds) with -Werror fails the build rather than silently
# parsing everything again. The dev preset builds without it, so a test that includes less
# than it uses still fails to compile there.
if(BUILD_TESTING AND NIVRA_PRECOMPILED_HEADERS)
  set(pch_source ${CMAKE_BINARY_DIR}/nivra-test-pch.cpp)
  file(CONFIGURE OUTPUT ${pch_source}
       CONTENT "// The tests' precompiled header is built for this file.\n")
  add_library(nivra-test-pch OBJECT ${pch_source})
  target_link_libraries(nivra-test-pch PRIVATE spdlog::spdlog fmt::fmt GTest::gtest GTest::gmock)
  target_compile_options(nivra-test-pch PRIVATE ${NIVRA_TEST_OPTIMIZATION})
  # Kept to what nearly every test includes: a test file loads the whole header, so json and
  # asio here cost the engine's tests more than they save the desktop's.
  target_precompile_headers(nivra-test-pch PRIVATE
    <algorithm> <chrono> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <utility> <vector>
    <fmt/format.h> <gtest/gtest.h>)
endif()

function(nivra_tests)
  if(NOT BUILD_TESTING)
    return()
  endif()
  cmake_parse_arguments(ARG "NO_PRECOMPILED_HEADER" "NAME" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB_RECURSE ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  if(NOT ARG_SOURCES)
    return()
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_include_directories(${ARG_NAME} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src
                                                 ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} nivra-testing GTest::gmock GTest::gtest_main)
  target_compile_options(${ARG_NAME} PRIVATE ${NIVRA_TEST_OPTIMIZATION})
  if(TARGET nivra-test-pch AND NOT ARG_NO_PRECOMPILED_HEADER)
    target_precompile_headers(${ARG_NAME} REUSE_FROM nivra-test-pch)
  endif()
  if(NIVRA_UNITY_BUILD)
    nivra_unity_build(${ARG_NAME})
  endif()
  gtest_discover_tests(${ARG_NAME}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "NIVRA_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

function(nivra_benchmark)
  cmake_parse_arguments(ARG "" "NAME" "SOURCES;DEPS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# Helpers that keep every folder's CMakeLists.txt to a line or two.

add_library(ore_options INTERFACE)
target_compile_options(ore_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(ORE_WERROR)
  target_compile_options(ore_options INTERFACE -Werror)
endif()
if(ORE_SANITIZE)
  target_compile_options(ore_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(ore_options INTERFACE -fsanitize=address,undefined)
endif()
if(ORE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ORE_FUZZ needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Everything is instrumented for the fuzzer's coverage and checked by the sanitizers; fuzz/ links the driver.
  # The function-type check stays off: with it, clang 14 cannot emit the coroutine frames of the task sources
  # ("Cannot represent a difference across sections").
  target_compile_options(ore_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                         -fno-omit-frame-pointer -g)
  target_link_options(ore_options INTERFACE -fsanitize=address,undefined)
endif()
target_include_directories(ore_options INTERFACE ${CMAKE_SOURCE_DIR})
target_compile_definitions(ore_options INTERFACE ORE_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ORE_BINARY_DIR="${CMAKE_BINARY_DIR}")

# ore_library(<name> [EXCLUDE subfolders...] [DEPS libs...]): a static library of every .cpp under the current
# folder, leaving out the named subfolders (libraries of their own).
function(ore_library name)
  cmake_parse_arguments(A "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(sub IN LISTS A_EXCLUDE)
    list(FILTER srcs EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${sub}/")
  endforeach()
  add_library(${name} STATIC ${srcs})
  target_link_libraries(${name} PUBLIC ore_options ${A_DEPS})
endfunction()

# ore_test(<name> [DEPS libs...] [TIMEOUT s]): one GoogleTest program of every .cpp under the current folder.
function(ore_test name)
  cmake_parse_arguments(A "" "TIMEOUT" "DEPS" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 300)
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT TARGET ore_test_main)
    add_library(ore_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
    target_link_libraries(ore_test_main PUBLIC ore_options platform_core GTest::gtest ore_test_support)
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ore_options ${A_DEPS} GTest::gmock ore_test_main)
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${A_TIMEOUT})
endfunction()

# ore_bench(<name> SOURCES files... [DEPS libs...]): a Google Benchmark program, also run once as a smoke test.
function(ore_bench name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ore_options ${A_DEPS} ore_test_support benchmark::benchmark benchmark::benchmark_main)
  if(ORE_BUILD_TESTS)
    add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.001)
    set_tests_properties(${name}.smoke PROPERTIES TIMEOUT 300 LABELS bench)
  endif()
endfunction()

# Shared helpers for the project's targets: strict warnings on our own code,
# and one GoogleTest executable per test folder.
set(BINGO_WARNINGS -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-missing-field-initializers -Werror)

include(GoogleTest)
find_package(GTest REQUIRED)

# bingo_library(name SOURCES ... DEPS ...)
function(bingo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PUBLIC_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${BINGO_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
  target_compile_definitions(${name} PUBLIC BINGO_DATA_DIR="${BINGO_DATA_DIR}")
  if(BINGO_DEV_BUILD)
    target_compile_definitions(${name} PUBLIC BINGO_DEV_BUILD=1)
  endif()
endfunction()

# bingo_test(name SOURCES ... DEPS ...)
function(bingo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  target_compile_options(${name} PRIVATE ${BINGO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE BINGO_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output"
                                             BINGO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Cases of one program share its fixture folders, so they run one at a
  # time; different programs still run in parallel.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES RESOURCE_LOCK ${name})
endfunction()

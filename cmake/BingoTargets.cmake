# Shared helpers for the project's targets: strict warnings on our own code,
# libraries that see only the headers of what they link, and one GoogleTest
# executable per test folder.
include(${CMAKE_CURRENT_LIST_DIR}/Ladder.cmake)

# A local hiding another local; clang knows this only as part of a wider set.
set(bingo_shadow "")
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(bingo_shadow -Wshadow=local)
endif()
set(BINGO_WARNINGS -Wall -Wextra -Wpedantic ${bingo_shadow} -Wnon-virtual-dtor
    -Woverloaded-virtual -Wno-missing-field-initializers)
# GCC 12 reports overlapping copies and over-reads inside the standard
# library's own string code once it inlines at -O2/-O3 (false positives in
# its headers, not in ours), so they stay off for that compiler.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND BINGO_WARNINGS -Wno-restrict -Wno-stringop-overread)
endif()
if(BINGO_WERROR)
  list(APPEND BINGO_WARNINGS -Werror)
endif()

include(GoogleTest)
find_package(GTest REQUIRED)

# The test programs' precompiled headers (BINGO_PCH): only standard and
# third-party headers that every target sees anyway, never a project header,
# so a program still sees only the headers of what it links. (Libraries do
# without: their sources are lighter.)
set(BINGO_TEST_PCH_HEADERS <gtest/gtest.h> <gmock/gmock.h> <nlohmann/json.hpp> <functional> <map> <memory>
    <string> <vector>)

# Compiles a target's sources in batches (BINGO_UNITY): the headers they
# share are parsed once a batch instead of once a file. A source that cannot
# share a unit with others sets SKIP_UNITY_BUILD_INCLUSION.
function(_bingo_unity name)
  if(BINGO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BINGO_UNITY_BATCH})
  endif()
endfunction()

# bingo_unity_alone(files...): sources of this folder whose file-local names
# would collide with a neighbour's in one batch; each is compiled on its own.
function(bingo_unity_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# The folder of the current CMakeLists.txt, relative to the source root.
function(_bingo_folder out)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# The rung of a ladder key ("runtime/core", "standins/social:simulator"), or
# of its nearest listed parent folder.
function(_bingo_rung key out)
  string(REPLACE ":" ";" parts ${key})
  list(GET parts 0 folder)
  set(suffix "")
  list(LENGTH parts n)
  if(n GREATER 1)
    list(GET parts 1 suffix)
    set(suffix ":${suffix}")
  endif()
  while(folder)
    list(FIND BINGO_LADDER "${folder}${suffix}" rung)
    if(rung GREATER -1)
      set(${out} ${rung} PARENT_SCOPE)
      return()
    endif()
    get_filename_component(folder "${folder}" DIRECTORY)
  endwhile()
  message(FATAL_ERROR "'${key}' has no rung on the library ladder: add it to cmake/Ladder.cmake")
endfunction()

# Exposes the folder's headers (all of them, or only the HEADERS named) under
# their usual "folder/Name.h" paths in a directory of the target's own, and
# nothing else: whoever links the target can include exactly these.
function(_bingo_stage_headers name folder scope)
  set(source ${CMAKE_SOURCE_DIR}/${folder})
  set(stage ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${stage}) # links only; their targets stay
  get_filename_component(parent "${stage}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(ARGN)
    file(MAKE_DIRECTORY ${stage}/${folder})
    foreach(header ${ARGN})
      file(CREATE_LINK ${source}/${header} ${stage}/${folder}/${header} SYMBOLIC)
    endforeach()
  else()
    file(CREATE_LINK ${source} ${stage}/${folder} SYMBOLIC)
  endif()
  target_include_directories(${name} ${scope} ${stage})
endfunction()

# bingo_library(name [SIMULATOR] [FOLDER sub] [HEADERS h...] SOURCES ... DEPS ... PUBLIC_DEPS ...)
# One library of the folder it is declared in (or of its sub-folder FOLDER,
# when one CMakeLists.txt declares the libraries of several sub-folders).
# SIMULATOR puts it on the simulators' rung (only the app wires those);
# HEADERS limits what it shows to the headers named, for an interface that
# shares its folder with its simulator. Without SOURCES it is a header-only
# interface.
function(bingo_library name)
  cmake_parse_arguments(ARG "SIMULATOR" "FOLDER" "SOURCES;HEADERS;DEPS;PUBLIC_DEPS" ${ARGN})
  _bingo_folder(folder)
  if(ARG_FOLDER)
    set(folder ${folder}/${ARG_FOLDER})
  endif()
  set(key ${folder})
  if(ARG_SIMULATOR)
    set(key "${folder}:simulator")
  endif()
  _bingo_rung(${key} rung)
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    _bingo_unity(${name})
    set(scope PUBLIC)
    target_compile_options(${name} PRIVATE ${BINGO_WARNINGS})
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  _bingo_stage_headers(${name} ${folder} ${scope} ${ARG_HEADERS})
  target_link_libraries(${name} ${scope} ${ARG_PUBLIC_DEPS} ${ARG_DEPS})
  target_compile_definitions(${name} ${scope} BINGO_DATA_DIR="${BINGO_DATA_DIR}")
  if(BINGO_DEV_BUILD)
    target_compile_definitions(${name} ${scope} BINGO_DEV_BUILD=1)
  endif()
  set_target_properties(${name} PROPERTIES BINGO_RUNG ${rung} BINGO_LADDER_KEY ${key})
  set_property(GLOBAL APPEND PROPERTY BINGO_LIBRARIES ${name})
endfunction()

# bingo_folder_library(name [SIMULATOR] DEPS ... [TEST_DEPS ...])
# The one line a subsystem folder needs: its library from the folder's .cpp
# files, and when tests/ holds any, the test program name_tests from them.
function(bingo_folder_library name)
  cmake_parse_arguments(ARG "SIMULATOR" "" "DEPS;TEST_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  set(simulator "")
  if(ARG_SIMULATOR)
    set(simulator SIMULATOR)
  endif()
  bingo_library(${name} ${simulator} SOURCES ${sources} DEPS ${ARG_DEPS})
  if(tests)
    bingo_test(${name}_tests SOURCES ${tests} DEPS ${name} ${ARG_TEST_DEPS})
  endif()
endfunction()

# bingo_test_support(name DEPS ... [SOURCES ...])
# Fixture headers (and sources) shared by several test programs. Test
# programs may link it; libraries may not.
function(bingo_test_support name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  _bingo_folder(folder)
  add_library(${name} INTERFACE)
  _bingo_stage_headers(${name} ${folder} INTERFACE)
  target_link_libraries(${name} INTERFACE ${ARG_DEPS} GTest::gtest)
  if(ARG_SOURCES)
    target_sources(${name} INTERFACE ${ARG_SOURCES})
  endif()
  set_target_properties(${name} PROPERTIES BINGO_TEST_ONLY TRUE)
endfunction()

# bingo_executable(name SOURCES ... DEPS ...): a program; it sees its own
# folder and the headers of what it links.
function(bingo_executable name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  _bingo_folder(folder)
  _bingo_stage_headers(${name} ${folder} PRIVATE)
  target_compile_options(${name} PRIVATE ${BINGO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# bingo_test(name SOURCES ... DEPS ... [TIMEOUT seconds])
# TIMEOUT gives each case of a program that plays whole sessions (the
# crawler) more than ctest's default, which a sanitizer build on a busy
# machine can exceed.
function(bingo_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  _bingo_unity(${name})
  # A fixture in a file's anonymous namespace is a base of its TEST_F
  # classes; in a batch the file is no longer the main file, which GCC
  # reports although each name still has one definition.
  if(BINGO_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  target_compile_options(${name} PRIVATE ${BINGO_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  if(BINGO_PCH)
    target_precompile_headers(${name} PRIVATE ${BINGO_TEST_PCH_HEADERS})
  endif()
  # The folder's own test fixtures (tests/*.h), besides what it links.
  _bingo_folder(folder)
  if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    _bingo_stage_headers(${name} ${folder}/tests PRIVATE)
  endif()
  # Each case writes in a folder of its own (tests/support/TestOutput.h), so
  # ctest runs the cases of one program side by side.
  target_compile_definitions(${name} PRIVATE BINGO_TEST_OUTPUT_ROOT="${CMAKE_BINARY_DIR}/test-output"
                                             BINGO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # The per-case folder's declaration comes first in every source: through
  # the precompiled header when there is one (a compiler uses it only as the
  # first thing it reads), else forced in.
  if(BINGO_PCH)
    target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/TestOutput.h)
  else()
    target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/TestOutput.h)
  endif()
  if(ARG_TIMEOUT)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES TIMEOUT ${ARG_TIMEOUT})
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

# Called once all folders are in: every library links only libraries on
# lower rungs, and no library links test fixtures.
function(bingo_check_ladder)
  get_property(libraries GLOBAL PROPERTY BINGO_LIBRARIES)
  set(errors "")
  foreach(lib ${libraries})
    get_target_property(rung ${lib} BINGO_RUNG)
    get_target_property(key ${lib} BINGO_LADDER_KEY)
    get_target_property(type ${lib} TYPE)
    set(linked "")
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(linked ${lib} LINK_LIBRARIES)
    endif()
    get_target_property(exposed ${lib} INTERFACE_LINK_LIBRARIES)
    foreach(dep ${linked} ${exposed})
      if(NOT dep OR NOT TARGET ${dep})
        continue()
      endif()
      get_target_property(test_only ${dep} BINGO_TEST_ONLY)
      if(test_only)
        string(APPEND errors "\n  ${lib} (${key}) links the test fixtures ${dep}")
        continue()
      endif()
      get_target_property(dep_rung ${dep} BINGO_RUNG)
      if(dep_rung STREQUAL "dep_rung-NOTFOUND")
        continue() # an outside library
      endif()
      if(NOT dep_rung LESS rung)
        get_target_property(dep_key ${dep} BINGO_LADDER_KEY)
        string(APPEND errors "\n  ${lib} (${key}) links ${dep} (${dep_key}), which is not below it")
      endif()
    endforeach()
  endforeach()
  if(errors)
    message(FATAL_ERROR "Library links against the ladder in cmake/Ladder.cmake:${errors}")
  endif()
endfunction()

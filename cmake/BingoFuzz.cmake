# The fuzzing build: the whole project compiled with clang's coverage for
# libFuzzer plus address and undefined-behaviour checks, so the libraries
# under test are instrumented, not only the fuzz programs. Included from the
# top-level CMakeLists.txt when BINGO_FUZZ is on; the targets are in fuzz/.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "BINGO_FUZZ needs clang (e.g. CC=clang-14 CXX=clang++-14); this is ${CMAKE_CXX_COMPILER_ID}")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# Warnings are made errors by the gcc builds; clang's set differs (and knows
# no -Wshadow=local), so here they are only shown.
set(BINGO_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-unknown-warning-option)

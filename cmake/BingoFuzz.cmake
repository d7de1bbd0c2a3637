# The fuzzing build: the whole project compiled with clang's coverage for
# libFuzzer plus address and undefined-behaviour checks, so the libraries
# under test are instrumented, not only the fuzz programs. Only the fuzz
# programs link libFuzzer; the test programs of the same tree run as usual,
# under the same sanitizers (scripts/clang-build.sh builds this tree). Included from the
# top-level CMakeLists.txt when BINGO_FUZZ is on; the targets are in fuzz/.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "BINGO_FUZZ needs clang (e.g. CC=clang-14 CXX=clang++-14); this is ${CMAKE_CXX_COMPILER_ID}")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

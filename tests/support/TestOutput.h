#pragma once
// Every test program sees this header first (the build force-includes it).
// BINGO_TEST_OUTPUT_DIR is the running case's own folder under the build's
// test output, made on first use: ctest runs the cases of one program side
// by side, so no two cases may write the same files.
namespace bingo_test {
const char* caseOutputDir();
} // namespace bingo_test

#define BINGO_TEST_OUTPUT_DIR (::bingo_test::caseOutputDir())

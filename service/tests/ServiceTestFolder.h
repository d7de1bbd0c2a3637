/*
 * Gives each test case its own folder, named after suite and test.
 */
#pragma once
// A fresh data folder per test case, removed afterwards.
#include <filesystem>

#include <gtest/gtest.h>

namespace svc::testing {

inline std::filesystem::path caseFolder(const char* suite) {
    // Null outside a running test, so a folder can only be made within one.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names.
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / suite / name;
}

struct FreshFolder {
    explicit FreshFolder(const char* suite) : path(caseFolder(suite)) {
        // Clears leftovers of a run that ended before the destructor.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~FreshFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

} // namespace svc::testing

/*
 * Gives each test an empty folder named after its suite and its own name, and records debug lines
 * while the test runs so that it can search them. Setup swaps in a sink that appends to the
 * fixture's log, and teardown puts the previous sink back.
 */
#pragma once
// A fresh folder per test and a capture of the debug output.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/core/DebugOut.h"
#include "runtime/data/Bytes.h"

namespace storetest {

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "rt_store" / info->test_suite_name() / info->name();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_previous = rt::setDebugSink([this](std::string_view line) { m_log.emplace_back(line); });
    }
    // The sink captures this fixture, so it has to be taken out before the fixture is destroyed.
    void TearDown() override { rt::setDebugSink(m_previous); }

    const std::filesystem::path& dir() const { return m_dir; }
    bool logged(const std::string& part) const {
        for (const auto& l : m_log)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> m_log;

private:
    std::filesystem::path m_dir;
    rt::DebugSink m_previous;
};

rt::Bytes readFile(const std::filesystem::path& p);
void writeFile(const std::filesystem::path& p, const std::string& text);

} // namespace storetest

#pragma once
// A test base that captures every debug line written while a test runs and
// puts the previous sink back afterwards. Fixtures that override SetUp call
// this one first; those that override TearDown call this one last.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/DebugOut.h"

namespace fwtest {

class DebugLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousSink = rt::setDebugSink([this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override { rt::setDebugSink(m_previousSink); }

    // Captured lines that contain text.
    int logCount(const std::string& text) const {
        int n = 0;
        for (const std::string& line : logLines)
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> logLines;

private:
    rt::DebugSink m_previousSink;
};

} // namespace fwtest

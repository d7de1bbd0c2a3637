// The settings file's connection limits: values in range are taken, anything
// else keeps the default rather than switching a limit off.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "standins/gameservice/service/SettingsFile.h"

namespace gs {
namespace {

// Writes small JSON files, loads them with loadServiceSettings and compares the result with a
// default-constructed ServiceSettings. Values out of range or of the wrong type leave their
// default in place, while a file that cannot be read as settings makes the load throw.
TEST(SettingsFile, ConnectionLimitsOutsideTheirRangeKeepTheDefaults) {
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    const std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-settings-limits.json";
    const ServiceSettings defaults;
    struct Case {
        const char* json;
        double timeoutMs;
        std::size_t maxFrameBytes;
        int entriesPerMinute;
        // Built from a fresh ServiceSettings because a local struct cannot read the function's own
        // variable defaults. Rows that leave it out expect the default.
        std::size_t maxQueuedReplyBytes = ServiceSettings().maxQueuedReplyBytes;
        bool stampSendTimes = false; // only a JSON true turns it on
    };
    const Case cases[] = {
        {R"({})", defaults.frameTimeoutMs, defaults.maxFrameBytes, defaults.errorLogEntriesPerMinute},
        {R"({"frameTimeoutMs": 2500, "maxFrameBytes": 65536, "errorLogEntriesPerMinute": 5, "maxQueuedReplyBytes": 4096})",
         2500, 65536, 5, 4096},
        {R"({"frameTimeoutMs": 0, "maxFrameBytes": -1, "errorLogEntriesPerMinute": "many"})", defaults.frameTimeoutMs,
         defaults.maxFrameBytes, defaults.errorLogEntriesPerMinute},
        {R"({"frameTimeoutMs": 1e300, "maxFrameBytes": 1e12, "errorLogEntriesPerMinute": 1e9})",
         defaults.frameTimeoutMs, defaults.maxFrameBytes, defaults.errorLogEntriesPerMinute},
        {R"({"stampSendTimes": true})", defaults.frameTimeoutMs, defaults.maxFrameBytes,
         defaults.errorLogEntriesPerMinute, defaults.maxQueuedReplyBytes, true},
        {R"({"stampSendTimes": "true"})", defaults.frameTimeoutMs, defaults.maxFrameBytes,
         defaults.errorLogEntriesPerMinute},
    };
    for (const Case& c : cases) {
        // Opening the stream truncates the file, so nothing of the previous row's text remains; it
        // is closed before the load.
        std::ofstream(path) << c.json;
        ServiceSettings s = loadServiceSettings(path);
        EXPECT_EQ(s.frameTimeoutMs, c.timeoutMs) << c.json;
        EXPECT_EQ(s.maxFrameBytes, c.maxFrameBytes) << c.json;
        EXPECT_EQ(s.errorLogEntriesPerMinute, c.entriesPerMinute) << c.json;
        EXPECT_EQ(s.maxQueuedReplyBytes, c.maxQueuedReplyBytes) << c.json;
        EXPECT_EQ(s.stampSendTimes, c.stampSendTimes) << c.json;
    }
    // Fields are judged one by one: the oversized middle value keeps its default while its
    // neighbours are taken.
    std::ofstream(path) << R"({"maxConnections": 50, "maxConnectionsPerAddress": 1e9, "reservedDescriptors": 10})";
    ServiceSettings caps = loadServiceSettings(path);
    EXPECT_EQ(caps.maxConnections, 50u);
    EXPECT_EQ(caps.maxConnectionsPerAddress, defaults.maxConnectionsPerAddress);
    EXPECT_EQ(caps.reservedDescriptors, 10u);
}

// Covers text that breaks off, valid JSON that is not an object, and 100'000 nested arrays, which
// could exhaust the stack of a parser that recursed without a limit.
TEST(SettingsFile, DamagedOrAbsurdlyDeepFileIsAClearError) {
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    const std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-settings-damaged.json";
    const std::size_t depth = 100'000;
    const std::string cases[] = {
        "{\"gameId\": ",
        "[1, 2]",
        "{\"bingo\": " + std::string(depth, '[') + std::string(depth, ']') + "}",
    };
    for (const std::string& text : cases) {
        std::ofstream(path) << text;
        try {
            loadServiceSettings(path);
            // Reached when nothing was thrown. The text is cut to 40 characters because the nested
            // case is over 200'000 long.
            ADD_FAILURE() << "accepted: " << text.substr(0, 40);
        } catch (const std::runtime_error& e) {
            // The message has to name the file, so that whoever starts the service knows which one
            // to mend.
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace gs

/*
 * Runs SourceTransport against real files, symbolic links and a fake HTTP client, and checks which
 * sources load and which error the others give. The fixture lays out a data folder with a file
 * inside it, a file beside it and links leading out, and its fetch() turns the two handlers into
 * one Outcome by advancing the loop. Transport and client share that loop, so a test has to
 * advance it before it looks at a result. The last test builds its own transport, as it needs one
 * with no client.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/core/Loop.h"
#include "runtime/http/FakeHttpClient.h"
#include "runtime/loader/SourceTransport.h"

namespace rt {
namespace {

class SourceTransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "source-transport" / "data";
        std::filesystem::create_directories(root / "content");
        std::ofstream(root / "content" / "a.txt") << "inside";
        std::ofstream(root.parent_path() / "outside.txt") << "outside";
        // Links inside the data folder that lead out of it.
        std::filesystem::remove(root / "content" / "link.txt");
        // create_symlink throws when the name is taken, so links left by an earlier run go first;
        // remove() deletes the link itself, not what it points to.
        std::filesystem::remove(root / "linked");
        std::filesystem::create_symlink(root.parent_path() / "outside.txt", root / "content" / "link.txt");
        std::filesystem::create_directory_symlink(root.parent_path(), root / "linked");
    }

    struct Outcome {
        bool done = false;
        std::string bytes;
        std::string error;
    };
    Outcome fetch(const std::string& source) {
        Outcome out;
        TransferHandlers h;
        // Both handlers write to the local out by reference, so the frames that deliver the result
        // have to run before fetch() returns.
        h.done = [&](Bytes b) {
            out.done = true;
            out.bytes = toText(b);
        };
        h.failed = [&](const std::string& e) { out.error = e; };
        transport.fetch(source, std::move(h));
        EXPECT_FALSE(out.done || !out.error.empty()) << "reported from inside fetch()";
        loop.advanceFrames(2);
        return out;
    }

    // Declared before http and transport, which are constructed with it and, in reverse order,
    // destroyed before it.
    Loop loop{true};
    FakeHttpClient http{loop};
    std::filesystem::path root;
    // The path is spelled out again because root is still empty while the members are constructed;
    // SetUp() fills it later.
    SourceTransport transport{loop, std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "source-transport" / "data", &http};
};

TEST_F(SourceTransportTest, ReadsTheSourcesItMayAndRefusesTheOthers) {
    http.respond("https://cdn.test/a.xml", 200, "remote");
    http.respond("https://cdn.test/missing.xml", 404, "");
    struct Case {
        std::string source;
        std::string bytes;   // when it loads
        std::string error;   // a part of the error otherwise
    };
    std::vector<Case> cases{
        {"content/a.txt", "inside", ""},
        {"file://" + (root / "content" / "a.txt").string(), "inside", ""},
        {"file://" + (root.parent_path() / "outside.txt").string(), "", "outside the data folder"},
        {"file:///etc/hostname", "", "outside the data folder"},
        {"file://" + (root / "..").string() + "/outside.txt", "", "outside the data folder"},
        {"file://" + root.string() + "/content/..%2f..%2foutside.txt", "", "'..'"},
        {"file://" + root.string() + "/%2e%2e/outside.txt", "", "outside the data folder"},
        {"file://" + root.string() + "/content//a.txt", "inside", ""},
        {"file://content/a.txt", "", "outside the data folder"},
        {"https://cdn.test/a.xml", "remote", ""},
        {"content/none.txt", "", "none.txt"},
        {"../outside.txt", "", "refused"},
        {"content/../../outside.txt", "", "refused"},
        {"/etc/hostname", "", "refused"},
        {"content/link.txt", "", "symbolic link"},
        {"file://" + (root / "content" / "link.txt").string(), "", "symbolic link"},
        {"file://" + (root / "content" / "%2e%2e" / "%2e%2e" / "outside.txt").string(), "", "'..'"},
        {"linked/outside.txt", "", "symbolic link"},
        {"content/%2e%2e/%2e%2e/outside.txt", "", "no such file"}, // data-folder paths are not addresses
        {"https://cdn.test/missing.xml", "", "HTTP status 404"},
    };
    for (const Case& c : cases) {
        Outcome out = fetch(c.source);
        // A row with an empty error expects success. Its last check then holds by itself, since
        // find("") gives 0, so done and bytes decide.
        EXPECT_EQ(out.done, c.error.empty()) << c.source << ": " << out.error;
        EXPECT_EQ(out.bytes, c.bytes) << c.source;
        EXPECT_NE(out.error.find(c.error), std::string::npos) << c.source << ": " << out.error;
    }
}

TEST_F(SourceTransportTest, AnAddedFolderIsReadUnderTheSameRule) {
    const std::filesystem::path cache = root.parent_path() / "cache";
    std::filesystem::create_directories(cache);
    std::ofstream(cache / "image.png") << "cached";
    std::filesystem::remove(cache / "out.txt");
    std::filesystem::create_symlink(root.parent_path() / "outside.txt", cache / "out.txt");
    EXPECT_NE(fetch("file://" + (cache / "image.png").string()).error.find("outside the data folder"), std::string::npos);
    // The same address fails before this call and loads after it, so the folder alone makes the
    // difference.
    transport.allowFolder(cache);
    EXPECT_EQ(fetch("file://" + (cache / "image.png").string()).bytes, "cached");
    EXPECT_NE(fetch("file://" + (cache / "out.txt").string()).error.find("symbolic link"), std::string::npos);
    // Stepping up from the added folder ends beside both folders, in neither of them.
    EXPECT_NE(fetch("file://" + (cache / ".." / "outside.txt").string()).error.find("outside the data folder"),
              std::string::npos);
}

TEST_F(SourceTransportTest, ACancelledTransferReportsNothing) {
    http.stall("https://cdn.test/slow");
    bool reported = false;
    TransferHandlers h;
    h.done = [&](Bytes) { reported = true; };
    h.failed = [&](const std::string&) { reported = true; };
    TransferId remote = transport.fetch("https://cdn.test/slow", h);
    // Both transfers are cancelled before the loop advances, so the local one has had no frame to
    // report in.
    TransferId local = transport.fetch("content/a.txt", h);
    transport.cancel(remote);
    transport.cancel(local);
    loop.advanceFrames(3);
    EXPECT_FALSE(reported);
    // Cancelling has to reach the HTTP client too, not just silence the handlers.
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST(SourceTransport, WithoutAnHttpClientRemoteSourcesFail) {
    Loop loop(true);
    SourceTransport transport(loop, BINGO_DATA_DIR, nullptr);
    std::string error;
    transport.fetch("http://x.test/a", {nullptr, [](Bytes) {}, [&](const std::string& e) { error = e; }});
    loop.advanceFrames(2);
    EXPECT_NE(error.find("no HTTP client"), std::string::npos);
}

} // namespace
} // namespace rt

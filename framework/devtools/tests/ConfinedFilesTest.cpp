/*
 * Checks that file names are confined to one folder, using real files and symbolic links on disk.
 * The fixture lays out a permitted folder next to one that must stay out of reach, and the tests
 * read and write through ConfinedFiles. An empty string from read or write means success; other
 * text is the reason for refusal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "framework/devtools/ConfinedFiles.h"

namespace fw {
namespace {

namespace fs = std::filesystem;

class ConfinedFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::path base = fs::path(BINGO_TEST_OUTPUT_DIR) / "confined-files";
        // Leftovers of an earlier run must go first, because create_symlink throws when the link
        // already exists.
        fs::remove_all(base);
        root = base / "tweaks";
        outside = base / "outside";
        fs::create_directories(root / "sub");
        fs::create_directories(outside);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test reads it.
        std::ofstream(outside / "secret.xml") << "secret";
        std::ofstream(root / "sub" / "mine.xml") << "mine";
        // Links made here point out of the folder, and one stays inside.
        fs::create_symlink(outside / "secret.xml", root / "link.xml");
        fs::create_directory_symlink(outside, root / "linkdir");
        fs::create_symlink(root / "sub" / "mine.xml", root / "inside.xml");
    }
    // Reads with a plain stream, so the check does not depend on the class under test.
    std::string outsideText() const {
        std::ifstream in(outside / "secret.xml");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path root, outside;
};

TEST_F(ConfinedFilesTest, ReadsAndWritesPlainNames) {
    ConfinedFiles files(root);
    rt::Bytes bytes;
    ASSERT_EQ(files.read("sub/mine.xml", bytes), "");
    EXPECT_EQ(rt::toText(bytes), "mine");
    ASSERT_EQ(files.write("sub/new.xml", rt::toBytes("new")), "");
    ASSERT_EQ(files.read("sub/new.xml", bytes), "");
    EXPECT_EQ(rt::toText(bytes), "new");
    // A folder that is not there is not made for a typed name.
    EXPECT_NE(files.write("nowhere/new.xml", rt::toBytes("x")), "");
    EXPECT_FALSE(fs::exists(root / "nowhere"));
}

TEST_F(ConfinedFilesTest, NoNameReachesOutsideTheFolder) {
    ConfinedFiles files(root);
    struct Case {
        std::string name;
        const char* reason;
    };
    // Reasons are matched as parts of the message. The quotes keep '.' from matching inside '..',
    // so the two refusals stay distinct.
    const Case cases[] = {
        {"link.xml", "symbolic link"},
        {"linkdir/secret.xml", "symbolic link"},
        {"inside.xml", "symbolic link"}, // even a link that stays inside
        {"../outside/secret.xml", "'..'"},
        {(outside / "secret.xml").string(), "absolute"},
        {"sub/./mine.xml", "'.'"},
        {"", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Bytes bytes;
        std::string readError = files.read(c.name, bytes);
        EXPECT_NE(readError.find(c.reason), std::string::npos) << readError;
        EXPECT_TRUE(bytes.empty());
        // A write that followed link.xml would change the outside file, which is compared after
        // the loop.
        std::string writeError = files.write(c.name, rt::toBytes("overwritten"));
        EXPECT_NE(writeError.find(c.reason), std::string::npos) << writeError;
    }
    EXPECT_EQ(outsideText(), "secret");
    // The link must also survive as a link, not be replaced by a regular file of the same name.
    EXPECT_TRUE(fs::is_symlink(root / "link.xml"));
}

} // namespace
} // namespace fw

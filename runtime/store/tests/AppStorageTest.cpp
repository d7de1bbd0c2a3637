/*
 * Exercises AppStorage on a real folder: ordinary reads, writes, listing and removal, then names
 * that would lead out of the root, then the modes of what it creates. The fixture gives each test
 * a storage root that does not exist yet and, next to it, an outside folder holding one file. The
 * tests check results both through the storage object and directly on disk, so a wrong effect
 * shows even where the returned status looks right.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "runtime/store/AppStorage.h"
#include "runtime/store/tests/StoreTestSupport.h"

using rt::AppStorage;
using storetest::readFile;
using storetest::writeFile;

namespace {

class AppStorageTest : public storetest::StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        // Just the path is set here; the folder is left for AppStorage to create, which lets a
        // test check the mode it gets.
        m_root = dir() / "storage";
        m_outside = dir() / "outside";
        std::filesystem::create_directories(m_outside);
        writeFile(m_outside / "secret", "outside");
    }
    std::filesystem::path m_root;
    std::filesystem::path m_outside;
};

} // namespace

TEST_F(AppStorageTest, WriteReadListRemove) {
    AppStorage storage(m_root);
    // The root exists with mode 0700 as soon as the storage is constructed, before the first
    // write.
    EXPECT_EQ(std::filesystem::status(m_root).permissions(), std::filesystem::perms::owner_all);
    ASSERT_TRUE(storage.writeText("cachedxml/b", "first")) << storage.writeText("cachedxml/b", "").error;
    ASSERT_TRUE(storage.write("cachedxml/a", rt::Bytes{0, 1, 2}));
    ASSERT_TRUE(storage.writeText("cachedxml/b", "second"));
    ASSERT_TRUE(storage.writeText("top", ""));
    // A folder and a leftover temporary file sit among the stored files; list() must show neither.
    std::filesystem::create_directories(m_root / "cachedxml" / "folder");
    writeFile(m_root / "cachedxml" / ".tmp-b-1-0", "left by a crash");

    EXPECT_EQ(*storage.readText("cachedxml/b").value, "second");
    EXPECT_EQ(*storage.read("cachedxml/a").value, (rt::Bytes{0, 1, 2}));
    EXPECT_EQ(*storage.readText("top").value, "");
    // "b" was written before "a", so this also pins the sorted order of the listing.
    EXPECT_EQ(*storage.list("cachedxml").value, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*storage.list().value, (std::vector<std::string>{"top"}));
    // A folder that does not exist lists as empty and is no failure, unlike reading a missing file
    // below.
    EXPECT_TRUE(storage.list("nothing/here").value->empty());
    EXPECT_TRUE(storage.exists("cachedxml/a"));
    EXPECT_FALSE(storage.exists("cachedxml/folder"));
    EXPECT_EQ(*storage.resolve("cachedxml/a").value, m_root / "cachedxml" / "a");

    EXPECT_TRUE(storage.remove("cachedxml/a"));
    EXPECT_TRUE(storage.remove("cachedxml/a")); // already gone
    EXPECT_FALSE(storage.exists("cachedxml/a"));
    auto missing = storage.read("cachedxml/a");
    EXPECT_FALSE(missing.ok());
    EXPECT_NE(missing.error.find("no such file"), std::string::npos) << missing.error;
    // A folder occupying the name is neither removed nor replaced by a file.
    EXPECT_FALSE(storage.remove("cachedxml/folder"));
    EXPECT_FALSE(storage.writeText("cachedxml/folder", "x"));
    EXPECT_TRUE(std::filesystem::is_directory(m_root / "cachedxml" / "folder"));

    auto free = storage.freeSpace();
    ASSERT_TRUE(free.ok()) << free.error;
    EXPECT_GT(*free.value, 0u);
}

TEST_F(AppStorageTest, NamesThatWouldEscapeAreRefused) {
    AppStorage storage(m_root);
    ASSERT_TRUE(storage.writeText("sub/inner/file", "mine"));
    std::filesystem::create_directory_symlink(m_outside, m_root / "linkdir");
    std::filesystem::create_directory_symlink(m_outside, m_root / "sub" / "inner" / "deeplink");
    std::filesystem::create_symlink(m_outside / "secret", m_root / "linkfile");
    std::filesystem::create_symlink(m_root / "sub" / "inner" / "file", m_root / "sub" / "inlink");

    // reason is a piece of text that the error must contain, so a name refused for some other
    // cause fails the test.
    struct Case {
        std::string name;
        const char* reason;
    };
    // The NUL case gives its length, 5, because a plain literal would be cut to "sub" at the NUL.
    // In the link cases the target exists, so the refusal cannot come from a missing file.
    const Case cases[] = {
        {"../outside/secret", "'..'"},
        {"sub/../../outside/secret", "'..'"},
        {"sub/..", "'..'"},
        {"..", "'..'"},
        {(m_outside / "secret").string(), "absolute"},
        {"/etc/passwd", "absolute"},
        {"", "empty"},
        {"sub//inner/file", "empty path component"},
        {"sub/", "empty path component"},
        {"./sub/inner/file", "'.'"},
        {std::string("sub\0x", 5), "NUL"},
        {"linkdir/secret", "symbolic link"},
        {"linkfile", "symbolic link"},
        {"sub/inner/deeplink/secret", "symbolic link"},
        {"sub/inlink", "symbolic link"}, // even a link that stays inside
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("name: " + c.name);
        auto read = storage.readText(c.name);
        EXPECT_FALSE(read.ok());
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        auto written = storage.writeText(c.name, "overwritten");
        EXPECT_FALSE(written.ok());
        EXPECT_NE(written.error.find(c.reason), std::string::npos) << written.error;
        EXPECT_FALSE(storage.remove(c.name).ok());
        // exists() has no error to give, so a refused name reads as absent, even "linkdir/secret",
        // which the system itself would find.
        EXPECT_FALSE(storage.exists(c.name));
        EXPECT_FALSE(storage.resolve(c.name).ok());
    }
    for (const char* folder : {"linkdir", "..", "sub/inner/deeplink", "/tmp"}) {
        SCOPED_TRACE(folder);
        EXPECT_FALSE(storage.list(folder).ok());
    }
    // After all the refused writes and removals, the outside file, the link itself and the file
    // that "sub/inlink" points to must be unchanged.
    EXPECT_EQ(readFile(m_outside / "secret"), rt::toBytes("outside"));
    EXPECT_EQ(std::filesystem::directory_iterator(m_outside)->path().filename(), "secret");
    EXPECT_TRUE(std::filesystem::is_symlink(m_root / "linkfile"));
    EXPECT_EQ(*storage.readText("sub/inner/file").value, "mine");
}

TEST_F(AppStorageTest, WrittenFilesAreTheUsersOnly) {
    AppStorage storage(m_root);
    // With a umask of 0 nothing is masked off, so the modes below are the ones the storage itself
    // asked for. The umask belongs to the whole process and is put back right after the write.
    const mode_t old = umask(0);
    ASSERT_TRUE(storage.writeText("a/b", "x"));
    umask(old);
    struct stat st {};
    ASSERT_EQ(stat((m_root / "a" / "b").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    ASSERT_EQ(stat((m_root / "a").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

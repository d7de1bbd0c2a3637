/*
 * Tests SecureStore through its file: values and mode after a reload, tightening of a file others
 * can read, damaged content set aside, and a symbolic link refused. Each test closes or bypasses
 * one store and opens another on the same path, since checking happens when the file is loaded.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "runtime/store/SecureStore.h"
#include "runtime/store/tests/StoreTestSupport.h"

using rt::SecureStore;
using storetest::readFile;
using storetest::writeFile;

namespace {

class SecureStoreTest : public storetest::StoreTest {
protected:
    std::filesystem::path file() const { return dir() / "secure.json"; }
    // Gives 0 when the file cannot be examined, so a missing file never matches the expected 0600.
    unsigned mode() const {
        struct stat st {};
        return ::stat(file().c_str(), &st) == 0 ? st.st_mode & 0777 : 0;
    }
};

} // namespace

TEST_F(SecureStoreTest, ValuesSurviveReloadInAFileOnlyTheUserCanRead) {
    // The zero bytes, one of them last, would be lost if the value were handled as a C string.
    const rt::Bytes id{0x00, 0xff, 0x10, 0x00};
    {
        const mode_t old = umask(0); // the mode must not depend on the umask
        SecureStore store(file());
        EXPECT_TRUE(store.setBytes("deviceId", id));
        EXPECT_TRUE(store.setText("name", "caf\xc3\xa9"));
        EXPECT_TRUE(store.setText("gone", "x"));
        EXPECT_TRUE(store.remove("gone"));
        umask(old);
    }
    EXPECT_EQ(mode(), 0600u);
    SecureStore again(file());
    EXPECT_EQ(again.getBytes("deviceId"), id);
    EXPECT_EQ(again.getText("name"), "caf\xc3\xa9");
    EXPECT_FALSE(again.getText("gone").has_value());
    EXPECT_TRUE(again.lastError().empty()) << again.lastError();
}

TEST_F(SecureStoreTest, AFileReadableByOthersIsTightened) {
    { SecureStore(file()).setText("deviceId", "abc"); }
    ASSERT_EQ(::chmod(file().c_str(), 0644), 0);
    SecureStore store(file());
    // Nothing has been written through this store yet, so loading alone must have changed the
    // mode.
    EXPECT_EQ(mode(), 0600u);
    EXPECT_TRUE(logged("0600"));
    EXPECT_EQ(store.getText("deviceId"), "abc");
}

TEST_F(SecureStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    // Broken JSON, JSON that is not an object, a value that is not hexadecimal, and a value that
    // is not a string.
    const char* damaged[] = {"{not json", "[\"list\"]", "{\"deviceId\":\"zz\"}", "{\"deviceId\":5}"};
    int n = 0;
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        writeFile(file(), text);
        ::chmod(file().c_str(), 0600);
        SecureStore store(file());
        EXPECT_FALSE(store.getText("deviceId").has_value());
        EXPECT_TRUE(store.setText("deviceId", "new"));
        // The first copy ends in ".corrupt"; later ones are numbered from 2, so n = 1 gives
        // ".corrupt.2" and n = 3 gives ".corrupt.4".
        const std::string aside = file().string() + (n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n + 1));
        EXPECT_EQ(readFile(aside), rt::toBytes(text));
        EXPECT_EQ(SecureStore(file()).getText("deviceId"), "new");
        ++n;
    }
}

TEST_F(SecureStoreTest, ALinkInPlaceOfTheFileIsRefusedAndLeftAlone) {
    // The target holds an intact empty object, so damaged content cannot be the cause of the
    // refusal.
    writeFile(dir() / "elsewhere", "{}");
    std::filesystem::create_symlink(dir() / "elsewhere", file());
    SecureStore store(file());
    EXPECT_FALSE(store.lastError().empty());
    EXPECT_FALSE(store.setText("deviceId", "x"));
    // A write that renamed a new file into place would have replaced the link.
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_EQ(readFile(dir() / "elsewhere"), rt::toBytes("{}"));
}

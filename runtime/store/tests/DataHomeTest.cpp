/*
 * Checks how the data folder is chosen: first the order in which an override and the environment
 * variables win, then when an installed program uses the data beside its bin folder. EnvVar
 * changes a variable for one scope and puts it back, so the cases do not affect each other or
 * later tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/store/DataHome.h"

namespace {

// Sets an environment variable for one scope.
class EnvVar {
public:
    // A null value removes the variable for the scope, which differs from setting it to "". The
    // old value is copied because setenv may invalidate the pointer that getenv returned.
    EnvVar(const char* name, const char* value) : m_name(name) {
        if (const char* v = std::getenv(name)) m_old = v;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~EnvVar() {
        if (m_old) ::setenv(m_name, m_old->c_str(), 1);
        else ::unsetenv(m_name);
    }

private:
    // The pointer is kept, not the text, so the name must outlive the object; the string literals
    // used here do.
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace

TEST(DataHome, OverrideThenEnvironmentThenXdgThenHome) {
    struct Case {
        const char* overrideDir;
        const char* bingo;
        const char* xdg;
        const char* expected;
    };
    // Each of the first three rows drops the winner of the row before. In the fourth, an empty
    // variable and a relative XDG path are both passed over, leaving the folder under HOME.
    const Case cases[] = {
        {"/o", "/b", "/x", "/o"},
        {nullptr, "/b", "/x", "/b"},
        {nullptr, nullptr, "/x", "/x/bingo"},
        {nullptr, "", "relative", "/home/u/.local/share/bingo"},
        {nullptr, nullptr, nullptr, "/home/u/.local/share/bingo"},
    };
    EnvVar home("HOME", "/home/u");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EnvVar bingo("BINGO_DATA_HOME", c.bingo);
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        rt::setDataHomeOverride(c.overrideDir ? c.overrideDir : "");
        EXPECT_EQ(rt::dataHome(), std::filesystem::path(c.expected));
    }
    // The override outlives the test, so it is cleared for the tests that follow.
    rt::setDataHomeOverride("");
}

TEST(DataHome, AnInstalledProgramTakesTheDataBesideItsBinFolderOnlyWhenItHoldsTheLocale) {
    const std::filesystem::path root = std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / "prefix";
    // A locale file left by an earlier run would make the first expectation fail.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "share" / "bingo" / "content");
    const auto program = root / "bin" / "bingo-service";
    // The data folder alone is not an install: its locale marks it.
    EXPECT_EQ(rt::installedDataFolder(program, "/src/data"), std::filesystem::path("/src/data"));
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next lookup.
    std::ofstream(root / "share" / "bingo" / "content" / "locale.xml") << "<locale/>";
    EXPECT_EQ(rt::installedDataFolder(program, "/src/data"), root / "share" / "bingo");
    // A program outside such a prefix keeps the fallback.
    EXPECT_EQ(rt::installedDataFolder(root / "opt" / "tools" / "bin" / "bingo", "/src/data"), std::filesystem::path("/src/data"));
}

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/assets/LibraryParser.h"
#include "runtime/loader/LibraryCacheFolder.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

Bytes readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return toBytes(s.str());
}

std::vector<fs::path> formsIn(const fs::path& folder) {
    std::vector<fs::path> out;
    if (fs::exists(folder))
        for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    return out;
}

struct KeptForms : ::testing::Test {
    void SetUp() override {
        fs::remove_all(folder);
        setLibraryCacheFolder(folder);
    }
    void TearDown() override { setLibraryCacheFolder({}); }
    fs::path folder = fs::path(BINGO_TEST_OUTPUT_DIR) / "library-cache";
    std::string source = std::string(BINGO_DATA_DIR) + "/examples/demo/library.xml";
    Bytes xml = readBytes(source);
};

// The first start parses and keeps the form; a later one reads the same
// definition back from it.
TEST_F(KeptForms, AKeptFormGivesTheParsedLibrary) {
    const auto plain = parseLibrary(toText(xml), source);
    ASSERT_TRUE(plain.ok()) << plain.error;
    const auto first = parseLibraryKept(xml, source);
    ASSERT_TRUE(first.ok()) << first.error;
    ASSERT_EQ(formsIn(folder).size(), 1u);
    const fs::path form = formsIn(folder)[0];
    const auto written = fs::last_write_time(form);
    const auto second = parseLibraryKept(xml, source);
    ASSERT_TRUE(second.ok()) << second.error;
    EXPECT_TRUE(*second.definition == *plain.definition);
    EXPECT_EQ(fs::last_write_time(form), written) << "a good form is read, not written again";
}

// Changed XML is parsed, not answered from the form of the old text, and
// a damaged form is ignored and written again.
TEST_F(KeptForms, AStaleOrDamagedFormIsIgnoredAndRebuilt) {
    ASSERT_TRUE(parseLibraryKept(xml, source).ok());
    const fs::path form = formsIn(folder).at(0);

    std::string changedText = toText(xml);
    const std::string from = "name=\"demo\"", to = "name=\"demo2\"";
    ASSERT_NE(changedText.find(from), std::string::npos);
    changedText.replace(changedText.find(from), from.size(), to);
    const auto changed = parseLibraryKept(toBytes(changedText), source);
    ASSERT_TRUE(changed.ok()) << changed.error;
    EXPECT_EQ(changed.definition->name, "demo2");

    { std::ofstream(form, std::ios::binary | std::ios::trunc) << "BLIB and nothing sensible"; }
    const auto again = parseLibraryKept(xml, source);
    ASSERT_TRUE(again.ok()) << again.error;
    EXPECT_EQ(again.definition->name, "demo");
    EXPECT_GT(fs::file_size(form), 100u) << "the damaged form is replaced by a good one";
    EXPECT_EQ(formsIn(folder).size(), 1u) << "one form a library, no parts left behind";
}

// A library that does not parse keeps no form and gives the parser's error.
TEST_F(KeptForms, ABrokenLibraryKeepsNoForm) {
    const auto r = parseLibraryKept(toBytes("<library name=\"x\"><clip/></library>"), source);
    EXPECT_FALSE(r.ok());
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(formsIn(folder).empty());
}

} // namespace
} // namespace rt

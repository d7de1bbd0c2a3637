#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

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

// What stands in a form's place but is no form of the library (a named
// pipe, which blocks whoever opens it to read; a huge sparse file, which
// would be read whole) is skipped without being read, and a good form
// written over it.
TEST_F(KeptForms, WhatIsNoFormInItsPlaceIsSkippedAndReplaced) {
    ASSERT_TRUE(parseLibraryKept(xml, source).ok());
    const fs::path form = formsIn(folder).at(0);
    const std::vector<std::pair<const char*, std::function<bool()>>> plants = {
        {"a named pipe", [&] { return ::mkfifo(form.c_str(), 0600) == 0; }},
        {"a sparse file of 64 GB",
         [&] {
             std::ofstream(form, std::ios::binary) << "BLIB";
             std::error_code ec;
             fs::resize_file(form, std::uintmax_t{1} << 36, ec);
             return !ec;
         }},
    };
    for (const auto& [what, plant] : plants) {
        fs::remove(form);
        if (!plant()) {
            ADD_FAILURE() << what << " could not be made here";
            continue;
        }
        const auto r = parseLibraryKept(xml, source);
        ASSERT_TRUE(r.ok()) << what << ": " << r.error;
        EXPECT_EQ(r.definition->name, "demo") << what;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(form))) << what << " is replaced by a form";
        EXPECT_LT(fs::file_size(form), 16 * xml.size()) << what;
        EXPECT_TRUE(parseLibraryKept(xml, source).ok()) << what;
    }
}

// A link planted at the name the form is written under first is not
// written through: the file it points at stays as it was.
TEST_F(KeptForms, AFormIsNotWrittenThroughALinkAtItsPartName) {
    ASSERT_TRUE(parseLibraryKept(xml, source).ok());
    const fs::path form = formsIn(folder).at(0);
    fs::remove(form);
    const fs::path victim = folder / "victim.txt";
    { std::ofstream(victim) << "keep me"; }
    fs::create_symlink(victim, form.string() + "." + std::to_string(::getpid()) + ".part");
    ASSERT_TRUE(parseLibraryKept(xml, source).ok());
    std::ifstream in(victim);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, "keep me");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(form))) << "the form is written as a file of its own";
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

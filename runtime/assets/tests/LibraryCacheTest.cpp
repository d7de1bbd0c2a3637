/*
 * Writes parsed libraries to their kept form and reads them back, checking that a good form gives
 * an equal definition and a bad one gives nothing. The refusals come in three kinds: bytes that
 * are damaged or belong to other XML, a form with another build's key, and a well-made form whose
 * definition breaks a rule. Each of these tests starts from the demo library, which parses without
 * error, and changes one thing, so the change is what the reader must notice.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "runtime/assets/LibraryCache.h"
#include "runtime/assets/LibraryParser.h"
#include "runtime/data/Crypto.h"

namespace rt {
namespace {

// Read as binary because the text is hashed: a converted line ending would give another hash.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns null after recording the failure, so callers assert on the result before they
// dereference it.
std::shared_ptr<LibraryDefinition> parsedDemo(const std::string& xml, const std::string& source) {
    auto r = parseLibrary(xml, source);
    EXPECT_TRUE(r.ok()) << r.error;
    return r.definition;
}

const std::string kDemoLibrary = std::string(BINGO_DATA_DIR) + "/examples/demo/library.xml";

// Every library the game ships reads back from its form as it parsed.
TEST(LibraryCache, EveryShippedLibraryReadsBackAsParsed) {
    int libraries = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BINGO_DATA_DIR)) {
        if (entry.path().filename() != "library.xml") continue;
        const std::string xml = fileText(entry.path());
        const std::string source = entry.path().string();
        auto definition = parseLibrary(xml, source).definition;
        if (!definition) continue; // the data folder's broken examples are the parser's tests
        const std::string sha = sha256Hex(xml);
        auto back = readLibraryCache(writeLibraryCache(*definition, sha), sha, source);
        // The next line dereferences the result, so a form that does not read must end the test
        // here.
        ASSERT_TRUE(back) << source;
        EXPECT_TRUE(*back == *definition) << source;
        ++libraries;
    }
    // Without this count the test would also pass if the walk found no library or none of them
    // parsed.
    EXPECT_GT(libraries, 20);
}

// A form of other XML, or one damaged anywhere, reads as nothing.
TEST(LibraryCache, AStaleOrDamagedFormReadsAsNothing) {
    const std::string xml = fileText(kDemoLibrary);
    const auto definition = parsedDemo(xml, kDemoLibrary);
    ASSERT_TRUE(definition);
    const std::string sha = sha256Hex(xml);
    const std::string form = writeLibraryCache(*definition, sha);
    // The untouched form must read first; otherwise the refusals below would show nothing.
    ASSERT_TRUE(readLibraryCache(form, sha, kDemoLibrary));

    EXPECT_FALSE(readLibraryCache(form, sha256Hex(xml + " "), kDemoLibrary)) << "made from other XML";
    EXPECT_FALSE(readLibraryCache("", sha, kDemoLibrary)) << "empty";
    EXPECT_FALSE(readLibraryCache(form + "x", sha, kDemoLibrary)) << "a byte more";
    // Length 3 ends inside the form's first field and 8 just after its second; the others cut the
    // middle and the last byte.
    for (std::size_t length : {std::size_t{3}, std::size_t{8}, form.size() / 2, form.size() - 1})
        EXPECT_FALSE(readLibraryCache(form.substr(0, length), sha, kDemoLibrary)) << "cut at " << length;
    // Flipping the lowest bit always changes the byte. Offsets 0 and 4 start the first two fields,
    // and 20 falls inside the build key, whose text starts at 12.
    for (std::size_t at : {std::size_t{0}, std::size_t{4}, std::size_t{20}, form.size() / 2, form.size() - 1}) {
        std::string flipped = form;
        flipped[at] = static_cast<char>(flipped[at] ^ 0x01);
        EXPECT_FALSE(readLibraryCache(flipped, sha, kDemoLibrary)) << "byte " << at << " changed";
    }
}

// The first drawing command of kind T in the library.
template <class T>
T& firstCommand(LibraryDefinition& d) {
    // Returns a reference into `d`, so a case can change the command in place. Finding none
    // throws, since a case that changed nothing would test nothing.
    for (ClassDef& c : d.classes)
        if (auto* shape = std::get_if<ShapeClassDef>(&c.body))
            for (DrawCommandDef& command : shape->commands)
                if (auto* found = std::get_if<T>(&command)) return *found;
    throw std::logic_error("the demo library draws every kind of command the test changes");
}

// A form another build kept (its parser or form code otherwise, so its key
// another) is not read, though all else in it holds.
TEST(LibraryCache, AFormOfAnotherBuildReadsAsNothing) {
    const std::string xml = fileText(kDemoLibrary);
    const auto definition = parsedDemo(xml, kDemoLibrary);
    ASSERT_TRUE(definition);
    const std::string sha = sha256Hex(xml);
    const std::string form = writeLibraryCache(*definition, sha);
    ASSERT_GE(libraryFormKey().size(), 32u) << "the key hashes the build's sources";
    ASSERT_NE(form.find(libraryFormKey()), std::string::npos) << "the form names its build";
    std::string otherKey(libraryFormKey());
    // The other key differs in one character and keeps its length, so the layout of the head stays
    // the same.
    otherKey[0] = otherKey[0] == '0' ? '1' : '0';
    // The head is two fields of 4 bytes, then the key and the XML's hash, each after a 4-byte
    // length, then 8 bytes more. With a key and a hash of 64 characters that is 8 + 68 + 68 + 8 =
    // 152. If the form's head changes, this sum has to follow.
    const std::size_t headBytes = 4 + 4 + (4 + libraryFormKey().size()) + (4 + sha.size()) + 8;
    const std::string body = form.substr(headBytes);
    ASSERT_TRUE(readLibraryCache(libraryCacheForm(body, sha), sha, kDemoLibrary)) << "the body alone re-wrapped reads";
    EXPECT_FALSE(readLibraryCache(libraryCacheForm(body, sha, otherKey), sha, kDemoLibrary));
}

// A form whose own hash holds but whose definitions the parser would
// refuse is not trusted either.
TEST(LibraryCache, AWholeFormOfARefusedLibraryReadsAsNothing) {
    const std::string xml = fileText(kDemoLibrary);
    const auto definition = parsedDemo(xml, kDemoLibrary);
    ASSERT_TRUE(definition);
    const std::string sha = sha256Hex(xml);
    // Sprites count here too, as they are clips of one frame; what matters is that the first frame
    // has a child to change.
    auto firstClip = [](LibraryDefinition& d) -> ClipClassDef& {
        for (ClassDef& c : d.classes)
            if (auto* clip = std::get_if<ClipClassDef>(&c.body); clip && !clip->frames.empty() &&
                                                                 !clip->frames[0].children.empty())
                return *clip;
        throw std::logic_error("the demo library has a clip with children");
    };
    // Takes clips with frames of their own only, because its case adds a second frame, which a
    // sprite does not have.
    auto firstTimeline = [](LibraryDefinition& d) -> ClipClassDef& {
        for (ClassDef& c : d.classes)
            if (auto* clip = std::get_if<ClipClassDef>(&c.body); clip && !clip->sprite) return *clip;
        throw std::logic_error("the demo library has a clip of frames");
    };
    // Each change is made to the definition before it is written, so the form's own hash is right
    // and only the rules for the values can refuse it.
    const std::vector<std::pair<const char*, std::function<void(LibraryDefinition&)>>> cases = {
        {"a child of a class the library lacks", [&](LibraryDefinition& d) { firstClip(d).frames[0].children[0].className = "Missing"; }},
        {"a class in itself",
         [&](LibraryDefinition& d) {
             for (ClassDef& c : d.classes)
                 if (auto* clip = std::get_if<ClipClassDef>(&c.body); clip && !clip->frames[0].children.empty()) {
                     // The class becomes its own child, the shortest possible cycle.
                     clip->frames[0].children[0].className = c.name;
                     return;
                 }
         }},
        {"a file outside the library's folder", [](LibraryDefinition& d) { d.files.at(0).path = "../secret.png"; }},
        {"a picture of no listed file", [](LibraryDefinition& d) { d.files.clear(); }},
        {"a class twice", [](LibraryDefinition& d) { d.classes.push_back(d.classes.at(0)); }},
        {"a number that is not one", [&](LibraryDefinition& d) { firstClip(d).frames[0].children[0].x = std::nan(""); }},
        {"a keyframe of no frames", [&](LibraryDefinition& d) { firstClip(d).frames[0].duration = 0; }},
        {"a child's alpha of 5", [&](LibraryDefinition& d) { firstClip(d).frames[0].children[0].alpha = 5; }},
        {"a child's alpha of -3", [&](LibraryDefinition& d) { firstClip(d).frames[0].children[0].alpha = -3; }},
        {"a fill's alpha of 7", [&](LibraryDefinition& d) { firstCommand<SolidFillDef>(d).colour.alpha = 7; }},
        {"a gradient stop at 9", [&](LibraryDefinition& d) { firstCommand<GradientFillDef>(d).stops.back().ratio = 9; }},
        {"gradient stops out of order",
         [&](LibraryDefinition& d) {
             auto& stops = firstCommand<GradientFillDef>(d).stops;
             // Both ratios stay within 0 to 1, so only their order is wrong.
             stops.front().ratio = 1, stops.back().ratio = 0;
         }},
        {"two children of one name",
         [&](LibraryDefinition& d) {
             auto& children = firstClip(d).frames[0].children;
             children.push_back(children[0]);
             // Both get a name explicitly, since unnamed children are exempt from the rule.
             children[0].name = children[1].name = "twin";
         }},
        {"two frames of one label",
         [&](LibraryDefinition& d) {
             ClipClassDef& clip = firstTimeline(d);
             // The label is set before the frame is copied, so both frames carry it.
             clip.frames[0].label = "twice";
             clip.frames.push_back(clip.frames[0]);
         }},
        {"a class named \"../ bad name\"",
         [](LibraryDefinition& d) {
             d.classes.push_back(d.classes.at(0));
             // The copy is renamed, so the form fails for the name and not for holding a class
             // twice.
             d.classes.back().name = "../ bad name";
         }},
        {"an inline class of a made-up name",
         [](LibraryDefinition& d) {
             d.classes.push_back(d.classes.at(0));
             d.classes.back().name = "../x";
             // The flag selects the rule for inline names. "../x" has a '/' but no '@', so it
             // fails that one too.
             d.classes.back().inlineClass = true;
         }},
    };
    for (const auto& [what, change] : cases) {
        // A fresh copy for each case keeps one change from carrying over into the next.
        LibraryDefinition changed = *definition;
        change(changed);
        EXPECT_FALSE(readLibraryCache(writeLibraryCache(changed, sha), sha, kDemoLibrary)) << what;
    }
}

} // namespace
} // namespace rt

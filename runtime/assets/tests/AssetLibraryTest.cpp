/*
 * Builds asset libraries from short XML texts and in-memory files, or from the demo folder on
 * disk, and checks the objects, pixels, sounds and errors that come out. Most tests go through one
 * of two helpers: one expects the build to succeed and returns the library, the other returns the
 * error text. The tests on clips step a made instance through its frames and look at its children
 * by name, so they check the timeline as a user of the clip sees it. The last test writes its own
 * folder with symbolic links, since these cannot be given as in-memory files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/assets/ImageDecoder.h"
#include "runtime/assets/LibraryParser.h"
#include "runtime/data/Crypto.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/TextField.h"

namespace rt {
namespace {

const std::string kDemo = std::string(BINGO_DATA_DIR) + "/examples/demo/library.xml";

// Parses the body inside a root element and hands the definition over with std::move, so the
// library is built as its only holder. On failure the expectation is recorded but the test runs on
// with a null result, so callers check the pointer before using it.
std::shared_ptr<AssetLibrary> buildLibrary(const std::string& body, const std::map<std::string, Bytes>& files = {}) {
    auto parsed = parseLibrary("<library name=\"t\">" + body + "</library>", "t.xml");
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    if (!parsed.ok()) return nullptr;
    auto built = AssetLibrary::build(std::move(parsed.definition), files);
    EXPECT_TRUE(built.ok()) << built.error;
    return built.library;
}

std::string buildError(const std::string& body, const std::map<std::string, Bytes>& files = {}) {
    auto parsed = parseLibrary("<library name=\"t\">\n" + body + "</library>", "t.xml");
    if (!parsed.ok()) return "parse: " + parsed.error;
    auto built = AssetLibrary::build(parsed.definition, files);
    return built.ok() ? "" : built.error;
}

// A class that needs no file, so a body made of it builds with an empty file map.
const char* kDot = "<shape name=\"Dot\"><fill color=\"#ff0000\"/><circle radius=\"5\"/></shape>";

// A library built from a definition handed over lets go of its clips'
// keyframes (their timelines hold what instances need) and its file list;
// one built from a definition somebody else holds leaves it whole. Both
// make the same instances, frame for frame.
TEST(AssetLibrary, AHandedOverDefinitionLetsGoOfWhatTheTimelinesHold) {
    // "Anim" has two keyframes but three frames: the first lasts one frame and the second two. "a"
    // is itself a sprite with two children, so nested classes are compared as well.
    const std::string text = std::string("<library name=\"t\">") + kDot +
                             "<sprite name=\"Pair\"><child name=\"l\" class=\"Dot\"/><child name=\"r\" class=\"Dot\" x=\"9\"/></sprite>"
                             "<clip name=\"Anim\" playing=\"true\">"
                             "<frame><child name=\"a\" class=\"Pair\" x=\"1\"/></frame>"
                             "<frame duration=\"2\"><child name=\"a\" class=\"Pair\" x=\"3\" rotation=\"30\"/>"
                             "  <child name=\"b\" class=\"Dot\" y=\"4\"/></frame>"
                             "</clip></library>";
    // The text is parsed twice because each build needs a definition of its own: one stays held
    // here, the other is given away.
    auto shared = parseLibrary(text, "t.xml");
    auto handed = parseLibrary(text, "t.xml");
    ASSERT_TRUE(shared.ok() && handed.ok());
    // `shared` still points to the definition during and after this build, so the library is not
    // its only holder and must leave the frames in place.
    const auto kept = AssetLibrary::build(shared.definition, {});
    // The move leaves `handed.definition` null, so the build holds the last reference and may drop
    // the keyframes.
    const auto trimmed = AssetLibrary::build(std::move(handed.definition), {});
    ASSERT_TRUE(kept.ok() && trimmed.ok());

    // A sprite is stored as a ClipClassDef with a single frame, so the same lookup serves both
    // kinds. std::get throws if the class is of another kind.
    const auto framesOf = [](const AssetLibrary& lib, const char* name) {
        return std::get<ClipClassDef>(lib.definition().find(name)->body).frames.size();
    };
    EXPECT_EQ(framesOf(*kept.library, "Anim"), 2u);
    EXPECT_EQ(framesOf(*trimmed.library, "Anim"), 0u);
    EXPECT_EQ(framesOf(*trimmed.library, "Pair"), 1u) << "a sprite's children are what it is made of";

    // What each frame shows, child by child: name, place and turn.
    const auto shown = [](const AssetLibrary& lib) {
        // Walks one instance through all its frames and writes a line of text for each, so two
        // libraries can be compared with a single equality. The frame count comes from the clip,
        // not from the definition, whose frames may be gone by now.
        auto clip = std::dynamic_pointer_cast<MovieClip>(lib.createInstance("Anim"));
        std::vector<std::string> out;
        for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
            clip->gotoAndStop(frame);
            std::string line = std::to_string(clip->currentFrame()) + ":";
            for (int i = 0; i < clip->numChildren(); ++i) {
                const auto child = clip->getChildAt(i);
                line += " " + child->name() + "@" + std::to_string(child->x()) + "," + std::to_string(child->y()) + "/" +
                        std::to_string(child->rotation());
                // Only containers get the bracketed child count, so "a" ends in "[2]" and the
                // shape "b" has none.
                if (auto pair = std::dynamic_pointer_cast<DisplayObjectContainer>(child)) line += "[" + std::to_string(pair->numChildren()) + "]";
            }
            out.push_back(line);
        }
        return out;
    };
    EXPECT_EQ(shown(*trimmed.library), shown(*kept.library));
    // Equality alone would also hold if both libraries were wrong in the same way, so the last
    // frame is spelled out. Frame 3 is the second frame of the second keyframe, and std::to_string
    // writes six decimals.
    EXPECT_EQ(shown(*trimmed.library).back(), "3: a@3.000000,0.000000/30.000000[2] b@0.000000,4.000000/0.000000");
}

TEST(AssetLibrary, AClipShowsEachFramesChildrenByName) {
    // The durations 1, 2, 1 and 1 give five frames: "in" is frame 1, the second keyframe covers
    // frames 2 and 3, "out" is frame 4 and the last keyframe is frame 5.
    auto lib = buildLibrary(std::string(kDot) +
                            "<clip name=\"Anim\">"
                            "<frame label=\"in\"><child name=\"a\" class=\"Dot\" x=\"1\"/></frame>"
                            "<frame duration=\"2\"><child name=\"a\" class=\"Dot\" x=\"2\" alpha=\"0.5\"/>"
                            "  <child name=\"b\" class=\"Dot\"/></frame>"
                            "<frame label=\"out\"><child name=\"b\" class=\"Dot\"/></frame>"
                            "<frame><child name=\"b\" class=\"Dot\"/><child name=\"a\" class=\"Dot\"/></frame>"
                            "</clip>");
    ASSERT_NE(lib, nullptr);
    auto clip = std::dynamic_pointer_cast<MovieClip>(lib->createInstance("Anim"));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->currentFrame(), 1);
    // The clip has no `playing` attribute, so it starts stopped; the steps below depend on it
    // staying where it is put.
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->totalFrames(), 5);
    auto a1 = clip->getChildByName("a");
    ASSERT_NE(a1, nullptr);
    // "b" first appears in the second keyframe, so looking it up on frame 1 gives null.
    EXPECT_EQ(clip->getChildByName("b"), nullptr);

    clip->gotoAndStop(3);
    EXPECT_EQ(clip->getChildByName("a"), a1); // same instance kept across keyframes
    EXPECT_DOUBLE_EQ(a1->x(), 2);
    EXPECT_DOUBLE_EQ(a1->alpha(), 0.5);
    ASSERT_NE(clip->getChildByName("b"), nullptr);
    // The keyframe shown at frame 3 has no label of its own, so the current label is still the
    // last one passed, "in" from frame 1.
    EXPECT_EQ(clip->currentLabel(), "in");

    // "a" leaves on "out" and comes back as a new child, above "b".
    clip->gotoAndStop("out");
    EXPECT_EQ(clip->getChildByName("a"), nullptr);
    clip->nextFrame();
    auto a2 = clip->getChildByName("a");
    ASSERT_NE(a2, nullptr);
    // `a1` is still held here, so the old object is alive and the new one cannot share its
    // address; the comparison tells the two apart reliably.
    EXPECT_NE(a2, a1);
    // The last keyframe lists "b" before "a", and a later child lies higher, so "a" must have the
    // larger index.
    EXPECT_GT(clip->getChildIndex(*a2), clip->getChildIndex(*clip->getChildByName("b")));
    // An unknown label throws instead of leaving the clip silently on its frame.
    EXPECT_THROW(clip->gotoAndStop("missing"), std::invalid_argument);
}

TEST(AssetLibrary, ClassesMakeTheirKindsOfObjects) {
    auto loaded = AssetLibrary::loadFile(kDemo);
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    const AssetLibrary& lib = *loaded.library;
    EXPECT_EQ(lib.name(), "demo");
    for (const std::string& name : lib.classNames()) {
        EXPECT_TRUE(lib.hasClass(name));
        // Comparing two truth values checks both directions: "Ding" is a sound and gives no
        // display object, and every other class must give one.
        EXPECT_EQ(lib.createInstance(name) == nullptr, name == "Ding") << name;
    }
    EXPECT_FALSE(lib.hasClass("Nope"));
    // An unknown class gives null, not an exception, so callers must test the result.
    EXPECT_EQ(lib.createInstance("Nope"), nullptr);

    // Bitmaps share their pixels; an SVG is drawn at the declared size.
    auto coin = std::dynamic_pointer_cast<Bitmap>(lib.createInstance("Coin"));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->bitmapData(), lib.bitmapData("Coin"));
    // Pixels are 32-bit with alpha in the top byte, so 0xFFF5C518 is opaque. The shift by 24 on
    // the next line keeps alpha alone and shows the corner fully transparent.
    EXPECT_EQ(lib.bitmapData("Coin")->getPixel32(8, 8), 0xFFF5C518u);
    EXPECT_EQ(lib.bitmapData("Coin")->getPixel32(0, 0) >> 24, 0u);
    EXPECT_EQ(lib.bitmapData("Star")->width(), 48);
    EXPECT_EQ(lib.bitmapData("StarSmall")->width(), 32);
    // Only bitmap classes have pixels to ask for; "Panel" is a shape and gives null.
    EXPECT_EQ(lib.bitmapData("Panel"), nullptr);
    ASSERT_TRUE(lib.sound("Ding"));
    // Sounds are decoded when first needed, once for every copy.
    EXPECT_FALSE(lib.sound("Ding")->isDecoded());
    // Asking for the length is what triggers decoding, so the check that the sound is still
    // undecoded has to come before this line and the check that it is decoded after it.
    EXPECT_NEAR(lib.sound("Ding")->lengthMs(), 100, 1);
    EXPECT_TRUE(lib.sound("Ding")->isDecoded());
    EXPECT_FALSE(lib.sound("Coin"));

    auto label = std::dynamic_pointer_cast<TextField>(lib.createInstance("PlayLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "IDS_TAVI_PLAY");
    EXPECT_EQ(label->defaultTextFormat().size, 24);
    EXPECT_EQ(label->defaultTextFormat().align, TextAlign::Center);
    EXPECT_EQ(label->filters().size(), 1u);
    EXPECT_DOUBLE_EQ(label->width(), 200);

    auto panel = std::dynamic_pointer_cast<Shape>(lib.createInstance("Panel"));
    ASSERT_NE(panel, nullptr);
    auto bounds = panel->graphics().bounds(false);
    // Bounds may be absent, so they are tested before they are read.
    ASSERT_TRUE(bounds);
    EXPECT_DOUBLE_EQ(bounds->width, 300);

    auto button = std::dynamic_pointer_cast<Sprite>(lib.createInstance("PlayButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->buttonMode());
    EXPECT_FALSE(button->mouseChildren());
    EXPECT_DOUBLE_EQ(button->getChildByName("bg")->scaleX(), 2);

    auto popup = std::dynamic_pointer_cast<MovieClip>(lib.createInstance("Popup"));
    ASSERT_NE(popup, nullptr);
    popup->gotoAndStop("idle");
    // "idle" is the third keyframe but starts at frame 4, since the two keyframes before it cover
    // three frames between them.
    EXPECT_EQ(popup->currentFrame(), 4);
    for (const char* child : {"bg", "body", "play", "coin", "star", "badge", "marks"})
        EXPECT_NE(popup->getChildByName(child), nullptr) << child;
    // A hidden child is still on the display list: it is found by name, and only its visible flag
    // is false.
    EXPECT_FALSE(popup->getChildByName("marks")->visible());
    EXPECT_FALSE(popup->getChildByName("star")->filters().empty());
    EXPECT_FALSE(popup->getChildByName("coin")->colorTransform().isIdentity());
    EXPECT_TRUE(std::dynamic_pointer_cast<MovieClip>(lib.createInstance("PopupIpad"))->isPlaying());
}

TEST(AssetLibrary, AClipKeepsItsLibraryAlive) {
    std::shared_ptr<MovieClip> clip;
    {
        // `lib` is the only reference the test holds, and it goes at the end of this block. Child
        // "b" is not shown until frame 2, so the jump below still needs class "Dot" after the test
        // has let go of the library.
        auto lib = buildLibrary(std::string(kDot) +
                                "<clip name=\"C\"><frame><child name=\"a\" class=\"Dot\"/></frame>"
                                "<frame><child name=\"b\" class=\"Dot\"/></frame></clip>");
        clip = std::dynamic_pointer_cast<MovieClip>(lib->createInstance("C"));
    }
    clip->gotoAndStop(2);
    EXPECT_NE(clip->getChildByName("b"), nullptr);
}

TEST(AssetLibrary, FileProblemsNameTheFileAndTheClass) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"/>";
    Bytes png;
    {
        // Opened as binary so that the picture's bytes, and so their hash, are those on disk.
        std::ifstream in(std::string(BINGO_DATA_DIR) + "/examples/demo/coin.png", std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        png = toBytes(s.str());
    }
    struct Case {
        const char* what;
        std::string body;
        std::map<std::string, Bytes> files;
        std::vector<std::string> expected;
    };
    // The false hash is 64 letters 'a', well formed, so it is the comparison with the file that
    // fails. The broken SVG comes a second time at 400 x 300 because a large picture is drawn only
    // when asked for, yet a file that cannot be read must still be refused while building. In the
    // last case "a" and "b" both stay across the keyframes but change places, which is an error; a
    // child that leaves first may come back at another depth.
    std::vector<Case> cases{
        {"missing file", "<bitmap name=\"Pic\" file=\"art/pic.png\"/>", {}, {"t.xml:2:", "\"Pic\"", "\"art/pic.png\"", "missing"}},
        {"hash mismatch", "<bitmap name=\"Pic\" file=\"p.svg\" sha256=\"" + std::string(64, 'a') + "\"/>",
         {{"p.svg", toBytes(svg)}}, {"\"Pic\"", "\"p.svg\"", "sha256"}},
        {"not a picture", "<bitmap name=\"Pic\" file=\"p.png\"/>", {{"p.png", toBytes("hello")}}, {"\"Pic\"", "p.png", "neither"}},
        {"wrong PNG size", "<bitmap name=\"Pic\" file=\"p.png\" width=\"8\" height=\"8\"/>", {{"p.png", png}},
         {"\"Pic\"", "16 x 16", "8 x 8"}},
        {"broken SVG", "<bitmap name=\"Pic\" file=\"p.svg\"/>", {{"p.svg", toBytes("<svg")}}, {"\"Pic\"", "p.svg"}},
        {"broken SVG drawn large", "<bitmap name=\"Pic\" file=\"p.svg\" width=\"400\" height=\"300\"/>",
         {{"p.svg", toBytes("<svg")}}, {"\"Pic\"", "p.svg", "parse"}},
        {"missing sound", "<sound name=\"Snd\" file=\"s.wav\"/>", {}, {"\"Snd\"", "\"s.wav\"", "missing"}},
        {"broken sound", "<sound name=\"Snd\" file=\"s.wav\"/>", {{"s.wav", toBytes("RIFF....WAVE")}}, {"\"Snd\"", "\"s.wav\"", "decode"}},
        {"stacking order swapped",
         std::string(kDot) + "<clip name=\"C\">\n<frame><child name=\"a\" class=\"Dot\"/><child name=\"b\" class=\"Dot\"/></frame>"
                             "<frame><child name=\"b\" class=\"Dot\"/><child name=\"a\" class=\"Dot\"/></frame></clip>",
         {}, {"t.xml:2:", "\"C\"", "stacking order", "\"a\""}},
    };
    for (const Case& c : cases) {
        std::string error = buildError(c.body, c.files);
        // An empty error means the library was built after all; the test then stops here with the
        // case's name.
        ASSERT_FALSE(error.empty()) << c.what;
        for (const auto& e : c.expected) EXPECT_NE(error.find(e), std::string::npos) << c.what << ": " << error;
    }
    // The counterpart of the failing cases: a real picture with its true hash builds, so giving a
    // hash is not in itself an error.
    EXPECT_EQ(buildError("<bitmap name=\"Pic\" file=\"p.png\" sha256=\"" + sha256Hex(ByteView(png)) + "\"/>", {{"p.png", png}}), "");
}

// A large SVG picture is drawn when first asked for: its pixels are those
// of the picture decoded at once, shared by the classes of its file and
// size, kept once drawn, and empty after the library is cleared, drawn
// before or not.
TEST(AssetLibrary, ALargePictureDrawnWhenAskedForShowsWhatItsFileDraws) {
    // The picture is 40 x 30, the same 4:3 shape as both declared sizes. At 400 x 300 everything
    // grows tenfold: the rectangle covers the rows above 150, and the circle has its centre at
    // (200, 200) and a radius of 90.
    const std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"30\"><rect width=\"40\" height=\"15\" "
        "fill=\"#3060c0\"/><circle cx=\"20\" cy=\"20\" r=\"9\" fill=\"#e04020\"/></svg>";
    const std::map<std::string, Bytes> files{{"bg.svg", toBytes(svg)}};
    const std::string body = "<bitmap name=\"Back\" file=\"bg.svg\" width=\"400\" height=\"300\"/>"
                             "<bitmap name=\"Same\" file=\"bg.svg\" width=\"400\" height=\"300\"/>"
                             "<bitmap name=\"Other\" file=\"bg.svg\" width=\"320\" height=\"240\"/>";
    // Clearing must work in both states, with the pixels already drawn and with the drawing still
    // outstanding, so the whole sequence runs once for each.
    for (const bool askFirst : {true, false}) {
        SCOPED_TRACE(askFirst ? "asked for before it is cleared" : "cleared before anyone asked");
        auto library = buildLibrary(body, files);
        ASSERT_TRUE(library);
        if (askFirst) {
            // Decoding the same bytes directly at the same size gives the reference the late
            // drawing is compared with.
            const DecodedImage expected = decodeImage(files.at("bg.svg"), "bg.svg", 400, 300);
            ASSERT_TRUE(expected.ok()) << expected.error;
            auto pixels = library->bitmapData("Back");
            ASSERT_TRUE(pixels);
            ASSERT_EQ(pixels->width(), 400);
            ASSERT_EQ(pixels->height(), 300);
            // The points fall in the rectangle, at the circle's centre, on its lower edge where
            // smoothing shows, on the empty ground and in the rectangle's last column.
            for (const auto& [x, y] : {std::pair{10, 10}, {200, 200}, {200, 290}, {5, 250}, {399, 0}})
                EXPECT_EQ(pixels->getPixel32(x, y), expected.bitmap->getPixel32(x, y)) << x << ", " << y;
            // This compares pointers, not pixels: two classes with the same file and size must get
            // the very same object. "Other" has another size and so gets pixels of its own.
            EXPECT_EQ(library->bitmapData("Same"), pixels);
            EXPECT_EQ(library->bitmapData("Back"), pixels);
            auto shown = std::dynamic_pointer_cast<Bitmap>(library->createInstance("Back"));
            ASSERT_TRUE(shown);
            EXPECT_EQ(shown->bitmapData(), pixels);
            EXPECT_EQ(library->bitmapData("Other")->width(), 320);
        }
        library->stopAndClear();
        for (const char* name : {"Back", "Other"}) {
            auto pixels = library->bitmapData(name);
            // After clearing, the answer is an empty picture and not null, so code that still
            // holds the library can go on asking.
            ASSERT_TRUE(pixels) << name;
            EXPECT_EQ(pixels->width(), 0) << name;
        }
    }
}

TEST(AssetLibrary, LoadFileReportsAnUnreadableLibrary) {
    auto r = AssetLibrary::loadFile(std::string(BINGO_DATA_DIR) + "/examples/demo/none.xml");
    ASSERT_FALSE(r.ok());
    // The message has to name the file that could not be read, not merely say that loading failed.
    EXPECT_NE(r.error.find("none.xml"), std::string::npos) << r.error;
}

TEST(AssetLibrary, LoadFileRefusesALinkedFile) {
    namespace fs = std::filesystem;
    // The folder carries the running test's name, so other tests writing under the same output
    // folder do not collide with it.
    const fs::path dir = fs::path(BINGO_TEST_OUTPUT_DIR) / "asset-library" /
                         ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // Leftovers of an earlier run must go first: copying a file or creating a link throws when the
    // target already exists.
    fs::remove_all(dir);
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    fs::create_directories(dir / "lib" / "art");
    const fs::path png = fs::path(BINGO_DATA_DIR) / "examples" / "demo" / "coin.png";
    fs::copy_file(png, outside / "coin.png");
    fs::copy_file(png, dir / "lib" / "art" / "coin.png");
    fs::create_symlink(outside / "coin.png", dir / "lib" / "linked.png");
    // Here the file at the end of the path is an ordinary one and the link is a folder on the way
    // to it, so checking the last part of the path alone would miss it.
    fs::create_directory_symlink(outside, dir / "lib" / "linkedFolder");
    struct Case {
        const char* file;
        bool built;
    };
    // All three paths lead to the same picture, so the links are the only reason the last two can
    // fail.
    const Case cases[] = {{"art/coin.png", true}, {"linked.png", false}, {"linkedFolder/coin.png", false}};
    for (const Case& c : cases) {
        const fs::path library = dir / "lib" / "library.xml";
        // The stream is a temporary that is closed at the end of this statement, so the text is on
        // disk before loadFile reads it. Each round overwrites the file of the one before.
        std::ofstream(library) << "<library name=\"t\"><bitmap name=\"Pic\" file=\"" << c.file << "\"/></library>";
        auto r = AssetLibrary::loadFile(library);
        EXPECT_EQ(r.ok(), c.built) << c.file << ": " << r.error;
        if (!c.built) {
            EXPECT_NE(r.error.find("symbolic link"), std::string::npos) << c.file << ": " << r.error;
        }
    }
}

} // namespace
} // namespace rt

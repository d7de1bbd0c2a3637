// Every clip of every shipped library that has pointer states keeps the
// captions the screen translated when it shows, while the pointer moves over
// it or presses it, or the button is disabled. The timeline makes an inline
// text anew on each keyframe, so a caption written inline in the "over" or
// "down" frame comes back as its raw locale id unless one text class is
// placed under the same name in every state.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/context/AppContext.h"
#include "framework/locale/Locale.h"
#include "framework/util/StringUtil.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace {

// The library files under the data folder, in a stable order.
std::vector<std::filesystem::path> shippedLibraries() {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(BINGO_DATA_DIR))
        if (entry.is_regular_file() && entry.path().filename() == "library.xml") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// The texts under the clip that still read a string id of the locale.
std::vector<std::string> untranslated(rt::DisplayObject& root, const fw::Locale& locale) {
    std::vector<std::string> ids;
    std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& o) {
        if (auto* field = dynamic_cast<rt::TextField*>(&o)) {
            const std::string id = fw::StringUtil::toUpper(
                fw::StringUtil::remove(fw::StringUtil::remove(field->text(), "\r"), "\n"));
            if (locale.getString(id)) ids.push_back(field->text());
        }
        if (auto* parent = dynamic_cast<rt::DisplayObjectContainer*>(&o))
            for (const auto& child : parent->children()) walk(*child);
    };
    walk(root);
    return ids;
}

bool hasLabel(const rt::MovieClip& clip, const std::string& label) {
    for (const rt::FrameLabel& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}

} // namespace

TEST(ShippedButtonCaptions, StayTranslatedOverAndDown) {
    rt::Loop loop{true};
    fw::AppContext context{loop};
    const rt::XmlParseResult localeFile = rt::XmlDocument::parseFile(fw::Locale::defaultDataPath());
    ASSERT_TRUE(localeFile.ok()) << localeFile.error;
    const fw::Locale& locale = fw::Locale::create({.forceLang = "en"}, localeFile.document);

    const std::vector<std::filesystem::path> libraries = shippedLibraries();
    ASSERT_GT(libraries.size(), 10u) << "the walk found too few libraries under " << BINGO_DATA_DIR;
    int buttons = 0;
    for (const auto& file : libraries) {
        const rt::AssetLibraryResult loaded = rt::AssetLibrary::loadFile(file);
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        for (const std::string& name : loaded.library->classNames()) {
            auto clip = std::dynamic_pointer_cast<rt::MovieClip>(loaded.library->createInstance(name));
            if (!clip || !(hasLabel(*clip, "over") || hasLabel(*clip, "down"))) continue;
            ++buttons;
            clip->stop();
            if (hasLabel(*clip, "normal")) clip->gotoAndStop("normal");
            locale.localizeScreen(*clip);
            const std::string where = file.parent_path().filename().string() + "/" + name;
            for (const std::string state : {"over", "down", "disabled", "normal"}) {
                if (!hasLabel(*clip, state)) continue;
                clip->gotoAndStop(state);
                EXPECT_EQ(untranslated(*clip, locale), std::vector<std::string>{}) << where << " at \"" << state << "\"";
            }
        }
    }
    // The walk reached the game's buttons, not an empty folder.
    EXPECT_GT(buttons, 50);
}

// The lobby's "NEW!" sign over the centre door, in the web page's copy of
// "world" and in the devices' one: it stands clear of the door panel's
// title band (the room's name) and whole on the stage.
#include <gtest/gtest.h>

#include "LobbyWorld.h"
#include "framework/assets/Assets.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace {

using lobbytest::LobbyWorld;

struct SignArtCase {
    const char* name;
    const char* library;
    const char* path;
    double stageWidth;
};

bool signOverlaps(const rt::Rect& a, const rt::Rect& b, double gap) {
    return a.x < b.x + b.width + gap && b.x < a.x + a.width + gap && a.y < b.y + b.height + gap &&
           b.y < a.y + a.height + gap;
}

TEST_F(LobbyWorld, TheNewSignStandsClearOfTheDoorPanelsTitle) {
    const SignArtCase cases[] = {{"web", "world", "content/world/world/library.xml", 760},
                             {"device", "worldDevice", "swf/world/library.xml", 960}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.library) != "world") loadDataLibrary(c.library, c.path);
        auto world = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(fw::LibraryClass(loads.library(c.library), "world").create());
        ASSERT_NE(world, nullptr);
        auto sign = std::dynamic_pointer_cast<rt::TextField>(world->getChildByName("newSign"));
        auto panel = world->getChildByNameAs<rt::MovieClip>("playMc");
        ASSERT_NE(sign, nullptr);
        ASSERT_NE(panel, nullptr);
        for (const char* frame : {"normal", "normal_small"}) {
            SCOPED_TRACE(frame);
            panel->gotoAndStop(std::string(frame));
            auto info = panel->getChildByNameAs<rt::DisplayObjectContainer>("info");
            ASSERT_NE(info, nullptr);
            auto title = info->getChildByName("txt_roomName");
            ASSERT_NE(title, nullptr);
            // The title's band is the top of the panel's face, as wide as the
            // panel and as high as the title's own box with its margin.
            const rt::Rect name = title->getBounds(world.get());
            const rt::Rect face = panel->getChildByName("face")->getBounds(world.get());
            const rt::Rect band{face.x, face.y, face.width, name.y + name.height - face.y};
            const rt::Rect drawn = sign->getBounds(world.get());
            EXPECT_FALSE(signOverlaps(drawn, name, 4)) << "the sign runs into the room's name";
            EXPECT_FALSE(signOverlaps(drawn, band, 2)) << "the sign lies on the title's band";
            EXPECT_GE(drawn.y, 0);
            EXPECT_GE(drawn.x, 0);
            EXPECT_LE(drawn.x + drawn.width, c.stageWidth);
            // The whole word within its field.
            EXPECT_LE(sign->textWidth() + 2 * rt::TextField::gutter(), sign->width());
            EXPECT_LE(sign->textHeight() + 2 * rt::TextField::gutter(), sign->height());
        }
    }
}

} // namespace

#pragma once
// The stages the lobby's edges are checked on, and the lobby reached on one:
// the phones' design area on each device's stage, the helpers that find the
// controls and the bands' pixels, and a world that starts the game there.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Event.h"
#include "runtime/display/Sprite.h"
#include "runtime/testdriver/TestDriver.h"
#include "standins/hostfacts/HostProfile.h"

namespace stageedges {

struct EdgeCase {
    const char* profile;
    // The phones' design area on the stage.
    double x, y, width, height;
};

inline void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.profile; }

inline const std::vector<EdgeCase> kEdgeCases = {
    {"iphone5", 88, 0, 960, 640},
    {"ios-retina-tablet", 0, 85, 2048, 1365.33},
    {"ios-phone", 0, 0, 960, 640},
    {"desktop", 0, 0, 960, 640},
};

inline std::string edgesRect(const rt::Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ") to (" +
           std::to_string(static_cast<int>(r.x + r.width)) + ", " + std::to_string(static_cast<int>(r.y + r.height)) + ")";
}

inline std::string edgesPath(const rt::DisplayObject& o) {
    std::string path;
    for (const rt::DisplayObject* at = &o; at && at->parent(); at = at->parent())
        path = "/" + (at->name().empty() ? std::string(at->className()) : at->name()) + path;
    return path;
}

inline bool edgesShown(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* at = &o; at; at = at->parent())
        if (!at->visible() || at->alpha() <= 0) return false;
    return o.stage() != nullptr;
}

// Every shown sprite below `root` that answers a press.
inline void edgesControls(const rt::DisplayObject& root, std::vector<const rt::Sprite*>& out) {
    const auto* sprite = dynamic_cast<const rt::Sprite*>(&root);
    if (sprite && sprite->mouseEnabled() && edgesShown(*sprite) &&
        (sprite->hasEventListener(rt::MouseEvent::CLICK) || sprite->hasEventListener(rt::MouseEvent::MOUSE_DOWN)))
        out.push_back(sprite);
    if (const auto* box = dynamic_cast<const rt::DisplayObjectContainer*>(&root))
        for (int i = 0; i < box->numChildren(); ++i) edgesControls(*box->getChildAt(i), out);
}

// The pixels of the bands beside or above and below the design area (none
// where the design area is the whole stage). A developer build's label,
// which the retina tablet's top band holds, is not the lobby's: its letters
// are left out.
inline std::vector<std::uint32_t> edgesBandPixels(rt::TestDriver& driver, const EdgeCase& c) {
    rt::Rect label;
    if (const auto found = driver.find("buildLabel")) label = found->getBounds(found->stage());
    const rt::Surface& shot = driver.screenshot();
    std::vector<std::uint32_t> out;
    for (int y = 4; y < shot.height(); y += 16)
        for (int x = 2; x < shot.width(); x += 16)
            if ((x < c.x - 1 || x > c.x + c.width + 1 || y < c.y - 1 || y > c.y + c.height + 1) && !label.contains(x, y))
                out.push_back(shot.pixel(x, y));
    return out;
}

struct EdgesWorld {
    explicit EdgesWorld(const EdgeCase& c, bool newPlayer) {
        bingo::ShellOptions options;
        options.profile = *standin::findHostProfile(c.profile);
        world = std::make_unique<apptest::StartupWorld>(std::string("edges-") + c.profile, options);
        world->newPlayer = newPlayer;
    }
    bool lobby() {
        if (!world->start() || !world->reachLobby()) return false;
        return world->runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 600);
    }
    // The lobby settled, with no popup over it.
    bool bareLobby() {
        if (!lobby()) return false;
        world->runUntil([] { return false; }, 60);
        fw::UIManager::i()->removeAllPopupScreens();
        world->runUntil([] { return false; }, 24);
        return true;
    }
    std::unique_ptr<apptest::StartupWorld> world;
};

// The cases' names in the test list: the profile, '-' as '_'.
inline std::string edgeCaseName(const ::testing::TestParamInfo<EdgeCase>& param) {
    std::string name = param.param.profile;
    for (char& ch : name)
        if (ch == '-') ch = '_';
    return name;
}

} // namespace stageedges

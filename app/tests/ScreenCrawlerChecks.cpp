// What the crawler checks on each state it reaches: stacked popups, a
// popup left open over a new screen, the texts and the dimmer (CrawlState.h),
// what the build label hides, and where the Back key leads.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "CrawlState.h"
#include "ScreenCrawler.h"
#include "runtime/testdriver/TestDriver.h"
#include "store/StoreScreens.h"
#include "tutorial/TutorialPopup.h"

namespace apptest {
namespace crawl {

// The developer's build label lies over every screen and takes no clicks,
// so the pointer goes through it and the centre of a control seldom lies
// under it; its band still hides from the player whatever part of a
// control it lies on, however small.
std::string underBuildLabel(rt::Stage& stage, const ScreenCrawler::Control& c) {
    const auto label = rt::TestDriver(stage).find("buildLabel");
    if (!label) return {};
    for (const rt::DisplayObject* p = label.get(); p; p = p->parent())
        if (!p->visible() || p->alpha() < 0.02) return {};
    const rt::Rect a = label->getBounds(&stage), b = c.object->getBounds(&stage);
    const double w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    if (w <= 0 || h <= 0) return {};
    return c.label + " has " + std::to_string(static_cast<int>(std::ceil(w))) + " x " +
           std::to_string(static_cast<int>(std::ceil(h))) + " px under the build label";
}

// The popups on show that stand as windows of their own: the tutorial's step
// popups go with the screen they explain and may lie under what they point
// at, and the full-screen store is the empty holder of its page (the shop
// above it).
std::vector<std::string> dialogsOf(const StateView& view) {
    std::vector<std::string> dialogs;
    for (const auto& popup : view.popups)
        if (!dynamic_cast<const tutorial::TutorialPopup*>(popup.get()) && !dynamic_cast<const store::Store*>(popup.get()))
            dialogs.push_back(popup->className());
    return dialogs;
}

} // namespace crawl

using namespace crawl;

void ScreenCrawler::checkState(const Path& path, const std::string& cameFromKey, const std::vector<std::string>& cameFromDialogs) {
    if (!m_errors.empty()) {
        for (const auto& e : m_errors) report("error", e, path);
        m_errors.clear();
    }
    if (m_world.ended()) return;
    const StateView view = viewNow();
    const std::string key = view.key();
    const bool first = !m_screens.count(key);
    picture(key, path);
    const std::vector<std::string> dialogs = dialogsOf(view);
    const std::size_t popups = dialogs.size();
    // One window at a time, but the one a click on it opened over it (a
    // question, a confirmation): of those on show, all but the topmost
    // were on show before the click, in the same order. Two that came up
    // by themselves (the entry chain's next over a notice) are a finding.
    // The notice of an address the game could not open stands for a
    // browser window, no question about the popup whose button asked for
    // it: over another window it is stacked however it came.
    std::size_t kept = 0;
    while (kept < popups && kept < cameFromDialogs.size() && cameFromDialogs[kept] == dialogs[kept]) ++kept;
    const bool addressOver = popups > 1 && dialogs.back() == "AddressNotice";
    if (popups > 1 && (cameFromKey.empty() || popups - kept > 1 || addressOver))
        report("stacked", dialogs[popups - 1] + " over " + dialogs[popups - 2] + " (" + std::to_string(popups) +
                              " popups at once)", path);
    if (!cameFromKey.empty() && popups > 0 && !cameFromDialogs.empty()) {
        std::vector<std::string> before;
        std::string rest = cameFromKey + " > ";
        for (std::size_t at; (at = rest.find(" > ")) != std::string::npos; rest.erase(0, at + 3)) before.push_back(rest.substr(0, at));
        const std::string fromScreen = before.empty() ? "" : before.front();
        for (const auto& dialog : dialogs)
            if (fromScreen != view.screen && !fromScreen.empty() &&
                std::find(before.begin() + 1, before.end(), dialog) != before.end())
                report("stacked", dialog + " stays open over the new screen " + view.screen, path);
    }
    if (!first) return;

    checkLooks(m_world.stage(), view, [&](const std::string& kind, const std::string& what) { report(kind, what, path); });
}

namespace {

// The room's own lobby button shown but switched off (its hand dropped):
// the room may not be left now (the extra-balls offer runs), and the Back
// key, which does what that button does, stays in the room too.
bool leaveButtonOff(const rt::DisplayObject& o) {
    if (!o.visible()) return false;
    if (const auto* sprite = dynamic_cast<const rt::Sprite*>(&o); sprite && o.name() == "lobbyBtn" && o.stage())
        return !sprite->buttonMode();
    if (const auto* children = o.childList())
        for (const auto& child : *children)
            if (leaveButtonOff(*child)) return true;
    return false;
}

} // namespace

bool ScreenCrawler::backLeaves(const Path& path, const std::string& key) {
    const ViewMark view = markNow();
    m_world.pressBack();
    settle();
    waitOutWaitingPopup(path); // Back may start what a close does (a collection)
    if (tracing()) std::cerr << "CRAWL   back from " << key << " -> " << (m_world.ended() ? "(ended)" : viewNow().key()) << "\n";
    if (m_world.ended()) {
        if (!mayQuitFrom(view)) report("quit", "Back quits the game " + quitPlace(view), path, key);
        return true;
    }
    if (leftView(view, viewNow())) return true;
    // A screen of its own (a room, the store) is left by Back as by its
    // own back button: to the lobby.
    if (view.popupCount == 0 && view.screen != kLobbyScreen && m_world.backLeavesScreens() && !leaveButtonOff(m_world.stage()))
        report("back", "Back does not leave " + view.screen, path, key);
    return false;
}

} // namespace apptest

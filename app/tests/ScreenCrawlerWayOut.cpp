// The crawler's ways out of a state: Back, a close-like control, any
// control, a menu's item two clicks deep, and back to a state left by a
// close, Back or a fresh run replayed along the path.
#include <iostream>
#include <set>

#include "CrawlState.h"
#include "ScreenCrawler.h"

namespace apptest {

using namespace crawl;

bool ScreenCrawler::restore(const Path& path, const std::string& key) {
    // A close-like control of each popup opened since, then the Back key;
    // a fresh run replayed along the path when neither gets back.
    for (int closed = 0; closed < 3 && !m_world.ended() && viewNow().key() != key; ++closed) {
        const StateView away = viewNow();
        if (away.popups.empty() || away.key().rfind(key, 0) != 0) break;
        std::string place;
        for (const Control& c : controlsNow(m_world.stage(), away))
            if (c.reachable && closeLike(nameOf(*c.object), captionOf(*c.object))) {
                place = c.key;
                break;
            }
        if (place.empty() || !clickControl(place)) break;
        settle();
    }
    if (!m_world.ended() && viewNow().key() == key) return true;
    if (!m_world.ended()) {
        m_world.pressBack();
        settle();
        if (!m_world.ended() && viewNow().key() == key) return true;
    }
    return restartAt(path) && viewNow().key() == key;
}

void ScreenCrawler::probeWayOut(const Path& path, bool backFirst) {
    const ViewMark view = markNow();
    const std::string key = view.key;
    auto leftIt = [&] {
        const StateView after = viewNow();
        return m_world.ended() || leftView(view, after);
    };
    // Back first: it must never quit here, and it is the cheapest way out.
    if (backFirst && backLeaves(path, key)) return;
    if (viewNow().key() != key && !restore(path, key)) return;
    // Close-like controls first, then the Back key, then the rest.
    std::vector<std::string> closers, others;
    {
        const auto controls = controlsNow(m_world.stage(), viewNow());
        for (const auto& c : controls) {
            if (tracing())
                std::cerr << "CRAWL   way out? " << (c.reachable ? "" : "(covered by " + c.coveredBy + ") ") << c.label
                          << " @ " << c.key << "\n";
            if (c.reachable) (closeLike(nameOf(*c.object), captionOf(*c.object)) ? closers : others).push_back(c.key);
        }
    }
    auto tryControls = [&](const std::vector<std::string>& places) {
        int tried = 0;
        for (const auto& place : places) {
            if (tried++ >= m_settings.maxControlsDeeper) break;
            if (viewNow().key() != key && !restore(path, key)) return false;
            if (!clickControl(place)) continue;
            settle();
            waitOutWaitingPopup(path);
            if (tracing()) std::cerr << "CRAWL   way out " << place << " -> " << viewNow().key() << "\n";
            if (m_world.ended() && !mayQuitFrom(view)) report("quit", "a click quits the game " + quitPlace(view), path, key);
            if (leftIt()) return true;
        }
        return false;
    };
    if (tryControls(closers)) return;
    if (tryControls(others)) return;
    // A way out two clicks deep: a control that shows a menu or a question
    // in place (Settings, Skip), then one of what it showed (Lobby, Yes).
    if (viewNow().key() != key && !restore(path, key)) return;
    std::set<std::string> shownBefore;
    for (const auto& c : controlsNow(m_world.stage(), viewNow())) shownBefore.insert(c.key);
    // Each first click is followed by a few of what it showed: closing a
    // menu again, then what it holds.
    constexpr std::size_t kSecondsPerFirst = 3;
    std::vector<std::string> firsts = closers;
    firsts.insert(firsts.end(), others.begin(), others.end());
    for (const auto& first : firsts) {
        if (viewNow().key() != key && !restore(path, key)) break;
        if (!clickControl(first)) continue;
        settle();
        waitOutWaitingPopup(path);
        if (leftIt()) return;
        // A menu shown in place is left by its own way out (Lobby); a question
        // opened over the state by its answer (Yes), not by its close.
        const bool overIt = viewNow().popups.size() > view.popupCount;
        std::vector<std::string> revealed, rest;
        for (const auto& c : controlsNow(m_world.stage(), viewNow()))
            if (c.reachable && !shownBefore.count(c.key))
                (closeLike(nameOf(*c.object), captionOf(*c.object)) != overIt ? revealed : rest).push_back(c.key);
        revealed.insert(revealed.end(), rest.begin(), rest.end());
        if (tracing())
            for (const auto& place : revealed) std::cerr << "CRAWL   then? " << place << "\n";
        for (std::size_t i = 0; i < revealed.size() && i < kSecondsPerFirst; ++i) {
            if (i > 0) { // back to what the first click showed, from a fresh run if need be
                if (viewNow().key() != key && !restore(path, key)) break;
                if (!clickControl(first) && !(restartAt(path) && clickControl(first))) break;
                settle();
            }
            if (!clickControl(revealed[i])) continue;
            settle();
            waitOutWaitingPopup(path);
            if (tracing()) std::cerr << "CRAWL   way out " << first << " then " << revealed[i] << " -> " << viewNow().key() << "\n";
            if (leftIt()) return;
        }
    }
    report("no way out", "no control leads out and Back does not close it", path, key);
}

} // namespace apptest

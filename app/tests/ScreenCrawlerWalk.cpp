// The crawler's walk: breadth first from the start point, a click at a
// time, with the ways back to a state it left (CrawlState.h reads what is
// on show).
#include <deque>
#include <iostream>
#include <map>
#include <optional>

#include "CrawlState.h"
#include "ScreenCrawler.h"

namespace apptest {

using namespace crawl;

namespace {

// The entry shows a button in one of the looks the pointer gives it.
bool pointerLook(const ScreenCrawler::Look& look, const std::string& entry) {
    const auto it = look.entries.find(entry);
    if (it == look.entries.end()) return true; // no frame shown at all
    for (const char* frame : {"b:", "b:normal", "b:up", "b:over", "b:down"})
        if (it->second == frame) return true;
    return false;
}

} // namespace

void ScreenCrawler::crawl(const std::string& startName) {
    m_start = startName;
    m_visited.clear();
    m_chainKeys.clear();
    struct Queued {
        Path path;
        int depth;
    };
    std::deque<Queued> queue{{{}, 0}};
    std::map<std::string, std::string> keyOfPath; // the state each path reached, by its controls' places
    if (!restartAt({})) return; // reported as the start's finding
    const std::string startScreen = viewNow().screen;
    keyOfPath[placesOf({})] = viewNow().key();
    m_visited.insert(exploredAs(viewNow()));
    checkState({}, "", {});

    while (!queue.empty()) {
        const Queued item = queue.front();
        queue.pop_front();
        const Path& path = item.path;
        const std::string expected = keyOfPath[placesOf(path)];
        if (m_current.size() != path.size() || placesOf(m_current) != placesOf(path) || viewNow().key() != expected) {
            // From the parent the one step down is cheaper than a new run.
            bool there = false;
            if (!path.empty()) {
                const Path parent(path.begin(), path.end() - 1);
                // Wherever the last way out led: on the parent's state its control is clicked again.
                if (!m_world.ended() && viewNow().key() == keyOfPath[placesOf(parent)] && clickControl(path.back().key)) {
                    settle();
                    waitOutWaitingPopup(path);
                    there = !m_world.ended() && viewNow().key() == expected;
                    if (there) m_current = path;
                }
            }
            if (!there && !(restartAt(path) && viewNow().key() == expected)) {
                if (tracing()) std::cerr << "CRAWL cannot reach " << pathText(path) << " = " << expected << "\n";
                continue;
            }
        }
        // At the depth limit a state is only left again, or, with leaves
        // explored, clicked through without going on from what it opens.
        const bool leaf = item.depth >= m_settings.maxDepth;
        if (leaf && (!m_settings.exploreLeaves || path.empty())) {
            if (!path.empty()) probeWayOut(path);
            continue;
        }

        const ViewMark view = markNow();
        const std::string key = view.key;
        const std::vector<std::string> dialogsHere = dialogsOf(viewNow());
        int reachable = 0;
        {
            const auto controls = controlsNow(m_world.stage(), viewNow());
            if (tracing()) {
                std::cerr << "CRAWL explore " << pathText(path) << " = " << key << "\n";
                for (const auto& c : controls)
                    std::cerr << "CRAWL   " << (c.reachable ? "" : "(covered by " + c.coveredBy + ") ") << c.label
                              << " @ " << c.key << "\n";
            }
            for (const auto& c : controls)
                if (c.reachable) ++reachable;
        }
        if (reachable == 0) {
            report("stuck", "no control can be clicked", path);
            continue;
        }
        // What changes by itself (clocks, animations) says nothing about a click.
        const Look first = lookNow(m_world.stage());
        m_world.loop().advanceFrames(m_settings.settledFrames * 3);
        std::set<std::string> ticking = changedEntries(first, lookNow(m_world.stage()));
        if (viewNow().key() != key && !restore(path, key)) continue;

        bool wayOut = path.empty() || (view.popupCount == 0 && view.screen == startScreen);
        // The clicks on this state that changed it without leaving (a tab, a
        // page): a control they revealed is reached through them.
        Path here = path;
        auto signature = [&ticking](const Look& look) {
            std::string sig;
            for (const auto& [k, v] : look.entries)
                if (!ticking.count(k)) sig += k + "=" + v + ";";
            return std::hash<std::string>{}(sig);
        };
        std::map<std::size_t, Path> looksSeen{{signature(first), path}};
        // Back on the state after a click left it: a close or Back keeps the
        // look it had (a tab still open), a fresh run shows its first look;
        // the clicks a player makes from the start to the look on show now.
        auto pathToLookNow = [&] {
            const auto seen = looksSeen.find(signature(lookNow(m_world.stage())));
            return seen != looksSeen.end() ? seen->second : path;
        };
        std::map<std::string, int> clicksOf;
        std::set<std::string> pagers; // clicked, changed the state, stayed on it
        std::set<std::string> revealed;   // controls a click on the state showed in place
        std::map<std::string, std::set<std::string>> revealedBy; // ... by the pager clicked
        std::map<std::string, std::string> revealedLabel;
        const int most = item.depth == 0 ? m_settings.maxControlsPerState : m_settings.maxControlsDeeper;
        // On a start state (the lobby, its entry popups, the room) every
        // control it shows is clicked whatever the bound; the bound is for
        // the rest, and for deeper states. A cap keeps a state whose
        // controls never run out (a list that grows) finite.
        const bool clickAllOwn = item.depth == 0;
        int counted = 0;
        for (int tried = 0; tried < 4 * most && (counted < most || clickAllOwn); ++tried) {
            if (viewNow().key() != key) {
                if (!restore(path, key)) {
                    if (tracing()) std::cerr << "CRAWL cannot get back to " << key << " from " << viewNow().key() << "\n";
                    break;
                }
                here = pathToLookNow();
            }
            // What a pager revealed comes first, its closing control last, and
            // the pager is opened again while some of it is left (a settings
            // box: its links before the lobby's other buttons use up the
            // bound). Then the next control not clicked yet; then a pager
            // again, for what its next page shows.
            const auto controls = controlsNow(m_world.stage(), viewNow());
            std::set<std::string> shownKeys;
            // Controls not clicked on any state yet come before those met
            // elsewhere already (the top bar of the lobby in a room).
            std::optional<Control> pick, fresh, revealedPick, revealedCloser, unclicked, pagerAgain;
            // What a click on the state showed in place (the settings box)
            // stands over the state's other controls as the player asked.
            auto inRevealedGroup = [&](const std::string& place) {
                for (const auto& r : revealed)
                    if (const auto cut = r.rfind('/'); cut != std::string::npos && place.rfind(r.substr(0, cut), 0) == 0)
                        return true;
                return false;
            };
            for (const auto& c : controls) {
                if (!c.reachable) {
                    const rt::InteractiveObject* over = m_world.stage().hitTarget(c.x, c.y);
                    if (!inRevealedGroup(c.coveredBy) && !(over && m_world.openedAsAsked(*over)))
                        report("covered", c.label + " is under " + c.coveredBy, here);
                    continue;
                }
                // What the pointer reaches but something drawn over it hides.
                if (m_lookedOver.insert(key + "|" + c.key).second)
                {
                    if (const std::string by = drawnOver(m_world.stage(), c); !by.empty())
                        report("hidden", c.label + " is drawn over by " + by, here);
                    if (const std::string part = underBuildLabel(m_world.stage(), c); !part.empty())
                        report("hidden", part, here);
                }
                shownKeys.insert(c.key);
                if (!clicksOf[c.key]) {
                    if (revealed.count(c.key)) {
                        auto& slot = closeLike(nameOf(*c.object), captionOf(*c.object)) ? revealedCloser : revealedPick;
                        if (!slot) slot = c;
                    } else if (!fresh && !m_clickedAnywhere.count(c.key)) {
                        fresh = c;
                    } else if (!unclicked) {
                        unclicked = c;
                    }
                }
                if (!pagerAgain && pagers.count(c.key) && clicksOf[c.key] < 4) pagerAgain = c;
            }
            std::optional<Control> reopen;
            if (!revealedPick)
                for (const auto& [pager, shown] : revealedBy)
                    if (!reopen && clicksOf[pager] < m_settings.maxReopens && shownKeys.count(pager))
                        for (const auto& r : shown)
                            if (!clicksOf[r] && !shownKeys.count(r) &&
                                !closeLike(revealedLabel[r], "")) {
                                for (const auto& c : controls)
                                    if (c.key == pager && c.reachable) reopen = c;
                                break;
                            }
            // What a pager shows now is cheapest now; a pager opened again
            // for the rest costs a click more, so the state's fresh controls
            // go first. With the bound spent, a start state's own controls
            // are still clicked, and nothing else.
            const bool budgetLeft = counted < most;
            const std::optional<Control> ownPick = fresh ? fresh : unclicked;
            if (!budgetLeft) pick = clickAllOwn ? ownPick : std::nullopt;
            else if (revealedPick) pick = revealedPick;
            else if (fresh) pick = fresh;
            else if (reopen) pick = reopen;
            else if (unclicked) pick = unclicked;
            else if (revealedCloser) pick = revealedCloser;
            else pick = pagerAgain;
            if (!pick) {
                if (tracing()) std::cerr << "CRAWL nothing left to click on " << key << "\n";
                break;
            }
            if (!(clickAllOwn && ownPick && pick->key == ownPick->key)) ++counted;
            const Control& c = *pick;
            m_clickedAnywhere.insert(c.key);
            const Look before = lookNow(m_world.stage());
            if (!clickControl(c.key)) break;
            ++clicksOf[c.key];
            pagers.erase(c.key);
            Path next = here;
            next.push_back({c.key, c.label});
            settle();
            waitOutWaitingPopup(next);
            if (m_world.ended()) {
                if (!mayQuitFrom(view)) report("quit", c.label + " quits the game " + quitPlace(view), here, key);
                wayOut = true;
                continue;
            }
            const StateView after = viewNow();
            const std::string afterKey = after.key();
            if (tracing()) std::cerr << "CRAWL click " << c.label << " -> " << afterKey << "\n";
            if (afterKey == key) {
                const Look afterLook = lookNow(m_world.stage());
                std::set<std::string> changed = changedEntries(before, afterLook);
                for (const auto& t : ticking) changed.erase(t);
                // The pressed button's own pointer look (over, down) is no answer.
                if (const std::string own = "/" + c.key;
                    changed.count(own) && pointerLook(before, own) && pointerLook(afterLook, own))
                    changed.erase(own);
                if (tracing())
                    for (const auto& entry : changed) std::cerr << "CRAWL   changed " << entry << "\n";
                if (changed.empty() && m_errors.empty() && !countAnswered(before, afterLook, ticking)) {
                    report("dead", c.label + " changes nothing", here);
                } else if (auto seen = looksSeen.find(signature(lookNow(m_world.stage()))); seen != looksSeen.end()) {
                    here = seen->second; // back to a look met before (a page back, a tab again)
                } else {
                    looksSeen.emplace(signature(lookNow(m_world.stage())), next);
                    pagers.insert(c.key);
                    here = next;
                }
                // What the click showed that was not there before it.
                for (const auto& now : controlsNow(m_world.stage(), viewNow()))
                    if (now.reachable && !shownKeys.count(now.key) && !clicksOf[now.key] && !revealed.count(now.key)) {
                        revealed.insert(now.key);
                        revealedBy[c.key].insert(now.key);
                        revealedLabel[now.key] = nameOf(*now.object) + " " + captionOf(*now.object);
                    }
                checkState(next, key, dialogsHere);
                continue;
            }
            checkState(next, key, dialogsHere);
            if (leftView(view, after)) wayOut = true;
            // A popup is explored once wherever it shows; but the next of a
            // chain, met by closing one, is gone on from as well (the lobby
            // behind it is reached only so).
            const bool chainStep = after.screen == view.screen && after.popups.size() <= view.popupCount &&
                                   m_visited.count(exploredAs(after)) && m_chainKeys.insert(afterKey).second;
            if (!leaf && (!m_visited.count(exploredAs(after)) || chainStep)) {
                m_visited.insert(exploredAs(after));
                keyOfPath[placesOf(next)] = afterKey;
                // Closing a popup or meeting the next of a chain goes no deeper; a
                // popup opened over this one or another screen does.
                const bool deeper = after.screen != view.screen || after.popups.size() > view.popupCount;
                queue.push_back({next, item.depth + (deeper ? 1 : 0)});
            }
        }
        // Back on every state explored: it must not quit where a player
        // cannot mean to, and it is a way out when no control was.
        if (viewNow().key() != key && !restore(path, key)) continue;
        if (viewNow().key() == key && !backLeaves(path, key) && !wayOut) {
            if (viewNow().key() != key && !restore(path, key)) continue;
            probeWayOut(path, false);
        }
    }
    if (!m_errors.empty()) checkState(m_current, "", {});
}

} // namespace apptest

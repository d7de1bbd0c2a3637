// The crawler's walk: breadth first from the start point, a click at a
// time, with the ways back to a state it left (CrawlState.h reads what is
// on show).
#include "ScreenCrawler.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>

#include "CrawlState.h"
#include "framework/screens/UIManager.h"
#include "runtime/testdriver/TestDriver.h"
#include "store/StoreScreens.h"
#include "tutorial/TutorialPopup.h"

namespace apptest {

using namespace crawl;

ScreenCrawler::ScreenCrawler(CrawlWorld& world, CrawlSettings settings) : m_world(world), m_settings(std::move(settings)) {}

namespace {

std::string errorText(const std::exception_ptr& error, const std::string& where) {
    std::string what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
        // Not one of the standard errors: its kind says nothing more.
    }
    return where + ": " + what;
}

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

} // namespace

void CrawlWorld::watchStart(rt::Loop& loop) {
    loop.setErrorHandler([this](std::exception_ptr error, const std::string& where) {
        startErrors.push_back(errorText(error, where));
    });
}

void ScreenCrawler::watchErrors() {
    m_world.loop().setErrorHandler([this](std::exception_ptr error, const std::string& where) {
        m_errors.push_back(errorText(error, where));
    });
}

std::string ScreenCrawler::pathText(const Path& path) const {
    std::string text = m_start;
    for (const auto& step : path) text += " -> " + step.label;
    return text;
}

std::string ScreenCrawler::placesOf(const Path& path) {
    // Labels repeat (three "plusCoinBtn" in one bar); places do not.
    std::string text;
    for (const auto& step : path) text += step.key + "\n";
    return text;
}

void ScreenCrawler::report(std::string kind, std::string what, const Path& path, std::string where) {
    CrawlFinding finding{std::move(kind), where.empty() ? viewNow().key() : std::move(where), std::move(what), pathText(path)};
    // One finding of a kind on a screen about one thing, however it was reached.
    if (!m_reported.insert(finding.kind + "|" + finding.where + "|" + finding.what).second) return;
    m_findings.push_back(std::move(finding));
}

void ScreenCrawler::settle() {
    std::string last;
    int alike = 0;
    m_world.loop().runUntil([&] {
        if (m_world.ended()) return true;
        const StateView view = viewNow();
        const std::string key = view.key() + (fw::UIManager::i()->newScreen() ? " (switching)" : "");
        alike = key == last ? alike + 1 : 0;
        last = key;
        return alike >= m_settings.settledFrames && !fw::UIManager::i()->newScreen();
    }, m_settings.maxSettleFrames);
}

bool ScreenCrawler::countAnswered(const Look& before, const Look& after, const std::set<std::string>& ticking) {
    // What changed by itself while the state was watched (a clock of
    // seconds) is in `ticking`.
    std::set<std::string> counts = changedTexts(before, after);
    for (const auto& t : ticking) counts.erase(t);
    if (tracing())
        for (const auto& entry : counts) std::cerr << "CRAWL   count changed " << entry << "\n";
    return !counts.empty();
}

void ScreenCrawler::waitOutWaitingPopup(const Path& path) {
    if (m_world.ended() || !waitingPopup(m_world.stage(), viewNow())) return;
    // The wait runs in large steps: a slow frame rate for the time it may take.
    rt::Loop& loop = m_world.loop();
    const double rate = loop.frameRate();
    loop.setFrameRate(4);
    double waited = 0;
    // Its own time-out, and the moment its handler takes to close it.
    const double limit = waitingLimitMs(viewNow(), m_settings.busyLimitMs) + m_settings.waitingGraceMs;
    while (waited < limit && !m_world.ended() && waitingPopup(m_world.stage(), viewNow())) {
        loop.advanceMs(1000);
        waited += 1000;
    }
    loop.setFrameRate(rate);
    settle();
    if (m_world.ended() || !waitingPopup(m_world.stage(), viewNow())) return;
    const auto controls = controlsNow(m_world.stage(), viewNow());
    if (std::none_of(controls.begin(), controls.end(), [](const Control& c) { return c.reachable; }))
        report("waiting", "still waiting after " + std::to_string(static_cast<int>(waited / 1000)) +
                              " s and offers no way out", path);
}

namespace {

// The entry shows a button in one of the looks the pointer gives it.
bool pointerLook(const ScreenCrawler::Look& look, const std::string& entry) {
    const auto it = look.entries.find(entry);
    if (it == look.entries.end()) return true; // no frame shown at all
    for (const char* frame : {"b:", "b:normal", "b:up", "b:over", "b:down"})
        if (it->second == frame) return true;
    return false;
}

// A press moved this far tells a dragged handle from a button; a drag then
// goes on in steps of kDragStep.
constexpr double kNudge = 2;
constexpr int kDragSteps = 4;
constexpr double kDragStep = 15;

} // namespace

bool ScreenCrawler::clickControl(const std::string& key) {
    for (const Control& c : controlsNow(m_world.stage(), viewNow())) {
        if (c.key != key || !c.reachable) continue;
        rt::Stage& stage = m_world.stage();
        stage.pointerMove(c.x, c.y);
        stage.pointerDown(c.x, c.y);
        // A handle that follows the pointer (a scroll bar's ruler) is
        // dragged, as a player does; what stays put is clicked. A nudge
        // smaller than a swipe tells the two apart.
        const rt::Rect before = c.object->getBounds(&stage);
        stage.pointerMove(c.x + kNudge, c.y + kNudge);
        const rt::Rect nudged = c.object->getBounds(&stage);
        if (nudged.x != before.x || nudged.y != before.y) {
            for (int step = 1; step <= kDragSteps; ++step)
                stage.pointerMove(c.x + kNudge + step * kDragStep, c.y + kNudge + step * kDragStep);
            stage.pointerUp(stage.pointerX(), stage.pointerY());
        } else {
            stage.pointerMove(c.x, c.y);
            stage.pointerUp(c.x, c.y);
        }
        // The pointer leaves, so no button stays in its pointer-over look.
        stage.pointerMove(-10, -10);
        ++m_clicks;
        return true;
    }
    return false;
}

bool ScreenCrawler::restartAt(const Path& path) {
    ++m_restarts;
    if (tracing()) std::cerr << "CRAWL restart at " << pathText(path) << "\n";
    m_current.clear();
    // An error on the way to the start point, or a start that does not get
    // there, is what a player meets before any click.
    m_world.startErrors.clear();
    m_repaints.reset();
    const bool started = m_world.restart();
    if (started) m_repaints = std::make_unique<rt::RepaintCheck>(m_world.stage(), m_world.loop(), std::numeric_limits<int>::max());
    const std::string where = "the way to the " + m_start;
    for (const std::string& e : m_world.startErrors) report("start", e, {}, where);
    if (!started) {
        if (m_world.startErrors.empty()) report("start", "the start point is not reached", {}, where);
        return false;
    }
    watchErrors();
    settle();
    waitOutWaitingPopup({});
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!clickControl(path[i].key)) return false;
        settle();
        waitOutWaitingPopup(Path(path.begin(), path.begin() + static_cast<long>(i) + 1));
        if (m_world.ended()) return false;
    }
    m_current = path;
    return true;
}

void ScreenCrawler::picture(const std::string& key, const Path& path) {
    if (m_screens.count(key)) return;
    m_screens[key] = pathText(path);
    // Drawn with only the damage since the last screen compared, as a
    // window that skipped frames would draw it.
    if (m_repaints) ++m_compared;
    if (m_repaints && !m_repaints->check()) report("repaint", "drawing what changed differs from a whole repaint: " + m_repaints->differences().back(), path);
    if (m_settings.galleryFolder.empty()) return;
    std::filesystem::create_directories(m_settings.galleryFolder);
    const std::string file = std::to_string(m_pictures.size() + 1) + ".png";
    rt::TestDriver driver(m_world.stage());
    driver.screenshot((m_settings.galleryFolder / file).string());
    m_pictures.emplace_back(file, key + "\n" + pathText(path));
}

namespace {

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

} // namespace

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
    std::size_t kept = 0;
    while (kept < popups && kept < cameFromDialogs.size() && cameFromDialogs[kept] == dialogs[kept]) ++kept;
    if (popups > 1 && (cameFromKey.empty() || popups - kept > 1))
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
                    if (!inRevealedGroup(c.coveredBy)) report("covered", c.label + " is under " + c.coveredBy, here);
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
                    if (!reopen && clicksOf[pager] < 6 && shownKeys.count(pager))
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

void ScreenCrawler::writeIndex() const {
    if (m_settings.galleryFolder.empty()) return;
    std::filesystem::create_directories(m_settings.galleryFolder);
    std::ofstream page(m_settings.galleryFolder / "index.html");
    auto escape = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else if (c == '&') out += "&amp;";
            else if (c == '\n') out += "<br>";
            else out += c;
        }
        return out;
    };
    page << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << escape(m_settings.title)
         << "</title><style>body{font-family:sans-serif}figure{display:inline-block;margin:8px;vertical-align:top;"
            "max-width:500px}img{max-width:480px;border:1px solid #888}</style></head><body><h1>"
         << escape(m_settings.title) << "</h1>\n<h2>Findings</h2><ul>\n";
    for (const auto& f : m_findings) page << "<li>" << escape(f.describe()) << "</li>\n";
    page << "</ul><h2>Screens</h2>\n";
    for (const auto& [file, caption] : m_pictures)
        page << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\"></a><figcaption>" << escape(caption)
             << "</figcaption></figure>\n";
    page << "</body></html>\n";
}

} // namespace apptest

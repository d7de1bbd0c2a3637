// The crawler's steps: a click through the stage's pointer, a settled
// screen, a waiting popup waited out, a fresh run replayed along a path,
// and the findings with the clicks that led to them (the walk is in
// ScreenCrawlerWalk.cpp, what it checks on a state in
// ScreenCrawlerChecks.cpp, the pictures in ScreenCrawlerGallery.cpp).
#include "ScreenCrawler.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include "CrawlState.h"
#include "framework/screens/UIManager.h"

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

} // namespace apptest

#pragma once
// Plays the game as a curious player would: from a start point it clicks,
// breadth first, every shown and enabled control of the topmost screen or
// popup through the stage's pointer, lets the clock run until the screen
// settles, and goes on from each new screen or popup it reaches down to a
// bounded depth, closing what it opened (Back, then a close-like control,
// else a fresh run replayed along the path). On every screen it meets it
// checks what would stop or puzzle a player and reports each as a finding
// naming the clicks that led there; it keeps a picture of every distinct
// screen and an index page of them.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/render/RepaintCheck.h"

namespace apptest {

// What the crawler plays: one run of the game that it can start again at
// the same point as often as it needs.
class CrawlWorld {
public:
    virtual ~CrawlWorld() = default;
    // A fresh run at the crawl's start point; false when it cannot get there.
    virtual bool restart() = 0;
    virtual rt::Stage& stage() = 0;
    virtual rt::Loop& loop() = 0;
    // The Back key (Escape) as the window hands it on.
    virtual void pressBack() = 0;
    // The host has a Back key that leaves a room or screen for the lobby
    // (the installed application; a web page has none).
    virtual bool backLeavesScreens() const { return true; }
    // The game has quit (a run that ended is started again).
    virtual bool ended() = 0;
    // Whether the object is part of what the start point opened over the
    // screen at the player's asking (the team board slid open by its
    // arrow): what lies under it is the player's again once they close it.
    virtual bool openedAsAsked(const rt::DisplayObject&) const { return false; }

    // What went wrong on the way to the start point in the last restart:
    // an error the loop caught, or why the start point was not reached.
    // A world calls watchStart with its loop as soon as the game is made.
    std::vector<std::string> startErrors;
    void watchStart(rt::Loop& loop);
};

struct CrawlFinding {
    std::string kind;  // "covered", "hidden", "dead", "start", "no way out", "stuck", "waiting", "text", "stacked", "dimmer", "error", "repaint"
    std::string where; // the screen and popups on show
    std::string what;  // the control or text concerned, and the detail
    std::string path;  // the clicks from the start point
    std::string describe() const { return kind + " @ " + where + ": " + what + "  [path: " + path + "]"; }
};

struct CrawlSettings {
    // States this many clicks from the start are only checked for a way
    // out, not explored further ...
    int maxDepth = 2;
    // ... unless their controls are clicked and checked too (covered,
    // dead), without going on from what those open.
    bool exploreLeaves = false;
    // At most this many controls are clicked on one state (they are taken
    // in display order).
    int maxControlsPerState = 40;
    // ... and on a state one or more clicks deeper.
    int maxControlsDeeper = 12;
    // A control that showed others in place (a tab, the settings button, a
    // panel's handle) is clicked again at most this many times for those
    // of them not clicked yet (what they open may close them again).
    int maxReopens = 6;
    // Frames a screen must stay alike to count as settled, and at most.
    int settledFrames = 12;
    int maxSettleFrames = 180;
    // A waiting popup ("Connecting...") must have ended or offer a way out
    // by the time-out of what it waits for (CrawlState.h waitingLimitMs),
    // with this much more for its end to show, in virtual milliseconds; a
    // popup at work with nothing to click meanwhile by busyLimitMs: the
    // daily spinner, the daily tickets, the slot machine and the prize wheel
    // give their controls back 10 s after a request the service leaves
    // unanswered, and their animations take a few seconds more.
    double waitingGraceMs = 3000;
    double busyLimitMs = 15000;
    std::filesystem::path galleryFolder; // empty: no pictures
    std::string title;                   // of the index page
};

class ScreenCrawler {
public:
    ScreenCrawler(CrawlWorld& world, CrawlSettings settings);

    // Crawls from the world's start point (restarting it first).
    void crawl(const std::string& startName);

    const std::vector<CrawlFinding>& findings() const { return m_findings; }
    // The distinct screens reached, each with the first path to it.
    const std::map<std::string, std::string>& screens() const { return m_screens; }
    int clicks() const { return m_clicks; }
    int restarts() const { return m_restarts; }
    // The distinct screens drawn both ways and compared.
    int compared() const { return m_compared; }
    // Writes the index page of the pictures taken.
    void writeIndex() const;

    struct Control;
    struct Look;

private:
    struct Step {
        std::string key;   // the control's place on the stage, stable across runs
        std::string label; // for messages
    };
    using Path = std::vector<Step>;

    bool restartAt(const Path& path);
    // Tries the ways out of the state of `path` (Back first); a Back that
    // quits where a player may not quit is a finding either way.
    void probeWayOut(const Path& path, bool backFirst = true);
    // Presses Back on the state of `key`, reports a quit where the game may
    // not quit, and tells whether the player got out.
    bool backLeaves(const Path& path, const std::string& key);
    // Back to the state of `path` after a click took the game to another one.
    bool restore(const Path& path, const std::string& key);
    bool clickControl(const std::string& key);
    void settle();
    // A click that changed no look but a figure (a count, a balance) is
    // answered, unless the figure changes by itself (a clock).
    bool countAnswered(const Look& before, const Look& after, const std::set<std::string>& ticking);
    void waitOutWaitingPopup(const Path& path);
    void checkState(const Path& path, const std::string& cameFromKey, const std::vector<std::string>& cameFromDialogs);
    void picture(const std::string& key, const Path& path);
    // Names the screens on show now unless `where` names the state concerned.
    void report(std::string kind, std::string what, const Path& path, std::string where = {});
    std::string pathText(const Path& path) const;
    static std::string placesOf(const Path& path);
    void watchErrors();

    CrawlWorld& m_world;
    CrawlSettings m_settings;
    std::string m_start;
    std::vector<CrawlFinding> m_findings;
    std::set<std::string> m_reported;
    std::map<std::string, std::string> m_screens;
    std::vector<std::pair<std::string, std::string>> m_pictures; // file, caption
    std::set<std::string> m_visited;
    std::set<std::string> m_chainKeys; // states gone on from as the next of a chain
    std::set<std::string> m_clickedAnywhere; // the places of the controls clicked on any state
    std::set<std::string> m_lookedOver;      // the controls checked for what is drawn over them, by state
    Path m_current; // the path the world is at now
    std::vector<std::string> m_errors;
    int m_clicks = 0;
    int m_restarts = 0;
    int m_compared = 0;
    // Each distinct screen is drawn both ways, what changed since the last
    // one and a whole repaint, and compared (made again at each restart:
    // the stage goes with the run).
    std::unique_ptr<rt::RepaintCheck> m_repaints;
};

} // namespace apptest

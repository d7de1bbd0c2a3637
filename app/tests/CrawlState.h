#pragma once
// What the crawler reads of the game on show (CrawlState.cpp): the screen
// and popups, the controls a player could click and whether the pointer
// reaches them, the look of the stage entry by entry, and the texts and
// dimmers a player would stumble over. The walk (ScreenCrawlerWalk.cpp) decides
// what to click from these.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ScreenCrawler.h"
#include "framework/screens/BaseUIScreen.h"
#include "runtime/display/Stage.h"

namespace apptest {

struct ScreenCrawler::Control {
    std::string key;
    std::string label;
    std::shared_ptr<rt::DisplayObject> object;
    double x = 0;
    double y = 0;
    bool reachable = false;
    std::string coveredBy;
};

// What a player sees, entry by entry: the named objects on show, the texts,
// the state frames of the buttons, and which controls are on the stage.
struct ScreenCrawler::Look {
    // Texts with their figures masked: a clock's tick is no change.
    std::map<std::string, std::string> entries;
    // The texts as shown, figures and all (a count a click changed).
    std::map<std::string, std::string> texts;
};

namespace crawl {

// CRAWL_TRACE=1 in the environment: every step on the error stream.
bool tracing();
// The nearest given name at or above the object.
std::string nameOf(const rt::DisplayObject& o);
// The first caption inside a control, for messages.
std::string captionOf(const rt::DisplayObject& o);
// A control a player leaves by: close, back, cancel, skip, lobby ...
bool closeLike(const std::string& name, const std::string& caption);

struct StateView {
    std::string screen;
    std::vector<std::shared_ptr<fw::BaseUIScreen>> popups; // shown, bottom first
    std::string key() const {
        std::string k = screen.empty() ? "(no screen)" : screen;
        for (const auto& p : popups) k += " > " + std::string(p->className());
        return k;
    }
};

// The game ends by the player's wish only from the lobby with nothing over
// it (the device's Back key there); from a room, another screen or a popup
// neither Back nor a click may end it.
inline constexpr const char* kLobbyScreen = "MainMenu";
struct ViewMark;
bool mayQuitFrom(const ViewMark& view);
// "over a popup", "from GameUIDummy": where a quit happened, for messages.
std::string quitPlace(const ViewMark& view);

// The screen and the popups on show now.
StateView viewNow();
// A popup shows the same over any screen: it is explored once.
std::string exploredAs(const StateView& view);

// What is on show, by names and counts only: a replay makes new objects.
struct ViewMark {
    std::string screen;
    std::size_t popupCount;
    std::string key;
    std::string topPopup; // the class of the topmost popup, "" for none
};

ViewMark markNow();
// The player got out of what was on show: fewer popups, another screen, or
// the topmost popup closed, whatever came up next.
bool leftView(const ViewMark& before, const StateView& after);
// Where a player's clicks go now: the topmost popup (and the overlay layer
// over it), else the whole stage.
std::vector<std::shared_ptr<rt::DisplayObject>> scopeNow(const rt::Stage& stage, const StateView& view);
// The shown, clickable controls of the scope, each with whether the pointer
// reaches its middle (and what takes it instead).
std::vector<ScreenCrawler::Control> controlsNow(rt::Stage& stage, const StateView& view);
// What is drawn over a control the pointer reaches, hiding it where a
// player would click it (its place); empty when the player sees it.
std::string drawnOver(rt::Stage& stage, const ScreenCrawler::Control& control);
ScreenCrawler::Look lookNow(rt::Stage& stage);
// The entries two looks differ in.
std::set<std::string> changedEntries(const ScreenCrawler::Look& a, const ScreenCrawler::Look& b);
// The texts two looks differ in, figures and all.
std::set<std::string> changedTexts(const ScreenCrawler::Look& a, const ScreenCrawler::Look& b);
// Whether the popup asks the player to wait ("Connecting..."), or offers
// nothing to click at all (a step that runs by itself, or a trap).
bool waitingPopup(rt::Stage& stage, const StateView& view);
// How long the waiting popup on top may wait before it must have ended or
// offer a way out: the time-out its opener sets for what it waits for, or
// `busyMs` for a popup at work that shows no control meanwhile.
double waitingLimitMs(const StateView& view, double busyMs);
// Texts a player would stumble over (CrawlTexts.cpp): "SingleDaub" or
// "btn_close" where a label belongs, a blank of a template left unfilled
// ("{0}", "%d"), a string id of the locale shown as it is, a word twice.
bool looksLikeCodeName(const std::string& text);
bool showsPlaceholder(const std::string& text);
bool isLocaleId(const std::string& text);
bool repeatsAWord(const std::string& text);
// The popups on show that stand as windows of their own (the tutorial's
// step popups and the store's holder do not), bottom first.
std::vector<std::string> dialogsOf(const StateView& view);
// How much of a control the developer's build label hides, "" for none.
std::string underBuildLabel(rt::Stage& stage, const ScreenCrawler::Control& control);
// The texts (cut, empty titles, code names, a word twice) and the dimmer of
// what is on show, each finding handed to `found`.
void checkLooks(rt::Stage& stage, const StateView& view,
                const std::function<void(const std::string& kind, const std::string& what)>& found);

} // namespace crawl
} // namespace apptest

#include "ScreenCrawler.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <iostream>
#include <regex>
#include <sstream>

#include "framework/screens/BaseUIScreen.h"
#include "framework/screens/UIManager.h"
#include "tutorial/TutorialPopup.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "runtime/testdriver/TestDriver.h"

namespace apptest {

namespace {

// CRAWL_TRACE=1 in the environment: every step on the error stream.
bool tracing() {
    static const bool on = std::getenv("CRAWL_TRACE") != nullptr;
    return on;
}

bool generatedName(const std::string& name) { return name.empty() || name.rfind("instance", 0) == 0; }

// Seen by a player: it and every ancestor visible and not see-through.
bool shownOnStage(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || p->alpha() < 0.02) return false;
    return o.stage() != nullptr;
}

// Not cut away at that stage point by a scroll rectangle or mask of it or
// of an ancestor.
bool unclippedAt(const rt::DisplayObject& o, const rt::Point& at) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->clipAllows(p->globalToLocal(at))) return false;
    return true;
}

// The object's place from the stage down: names, or the child index where
// the name is a generated one (those differ from run to run).
std::string placeOf(const rt::DisplayObject& o) {
    std::vector<std::string> parts;
    for (const rt::DisplayObject* p = &o; p && p->parent(); p = p->parent()) {
        if (!generatedName(p->name())) parts.push_back(p->name());
        else parts.push_back("#" + std::to_string(p->parent()->getChildIndex(*p)));
    }
    std::string place;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) place += (place.empty() ? "" : "/") + *it;
    return place;
}

// The nearest given name at or above the object.
std::string nameOf(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!generatedName(p->name())) return p->name();
    return "(unnamed)";
}

void forEachBelow(const rt::DisplayObject& o, const std::function<bool(const rt::DisplayObject&)>& visit) {
    if (!visit(o)) return;
    if (const auto* children = o.childList())
        for (const auto& child : *children) forEachBelow(*child, visit);
}

// The first caption inside a control, for messages.
std::string captionOf(const rt::DisplayObject& o) {
    std::string caption;
    forEachBelow(o, [&](const rt::DisplayObject& d) {
        if (!caption.empty() || !d.visible()) return false;
        if (const auto* field = dynamic_cast<const rt::TextField*>(&d); field && !field->text().empty())
            caption = field->text().substr(0, 30);
        return caption.empty();
    });
    return caption;
}

// Counting-down and clock texts change by themselves.
std::string steadyText(const std::string& text) {
    static const std::regex digits("[0-9]+");
    return std::regex_replace(text, digits, "#");
}

bool closeLike(const std::string& name, const std::string& caption) {
    std::string both = name + " " + caption;
    std::transform(both.begin(), both.end(), both.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"close", "back", "exit", "cancel", "continue", "later", "notnow", "not now", "ok", "no thanks",
                             "skip", "collect", "done"})
        if (both.find(word) != std::string::npos) return true;
    return both == "x " || both.rfind("x ", 0) == 0;
}

// "SingleDaub", "btn_close", "popup.title": a word a developer gave, shown
// where a player reads a label.
bool looksLikeCodeName(const std::string& text) {
    static const std::regex camel("[A-Z]?[a-z]+([A-Z][a-z0-9]+)+-?");
    static const std::regex snake("[A-Za-z]+([_.][A-Za-z0-9]+)+");
    if (text.size() < 4 || text.find(' ') != std::string::npos) return false;
    return std::regex_match(text, camel) || std::regex_match(text, snake);
}

// "Rescue Room Room": one word twice in a row.
bool repeatsAWord(const std::string& text) {
    std::istringstream in(text);
    std::string last, word;
    while (in >> word) {
        if (word.size() >= 3 && word == last && std::isalpha(static_cast<unsigned char>(word[0]))) return true;
        last = word;
    }
    return false;
}

} // namespace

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
    std::map<std::string, std::string> entries;
};

namespace {

struct StateView;
std::string exploredAs(const StateView& view);

struct StateView {
    std::string screen;
    std::vector<std::shared_ptr<fw::BaseUIScreen>> popups; // shown, bottom first
    std::string key() const {
        std::string k = screen.empty() ? "(no screen)" : screen;
        for (const auto& p : popups) k += " > " + std::string(p->className());
        return k;
    }
};

// A popup shows the same over any screen: it is explored once.
std::string exploredAs(const StateView& view) {
    return view.popups.empty() ? view.screen : "popup " + std::string(view.popups.back()->className());
}

StateView viewNow() {
    StateView view;
    fw::UIManager* manager = fw::UIManager::i();
    if (manager->screen()) view.screen = manager->screen()->className();
    if (manager->newScreen()) view.screen += " -> " + std::string(manager->newScreen()->className());
    if (const auto& list = manager->popupScreens())
        for (const auto& popup : *list)
            if (popup && popup->content() && shownOnStage(*popup->content())) view.popups.push_back(popup);
    return view;
}

// What is on show, by names and counts only: a replay makes new objects.
struct ViewMark {
    std::string screen;
    std::size_t popupCount;
    std::string key;
    std::string topPopup; // the class of the topmost popup, "" for none
};

ViewMark markNow() {
    const StateView now = viewNow();
    return {now.screen, now.popups.size(), now.key(), now.popups.empty() ? "" : now.popups.back()->className()};
}

// The player got out of what was on show: fewer popups, another screen, or
// the topmost popup closed and the next one waiting (an entry popup held
// back while it was open) took its place.
bool leftView(const ViewMark& before, const StateView& after) {
    if (after.popups.size() < before.popupCount || after.screen != before.screen) return true;
    if (before.topPopup.empty() || after.popups.size() != before.popupCount) return false;
    for (const auto& popup : after.popups)
        if (popup->className() == before.topPopup) return false;
    return true;
}

// Where a player's clicks go now: the topmost popup (and the overlay layer
// over it), else the screen, the bar between and the overlay.
std::vector<std::shared_ptr<rt::DisplayObject>> scopeNow(const rt::Stage& stage, const StateView& view) {
    fw::UIManager* manager = fw::UIManager::i();
    std::vector<std::shared_ptr<rt::DisplayObject>> roots;
    if (view.popups.empty()) return {std::const_pointer_cast<rt::DisplayObject>(stage.shared_from_this())};
    roots.push_back(view.popups.back()->content());
    roots.push_back(manager->overlayContainer);
    return roots;
}

bool reaches(const rt::Stage& stage, const rt::DisplayObject& target, double x, double y, std::string* by) {
    const rt::InteractiveObject* hit = stage.hitTarget(x, y);
    const auto* targetContainer = dynamic_cast<const rt::DisplayObjectContainer*>(&target);
    const auto* hitContainer = dynamic_cast<const rt::DisplayObjectContainer*>(hit);
    const bool ok = hit && (hit == &target || (targetContainer && targetContainer->contains(*hit)) ||
                            (hitContainer && !hitContainer->mouseChildren() && hitContainer->contains(target)));
    if (!ok && by) *by = hit ? placeOf(*hit) : "nothing";
    return ok;
}

std::vector<ScreenCrawler::Control> controlsNow(rt::Stage& stage, const StateView& view) {
    std::vector<ScreenCrawler::Control> found;
    for (const auto& root : scopeNow(stage, view)) {
        if (!root) continue;
        forEachBelow(*root, [&](const rt::DisplayObject& o) {
            if (!o.visible() || o.alpha() < 0.02) return false;
            if (std::string(o.className()).rfind("Debug", 0) == 0) return false;
            const auto* sprite = dynamic_cast<const rt::Sprite*>(&o);
            if (!sprite || !sprite->mouseEnabled()) return true;
            if (!sprite->hasEventListener(rt::MouseEvent::CLICK) && !sprite->hasEventListener(rt::MouseEvent::MOUSE_DOWN) &&
                !sprite->hasEventListener(rt::MouseEvent::MOUSE_UP))
                return true;
            // A button over a clip with state frames is enabled while it shows the hand; other
            // clickable sprites always are.
            if (!sprite->buttonMode()) {
                const auto* clip = dynamic_cast<const rt::MovieClip*>(sprite);
                bool stateFrames = false;
                if (clip)
                    for (const auto& label : clip->currentLabels())
                        if (label.name == "normal" || label.name == "disabled") stateFrames = true;
                if (stateFrames) return true;
            }
            if (!shownOnStage(o)) return false;
            const rt::Rect bounds = o.getBounds(&stage);
            if (bounds.width < 1 || bounds.height < 1) return true;
            // A backdrop that takes the clicks around a popup is no control of its own.
            if (bounds.width >= 0.9 * stage.stageWidth() && bounds.height >= 0.9 * stage.stageHeight()) return true;
            const double x = bounds.x + bounds.width / 2, y = bounds.y + bounds.height / 2;
            if (x < 0 || y < 0 || x >= stage.stageWidth() || y >= stage.stageHeight()) return true;
            if (!unclippedAt(o, {x, y})) return true;
            ScreenCrawler::Control c;
            c.object = std::const_pointer_cast<rt::DisplayObject>(o.shared_from_this());
            c.key = placeOf(o);
            const std::string caption = captionOf(o);
            c.label = nameOf(o) + (caption.empty() ? "" : " \"" + caption + "\"");
            c.x = x;
            c.y = y;
            c.reachable = reaches(stage, o, x, y, &c.coveredBy);
            found.push_back(std::move(c));
            return true;
        });
    }
    return found;
}

ScreenCrawler::Look lookNow(rt::Stage& stage) {
    ScreenCrawler::Look look;
    std::function<void(const rt::DisplayObject&, const std::string&)> walk = [&](const rt::DisplayObject& o,
                                                                                 const std::string& at) {
        if (!o.visible() || o.alpha() < 0.02) return;
        if (std::string(o.className()).rfind("Debug", 0) == 0) return;
        if (!generatedName(o.name())) look.entries[at] = "";
        if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) look.entries[at] = "t:" + steadyText(field->text());
        if (const auto* clip = dynamic_cast<const rt::MovieClip*>(&o); clip && clip->buttonMode())
            look.entries[at] = "b:" + clip->currentLabel();
        const auto* children = o.childList();
        if (!children) return;
        int index = 0;
        for (const auto& child : *children) {
            walk(*child, at + "/" + (generatedName(child->name()) ? "#" + std::to_string(index) : child->name()));
            ++index;
        }
    };
    walk(stage, "");
    return look;
}

// The entries two looks differ in.
std::set<std::string> changedEntries(const ScreenCrawler::Look& a, const ScreenCrawler::Look& b) {
    std::set<std::string> changed;
    for (const auto& [k, v] : a.entries) {
        auto it = b.entries.find(k);
        if (it == b.entries.end() || it->second != v) changed.insert(k);
    }
    for (const auto& [k, v] : b.entries)
        if (!a.entries.count(k)) changed.insert(k);
    return changed;
}

// Whether the popup asks the player to wait ("Connecting..."), or offers
// nothing to click at all (a step that runs by itself, or a trap).
bool waitingPopup(rt::Stage& stage, const StateView& view) {
    if (view.popups.empty()) return false;
    const auto controls = controlsNow(stage, view);
    if (std::none_of(controls.begin(), controls.end(), [](const ScreenCrawler::Control& c) { return c.reachable; }))
        return true;
    bool waiting = false;
    forEachBelow(*view.popups.back()->content(), [&](const rt::DisplayObject& d) {
        if (const auto* field = dynamic_cast<const rt::TextField*>(&d)) {
            const std::string& t = field->text();
            if (t.find("Connecting") != std::string::npos || t.find("Please wait") != std::string::npos ||
                t.find("Loading") != std::string::npos)
                waiting = true;
        }
        return !waiting;
    });
    return waiting;
}

} // namespace

ScreenCrawler::ScreenCrawler(CrawlWorld& world, CrawlSettings settings) : m_world(world), m_settings(std::move(settings)) {}

void ScreenCrawler::watchErrors() {
    m_world.loop().setErrorHandler([this](std::exception_ptr error, const std::string& where) {
        std::string what = "unknown error";
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        m_errors.push_back(where + ": " + what);
    });
}

std::string ScreenCrawler::pathText(const Path& path) const {
    std::string text = m_start;
    for (const auto& step : path) text += " -> " + step.label;
    return text;
}

void ScreenCrawler::report(std::string kind, std::string what, const Path& path) {
    CrawlFinding finding{std::move(kind), viewNow().key(), std::move(what), pathText(path)};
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

void ScreenCrawler::waitOutWaitingPopup(const Path& path) {
    if (m_world.ended() || !waitingPopup(m_world.stage(), viewNow())) return;
    // The wait runs in large steps: a slow frame rate for the time it may take.
    rt::Loop& loop = m_world.loop();
    const double rate = loop.frameRate();
    loop.setFrameRate(4);
    double waited = 0;
    while (waited < m_settings.waitingLimitMs && !m_world.ended() && waitingPopup(m_world.stage(), viewNow())) {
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

bool ScreenCrawler::clickControl(const std::string& key) {
    for (const Control& c : controlsNow(m_world.stage(), viewNow())) {
        if (c.key != key || !c.reachable) continue;
        rt::TestDriver driver(m_world.stage());
        driver.clickAt(c.x, c.y);
        // The pointer leaves, so no button stays in its pointer-over look.
        driver.moveTo(-10, -10);
        ++m_clicks;
        return true;
    }
    return false;
}

bool ScreenCrawler::restartAt(const Path& path) {
    ++m_restarts;
    if (tracing()) std::cerr << "CRAWL restart at " << pathText(path) << "\n";
    m_current.clear();
    if (!m_world.restart()) return false;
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

void ScreenCrawler::picture(const std::string& key, const Path& path) {
    if (m_screens.count(key)) return;
    m_screens[key] = pathText(path);
    if (m_settings.galleryFolder.empty()) return;
    std::filesystem::create_directories(m_settings.galleryFolder);
    const std::string file = std::to_string(m_pictures.size() + 1) + ".png";
    rt::TestDriver driver(m_world.stage());
    driver.screenshot((m_settings.galleryFolder / file).string());
    m_pictures.emplace_back(file, key + "\n" + pathText(path));
}

void ScreenCrawler::checkState(const Path& path, const std::string& cameFromKey, int cameFromPopups) {
    if (!m_errors.empty()) {
        for (const auto& e : m_errors) report("error", e, path);
        m_errors.clear();
    }
    if (m_world.ended()) return;
    const StateView view = viewNow();
    const std::string key = view.key();
    const bool first = !m_screens.count(key);
    picture(key, path);
    // The tutorial's step popups go with the screen they explain and may
    // lie under what they point at: they count for neither rule.
    std::vector<std::string> dialogs;
    for (const auto& popup : view.popups)
        if (!dynamic_cast<const tutorial::TutorialPopup*>(popup.get())) dialogs.push_back(popup->className());
    const int popups = static_cast<int>(dialogs.size());
    if (popups > 1 && (path.empty() || popups > cameFromPopups + 1))
        report("stacked", std::to_string(popups) + " popups at once", path);
    if (!cameFromKey.empty() && popups > 0 && cameFromPopups > 0) {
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

    rt::Stage& stage = m_world.stage();
    // The texts the player reads on the topmost popup or screen.
    for (const auto& root : scopeNow(stage, view)) {
        if (!root) continue;
        forEachBelow(*root, [&](const rt::DisplayObject& o) {
            if (!o.visible() || o.alpha() < 0.02) return false;
            const auto* field = dynamic_cast<const rt::TextField*>(&o);
            if (!field || field->type() == rt::TextFieldType::Input) return true;
            const std::string name = nameOf(o);
            std::string lower = name;
            std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
            const std::string& text = field->text();
            if (text.empty()) {
                if (lower.find("title") != std::string::npos || lower.find("caption") != std::string::npos)
                    report("text", "the title \"" + name + "\" is empty", path);
                return true;
            }
            // Cut where a player sees it: more than a few pixels or a good part of a letter.
            const double pad = 2 * rt::TextField::gutter();
            const double overWide = field->textWidth() + pad - field->boxWidth();
            const double overTall = field->textHeight() + pad - field->boxHeight();
            const bool wide = !field->wordWrap() && overWide > std::max(3.0, 0.08 * field->boxWidth());
            const bool tall = overTall > std::max(3.0, 0.25 * field->textHeight() / std::max(1, field->numLines()));
            if (field->autoSize() == rt::TextFieldAutoSize::None && (wide || tall)) {
                std::ostringstream size;
                size << static_cast<int>(field->textWidth() + pad) << " x " << static_cast<int>(field->textHeight() + pad)
                     << " in " << static_cast<int>(field->boxWidth()) << " x " << static_cast<int>(field->boxHeight());
                report("text", "\"" + text.substr(0, 40) + "\" does not fit its box (" + name + ", " + size.str() + ")", path);
            }
            if (looksLikeCodeName(text)) report("text", "a code name \"" + text + "\" as a label (" + name + ")", path);
            if (repeatsAWord(text)) report("text", "\"" + text.substr(0, 40) + "\" repeats a word (" + name + ")", path);
            return true;
        });
    }
    // A modal dimmer starts at the stage's corner and must reach the others.
    if (!view.popups.empty()) {
        forEachBelow(*view.popups.back()->content(), [&](const rt::DisplayObject& o) {
            if (!o.visible() || o.childList()) return true;
            const rt::Rect b = o.getBounds(&stage);
            const double w = stage.stageWidth(), h = stage.stageHeight();
            if (b.x <= 1 && b.y <= 1 && b.width >= 0.6 * w && b.height >= 0.6 * h &&
                (b.x + b.width < w - 1 || b.y + b.height < h - 1))
                report("dimmer", "covers " + std::to_string(static_cast<int>(b.x + b.width)) + " x " +
                                     std::to_string(static_cast<int>(b.y + b.height)) + " of the stage (" + nameOf(o) + ")",
                       path);
            return true;
        });
    }
}

void ScreenCrawler::probeWayOut(const Path& path) {
    const ViewMark view = markNow();
    const std::string key = view.key;
    auto leftIt = [&] {
        const StateView after = viewNow();
        return m_world.ended() || leftView(view, after);
    };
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
            if (leftIt()) return true;
        }
        return false;
    };
    if (tryControls(closers)) return;
    if (viewNow().key() != key && !restore(path, key)) return;
    m_world.pressBack();
    settle();
    if (leftIt()) {
        if (m_world.ended() && view.popupCount > 0) report("quit", "Back quits the game over a popup", path);
        return;
    }
    if (tryControls(others)) return;
    report("no way out", "no control leads out and Back does not close it", path);
}

void ScreenCrawler::crawl(const std::string& startName) {
    m_start = startName;
    m_visited.clear();
    struct Queued {
        Path path;
        int depth;
    };
    std::deque<Queued> queue{{{}, 0}};
    std::map<std::string, std::string> keyOfPath; // the state each path reached
    if (!restartAt({})) {
        report("stuck", "the start point is not reached", {});
        return;
    }
    const std::string startScreen = viewNow().screen;
    keyOfPath[pathText({})] = viewNow().key();
    m_visited.insert(exploredAs(viewNow()));
    checkState({}, "", 0);

    while (!queue.empty()) {
        const Queued item = queue.front();
        queue.pop_front();
        const Path& path = item.path;
        const std::string expected = keyOfPath[pathText(path)];
        if (m_current.size() != path.size() || pathText(m_current) != pathText(path) || viewNow().key() != expected) {
            // From the parent the one step down is cheaper than a new run.
            bool there = false;
            if (!path.empty()) {
                const Path parent(path.begin(), path.end() - 1);
                // Wherever the last way out led: on the parent's state its control is clicked again.
                if (!m_world.ended() && viewNow().key() == keyOfPath[pathText(parent)] && clickControl(path.back().key)) {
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
        if (item.depth >= m_settings.maxDepth) {
            if (!path.empty()) probeWayOut(path);
            continue;
        }

        const ViewMark view = markNow();
        const std::string key = view.key;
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
        std::map<std::string, int> clicksOf;
        std::set<std::string> pagers; // clicked, changed the state, stayed on it
        const int most = item.depth == 0 ? m_settings.maxControlsPerState : m_settings.maxControlsDeeper;
        for (int tried = 0; tried < most; ++tried) {
            if (viewNow().key() != key) {
                if (!restore(path, key)) break;
                here = path;
            }
            // The next control not clicked yet; then a pager again, for what its next page shows.
            std::optional<Control> pick;
            for (const auto& c : controlsNow(m_world.stage(), viewNow())) {
                if (!c.reachable) {
                    report("covered", c.label + " is under " + c.coveredBy, here);
                    continue;
                }
                if (!clicksOf[c.key]) {
                    pick = c;
                    break;
                }
                if (!pick && pagers.count(c.key) && clicksOf[c.key] < 4) pick = c;
            }
            if (!pick) break;
            const Control& c = *pick;
            const Look before = lookNow(m_world.stage());
            if (!clickControl(c.key)) break;
            ++clicksOf[c.key];
            pagers.erase(c.key);
            Path next = here;
            next.push_back({c.key, c.label});
            settle();
            waitOutWaitingPopup(next);
            if (m_world.ended()) {
                if (view.popupCount > 0) report("quit", c.label + " quits the game over a popup", here);
                wayOut = true;
                continue;
            }
            const StateView after = viewNow();
            const std::string afterKey = after.key();
            if (tracing()) std::cerr << "CRAWL click " << c.label << " -> " << afterKey << "\n";
            if (afterKey == key) {
                std::set<std::string> changed = changedEntries(before, lookNow(m_world.stage()));
                for (const auto& t : ticking) changed.erase(t);
                if (changed.empty() && m_errors.empty()) {
                    report("dead", c.label + " changes nothing", here);
                } else if (auto seen = looksSeen.find(signature(lookNow(m_world.stage()))); seen != looksSeen.end()) {
                    here = seen->second; // back to a look met before (a page back, a tab again)
                } else {
                    looksSeen.emplace(signature(lookNow(m_world.stage())), next);
                    pagers.insert(c.key);
                    here = next;
                }
                checkState(next, key, static_cast<int>(view.popupCount));
                continue;
            }
            checkState(next, key, static_cast<int>(view.popupCount));
            if (leftView(view, after)) wayOut = true;
            if (!m_visited.count(exploredAs(after))) {
                m_visited.insert(exploredAs(after));
                keyOfPath[pathText(next)] = afterKey;
                // Closing a popup or meeting the next of a chain goes no deeper; a
                // popup opened over this one or another screen does.
                const bool deeper = after.screen != view.screen || after.popups.size() > view.popupCount;
                queue.push_back({next, item.depth + (deeper ? 1 : 0)});
            }
        }
        if (viewNow().key() != key && !restore(path, key)) continue;
        if (!wayOut && viewNow().key() == key) {
            m_world.pressBack();
            settle();
            if (m_world.ended() || viewNow().key() != key) {
                if (m_world.ended() && view.popupCount > 0) report("quit", "Back quits the game over a popup", path);
                restore(path, key);
            } else {
                report("no way out", "no control leads out and Back does not close it", path);
            }
        }
    }
    if (!m_errors.empty()) checkState(m_current, "", 0);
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

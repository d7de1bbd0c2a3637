// What the crawler reads of the game on show: the screen and popups, the
// controls a player could click and whether the pointer reaches them, the
// look of the stage entry by entry, and the texts and dimmers a player
// would stumble over.
#include "CrawlState.h"
#include "CrawlCentre.h"
#include "CrawlEdge.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>

#include "app/campaigns/DeviceAdsStandIn.h"
#include "app/StartupShell.h"
#include "app/startup/ServiceLoginPopup.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Event.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Sprite.h"
#include "runtime/display/TextField.h"
#include "service/GuestPopups.h"
#include "standins/iapstore/SimulatedStore.h"
#include "tutorial/TutorialPopup.h"

namespace apptest::crawl {

// CRAWL_TRACE=1 in the environment: every step on the error stream.
bool tracing() {
    static const bool on = std::getenv("CRAWL_TRACE") != nullptr;
    return on;
}

namespace {

bool generatedName(const std::string& name) { return name.empty() || name.rfind("instance", 0) == 0; }

// A device's placeholder ad card: the ads SDK's, not the game's. It takes no
// clicks and goes by its own timer, so it is neither a part of a control's
// place (it comes and goes beneath the popups, which would move every popup's
// index) nor an answer to a click.
bool adCard(const rt::DisplayObject& o) { return o.name() == bingo::DeviceAdsStandIn::kPlaceholderName; }

// The object's index among its siblings, the ad cards not counted.
int siblingIndex(const rt::DisplayObject& o) {
    int index = 0;
    for (const auto& sibling : *o.parent()->childList()) {
        if (sibling.get() == &o) break;
        if (!adCard(*sibling)) ++index;
    }
    return index;
}

// Seen by a player: it and every ancestor visible and not see-through.
bool shownOnStage(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!p->visible() || p->alpha() < 0.02) return false;
    return o.stage() != nullptr;
}

// The object's place from the stage down: names, or the child index where
// the name is a generated one (those differ from run to run).
std::string placeOf(const rt::DisplayObject& o) {
    std::vector<std::string> parts;
    for (const rt::DisplayObject* p = &o; p && p->parent(); p = p->parent()) {
        if (!generatedName(p->name())) parts.push_back(p->name());
        else parts.push_back("#" + std::to_string(siblingIndex(*p)));
    }
    std::string place;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) place += (place.empty() ? "" : "/") + *it;
    return place;
}

} // namespace

// The nearest given name at or above the object.
std::string nameOf(const rt::DisplayObject& o) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (!generatedName(p->name())) return p->name();
    return "(unnamed)";
}

namespace {

void forEachBelow(const rt::DisplayObject& o, const std::function<bool(const rt::DisplayObject&)>& visit) {
    if (!visit(o)) return;
    if (const auto* children = o.childList())
        for (const auto& child : *children) forEachBelow(*child, visit);
}

} // namespace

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

namespace {

// Counting-down and clock texts change by themselves.
std::string steadyText(const std::string& text) {
    static const std::regex digits("[0-9]+");
    return std::regex_replace(text, digits, "#");
}

} // namespace

bool closeLike(const std::string& name, const std::string& caption) {
    std::string both = name + " " + caption;
    std::transform(both.begin(), both.end(), both.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : {"close", "back", "exit", "cancel", "continue", "later", "notnow", "not now", "ok", "no thanks",
                             "skip", "collect", "done", "home", "lobby"})
        if (both.find(word) != std::string::npos) return true;
    return both == "x " || both.rfind("x ", 0) == 0;
}


std::string exploredAs(const StateView& view) {
    return view.popups.empty() ? view.screen : "popup " + std::string(view.popups.back()->className());
}

bool mayQuitFrom(const ViewMark& view) { return view.popupCount == 0 && view.screen == kLobbyScreen; }

std::string quitPlace(const ViewMark& view) { return view.popupCount > 0 ? "over a popup" : "from " + view.screen; }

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

ViewMark markNow() {
    const StateView now = viewNow();
    return {now.screen, now.popups.size(), now.key(), now.popups.empty() ? "" : now.popups.back()->className()};
}

// The player got out of what was on show: fewer popups, another screen, or
// the topmost popup closed, whatever came up next (an entry popup held back
// while it was open, the popup under it again).
bool leftView(const ViewMark& before, const StateView& after) {
    if (after.popups.size() < before.popupCount || after.screen != before.screen) return true;
    if (before.topPopup.empty()) return false;
    for (const auto& popup : after.popups)
        if (popup->className() == before.topPopup) return false;
    return true;
}

// Where a player's clicks go now: the topmost popup (and the overlay layer
// over it), else the screen, the bar between and the overlay.
std::vector<std::shared_ptr<rt::DisplayObject>> scopeNow(const rt::Stage& stage, const StateView& view) {
    fw::UIManager* manager = fw::UIManager::i();
    std::vector<std::shared_ptr<rt::DisplayObject>> roots;
    // The social network's own login page, which a Connect opens over the
    // whole game (popups that come meanwhile lie under it), takes the
    // player's clicks until it goes.
    if (const auto page = stage.getChildByName(bingo::ServiceLoginPopup::kName); page && page->visible())
        return {page};
    if (view.popups.empty()) return {std::const_pointer_cast<rt::DisplayObject>(stage.shared_from_this())};
    roots.push_back(view.popups.back()->content());
    // A tutorial hint guides the popup it stands over: that popup's controls
    // are still the player's where the hint leaves them uncovered.
    if (view.popups.size() > 1 && dynamic_cast<const tutorial::TutorialPopup*>(view.popups.back().get()))
        roots.push_back(view.popups[view.popups.size() - 2]->content());
    roots.push_back(manager->overlayContainer);
    return roots;
}

namespace {

bool reaches(const rt::Stage& stage, const rt::DisplayObject& target, double x, double y, std::string* by) {
    const rt::InteractiveObject* hit = stage.hitTarget(x, y);
    const auto* targetContainer = dynamic_cast<const rt::DisplayObjectContainer*>(&target);
    const auto* hitContainer = dynamic_cast<const rt::DisplayObjectContainer*>(hit);
    const bool ok = hit && (hit == &target || (targetContainer && targetContainer->contains(*hit)) ||
                            (hitContainer && !hitContainer->mouseChildren() && hitContainer->contains(target)));
    if (!ok && by) *by = hit ? placeOf(*hit) : "nothing";
    return ok;
}

// The layer of a window the screen shows itself (the extra-balls offer):
// the parent of a shown shade as large as the stage that takes the pointer.
const rt::DisplayObject* screenWindowLayer(const rt::Stage& stage) {
    const rt::DisplayObject* layer = nullptr;
    forEachBelow(stage, [&](const rt::DisplayObject& o) {
        if (layer || !o.visible() || o.alpha() < 0.02) return false;
        const auto* sprite = dynamic_cast<const rt::Sprite*>(&o);
        if (!sprite || !sprite->mouseEnabled() || !isShade(o) || !o.parent()) return true;
        const rt::Rect b = o.getBounds(&stage);
        if (b.x <= 1 && b.y <= 1 && b.x + b.width >= stage.stageWidth() - 1 && b.y + b.height >= stage.stageHeight() - 1)
            layer = o.parent();
        return true;
    });
    return layer;
}

bool inside(const rt::DisplayObject* o, const rt::DisplayObject* group) {
    for (const rt::DisplayObject* p = o; p; p = p->parent())
        if (p == group) return true;
    return false;
}

} // namespace

std::vector<ScreenCrawler::Control> controlsNow(rt::Stage& stage, const StateView& view) {
    std::vector<ScreenCrawler::Control> found;
    std::vector<std::shared_ptr<rt::DisplayObject>> roots = scopeNow(stage, view);
    // A hint alone over the screen (no other popup) guides the screen: the
    // screen's controls it leaves uncovered are still the player's (those
    // under a modal hint's dimmer are not, and are not findings either).
    const bool guided = view.popups.size() == 1 && dynamic_cast<const tutorial::TutorialPopup*>(view.popups.back().get());
    const std::size_t ownRoots = roots.size();
    if (guided) roots.push_back(std::const_pointer_cast<rt::DisplayObject>(stage.shared_from_this()));
    std::set<const rt::DisplayObject*> seen;
    const rt::DisplayObject* windowLayer = view.popups.empty() ? screenWindowLayer(stage) : nullptr;
    // The same for the popup a hint or a question of the tutorial stands over.
    const bool hintOverPopup =
        view.popups.size() > 1 && dynamic_cast<const tutorial::TutorialPopup*>(view.popups.back().get());
    for (std::size_t r = 0; r < roots.size(); ++r) {
        const auto& root = roots[r];
        const bool uncoveredOnly = r >= ownRoots || (hintOverPopup && r == 1);
        if (!root) continue;
        forEachBelow(*root, [&](const rt::DisplayObject& o) {
            if (!o.visible() || o.alpha() < 0.02) return false;
            if (std::string(o.className()).rfind("Debug", 0) == 0) return false;
            const auto* sprite = dynamic_cast<const rt::Sprite*>(&o);
            if (!sprite) return true;
            if (!sprite->hasEventListener(rt::MouseEvent::CLICK) && !sprite->hasEventListener(rt::MouseEvent::MOUSE_DOWN) &&
                !sprite->hasEventListener(rt::MouseEvent::MOUSE_UP))
                return true;
            // A group that takes no pointer events itself but hears the
            // clicks of its parts (a carousel's door) is a control where the
            // pointer meets one of them; elsewhere it may be one switched off.
            const bool byItsParts = !sprite->mouseEnabled();
            if (byItsParts && !sprite->mouseChildren()) return true;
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
            if (byItsParts && !c.reachable) return true;
            // A window of the screen itself (the extra-balls offer) dims the
            // whole stage behind it: what lies under its shade or its panel
            // is not the player's now, and is no finding (a shade over
            // nothing at all leaves no control: stuck).
            if (!c.reachable && windowLayer && !inside(&o, windowLayer) && inside(stage.hitTarget(x, y), windowLayer)) return true;
            if (!seen.insert(&o).second || (uncoveredOnly && !c.reachable)) return true;
            found.push_back(std::move(c));
            return true;
        });
    }
    return found;
}

namespace {

// The topmost object drawn at the local point of `o`'s space, above
// `below` in drawing order, that a player sees there: a picture's pixel or
// a fill that is not see-through, not a text (a label lies on its button)
// nor a shade (it dims, it does not hide). `reached` turns true once the
// walk, from the top down, meets `below`: nothing under it counts.
const rt::DisplayObject* topDrawnAt(const rt::DisplayObject& o, const rt::Point& local, double alpha,
                                    const rt::DisplayObject& below, bool& reached) {
    if (&o == &below) {
        reached = true;
        return nullptr;
    }
    alpha *= o.alpha();
    if (!o.visible() || alpha < 0.5 || adCard(o) || !o.clipAllows(local)) return nullptr;
    if (std::string(o.className()).rfind("Debug", 0) == 0) return nullptr;
    if (const auto* children = o.childList())
        for (auto it = children->rbegin(); it != children->rend() && !reached; ++it) {
            const rt::DisplayObject& child = **it;
            // A mask is not drawn itself.
            if (std::any_of(children->begin(), children->end(), [&](const auto& s) { return s->mask().get() == &child; }) ||
                (o.mask().get() == &child))
                continue;
            if (const auto* top = topDrawnAt(child, child.localMatrix().inverted().transformPoint(local), alpha, below, reached))
                return top;
        }
    // A container's own drawing lies under its children, the control among them.
    if (reached || dynamic_cast<const rt::TextField*>(&o)) return nullptr;
    if (const auto* bitmap = dynamic_cast<const rt::Bitmap*>(&o)) {
        const auto& data = bitmap->bitmapData();
        if (!data || !o.hitTestContent(local)) return nullptr;
        const auto pixel = data->getPixel32(static_cast<int>(local.x), static_cast<int>(local.y));
        return (pixel >> 24) >= 0x80 ? &o : nullptr;
    }
    const rt::Graphics* g = graphicsOf(o);
    if (!g || g->empty() || isShade(o) || !g->hitTest(local.x, local.y)) return nullptr;
    for (const auto& part : g->parts()) {
        if (!part.fill) continue;
        if (const auto* solid = std::get_if<rt::SolidFill>(&*part.fill); solid && solid->alpha < 0.5) continue;
        return &o; // some fill that is not see-through
    }
    return nullptr;
}

bool within(const rt::DisplayObject& o, const rt::DisplayObject* group) {
    for (const rt::DisplayObject* p = &o; p; p = p->parent())
        if (p == group) return true;
    return false;
}

} // namespace

std::string drawnOver(rt::Stage& stage, const ScreenCrawler::Control& control) {
    // What its own group draws on it (its label's plate, a badge) is the
    // control's looks: only what lies above the group counts.
    const rt::DisplayObject* group = control.object->parent();
    if (!group || group == &stage) group = control.object.get();
    bool reached = false;
    const rt::DisplayObject* top = topDrawnAt(stage, {control.x, control.y}, 1, *group, reached);
    if (!top || within(*top, group)) return {};
    return placeOf(*top);
}

ScreenCrawler::Look lookNow(rt::Stage& stage) {
    ScreenCrawler::Look look;
    std::function<void(const rt::DisplayObject&, const std::string&)> walk = [&](const rt::DisplayObject& o,
                                                                                 const std::string& at) {
        if (!o.visible() || o.alpha() < 0.02 || adCard(o)) return;
        if (std::string(o.className()).rfind("Debug", 0) == 0) return;
        if (!generatedName(o.name())) look.entries[at] = "";
        // A text that moves (a tooltip gone to the next item of a grid) has changed too.
        if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) {
            const rt::Point place = o.localToGlobal({0, 0});
            look.entries[at] = "t:" + steadyText(field->text()) + "@" + std::to_string(std::lround(place.x)) + "," +
                               std::to_string(std::lround(place.y));
            look.texts[at] = field->text();
        }
        if (const auto* clip = dynamic_cast<const rt::MovieClip*>(&o); clip && clip->buttonMode())
            look.entries[at] = "b:" + clip->currentLabel();
        // What shows through a window (a list, a page of items) has scrolled
        // when the content behind the window moved.
        if (o.mask() || o.scrollRect()) {
            const auto& r = o.scrollRect();
            look.entries[at] += "@" + std::to_string(std::lround(o.x() - (r ? r->x : 0))) + "," +
                                std::to_string(std::lround(o.y() - (r ? r->y : 0)));
        }
        const auto* children = o.childList();
        if (!children) return;
        int index = 0;
        for (const auto& child : *children) {
            if (adCard(*child)) continue;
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

std::set<std::string> changedTexts(const ScreenCrawler::Look& a, const ScreenCrawler::Look& b) {
    std::set<std::string> changed;
    for (const auto& [k, v] : a.texts)
        if (auto it = b.texts.find(k); it != b.texts.end() && it->second != v) changed.insert(k);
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

double waitingLimitMs(const StateView& view, double busyMs) {
    if (view.popups.empty()) return 0;
    const std::string top = view.popups.back()->className();
    // A purchase waits for the device store's payment sheet (or the service),
    // which gives up on a sheet left unanswered after its own time-out.
    if (top == "WaitingServer") return standin::SimulatedStore::Settings{}.answerTimeoutMs;
    // The guest gate's play popup gives its buttons back after a while.
    if (top == "GuestPlay") return svc::GuestPlay::REENABLE_MS;
    // The gate's login waits for the connection no longer than the gate.
    if (top == "GuestLogin") return bingo::ShellOptions{}.gateTimeoutMs;
    return busyMs;
}

void checkLooks(rt::Stage& stage, const StateView& view,
                const std::function<void(const std::string& kind, const std::string& what)>& found) {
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
                    found("text", "the title \"" + name + "\" is empty");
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
                found("text", "\"" + text.substr(0, 40) + "\" does not fit its box (" + name + ", " + size.str() + ")");
            }
            if (looksLikeCodeName(text)) found("text", "a code name \"" + text + "\" as a label (" + name + ")");
            else if (isLocaleId(text)) found("text", "a string id \"" + text + "\" as a label (" + name + ")");
            if (showsPlaceholder(text)) found("text", "\"" + text.substr(0, 40) + "\" shows an unfilled blank (" + name + ")");
            if (repeatsAWord(text)) found("text", "\"" + text.substr(0, 40) + "\" repeats a word (" + name + ")");
            return true;
        });
    }
    // A button whose every label is empty: a player cannot tell what it does.
    for (const auto& control : controlsNow(stage, view)) {
        int fields = 0, filled = 0;
        forEachBelow(*control.object, [&](const rt::DisplayObject& d) {
            if (!d.visible() || d.alpha() < 0.02) return false;
            if (const auto* field = dynamic_cast<const rt::TextField*>(&d); field && field->type() != rt::TextFieldType::Input) {
                ++fields;
                if (field->text().find_first_not_of(" \t\r\n") != std::string::npos) ++filled;
            }
            return true;
        });
        if (fields > 0 && filled == 0) found("text", "the button " + nameOf(*control.object) + " shows an empty label");
    }
    // A popup that stands over the screen as a window dims the whole stage
    // behind it: its shade (a dark, see-through fill as large as a good part
    // of the stage) covers every corner, and a window of that size has one.
    if (!view.popups.empty()) {
        const double w = stage.stageWidth(), h = stage.stageHeight();
        const auto& top = view.popups.back();
        // A popup stands on the popup layer, over the screen, its top bar and
        // the lobby's team board, which would otherwise take its taps.
        fw::UIManager* manager = fw::UIManager::i();
        bool layered = false;
        for (const rt::DisplayObject* at = top->content().get(); at && !layered; at = at->parent())
            layered = at == manager->popupContainer.get() || at == manager->overlayContainer.get();
        if (!layered) found("layer", "the popup stands under the top bar's layer, not on the popup layer");
        bool shaded = false;
        std::string shortShade;
        rt::Rect drawn{0, 0, 0, 0};
        bool anyDrawn = false;
        std::string pastEdge;
        forEachBelow(*top->content(), [&](const rt::DisplayObject& o) {
            if (!o.visible() || o.alpha() < 0.02) return false;
            if (o.childList() && !o.childList()->empty() && !graphicsOf(o)) return true;
            const rt::Rect b = o.getBounds(&stage);
            if (b.width < 1 || b.height < 1) return true;
            if (isShade(o) && b.width >= 0.4 * w && b.height >= 0.4 * h) {
                if (b.x <= 1 && b.y <= 1 && b.x + b.width >= w - 1 && b.y + b.height >= h - 1) shaded = true;
                else
                    shortShade = "covers " + std::to_string(static_cast<int>(b.x)) + "," + std::to_string(static_cast<int>(b.y)) +
                                 " to " + std::to_string(static_cast<int>(b.x + b.width)) + "," +
                                 std::to_string(static_cast<int>(b.y + b.height)) + " of the stage (" + nameOf(o) + ")";
                return true;
            }
            // A part of the window the stage's edge cuts: a player sees only
            // what lies on the stage; a drawing by its own outline there.
            if (pastEdge.empty()) {
                const rt::Graphics* g = graphicsOf(o);
                const std::optional<rt::Rect> outline = g ? drawnOnStage(o, *g) : std::optional<rt::Rect>(b);
                if (outline) pastEdge = pastStageEdge(o, *outline, w, h);
            }
            // What the window itself draws, on the stage.
            const double x0 = std::max(0.0, b.x), y0 = std::max(0.0, b.y);
            const double x1 = std::min(w, b.x + b.width), y1 = std::min(h, b.y + b.height);
            if (x1 <= x0 || y1 <= y0) return true;
            if (!anyDrawn) drawn = {x0, y0, x1 - x0, y1 - y0};
            const double l = std::min(drawn.x, x0), t = std::min(drawn.y, y0);
            drawn = {l, t, std::max(drawn.x + drawn.width, x1) - l, std::max(drawn.y + drawn.height, y1) - t};
            anyDrawn = true;
            return true;
        });
        if (!pastEdge.empty()) found("edge", pastEdge);
        const bool window = anyDrawn && drawn.width >= 0.45 * w && drawn.height >= 0.45 * h;
        // A window over a shade of the whole stage stands in its middle.
        if (shaded)
            if (const std::string off = offTheMiddle(stage, *top->content()); !off.empty()) found("centre", off);
        if (!shaded && !shortShade.empty()) found("dimmer", shortShade);
        else if (!shaded && window && !dynamic_cast<const tutorial::TutorialPopup*>(top.get()))
            found("dimmer", "none behind the window of " + std::to_string(static_cast<int>(drawn.width)) + " x " +
                                std::to_string(static_cast<int>(drawn.height)) + ": the screen under it shows as it is");
    }
}

} // namespace apptest::crawl

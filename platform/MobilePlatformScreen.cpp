// The screen side of the device platform: stage set-up, full screen, the
// locked landscape orientation, scaling, the Back key, gestures, activation
// and the device-class queries.
#include <cmath>
#include <cstdint>
#include <sstream>

#include <pugixml.hpp>

#include "platform/MobilePlatform.h"
#include "platform/Platform.h"
#include "platform/QORMobile.h"
#include "platform/ScreenObject.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo {

using standin::HostEvent;
using standin::HostEventType;

namespace {
bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }
} // namespace

MobilePlatform::MobilePlatform(PlatformServices services)
    : m_services(std::move(services)),
      m_host(*m_services.host),
      m_isAndroidHost(contains(m_host.facts().manufacturer, "Android")),
      m_isIOS(contains(m_host.facts().runtimeVersion, "IOS")),
      m_screenBounds([&] {
          const auto b = m_services.host->screenBounds();
          return ScreenRect{b.x, b.y, b.width, b.height};
      }()) {}

// Gives back what is still registered, since the host and the store would otherwise call lambdas
// that hold a dead this. The host has to be alive here.
MobilePlatform::~MobilePlatform() {
    for (auto id : m_listeners) m_host.unlisten(id);
    if (m_fullScreenListener) m_host.unlisten(*m_fullScreenListener);
    if (m_resizeListener) m_host.unlisten(*m_resizeListener);
    if (m_activation) {
        m_host.unlisten(m_activation->first);
        m_host.unlisten(m_activation->second);
    }
    for (const auto& [key, id] : m_originListeners) m_host.unlisten(id);
    if (m_purchaseListening && m_services.purchases) m_services.purchases->setListener({});
}

void MobilePlatform::initialize(ScreenObject* root, std::function<void()> callback) {
    m_root = root;
    m_initCallback = std::move(callback);
    if (!m_root || m_root->onStage()) setUpStage();
    else m_root->whenAddedToStage([this] { setUpStage(); });
}

void MobilePlatform::setUpStage() {
    m_host.setStageColor(0);
    m_host.setStageQuality("low");
    setUpOrientation();
    if (!m_isIOS) {
        m_listeners.push_back(m_host.listen(HostEventType::KeyDown, [this](HostEvent& e) {
            if (e.keyCode != standin::kBackKeyCode) return;
            e.defaultPrevented = true;
            e.propagationStopped = true;
            m_host.exit();
        }));
    }
    if (m_host.displayState() != "fullScreenInteractive") {
        // Listen first, then ask: a host that reports the switch from inside the request would
        // otherwise go unheard, and the start-up would stop here.
        m_fullScreenListener = m_host.listen(HostEventType::FullScreen, [this](HostEvent&) { onFullScreen(); });
        m_host.requestFullScreenInteractive();
    } else {
        onFullScreen();
    }
}

void MobilePlatform::onFullScreen() {
    // One switch is enough. Dropping the listener keeps a later full-screen event from adding a
    // second resize listener and losing the id of the first.
    if (m_fullScreenListener) {
        m_host.unlisten(*m_fullScreenListener);
        m_fullScreenListener.reset();
    }
    // In place before the direct check below, because finishIfFullSize() removes it when the size
    // already fits.
    m_resizeListener = m_host.listen(HostEventType::Resize, [this](HostEvent&) { finishIfFullSize(true); });
    m_host.setStageAlign("TL");
    m_host.setStageScaleMode("noScale");
    // A window may send no resize after the switch: look at the size once now.
    // Only the size decides here; Android's any-size rule is for its resize.
    finishIfFullSize(false);
}

// Releases the start-up once the stage covers the screen. With a full screen of 1136 by 640, a
// stage of 1136 by 640 passes, and so does 640 by 1136, the same screen measured the other way
// round. A stage of 1136 by 600 waits for another resize, except on Android, where the first
// resize event is accepted at any size.
bool MobilePlatform::finishIfFullSize(bool onResize) {
    const int w = m_host.stageWidth(), h = m_host.stageHeight();
    const int fw = m_host.fullScreenWidth(), fh = m_host.fullScreenHeight();
    const bool anySize = onResize && m_isAndroidHost;
    if (!anySize && !(w == fw && h == fh) && !(w == fh && h == fw)) return false;
    if (m_resizeListener) {
        m_host.unlisten(*m_resizeListener);
        m_resizeListener.reset();
    }
    // The member is emptied before the call, so the callback runs once, and one that calls
    // initialize() again does not have its new callback wiped afterwards.
    if (auto cb = std::exchange(m_initCallback, nullptr)) cb();
    return true;
}

// Works out from the stage's shape and the reported orientation whether the device's default is
// portrait, and turns a tall stage to landscape. A stage of 640 by 1136 in "default" meets the
// fifth rule: it is turned to "rotatedRight" and m_defaultPortrait is set. One of 1136 by 640 in
// "default" stays as it is and clears the flag. Equal sides count as tall.
void MobilePlatform::setUpOrientation() {
    const bool wide = m_host.stageWidth() > m_host.stageHeight();
    const std::string current = m_host.orientation();
    struct Rule { bool wide; const char* current; const char* turnTo; bool portrait; };
    static const Rule rules[] = {
        {true, "default", nullptr, false},          {true, "rotatedRight", nullptr, true},
        {true, "rotatedLeft", nullptr, true},       {true, "upsideDown", nullptr, false},
        {false, "default", "rotatedRight", true},   {false, "rotatedRight", "default", false},
        {false, "rotatedLeft", "default", false},   {false, "upsideDown", "rotatedRight", true},
    };
    for (const auto& r : rules) {
        if (r.wide != wide || current != r.current) continue;
        if (r.turnTo) m_host.setOrientation(r.turnTo);
        m_defaultPortrait = r.portrait;
        break;
    }
    // Added after the turn above: a turn to "default" starts while m_defaultPortrait may still be
    // true, and this listener would veto it. With a portrait default it refuses the two upright
    // orientations and lets both sideways ones through; otherwise it refuses nothing.
    m_listeners.push_back(m_host.listen(HostEventType::OrientationChanging, [this](HostEvent& e) {
        if (m_defaultPortrait && (e.afterOrientation == "default" || e.afterOrientation == "upsideDown"))
            e.defaultPrevented = true;
    }));
}

// Scales the object to the stage, keeping its proportions and centring it, apart from the devices
// that are stretched. For a stage of 1001 by 600 and a design of 800 by 600, sx is 1.25125, sy is
// 1 and so s is 1; offX is 201 / 2 = 100.5, cut to 100, and offY is 0.
void MobilePlatform::maximizeHeight(ScreenObject& obj) {
    if (!obj.hasParent()) throw PlatformError("maximizeHeight() requires a parented displayObject");
    const double stageW = m_host.stageWidth(), stageH = m_host.stageHeight();
    const double designW = Platform::width(), designH = Platform::height();
    if (designW <= 0 || designH <= 0) {
        // No layout to fit: leave the object as it is rather than divide by zero.
        rt::debugOut("platform: maximizeHeight without a design size; object left unscaled");
        return;
    }
    const double sx = stageW / designW, sy = stageH / designH;
    const double s = std::min(sx, sy);
    // These screens get separate horizontal and vertical scales, so the content fills the stage
    // without a border at the cost of its proportions.
    if ((isIpad() && forceRetina()) || isIphone5()) {
        obj.setPosition(0, 0);
        obj.setScale(sx, sy);
        return;
    }
    const auto offX = static_cast<std::int32_t>(std::trunc((stageW - s * designW) / 2));
    const auto offY = static_cast<std::int32_t>(std::trunc((stageH - s * designH) / 2));
    obj.setPosition(offX, offY);
    obj.setScale(s, s);
}

void MobilePlatform::initializeSound() { QORMobile::fixMuteSwitch(); }

void MobilePlatform::activateKeepAwake(bool condition) { m_host.setIdleMode(condition ? "keepAwake" : "normal"); }

// One listener per origin and kind is enough, since onGesture() walks the whole registration list;
// a second would call every callback twice.
void MobilePlatform::listenOrigin(ScreenObject* origin, HostEventType kind) {
    const auto key = std::make_pair(origin, kind);
    if (m_originListeners.count(key)) return;
    // A swipe names the display objects it passes through (it bubbles):
    // an origin that stands for one listens under that object.
    const void* heardAs = gestureKey(origin, kind);
    m_originListeners[key] =
        m_host.listen(kind, [this, kind, heardAs](HostEvent& e) { onGesture(kind, e, heardAs); }, heardAs);
}

void MobilePlatform::unlistenOrigin(ScreenObject* origin, HostEventType kind) {
    auto it = m_originListeners.find({origin, kind});
    if (it == m_originListeners.end()) return;
    m_host.unlisten(it->second);
    m_originListeners.erase(it);
}

void MobilePlatform::addTouchInputMode(ScreenObject* origin, GestureCallback callback, const std::string& type) {
    const bool hasCallback = !std::holds_alternative<std::monostate>(callback);
    if (type == GESTURE_TYPE_SWIPE) {
        m_host.setMultitouchMode("gesture");
        if (!m_swipes) m_swipes.emplace();
        if (hasCallback) m_swipes->push_back({origin, std::move(callback), gestureKey(origin, HostEventType::Swipe)});
        if (origin) listenOrigin(origin, HostEventType::Swipe);
    } else if (type == GESTURE_TYPE_TOUCH) {
        if (!m_touches) m_touches.emplace();
        if (hasCallback) m_touches->push_back({origin, std::move(callback)});
        if (origin) {
            listenOrigin(origin, HostEventType::TouchBegin);
            listenOrigin(origin, HostEventType::TouchEnd);
        }
    }
}

void MobilePlatform::removeTouchInputMode(ScreenObject* origin, const std::string& type) {
    const bool swipe = type == GESTURE_TYPE_SWIPE;
    if (!swipe && type != GESTURE_TYPE_TOUCH) return;
    RegistrationList& list = swipe ? m_swipes : m_touches;
    if (!list) return;
    // Walks from the end so that an erase shifts only entries already visited. An origin
    // registered several times loses its host listeners at the first match; the later unlisten
    // calls find nothing and return.
    for (auto i = list->size(); i-- > 0;) {
        if ((*list)[i].origin != origin) continue;
        if (swipe) unlistenOrigin(origin, HostEventType::Swipe);
        else {
            unlistenOrigin(origin, HostEventType::TouchBegin);
            unlistenOrigin(origin, HostEventType::TouchEnd);
        }
        list->erase(list->begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (list->empty()) list.reset();
}

const void* MobilePlatform::gestureKey(const ScreenObject* origin, HostEventType kind) {
    if (kind == HostEventType::Swipe && origin && origin->displayObject()) return origin->displayObject();
    return origin;
}

// Runs the callbacks registered for the object the event was heard on, newest first. A swipe that
// bubbles through two registered origins arrives once for each listener, and heardAs picks out the
// callbacks of that one.
void MobilePlatform::onGesture(HostEventType kind, HostEvent& e, const void* heardAs) {
    const bool swipe = kind == HostEventType::Swipe;
    // Copy: a callback may change the registrations.
    const RegistrationList list = swipe ? m_swipes : m_touches;
    if (!list) return;
    const auto origin = static_cast<const ScreenObject*>(e.origin);
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if ((swipe ? it->key : it->origin) != (swipe ? heardAs : origin)) continue;
        if (swipe) {
            if (auto* cb = std::get_if<SwipeCallback>(&it->callback))
                (*cb)(static_cast<int>(e.offsetX), static_cast<int>(e.offsetY));
        } else if (auto* cb = std::get_if<TouchCallback>(&it->callback)) {
            (*cb)(kind == HostEventType::TouchBegin);
        }
    }
}

void MobilePlatform::addActivateHandlers(std::function<void()> activate, std::function<void()> deactivate) {
    if (m_activation) {
        m_host.unlisten(m_activation->first);
        m_host.unlisten(m_activation->second);
    }
    m_activation = std::make_pair(
        m_host.listen(HostEventType::Activate, [activate](HostEvent&) { if (activate) activate(); }),
        m_host.listen(HostEventType::Deactivate, [deactivate](HostEvent&) { if (deactivate) deactivate(); }));
}

void MobilePlatform::removeActivateHandlers(std::function<void()>, std::function<void()>) {
    // Functions have no identity to compare; the held pair is the one callers give back.
    if (!m_activation) return;
    m_host.unlisten(m_activation->first);
    m_host.unlisten(m_activation->second);
    m_activation.reset();
}

// Sorted so that the size tests below hold whichever way round the host reports the screen.
std::pair<int, int> MobilePlatform::shortLongSide() const {
    const int x = m_host.facts().screenX, y = m_host.facts().screenY;
    return {std::min(x, y), std::max(x, y)};
}

bool MobilePlatform::isIpad() { return QORMobile::isTablet(); }

bool MobilePlatform::isIphone5() {
    const auto [s, l] = shortLongSide();
    return m_isIOS && s == 640 && l == 1136;
}

bool MobilePlatform::forceRetina() {
    const auto [s, l] = shortLongSide();
    return contains(m_host.facts().os, "iPad") && s >= 1536 && l >= 2048;
}

bool MobilePlatform::isHD() {
    const auto [s, l] = shortLongSide();
    return m_isAndroidHost && s >= 1000 && l >= 1900;
}

// An unknown device, or a descriptor that does not parse, makes descriptorValue() throw; for this
// question both mean no.
bool MobilePlatform::isAmazon() {
    try {
        return descriptorValue("SKProvider") == std::optional<std::string>("Amazon");
    } catch (const std::exception&) {
        return false;
    }
}

// Splits the system text into words once and keeps the answer. "iPhone OS N" gives "iosN"; any
// other beginning, or fewer than three words, gives "mobile".
std::string MobilePlatform::browser() {
    if (m_browser) return *m_browser;
    std::istringstream os(m_host.facts().os);
    std::vector<std::string> words;
    for (std::string w; os >> w;) words.push_back(w);
    m_browser = words.size() >= 3 && words[0] == "iPhone" && words[1] == "OS" ? "ios" + words[2] : "mobile";
    return *m_browser;
}

namespace {

// The first child element of the named path, by local name (the descriptor
// has its own namespace).
pugi::xml_node childByLocalName(pugi::xml_node parent, std::string_view name) {
    for (auto c : parent.children()) {
        std::string_view n = c.name();
        if (auto colon = n.find(':'); colon != std::string_view::npos) n = n.substr(colon + 1);
        if (c.type() == pugi::node_element && n == name) return c;
    }
    return {};
}

// Returns the XML held as text inside the descriptor, ready to be parsed a second time. A missing
// step gives a null node, whose children and value are empty, so the path needs no checks and the
// result is an empty string.
std::string embeddedText(const std::string& descriptorXml, std::string_view platform, std::string_view additions) {
    pugi::xml_document doc;
    if (!doc.load_string(descriptorXml.c_str())) throw PlatformError("the application descriptor is not XML");
    const auto node = childByLocalName(childByLocalName(childByLocalName(doc, "application"), platform), additions);
    // pugixml drops whitespace-only text by default, so a CDATA section on a line of its own is
    // still the first child.
    return node.first_child().value();
}

} // namespace

std::optional<std::string> MobilePlatform::getAndroidManifestValue(const std::string& key) const {
    std::string manifest = embeddedText(m_host.descriptor(), "android", "manifestAdditions");
    // Cuts the 8 characters of "android:" wherever they stand, so that android:name and
    // android:value can be read as name and value below.
    for (std::size_t at; (at = manifest.find("android:")) != std::string::npos;) manifest.erase(at, 8);
    pugi::xml_document doc;
    if (!doc.load_string(manifest.c_str())) throw PlatformError("the Android manifest is not XML");
    for (auto m : doc.select_nodes("//meta-data"))
        if (key == m.node().attribute("name").value()) return std::string(m.node().attribute("value").value());
    return std::nullopt;
}

std::optional<std::string> MobilePlatform::descriptorValue(const std::string& key) const {
    if (m_isIOS) {
        const std::string plist = embeddedText(m_host.descriptor(), "iPhone", "InfoAdditions");
        pugi::xml_document doc;
        // The keys and values are siblings with no element around them; the added root gives them
        // one parent and lets an empty list parse.
        if (!doc.load_string(("<root>" + plist + "</root>").c_str()))
            throw PlatformError("the property list is not XML");
        for (auto k = doc.child("root").child("key"); k; k = k.next_sibling("key"))
            if (key == k.text().get()) {
                // In a property list the value is the element right after its key: key K followed
                // by string V gives V. A key with nothing after it counts as absent.
                auto value = k.next_sibling();
                if (value) return std::string(value.text().get());
                return std::nullopt;
            }
        return std::nullopt;
    }
    if (m_isAndroidHost) return getAndroidManifestValue(key);
    throw PlatformError("Unknown device type");
}

} // namespace bingo

/*
 * Keeps the single process-wide platform state and picks the implementation behind the facade.
 * configure stores the services and derives isMobile; the first impl() call then builds the device
 * or web implementation from them and keeps it until the next configure or reset. Calls that need
 * the host throw PlatformError while nothing is configured.
 */
#include "platform/Platform.h"

#include "platform/MobilePlatform.h"
#include "platform/QORMobile.h"
#include "platform/WebPlatform.h"

namespace bingo {

namespace {

struct FacadeState {
    bool configured = false;
    bool isMobile = true;
    std::uint32_t width = Platform::RESOLUTION_WIDTH;
    std::uint32_t height = Platform::RESOLUTION_HEIGHT;
    PlatformServices services;
    std::unique_ptr<PlatformImpl> impl;
};

FacadeState& state() {
    static FacadeState s;
    return s;
}

// Which host the game runs on is the program's decision (the app wires it
// at start, a test per case); guessing one here would hide a start-up that
// forgot it.
void requireConfigured() {
    if (!state().configured)
        throw PlatformError("the platform is not configured: Platform::configure must run before its first use");
}

} // namespace

void Platform::configure(PlatformServices services) {
    auto& s = state();
    // Dropped before the host check and before the services it was built from are replaced. A null
    // host therefore throws with the earlier services still in place but no implementation.
    s.impl.reset();
    if (!services.host) throw PlatformError("the platform needs a host");
    s.services = std::move(services);
    s.isMobile = s.services.host->facts().hostKind == "Desktop";
    s.width = RESOLUTION_WIDTH;
    s.height = RESOLUTION_HEIGHT;
    s.configured = true;
    QORMobile::connect(s.services.deviceExtension, s.services.host);
}

void Platform::reset() {
    auto& s = state();
    s.impl.reset();
    QORMobile::connect(nullptr, nullptr);
    s.services = {};
    s.configured = false;
    s.isMobile = true;
    s.width = RESOLUTION_WIDTH;
    s.height = RESOLUTION_HEIGHT;
}

bool Platform::isMobile() {
    requireConfigured();
    return state().isMobile;
}

void Platform::setIsMobile(bool value) {
    requireConfigured();
    // Does not rebuild an implementation that already exists, so it steers the choice only when
    // set before the first impl() call.
    state().isMobile = value;
}

bool Platform::isPlugIn() { return isMobile() && state().services.host->facts().hostKind == "PlugIn"; }

std::uint32_t Platform::width() { return state().width; }
std::uint32_t Platform::height() { return state().height; }

std::pair<std::uint32_t, std::uint32_t> Platform::designSize() {
    if (!isMobile()) return {WEB_RESOLUTION_WIDTH, WEB_RESOLUTION_HEIGHT};
    // From here on the implementation is asked, and built if need be; a web host has already
    // returned 760 by 580 without it. forceRetina matters only on an iPad.
    if (isIphone5()) return {IPHONE5_RESOLUTION_WIDTH, IPHONE5_RESOLUTION_HEIGHT};
    if (isIpad() && forceRetina()) return {RETINA_RESOLUTION_WIDTH, RETINA_RESOLUTION_HEIGHT};
    return {RESOLUTION_WIDTH, RESOLUTION_HEIGHT};
}

void Platform::initialize(const rt::Lifetime& owner, ScreenObject* root, std::function<void()> callback,
                          std::uint32_t targetWidth, std::uint32_t targetHeight) {
    // Fetched first so that an unconfigured platform throws before the size changes. The size is
    // stored before the implementation starts, so it can already be read through width() and
    // height().
    auto& implementation = impl();
    state().width = targetWidth;
    state().height = targetHeight;
    implementation.initialize(root, rt::owned(owner, std::move(callback)));
}

void Platform::initialize(ScreenObject* root, std::uint32_t targetWidth, std::uint32_t targetHeight) {
    auto& implementation = impl();
    state().width = targetWidth;
    state().height = targetHeight;
    implementation.initialize(root, {});
}

GestureCallback Platform::ownedGesture(const rt::Lifetime& owner, GestureCallback callback) {
    // The owner guard goes on the function inside the variant, so each alternative is unpacked
    // first; one that is neither swipe nor touch comes back unwrapped.
    if (auto* swipe = std::get_if<SwipeCallback>(&callback)) return rt::owned(owner, std::move(*swipe));
    if (auto* touch = std::get_if<TouchCallback>(&callback)) return rt::owned(owner, std::move(*touch));
    return callback;
}

const PlatformServices& Platform::services() {
    requireConfigured();
    return state().services;
}

PlatformImpl& Platform::impl() {
    requireConfigured();
    auto& s = state();
    if (!s.impl) {
        if (s.isMobile) s.impl = std::make_unique<MobilePlatform>(s.services);
        else s.impl = std::make_unique<WebPlatform>(s.services);
    }
    return *s.impl;
}

} // namespace bingo

/*
 * Builds a demo run step by step and ties it to the platform facade. start makes the stage and
 * tweener before the scene that is built on them, and the scene before the screen object and host
 * input that wrap it; a missing library or scene ends it with null. Swipes come back from the
 * platform into the session and show up in the scene's info line. The destructor takes back what
 * was registered in places that outlast the session.
 */
#include "app/Session.h"

#include "app/startup/LibraryStartup.h"
#include "framework/assets/DeviceProfile.h"
#include "framework/context/AppContext.h"
#include "framework/screens/CrashReporter.h"
#include "platform/Platform.h"
#include "runtime/sound/SoundMixer.h"
#include "runtime/store/DataHome.h"
#include "standins/iapstore/Receipt.h"

namespace bingo {

namespace {

// Sideways movement wins over vertical: (-1, 1) is "left". A negative dy is "up", and no movement
// gives an empty name, which infoLine leaves out.
std::string swipeName(int dx, int dy) {
    if (dx < 0) return "left";
    if (dx > 0) return "right";
    if (dy < 0) return "up";
    return dy > 0 ? "down" : "";
}

} // namespace

Session::Session(const Options& options) : m_options(options) {}

std::unique_ptr<Session> Session::start(rt::Loop& loop, const Options& options, std::string* error) {
    // The constructor is private, which make_unique cannot reach. Since s owns the session from
    // here on, an early return runs the destructor on a half-built one.
    std::unique_ptr<Session> s(new Session(options));
    // Set before rt::dataHome() is read for the platform's folder.
    if (options.dataHome) rt::setDataHomeOverride(*options.dataHome);
    LocalPlatformOptions platformOptions;
    platformOptions.profile = options.profile;
    platformOptions.dataFolder = rt::dataHome();
    platformOptions.receiptKey = standin::receiptKeyFromEnvironment();
    s->m_platform = std::make_unique<LocalPlatform>(std::move(platformOptions));
    s->m_audio = rt::makeAudioBackend(loop, {.forceSilent = options.headless});
    rt::SoundMixer::setBackend(s->m_audio);

    auto library = loadStartupLibrary(loop, s->m_loaded, options.dataFolder, "demo", kLibrarySource, error);
    if (!library) return nullptr;

    const auto [designWidth, designHeight] = Platform::designSize();
    // Each side falls back by itself: --width alone keeps the design height.
    const int width = options.width.value_or(static_cast<int>(designWidth));
    const int height = options.height.value_or(static_cast<int>(designHeight));
    // Display objects (the stage too) live in shared pointers; the frame
    // step walks the stage's tree through them.
    s->m_stage = rt::make<rt::Stage>(loop, width, height);
    s->m_tweener = std::make_unique<rt::Tweener>(loop);
    // The shared parts for the game's code, and the one place its errors
    // end up: the log and the crash overlay, while the frames go on.
    s->m_context = std::make_unique<fw::AppContext>(loop, *s->m_tweener, *s->m_stage);
    fw::CrashReporter::install(*s->m_context);
    std::string sceneError;
    s->m_scene = demo::DemoScene::create(*s->m_stage, *s->m_tweener, library, &sceneError);
    if (!s->m_scene) {
        // The library's path goes in front so that the reason names the file the scene was made
        // from.
        if (error) *error = (options.dataFolder / kLibrarySource).string() + ": " + sceneError;
        return nullptr;
    }

    s->m_screen = std::make_unique<DisplayScreenObject>(s->m_scene->root());
    s->m_hostInput = std::make_unique<HostInput>(s->m_platform->host(), s->m_screen.get(), *s->m_stage);
    // The swipe callback runs long after s has been moved to the caller, so it holds the plain
    // pointer. Moving a unique_ptr leaves the session at the same address.
    Session* self = s.get();
    Platform::initialize(s->m_screen.get(), static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
    // The framework takes device variants, screen adjustments and bitmap
    // flattening from this; it cannot ask the platform layer itself.
    fw::DeviceProfile::set({.mobile = Platform::isMobile(),
                            .ipad = Platform::isIpad(),
                            .retina = Platform::isIpad() && Platform::forceRetina(),
                            .iphone5 = Platform::isIphone5()});
    Platform::addTouchInputMode(s->m_lifetime, s->m_screen.get(), SwipeCallback([self](int dx, int dy) {
        self->m_lastSwipe = swipeName(dx, dy);
        self->m_scene->setInfoLine(self->infoLine());
    }));
    // The first line, without a swipe; the callback above replaces it from then on.
    s->m_scene->setInfoLine(s->infoLine());
    return s;
}

// Also runs for a session that start gave up on, hence the tests for parts not made yet. The body
// runs before the members are destroyed, so the screen and context are still there to be used. The
// loop outlives the session and must not keep an error handler that belongs to it.
Session::~Session() {
    if (m_screen) Platform::removeTouchInputMode(m_screen.get());
    if (m_context) m_context->loop().setErrorHandler({});
    rt::SoundMixer::setBackend(nullptr);
}

std::string Session::windowTitle() const {
    const auto& p = m_options.profile;
    return "Bingo - " + p.name + " (" + p.hostKind + " host)";
}

// Reads the stage's actual size, so it can be called only once start has made the stage.
std::string Session::infoLine() const {
    const auto& p = m_options.profile;
    std::string line = "Host profile " + p.name + ": " + p.hostKind + " host, " + p.os + ", stage " +
                       std::to_string(m_stage->stageWidth()) + " x " + std::to_string(m_stage->stageHeight());
    if (!m_lastSwipe.empty()) line += ", last swipe " + m_lastSwipe;
    return line;
}

} // namespace bingo

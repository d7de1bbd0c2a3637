/*
 * Keeps the one current context in a file-level pointer, set by the constructor and cleared by the
 * destructor. Accessors check their part when it is asked for, not when the context is built, so a
 * context with just a loop is valid until code needs more. The loop, tweener and stage are
 * borrowed and must outlive their use here, while the screen manager, string tables and sound
 * manager are owned.
 */
#include "framework/context/AppContext.h"

#include "runtime/sound/SoundMixer.h"

namespace fw {

namespace {
AppContext* g_context = nullptr;

[[noreturn]] void missing(const std::string& what) {
    throw ContextError("fw::AppContext: " + what);
}
} // namespace

AppContext::AppContext(rt::Loop& loop) : m_loop(loop) {
    // Throws before the pointer is changed, so the first context stays current; the destructor
    // doesn't run for an object whose constructor threw.
    if (g_context) missing("a second context was built while one is alive; destroy the first");
    g_context = this;
}

AppContext::AppContext(rt::Loop& loop, rt::Tweener& tweener, rt::Stage& stage) : AppContext(loop) {
    m_tweener = &tweener;
    m_stage = &stage;
}

AppContext::~AppContext() {
    // Screens go first: their destroy may still stop sounds or read strings.
    m_ui.reset();
    setSound({nullptr, nullptr});
    m_locale.reset();
    if (g_context == this) g_context = nullptr;
}

AppContext& AppContext::current(const char* user) {
    if (!g_context)
        missing(std::string("none built, but ") + user +
                " needs one; the shell (or the test fixture) builds fw::AppContext first");
    return *g_context;
}

bool AppContext::exists() { return g_context != nullptr; }

rt::Tweener& AppContext::tweener() const {
    if (!m_tweener) missing("no tweener was handed in (setTweener)");
    return *m_tweener;
}

rt::Stage& AppContext::stage() const {
    if (!m_stage) missing("no stage was handed in (setStage)");
    return *m_stage;
}

UIManager& AppContext::ui() const {
    if (!m_ui) missing("no screen manager was made (UIManager::create)");
    return *m_ui;
}

Locale& AppContext::locale() const {
    if (!m_locale) missing("no string tables were made (Locale::create)");
    return *m_locale;
}

SfxMgr& AppContext::sound() const {
    if (!m_sound) missing("no sound manager was made (SfxMgr::create)");
    return *m_sound;
}

void AppContext::setUi(Held<UIManager> ui) { m_ui = std::move(ui); }

void AppContext::setLocale(Held<Locale> locale) { m_locale = std::move(locale); }

void AppContext::setSound(Held<SfxMgr> sound) {
    // Dropping the manager stops every sound it may have started.
    if (m_sound && !sound) rt::SoundMixer::stopAll();
    m_sound = std::move(sound);
}

ScreenHooks& ScreenHooks::current() { return AppContext::current("ScreenHooks::current()").hooks(); }

} // namespace fw

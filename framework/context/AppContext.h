#pragma once
// The application context: the one object that holds what the game's code
// shares - the loop, the tweener, the stage, the screen manager, the
// string tables, the sound manager and the hooks the shell fills. The shell
// (or a test fixture) builds it first and hands it to the constructors that
// need it; destroying it ends the run, which is also how tests reset.
//
// The static accessors (UIManager::i(), Locale::i(), SfxMgr::i(),
// ScreenHooks::current()) forward here. They never fall back to a stand-in
// value: asked for something nobody made, they throw ContextError naming
// what is missing, so a forgotten part shows at once and not as a
// watchdog that never fires or content that is never attached.
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/context/ScreenHooks.h"

namespace rt {
class Loop;
class Tweener;
class Stage;
} // namespace rt

namespace fw {

class UIManager;
class Locale;
class SfxMgr;

// A missing part of the context: a programming error of the shell or test.
class ContextError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class AppContext {
public:
    // The new context becomes the current one; only one lives at a time.
    explicit AppContext(rt::Loop& loop);
    // What a shell with a window (or a display test) hands in at once.
    AppContext(rt::Loop& loop, rt::Tweener& tweener, rt::Stage& stage);
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    // The current context; throws ContextError naming `user` when none was built.
    static AppContext& current(const char* user = "this call");
    static bool exists();

    rt::Loop& loop() const { return m_loop; }
    // Throw ContextError when the shell has not handed the part in.
    rt::Tweener& tweener() const;
    rt::Stage& stage() const;
    void setTweener(rt::Tweener& tweener) { m_tweener = &tweener; }
    void setStage(rt::Stage& stage) { m_stage = &stage; }

    UIManager& ui() const;
    Locale& locale() const;
    SfxMgr& sound() const;
    bool hasUi() const { return m_ui != nullptr; }
    bool hasLocale() const { return m_locale != nullptr; }
    bool hasSound() const { return m_sound != nullptr; }
    // The parts are made by libraries above this one, so the context holds
    // them through a deleter their maker supplies: hold() builds one where
    // the type is complete.
    template <class T>
    using Held = std::unique_ptr<T, void (*)(T*)>;
    template <class T>
    static Held<T> hold(std::unique_ptr<T> part) {
        return Held<T>(part.release(), [](T* p) { delete p; });
    }
    // Replace (or with null drop) the part; the context owns what it holds.
    void setUi(Held<UIManager> ui);
    void setLocale(Held<Locale> locale);
    void setSound(Held<SfxMgr> sound);

    ScreenHooks& hooks() { return m_hooks; }

private:
    rt::Loop& m_loop;
    rt::Tweener* m_tweener = nullptr;
    rt::Stage* m_stage = nullptr;
    Held<UIManager> m_ui{nullptr, nullptr};
    Held<Locale> m_locale{nullptr, nullptr};
    Held<SfxMgr> m_sound{nullptr, nullptr};
    ScreenHooks m_hooks;
};

} // namespace fw

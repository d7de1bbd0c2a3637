#pragma once
// What the program runs, with or without a window: the platform of the
// chosen host profile wired into the facade, the stage at the host's design
// size, and the demo scene made from the example asset library.
#include <memory>
#include <string>

#include "app/platform/HostInput.h"
#include "app/Options.h"
#include "app/DemoScene.h"
#include "app/platform/LocalPlatform.h"
#include "framework/context/AppContext.h"
#include "platform/DisplayScreenObject.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Stage.h"
#include "runtime/loader/LoadedItems.h"
#include "runtime/sound/AudioBackend.h"
#include "runtime/tween/Tweener.h"

namespace bingo {

class Session {
public:
    // Where the demo's library lies below the data folder.
    static constexpr const char* kLibrarySource = "examples/demo/library.xml";

    // Starts everything on the loop (which must outlive the session); the
    // library loads before this returns. Null, and the reason in *error,
    // when the library is missing or unusable.
    static std::unique_ptr<Session> start(rt::Loop& loop, const Options& options, std::string* error);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    LocalPlatform& platform() { return *m_platform; }
    rt::Stage& stage() { return *m_stage; }
    demo::DemoScene& scene() { return *m_scene; }
    HostInput& hostInput() { return *m_hostInput; }
    // Names the host for the window's title bar.
    std::string windowTitle() const;

private:
    explicit Session(const Options& options);
    std::string infoLine() const;

    Options m_options;
    std::unique_ptr<LocalPlatform> m_platform;
    std::shared_ptr<rt::AudioBackend> m_audio;
    rt::LoadedItems m_loaded;
    std::shared_ptr<rt::Stage> m_stage;
    std::unique_ptr<rt::Tweener> m_tweener;
    std::unique_ptr<fw::AppContext> m_context;
    std::unique_ptr<demo::DemoScene> m_scene;
    std::unique_ptr<DisplayScreenObject> m_screen;
    std::unique_ptr<HostInput> m_hostInput;
    std::string m_lastSwipe;
    // Last, so it goes first: nothing the platform calls back reaches a half-destroyed session.
    rt::Lifetime m_lifetime;
};

} // namespace bingo

/*
 * Walks through the lobby start-up with placeholder steps spread over frames. The chain advances
 * the progress once per frame for four frames and then switches to EmptyMainMenu, whose
 * buildStep() runs once per frame for six more. The last build step starts up the Preloader
 * instance and the deferred loader, then runs the callbacks gathered by onMenuRendered(). That
 * callback list is shared by all menu instances, which lets a caller register before the menu
 * exists.
 */
#include "app/EmptyLobby.h"

#include <memory>
#include <vector>

#include "app/Main.h"
#include "app/PostLoader.h"
#include "app/Preloader.h"
#include "framework/assets/Assets.h"
#include "framework/screens/UIManager.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/loader/LoadItem.h"
#include "runtime/display/Sprite.h"

namespace bingo {

namespace {

std::vector<std::function<void()>>& waitingForMenu() {
    static std::vector<std::function<void()>> waiting;
    return waiting;
}

constexpr const char* kBuildTexts[] = {"initializing lobby 1/5", "initializing lobby 2/5", "initializing lobby 3/5",
                                       "",                       "initializing lobby 4/5", "initializing lobby 5/5"};

// Counted in frames of the loop, so a call made inside a frame never runs
// in that same frame.
void afterFrames(rt::Loop& loop, int frames, std::function<void()> fn) {
    // With frameCount() at 10 and one frame asked for, `due` is 11. The id sits in a shared
    // pointer because the handler must remove itself, yet its id is only known once
    // addPhaseHandler returns.
    const std::uint64_t due = loop.frameCount() + static_cast<std::uint64_t>(frames);
    auto id = std::make_shared<rt::HandlerId>(0);
    *id = loop.addPhaseHandler(rt::Phase::EnterFrame, [&loop, due, id, fn] {
        if (loop.frameCount() < due) return;
        loop.removePhaseHandler(*id);
        fn();
    });
}

} // namespace

namespace {

// The backdrop of the world library, or nothing when it is missing.
std::shared_ptr<rt::DisplayObjectContainer> backdrop() {
    auto item = fw::Assets::getLibraryContent("world");
    if (item && item->library())
        if (auto art = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(
                fw::LibraryClass(item->library(), "emptyLobby").create()))
            return art;
    // With no usable art the screen still gets a container, just an empty one.
    return rt::make<rt::Sprite>();
}

} // namespace

EmptyMainMenu::EmptyMainMenu() : fw::BingoUIScreen(fw::PropertySet::withContent(backdrop())) {}

// The handler captures `this`, so destroy() has to remove it if the menu goes away before the
// build ends.
void EmptyMainMenu::init() {
    fw::BingoUIScreen::init();
    if (auto* loop = rt::Loop::current())
        m_handler = loop->addPhaseHandler(rt::Phase::EnterFrame, [this] { buildStep(); });
}

void EmptyMainMenu::buildStep() {
    Bingo* game = Main::game();
    if (m_step < 6 && game) game->printNextPercentage(std::string(kBuildTexts[m_step]));
    // m_step indexes kBuildTexts from 0 to 5. The sixth call shows the last text, raises m_step to
    // 6 and finishes in that same frame; the steps are counted even without a game object.
    if (++m_step < 6) return;
    if (auto* loop = rt::Loop::current()) loop->removePhaseHandler(m_handler);
    m_handler = 0;
    m_built = true;
    if (Preloader::s_instance) Preloader::s_instance->startup();
    if (auto* post = PostLoader::instance(); post && !post->isDone()) post->start();
    // Moved out before the calls, so a callback that registers another one adds it to the next
    // menu's list and does not disturb this loop.
    auto waiting = std::move(waitingForMenu());
    waitingForMenu().clear();
    for (auto& callback : waiting)
        if (callback) callback();
}

void EmptyMainMenu::onMenuRendered(std::function<void()> callback) {
    // Asked for before the switch to a new menu: the next build to end.
    waitingForMenu().push_back(std::move(callback));
}

void EmptyMainMenu::destroy() {
    if (m_handler)
        if (auto* loop = rt::Loop::current()) loop->removePhaseHandler(m_handler);
    m_handler = 0;
    fw::BingoUIScreen::destroy();
}

// Nothing happens until the returned function is called; only then is the default menu set, and
// only if a UIManager exists. The loop is captured by reference and must outlive the pending
// steps.
std::function<void()> emptyLobbyChain(rt::Loop& loop) {
    return [&loop] {
        auto* manager = fw::UIManager::i();
        if (!manager) return;
        manager->defaultMainMenu = fw::ScreenKind::of<EmptyMainMenu>("MainMenu");
        // The save, session and lobby-manager steps of the chain, one frame apart.
        afterFrames(loop, 1, [&loop] {
            if (Bingo* game = Main::game()) game->printNextPercentage();
            afterFrames(loop, 1, [&loop] {
                if (Bingo* game = Main::game()) game->printNextPercentage();
                afterFrames(loop, 1, [&loop] {
                    if (Bingo* game = Main::game()) game->printNextPercentage();
                    afterFrames(loop, 1, [] {
                        Bingo* game = Main::game();
                        // Without a game object the chain ends here and no screen is switched.
                        if (!game) return;
                        game->printNextPercentage();
                        game->currentPage = EmptyMainMenu::kPage;
                        fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultMainMenu);
                    });
                });
            });
        });
    };
}

} // namespace bingo

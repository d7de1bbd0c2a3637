/*
 * Opens the mega card screen and supplies it with a set of callbacks, built once in the
 * constructor and shared by every opening. Callbacks that need a neighbour look it up when called,
 * so one that is absent or released gives a fallback answer instead of a stale pointer. Opening
 * first puts the current progress and collections into the set, then hands it to the screen. The
 * screen's art library is loaded on demand, with requests made during a load joining the one under
 * way.
 */
#include "app/specialrooms/ShellMegaCard.h"

#include "app/Bingo.h"
#include "app/Main.h"
#include "app/profile/ShellCollections.h"
#include "app/profile/ShellProfile.h"
#include "content/FilesManager.h"
#include "economy/collections/Collections.h"
#include "framework/assets/Assets.h"
#include "framework/controls/LoadingImage.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "lobby/TopBar.h"
#include "profile/Profile.h"
#include "runtime/display/Bitmap.h"
#include "runtime/loader/LoadItem.h"
#include "tutorial/Hints.h"
#include "tutorial/TutorialState.h"

namespace bingo {

ShellMegaCard::ShellMegaCard(MegaCardNeighbours neighbours) : m_n(std::move(neighbours)) {
    auto s = std::make_shared<rooms::MegaCardRoomServices>();
    s->mobile = m_n.mobile;
    // A missing locale or an unknown id shows the id itself as the text.
    s->text = [](const std::string& id) { return fw::Locale::i() ? fw::Locale::i()->getString(id).value_or(id) : id; };
    s->loadLibrary = [this](std::function<void()> loaded) { return loadLibrary(std::move(loaded)); };
    s->showLoading = [] {
        if (Bingo* game = Main::game()) game->showLoading();
    };
    s->hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    s->loadPicture = [](const std::shared_ptr<rt::DisplayObjectContainer>& holder, const std::string& path, double side) {
        // The picture comes back as an untyped shared pointer that still owns the LoadingImage, so
        // the receiver decides how long it lives.
        return std::static_pointer_cast<void>(std::make_shared<fw::LoadingImage>(path, holder, side, side, true));
    };
    s->resolvePath = [this](const std::string& path) { return m_n.paths ? m_n.paths->resolve(path) : path; };
    s->tutorialPlayed = [this] {
        tutorial::TutorialState* t = m_n.tutorial.get();
        // No tutorial state counts as already played, so the tutorial is not offered when its flag
        // could not be stored. The skip question below answers false in the same case.
        return !t || t->hasPlayedMegaCard();
    };
    s->setTutorialPlayed = [this] {
        if (tutorial::TutorialState* t = m_n.tutorial.get()) t->setFlag("megacard", true);
    };
    s->tutorialsSkipped = [this] {
        tutorial::TutorialState* t = m_n.tutorial.get();
        return t && t->hasSkipTutorial();
    };
    s->openTutorial = [this](std::shared_ptr<rt::DisplayObject> screen) -> std::shared_ptr<fw::BaseUIScreen> {
        tutorial::FeatureHints* hints = m_n.hints.get();
        if (!hints) return nullptr;
        return hints->openMegaCard(std::move(screen));
    };
    s->profileTutorialDue = [this] {
        tutorial::TutorialState* t = m_n.tutorial.get();
        MegaCardProgress* progress = m_n.progress.get();
        ShellCollections* c = progress ? &progress->collections() : nullptr;
        // Due when the tutorial state is there without its profile tutorial flag, and the
        // collections are there and do not answer true to allNoPriceCollections. Either neighbour
        // missing means not due.
        return t && !t->profileTutorial() && c && !c->collections().allNoPriceCollections();
    };
    // The own profile the screen opens next brings the collections tutorial.
    s->openProfileTutorial = [] {};
    s->openProfile = [this](std::optional<int> room) -> std::shared_ptr<fw::BaseUIScreen> {
        MegaCardProfileDoor* profile = m_n.profile.get();
        if (!profile) return nullptr;
        return profile->openOwn(room ? std::optional<std::int32_t>(*room) : std::nullopt, {});
    };
    s->hideTopBarButtons = [this] {
        if (lobby::TopBar* bar = topBar()) bar->hideButtonSetting();
    };
    s->showBackground = [mobile = m_n.mobile] {
        std::shared_ptr<rt::BitmapData> picture;
        try {
            // A failure to make the library picture is caught and logged, and a result that is not
            // a bitmap gives null. Both leave the current background in place and let the screen
            // carry on.
            auto bitmap = std::dynamic_pointer_cast<rt::Bitmap>(fw::Assets::getLibraryClass("world", "wide_bg").create());
            picture = bitmap ? bitmap->bitmapData() : nullptr;
        } catch (const std::exception& e) {
            fw::Dev::log(std::string("mega card: no background wide_bg: ") + e.what());
        }
        if (picture)
            if (Bingo* game = Main::game()) game->changeBackGround(std::move(picture), mobile);
    };
    s->close = [this] {
        // Devices leave by switching to the main menu screen; elsewhere the top bar's pause
        // handling takes the player out, and without a bar nothing happens.
        if (m_n.mobile) {
            if (auto* manager = fw::UIManager::i()) manager->switchScreen(manager->defaultMainMenu);
        } else if (lobby::TopBar* bar = topBar()) {
            bar->onPause();
        }
    };
    m_services = std::move(s);
}

ShellMegaCard::~ShellMegaCard() = default;

void ShellMegaCard::release() {
    m_n = {};
    // A released set is no wiring fault.
    m_wiring = {};
}

void ShellMegaCard::open() {
    MegaCardProgress* progress = m_n.progress.get();
    rooms::MegaCardNew* mega = progress ? &progress->megaCard() : nullptr;
    if (!mega) {
        fw::Dev::log("mega card room: the player save has not loaded yet");
        return;
    }
    // Both pointers are refreshed on every opening, since the set outlives a single screen and the
    // progress may have changed since the last one. They must be in place before the room opens
    // with the set.
    m_services->megaCard = mega;
    m_services->collections = &progress->collections();
    // Held weakly: remembering the screen for shown() does not keep it alive.
    m_shown = rooms::MegaCardRoom::open(m_services);
}

// Answers true when the library is there or on its way, and false when there is no files manager,
// in which case the callback is dropped without running.
bool ShellMegaCard::loadLibrary(std::function<void()> loaded) {
    if (fw::Assets::getLibraryContent(rooms::MegaCardRoom::LIBRARY)) {
        // With the library already in memory the callback runs before this returns, so the caller
        // must be ready for it at once.
        loaded();
        return true;
    }
    if (!m_n.files) return false;
    // Queued before the check for a running load, so later callers join it: two calls during one
    // load leave two callbacks and one request.
    m_waiting.push_back(std::move(loaded));
    if (m_requested) return true;
    m_requested = true;
    std::vector<rt::LoadRequest> items;
    items.push_back(m_n.files->getLibraryLoader("content/world", rooms::MegaCardRoom::LIBRARY, {}, 90000));
    m_n.files->makeLoader({.name = rooms::MegaCardRoom::LIBRARY, .maxConnections = 6, .skipFailed = false},
                              {.onComplete = m_life.guard([this] {
                                   // The flag is cleared and the queue moved out before any
                                   // callback runs. A callback that asks for the library again
                                   // then works on a fresh queue, not on the one being walked.
                                   m_requested = false;
                                   auto waiting = std::move(m_waiting);
                                   m_waiting.clear();
                                   for (auto& fn : waiting) fn();
                               }),
                               .onProgress = {},
                               .onError = [](const rt::LoadItem& item) {
                                   fw::Dev::log("mega card: " + item.name() + " failed, retried: " + item.error());
                               }},
                              std::move(items));
    return true;
}

} // namespace bingo

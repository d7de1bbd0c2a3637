// The tutorial module's owners: the tutorial's record over the player's
// save, the basic tutorial over its neighbours (each made in its owner's
// folder: app/tutorial/TutorialProviders.h), the rooms' tutorials and the
// flags the summary reads while one runs, the hints and the collections
// tutorial.
#include "app/tutorial/TutorialModule.h"

#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialProviders.h"
#include "lobby/MainMenu.h"
#include "economy/summary/GameResume.h"
#include "framework/context/AppContext.h"
#include "framework/screens/UIManager.h"
#include "runtime/core/Loop.h"
#include "tutorial/TutorialPopup.h"
#include "platform/Platform.h"
#include "tutorial/TutorialHooks.h"

namespace bingo {

TutorialModule::TutorialModule(rt::Loop& loop, PlatformModule& platform, StartupModule& startup,
                               TrackingModule& tracking, TutorialModuleNeighbours neighbours)
    : m_loop(loop), m_platform(platform), m_startup(startup), m_tracking(tracking), m_n(std::move(neighbours)) {}

tutorial::TutorialStorage TutorialModule::storage() {
    tutorial::TutorialStorage storage;
    storage.record = [this]() -> nlohmann::json* {
        if (!m_startup.save || !m_startup.save->loadedData()) return nullptr;
        return &m_startup.save->getAttribute("tutorial", nlohmann::json::object());
    };
    storage.save = [this] {
        if (m_startup.save) m_startup.save->save();
    };
    storage.stores = &m_platform.platform->localStores();
    // Whoever plays on this device: the social account, the device, or the web guest.
    storage.markId = [this]() -> std::string {
        if (m_startup.login->fbConneted() && !m_startup.login->userId().empty()) return m_startup.login->userId();
        if (Platform::isMobile()) return Platform::udid();
        return m_startup.login->guestWebName();
    };
    return storage;
}

tutorial::TutorialHooks TutorialModule::hooks(std::shared_ptr<TutorialRootServices> root, RoomModule& room,
                                              SocialModule& social, EconomyModule& economy, BonusModule& bonus,
                                              const std::unique_ptr<ShellSummary>& summary) {
    TutorialNeighbours n;
    n.room = tutorialRoomDoors(room.roomLink);
    n.social = tutorialStories(social.social);
    n.economy = tutorialWallet(economy.economy);
    n.collections = tutorialCollections(summary);
    n.content = tutorialContent(room.roomContent);
    n.bonus = tutorialBonus(bonus.bonus);
    n.tracking = tutorialTracking(m_tracking.analytics);
    n.root = std::move(root);
    tutorial::TutorialHooks h;
    h.mobile = Platform::isMobile();
    h.tablet = h.mobile && Platform::isIpad();
    h.phone = h.mobile && !h.tablet;
    h.forceRetina = h.tablet && Platform::forceRetina();
    h.amazon = h.mobile && Platform::isAmazon();
    return tutorialHooksOf(std::move(n), h);
}

void TutorialModule::create(rt::Tweener& tweener, RoomModule& room, SocialModule& social, EconomyModule& economy,
                            BonusModule& bonus, const std::unique_ptr<ShellSummary>& summary,
                            const std::unique_ptr<ShellProfile>& profile) {
    if (tutorial) return;
    m_bonus = LateNeighbour<ShellBonus>::of(bonus.bonus);
    tutorialState = std::make_unique<tutorial::TutorialState>(storage());
    tutorial = std::make_unique<tutorial::BasicTutorial>(
        m_loop, *tutorialState, hooks(moduleSide(room, tweener), room, social, economy, bonus, summary));
    room.roomLink->setTutorial(tutorial.get());
    roomTutorials = std::make_unique<tutorial::RoomTutorials>(*tutorial);
    room.roomLink->setRoomTutorials(roomTutorials.get());
    featureHints = std::make_unique<tutorial::FeatureHints>(*tutorial);
    tutorial::CollectionsTutorialNeighbours collections;
    collections.items = collectionsTutorialItems(summary);
    collections.tickets = collectionsTutorialTickets(economy.economy);
    collections.lobby = collectionsTutorialLobby(m_n.lobby);
    collections.profile = collectionsTutorialProfile(profile);
    collectionsTutorial = std::make_unique<tutorial::CollectionsTutorial>(*tutorial, std::move(collections));
    tutorialWatch = m_loop.setInterval(kTutorialWatchMs, m_lifetime.guard([this] { checkStart(); }));
}

void TutorialModule::checkStart() {
    if (!tutorial) return;
    configure();
    if (!m_n.lobby.shown() || !lobby::MainMenu::hasBeenRendered()) return;
    // A new player's tutorial starts the daily tickets' and the daily free
    // spin's clocks, as the lobby's own start of it does: the top bar counts
    // both down from here, and the wheel offers no free spin the service
    // does not owe yet (its first load only starts that wait). The daily
    // spinner's first spin stays the player's: its first-time flag opens it
    // ready.
    ShellBonus* bonus = m_bonus.get();
    if (tutorial->startIfDue(m_startup.save && m_startup.save->loadedData()) && bonus) bonus->daily().startDailyClocks();
}

eco::summary::TutorialState TutorialModule::summaryFlags() const {
    eco::summary::TutorialState t;
    if (!tutorialState) return t;
    const tutorial::RuntimeFlags& f = tutorialState->flags;
    t.patternTutorial = f.isShowingPatternTutorial;
    t.caterpillarTutorial = f.isShowingCaterpillarTutorial;
    t.puppiesTutorial = f.isShowingPuppiesTutorial;
    t.pandaTutorial = f.isShowingPandaTutorial;
    return t;
}

bool TutorialModule::configure() {
    if (!m_configured && tutorialState && m_startup.login->switches().tutorialBlock.valid()) {
        tutorialState->setData(tutorial::TutorialConfig::read(m_startup.login->switches().tutorialBlock));
        m_configured = true;
    }
    return m_configured;
}

void TutorialModule::release() {
    if (tutorialWatch) m_loop.cancelTimer(tutorialWatch);
    tutorialWatch = 0;
    if (!fw::AppContext::exists() || !fw::AppContext::current().hasUi()) return;
    auto* manager = fw::UIManager::i();
    std::vector<std::shared_ptr<fw::BaseUIScreen>> steps;
    if (const auto& open = manager->popupScreens())
        for (const auto& popup : *open)
            if (std::dynamic_pointer_cast<tutorial::TutorialPopup>(popup)) steps.push_back(popup);
    for (const auto& popup : steps) manager->removePopupScreen(popup);
}

} // namespace bingo

// The room module's owners: the room content with the content transports,
// and the room link with the main object, their neighbours each made by the
// feature that owns it (app/room/RoomContentProviders.h,
// app/room/RoomLinkProviders.h).
#include "app/room/RoomModule.h"

#include "app/LoadingOverlayNeighbour.h"
#include "app/bonus/BonusModule.h"
#include "app/campaigns/CampaignsModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/room/RoomContentProviders.h"
#include "app/room/RoomLinkProviders.h"
#include "app/room/RoomLinkModuleSide.h"
#include "app/social/SocialModule.h"
#include "app/specialrooms/SpecialRoomsModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/time/TimeStamp.h"
#include "platform/Platform.h"

namespace bingo {

// Builds the room side's two owners in separate steps and takes them down again. Each create call
// gathers its neighbours in a struct, turns the struct into hooks and moves the hooks into the new
// owner. The constructor makes neither owner: it hands the exits the roomLink slot while that is
// still empty, which works because the class declares roomLink before exits. Content and link each
// reach the other through such a slot, so either may be empty when a neighbour is made.
RoomModule::RoomModule(rt::Loop& loop, PlatformModule& platform, StartupModule& startup, CampaignsModule& campaigns,
                       TutorialModule& tutorial, RoomModuleNeighbours neighbours)
    : exits(loop, roomLink, tutorial, startup), m_loop(loop), m_platform(platform), m_startup(startup), m_campaigns(campaigns),
      m_tutorial(tutorial), m_n(std::move(neighbours)) {}

namespace {

// The room content's loading overlay, the main object's, and the service's clock.
class RoomContentOverlay final : public RoomContentRootServices {
public:
    explicit RoomContentOverlay(std::shared_ptr<LoadingOverlayNeighbour> overlay) : m_overlay(std::move(overlay)) {}
    void showLoading() override { m_overlay->showLoading(""); }
    void hideLoading() override { m_overlay->hideLoading(); }
    std::int64_t todayMidnight() override { return static_cast<std::int64_t>(fw::TimeStamp::todayTime()); }

private:
    // Shared, so the overlay neighbour lives at least as long as this object; the calls above use
    // it unchecked, so it must not be null.
    std::shared_ptr<LoadingOverlayNeighbour> m_overlay;
};

} // namespace

void RoomModule::createContent(std::filesystem::path storageRoot, bool mobile, StoreModule& store) {
    RoomContentNeighbours n;
    // Off mobile, both flags are false and the second question is not asked.
    n.android = Platform::isMobile() && Platform::isAndroid();
    n.amazon = Platform::isMobile() && Platform::isAmazon();
    n.startup = roomContentStartup(m_startup);
    n.lobby = roomContentLobby();
    // The slot itself is passed, not the object in it: the link is made later, by createLink, so
    // nothing may dereference it here.
    n.entry = roomContentEntry(roomLink);
    n.store = roomContentStore(store.store);
    n.root = std::make_shared<RoomContentOverlay>(m_n.overlay);
    RoomContentHooks hooks = roomContentHooksOf(std::move(n));
    // The transport, the files manager and the room downloads are dereferenced here, so they must
    // exist before this call, unlike the store, which is handed over above as a slot.
    roomContent = std::make_unique<RoomContent>(m_loop, *m_platform.http, m_platform.platform->localStores(),
                                                m_platform.loaded, *m_startup.filesManager, *m_startup.roomDLC,
                                                std::move(storageRoot), mobile, std::move(hooks));
}

void RoomModule::createLink(Bingo& game, TrackingModule& tracking, EconomyModule& economy, StoreModule& store, BonusModule& bonus, SpecialRoomsModule& specialRooms,
                            SocialModule& social, const std::unique_ptr<ShellSummary>& summary, LobbyModule& lobby) {
    RoomLinkNeighbours n;
    n.startup = roomLinkStartup(m_startup);
    n.tutorial = roomLinkTutorial(m_tutorial.tutorialState);
    n.content = roomLinkContent(roomContent);
    n.store = roomLinkStore(store.store, store.offers);
    n.bonus = roomLinkBonus(bonus.bonus, m_startup.login);
    // The link's own slot, filled only by the last statement of this function.
    n.surprise = roomLinkSurprise(specialRooms.surprise, roomLink);
    n.economy = roomLinkEconomy(economy.economy);
    n.campaigns = roomLinkCampaigns(m_campaigns.campaigns, m_campaigns.ads);
    n.music = roomLinkMusic(lobby.music);
    RoomLinkPages pages;
    pages.help = lobby.help;
    pages.ad = roomLinkAd(m_campaigns);
    std::shared_ptr<RoomLinkModuleSide> root = roomLinkModuleSide(game, tracking, lobby, exits, std::move(pages));
    // Must come before the move below, which leaves root null. The exits and the link's neighbours
    // get the same side object, and that side was itself made with the exits.
    exits.connect(LateNeighbour<ShellEconomy>::of(economy.economy), root);
    n.root = std::move(root);
    n.locks = lobby.locks;
    n.roomTutorials = roomLinkRoomTutorials(m_tutorial.tutorialState);
    n.patterns = roomLinkPatterns();
    n.wins = roomLinkWins(social.social);
    n.tournament = roomLinkTournament(m_startup.save);
    n.panda = roomLinkPanda(summary, lobby.lobby);
    n.disco = roomLinkDisco(specialRooms.disco);
    n.pets = roomLinkPets(summary, specialRooms.petsCache);
    // The login and the files manager are dereferenced here and must exist by now.
    roomLink = std::make_unique<RoomLink>(m_loop, *m_startup.login, *m_startup.filesManager, Platform::isMobile(),
                                          roomLinkHooksOf(std::move(n)));
}

void RoomModule::destroyOwners() {
    // The link goes first, as its neighbours were given the content's slot. Both slots end up
    // null, so a second call does nothing.
    roomLink.reset();
    roomContent.reset();
}

} // namespace bingo

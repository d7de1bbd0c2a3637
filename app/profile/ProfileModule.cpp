// The profile's module: the profile popup over the loaded record and what
// it reads of the rest of the game, and the profile's own side.
#include "app/profile/ProfileModule.h"

#include "app/bonus/BonusModule.h"
#include "app/economy/EconomyModule.h"
#include "app/lobby/LobbyModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/summary/SummaryModule.h"
#include "app/tracking/TrackingModule.h"
#include "app/tutorial/TutorialModule.h"
#include "platform/Platform.h"

namespace bingo {

namespace {

// What the profile asks of the features around it: the room's way out, the
// social features' friend picker and the tracking.
class ProfileSide final : public ProfileModuleSide {
public:
    ProfileSide(RoomModule& room, SocialModule& social, TrackingModule& tracking)
        : m_room(room), m_social(social), m_tracking(tracking) {}
    // Cards bought for a round that has not started go back with their
    // tickets, as when the top bar leaves.
    void destroyGameToNull() override {
        const lobby::RoomExit x = m_room.exits.roomExit();
        if (!x.hasWorld()) return;
        if (const std::int64_t paid = x.boughtPrice(); paid > 0) x.refundTickets(paid);
        x.clearPendingRefunds();
        if (m_room.roomLink) m_room.roomLink->destroyGameToNull();
    }
    void selectFriend(const std::string& giftType, bool request, std::function<void()> update) override {
        m_social.openSelectFriend(giftType, request, std::move(update));
    }
    void track(const std::string& event, const nlohmann::json& fields) override { m_tracking.track(event, fields); }

private:
    RoomModule& m_room;
    SocialModule& m_social;
    TrackingModule& m_tracking;
};

} // namespace

ProfileModule::ProfileModule(StartupModule& startup, TrackingModule& tracking, TutorialModule& tutorial,
                             RoomModule& room, SummaryModule& summary)
    : m_startup(startup), m_tracking(tracking), m_tutorial(tutorial), m_room(room), m_summary(summary) {}

ProfileModule::~ProfileModule() = default;

void ProfileModule::createProfile(EconomyModule& economy, BonusModule& bonus, StoreModule& store,
                                  SocialModule& social, LobbyModule& lobby) {
    if (profile || !economy.economy || !m_summary.summary) return;
    ProfileNeighbours n;
    n.mobile = Platform::isMobile();
    n.files = m_startup.filesManager.get();
    n.login = m_startup.login.get();
    n.roles = &m_startup.roles;
    n.save = m_startup.save.get();
    n.paths = m_room.roomContent.get();
    n.economy = LateNeighbour<ShellEconomy>::of(economy.economy);
    n.bonus = LateNeighbour<ShellBonus>::of(bonus.bonus);
    n.summary = LateNeighbour<ShellSummary>::of(m_summary.summary);
    n.roomEntry = LateNeighbour<lobby::RoomEntry>::of(lobby.lobbyEntry);
    n.store = LateNeighbour<ProfileStoreDoors>::of(store.store);
    n.room = LateNeighbour<ProfileRoomReads>::of(m_room.roomLink);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorial.tutorialState);
    n.collectionsTutorial = LateNeighbour<tutorial::CollectionsTutorial>::of(m_tutorial.collectionsTutorial);
    n.lobby = profileLobby(lobby);
    n.root = std::make_shared<ProfileSide>(m_room, social, m_tracking);
    profile = std::make_unique<ShellProfile>(std::move(n));
}

void ProfileModule::release() {
    if (profile) profile->release();
}

void ProfileModule::destroyOwners() { profile.reset(); }

} // namespace bingo

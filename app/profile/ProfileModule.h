#pragma once
// The profile as a feature of the game: its one owner (ShellProfile, the
// profile popup over the loaded record), made last of the record's owners,
// and the profile's own side (the room's way out, the friend picker, the
// tracking). The module is made before the economy, the store, the special
// rooms, the tutorial's owners and the lobby, which read the profile through
// its slot (`profile`); the owners made after it are handed to its step.
#include <memory>

namespace bingo {

class BonusModule;
class EconomyModule;
class LobbyModule;
class RoomModule;
class ShellProfile;
class SocialModule;
class StartupModule;
class StoreModule;
class SummaryModule;
class TrackingModule;
class TutorialModule;

class ProfileModule {
public:
    // The modules here are made before this one and outlive it.
    ProfileModule(StartupModule& startup, TrackingModule& tracking, TutorialModule& tutorial, RoomModule& room,
                  SummaryModule& summary);
    ~ProfileModule();
    ProfileModule(const ProfileModule&) = delete;
    ProfileModule& operator=(const ProfileModule&) = delete;

    // Over the record, once the summary is made: the profile popup, once,
    // over the economy, the bonuses, the summary, the store and the lobby.
    // The lobby comes as its module, not as a late lobby: the profile's play
    // buttons take the module's room entry (which its first phase down
    // disconnects) and its popup folds the team board through the module's
    // entry chain, neither of which the late lobby offers.
    void createProfile(EconomyModule& economy, BonusModule& bonus, StoreModule& store, SocialModule& social,
                       LobbyModule& lobby);
    // The teardown's first phase: the profile lets go of its neighbours.
    void release();
    // The second phase: the profile is destroyed; the emptied slot stays
    // until the root goes.
    void destroyOwners();

    std::unique_ptr<ShellProfile> profile;

private:
    StartupModule& m_startup;
    TrackingModule& m_tracking;
    TutorialModule& m_tutorial;
    RoomModule& m_room;
    SummaryModule& m_summary;
};

} // namespace bingo

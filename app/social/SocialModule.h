#pragma once
// The social side as a feature of the game: the social features over the
// loaded record, their screens (the message centre, the send-gifts popup,
// the invite dialog, the friend picker, the weekly bar on each lobby's team
// board) and the chat's smileys, bought through the economy. The module is
// handed the features it reads when it is made, and makes its owners over
// them once the player's record has loaded; the bonuses, made after it,
// bind their slot of its later set (app/social/SocialLaterNeighbours.h).
#include <functional>
#include <memory>
#include <string>

#include "app/WiredNeighbours.h"
#include "app/social/EconomySmileySource.h"
#include "app/social/ShellSocial.h"
#include "app/social/SocialLaterNeighbours.h"
#include "runtime/core/Lifetime.h"

namespace rt {
class DisplayObjectContainer;
class Tweener;
}
namespace lobby {
class LobbyTeamBoard;
}
namespace social {
struct PickerHooks;
struct TeamBoardHooks;
}

namespace bingo {

class EconomyModule;
class PlatformModule;
class RoomModule;
class ShellSummary;
class StartupModule;
class TrackingModule;

class SocialModule {
public:
    // Every module here is made before this one and outlives it; the summary
    // (made after it, in the record's step) and the lobby's module (made
    // last) are read through their slots at each use, as is the main
    // object's loading overlay the message centre shows.
    SocialModule(PlatformModule& platform, StartupModule& startup, TrackingModule& tracking, RoomModule& room,
                 EconomyModule& economy, const std::unique_ptr<ShellSummary>& summary,
                 LateLobby lobby, std::shared_ptr<LoadingOverlayNeighbour> overlay);
    SocialModule(const SocialModule&) = delete;
    SocialModule& operator=(const SocialModule&) = delete;

    // Over the economy: the social features, once, with the module's side
    // over the lobby and tracking; nothing before the economy.
    void createSocial(rt::Tweener& tweener);
    // The message centre over the social features, the login's friends and
    // switches, the collections, the economy's level, the room content's
    // pictures and the main object's loading overlay
    // (app/social/SocialInbox.cpp); a line says so before the player's
    // record has loaded.
    void openInbox();
    // The social popups the lobby, the team board, the profile, the store
    // and the daily gifts open (app/social/SocialScreens.cpp): the
    // send-gifts popup, the invite dialog (`clicked` when a player's press
    // opened it), the popup of a social tab ("tabMessagingCenter",
    // "tabSendGifts", "tabInviteFriends") and the one-kind friend picker (a
    // gift or a help request of `kind`); a line says so before the player's
    // record has loaded.
    void openSendGifts();
    void openInviteDialog(bool clicked);
    void openSocialTab(const std::string& tab);
    void openSelectFriend(const std::string& kind, bool request, std::function<void()> update);
    // A lobby's team board over `hooks`, with its weekly team-bingo bar over
    // the bonuses' services (app/social/SocialWeeklyBoard.cpp); null without
    // the bonuses or the board's art.
    std::unique_ptr<lobby::LobbyTeamBoard> makeBoardWithWeekly(rt::DisplayObjectContainer& layer,
                                                               social::TeamBoardHooks hooks);
    // The slots the modules made after this one bind (the bonuses' weekly bar).
    SocialLaterNeighbours& later() { return m_later; }
    // The chat's smileys, bought through the economy, handed to the room
    // link's chat; the store fills its shop and no-coins popup once it is made.
    void createSmileySource();
    // The teardown's first phase: the social features let go of their neighbours.
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();

    std::unique_ptr<ShellSocial> social;
    std::unique_ptr<EconomySmileySource> smileySource;

private:
    social::PickerHooks pickerHooks();

    PlatformModule& m_platform;
    StartupModule& m_startup;
    TrackingModule& m_tracking;
    RoomModule& m_room;
    EconomyModule& m_economy;
    const std::unique_ptr<ShellSummary>& m_summary;
    // The side the social features were made with, until the module lets go.
    std::shared_ptr<SocialModuleSide> m_root;
    WiredNeighbours<SocialLaterNeighbours> m_later{SocialLaterNeighbours{}};
    // Last, so it goes first: no content placement answers a module half gone.
    rt::Lifetime m_lifetime;
};

} // namespace bingo

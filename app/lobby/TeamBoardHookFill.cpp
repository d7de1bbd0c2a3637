// The team board's hooks over its typed neighbours: the bonus stores and
// popups, the tutorial, the store, the nudge, the profiles, the portal's
// invitation, the top bar's buttons around the board and the event log.
// The loading overlay is the main object's.
#include "app/Bingo.h"
#include "app/Main.h"
#include "app/WiredNeighbours.h"
#include "app/lobby/TeamBoardNeighbours.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "social/screens/TeamBoardHooks.h"

namespace bingo {

namespace {

// The neighbours the hooks share, with their check, while one of them lives.
using TeamBoardSet = WiredNeighbours<TeamBoardNeighbours>;
using TeamBoardShared = std::shared_ptr<const TeamBoardSet>;

void showBoardLoading() {
    if (Bingo* game = Main::game()) game->showLoading();
}

void hideBoardLoading() {
    if (Bingo* game = Main::game()) game->hideLoading();
}

void fillBoardPlayers(social::TeamBoardHooks& h, const TeamBoardShared& n) {
    // A team mate's record is reloaded before the profile shows it.
    h.openFriendProfile = [n](const std::string& uid) {
        showBoardLoading();
        const auto open = [n, uid] {
            hideBoardLoading();
            if (n->profile) n->profile->open(uid);
        };
        if (n->startup) n->startup->reloadPlayer(uid, open);
        else open();
    };
    h.openOwnProfile = [n] {
        if (n->profile) n->profile->openOwn();
    };
    h.sendNudge = [n](const std::string& uid, std::function<void()> after) {
        if (n->social) n->social->sendNudge(uid, std::move(after));
    };
    h.nudgedToday = [n](const std::string& uid) { return n->social && n->social->nudgedToday(uid); };
    h.signIn = [n] {
        if (n->startup) n->startup->signIn();
    };
    h.portalInvite = [n] {
        if (n->platform) n->platform->portalInvite();
    };
    h.openSendGifts = [n] {
        if (n->root) n->root->openSendGifts();
    };
    h.openInviteDialog = [n] {
        if (n->root) n->root->openInviteDialog();
    };
}

void fillBoardBonuses(social::TeamBoardHooks& h, const TeamBoardShared& n) {
    h.daily = n->bonus ? n->bonus->daily() : nullptr;
    h.weekly = n->bonus ? n->bonus->weekly() : nullptr;
    h.openDailyResume = [n](std::function<void()> closed) {
        if (n->bonus) n->bonus->openDailyResume(std::move(closed));
    };
    h.slotMachineAllowed = [n] {
        return n->bonus && n->startup && n->bonus->slotMachineAllowed(n->startup->userId());
    };
    h.openSlotMachine = [n] {
        if (n->lobby && !n->lobby->roomOpenToPlayer(content::Rooms::kSlotMachineRoom)) return;
        if (n->bonus) n->bonus->openSlotMachine();
    };
    // The disco room is enabled in the rooms data and among the room contents.
    h.discoPlayable = [n] {
        const std::int32_t disco = n->startup ? n->startup->discoRoomId() : -1;
        if (disco < 0 || !n->lobby || !n->lobby->roomEnabled(disco)) return false;
        return n->startup->roomContentHeld(disco);
    };
    h.newTutorialShowing = [n] { return n->tutorial && n->tutorial->newFlowShowing(); };
    // Outside the tutorial the bonus step shows as help pages that close by themselves.
    h.openBonusTutorial = [n] {
        if (n->tutorial) n->tutorial->openBonusTutorial();
    };
    h.openPowerUpShop = [n] {
        if (n->store) n->store->openPowerUpShop();
    };
    // The board's offer button is the top bar's, in the board.
    h.offerRunning = [n] { return n->store && n->store->offerRunning(); };
    h.openOffer = [n] {
        if (n->lobby) n->lobby->openOffer();
    };
}

} // namespace

social::TeamBoardHooks teamBoardHooksOf(TeamBoardNeighbours neighbours) {
    const TeamBoardShared n = std::make_shared<const TeamBoardSet>(std::move(neighbours));
    social::TeamBoardHooks h;
    h.mobile = n->mobile;
    h.retinaTablet = n->retinaTablet;
    h.topBar = [n, mobile = h.mobile](social::TopBarCue cue) {
        if (n->lobby) n->lobby->topBarCue(cue, mobile);
    };
    fillBoardPlayers(h, n);
    fillBoardBonuses(h, n);
    h.showLoading = showBoardLoading;
    h.hideLoading = hideBoardLoading;
    h.track = [n](const std::string& event, const nlohmann::json& fields) {
        if (n->root) n->root->track(event, fields);
    };
    h.lobbyIsCurrent = [n] { return n->lobby && n->lobby->lobbyIsCurrent(); };
    return h;
}

} // namespace bingo

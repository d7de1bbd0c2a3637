// The room link's hooks over its typed neighbours: the start-up's record and
// queue, the tutorial's flag, the room content, the store and the offers,
// the bonuses, the surprise quest, the economy, the campaigns, the music,
// the special rooms' parts and what the root still provides.
#include "app/WiredNeighbours.h"
#include "app/room/RoomLink.h"
#include "app/lobby/RoomLocks.h"
#include "app/room/RoomLinkNeighbours.h"
#include "content/Rooms.h"
#include "framework/dev/Dev.h"
#include "runtime/core/EmptyHook.h"

namespace bingo {

std::vector<std::string> RoomLinkNeighbours::missingSlots() const {
    std::vector<std::string> missing;
    const auto need = [&](const char* name, bool set) {
        if (!set) missing.push_back(std::string("room link neighbours: ") + name);
    };
    need("startup", startup != nullptr);
    need("tutorial", tutorial != nullptr);
    need("content", content != nullptr);
    need("store", store != nullptr);
    need("bonus", bonus != nullptr);
    need("surprise", surprise != nullptr);
    need("economy", economy != nullptr);
    need("campaigns", campaigns != nullptr);
    need("music", music != nullptr);
    need("root", root != nullptr);
    need("locks", locks != nullptr);
    need("roomTutorials", roomTutorials != nullptr);
    need("patterns", patterns != nullptr);
    need("wins", wins != nullptr);
    need("tournament", tournament != nullptr);
    need("panda", panda != nullptr);
    need("disco", disco != nullptr);
    need("pets", pets != nullptr);
    return missing;
}

namespace {

// The neighbours the hooks share, with their check, while one of them lives.
using RoomLinkSet = WiredNeighbours<RoomLinkNeighbours>;
using RoomLinkShared = std::shared_ptr<const RoomLinkSet>;

void fillRoot(RoomLinkHooks& h, const RoomLinkShared& n) {
    h.showLoading = [n](const std::string& msg) {
        if (n->root) n->root->showLoading(msg);
    };
    h.setMsgLoading = [n](const std::string& msg) {
        if (n->root) n->root->setMsgLoading(msg);
    };
    h.hideLoading = [n] {
        if (n->root) n->root->hideLoading();
    };
    h.openHelp = [n] {
        if (n->root) n->root->openHelp();
    };
    h.openPuppiesHelp = [n] {
        if (n->root) n->root->openPuppiesHelp();
    };
    h.showIncentiveAd = [n] {
        if (n->root) n->root->showIncentiveAd();
    };
    h.track = [n](const std::string& event, const std::map<std::string, std::string>& fields) {
        if (n->root) n->root->track(event, fields);
    };
    h.switchToInGame = [n] {
        if (n->root) n->root->switchToInGame();
    };
    h.leaveToLobby = [n] {
        if (n->root) n->root->leaveToLobby();
    };
    h.hideTopBar = [n] {
        if (n->root) n->root->hideTopBar();
    };
    // Each feature wires its own part of a new room's special hooks.
    h.specialRooms = [n](round::SpecialRoomHooks& special, round::Room& room,
                         std::function<round::BingoWorld*()> world) {
        for (const auto* part : {&n->roomTutorials, &n->patterns, &n->wins, &n->tournament, &n->panda, &n->disco,
                                 &n->pets})
            if (*part) (*part)->wire(special, room, world);
    };
    h.worldLayer = n->root ? n->root->worldLayer() : nullptr;
}

void fillStartup(RoomLinkHooks& h, const RoomLinkShared& n) {
    h.roles = n->startup ? n->startup->roles() : nullptr;
    h.roomDownloaded = [n](int roomId) { return n->startup && n->startup->roomDownloaded(roomId); };
    h.saveLoaded = [n] { return n->startup && n->startup->saveLoaded(); };
    h.closeAfterLoadQueue = [n] {
        if (n->startup) n->startup->closeLoadQueue();
    };
    h.appActive = [n] { return !n->startup || n->startup->appActive(); };
    // Back from a room by the room's own way (the tutorial's round over, a
    // lost connection, a failed entry): the deferred steps the room held
    // back run again before the lobby is switched to.
    h.switchToMainMenu = [n] {
        if (n->startup) n->startup->openLoadQueue();
        if (n->root) n->root->switchToMainMenu();
    };
    h.basicTutorialDone = [n] { return !n->tutorial || n->tutorial->basicTutorialDone(); };
    h.resolveAsset = [n](const std::string& path) { return n->content ? n->content->resolveAsset(path) : path; };
}

void fillStore(RoomLinkHooks& h, const RoomLinkShared& n) {
    h.noMoney = [n](bool coins, const std::string& what, std::function<void()> closed) {
        if (n->store && n->store->noMoney(coins, what, closed)) return;
        fw::Dev::log("store: no out-of-currency popup for " + what);
        if (closed) closed();
    };
    h.openPowerUpStore = [n] {
        if (n->store) n->store->openPowerUps();
    };
    h.openCoinStore = [n] {
        if (n->store) n->store->openCoins();
    };
    h.openTicketStore = [n] {
        if (n->store) n->store->openTickets();
    };
    h.buyCoinItem = [n](const std::string& item, std::function<void()> bought, std::function<void()> failed) {
        if (n->store && n->store->buyCoinItem(item, bought, failed)) return;
        fw::Dev::log("store: no vault purchases yet; " + item + " is not bought");
        if (failed) failed();
    };
    h.packPowerUps = [n] { return n->store ? n->store->packPowerUps() : std::vector<std::string>{}; };
    // Each round started counts for the offers that wait for rounds played.
    h.roundPlayed = [n] {
        // The offers are made with the shell, before any room.
        if (!n->store || !n->store->roundPlayed()) rt::emptyHook("round start: roundPlayed (the offers)");
    };
}

void fillBonusAndEconomy(RoomLinkHooks& h, const RoomLinkShared& n) {
    h.openSlotMachine = [n] {
        if (n->locks && !n->locks->roomOpenToPlayer(content::Rooms::kSlotMachineRoom)) return;
        if (n->bonus) n->bonus->openSlotMachine();
    };
    h.slotsOffered = [n] { return n->bonus && n->bonus->slotsOffered(); };
    h.adAvailable = [n] { return n->bonus && n->bonus->adAvailable(); };
    h.cardsShown = [n] {
        if (n->bonus) n->bonus->cardsShown();
        if (n->surprise) n->surprise->countCardsShown();
    };
    h.playerLevel = [n] { return n->economy ? n->economy->playerLevel() : 0; };
    h.restartSession = [n](std::function<void()> joined, std::function<void(const std::string&)> failed) {
        if (!n->economy || !n->economy->restartSession(std::move(joined))) failed("no session to restart");
    };
}

void fillCampaignsAndMusic(RoomLinkHooks& h, const RoomLinkShared& n) {
    h.outOfTicketsLimited = [n](int roomId) { return n->campaigns && n->campaigns->outOfTicketsLimited(roomId); };
    h.showOutOfTicketsOffer = [n] {
        if (n->campaigns) n->campaigns->showOutOfTicketsOffer();
    };
    h.roundOverInterstitial = [n] {
        if (n->campaigns) n->campaigns->roundOverInterstitial();
    };
    h.playRoomMusic = [n](int musicId) {
        if (n->music) n->music->playRoomMusic(musicId);
    };
    h.musicSwitch = [n](bool on) {
        if (n->music) n->music->setMusicEnabled(on);
    };
    // The room's track is the music manager's stream: paused, it stops. A
    // resumed one that plays goes on; one the switch stopped streams again
    // through the manager's own switch (musicSwitch), the one path for it.
    h.roomTrack = [n](bool play) {
        if (!play && n->music) n->music->pauseRoomTrack();
    };
}

} // namespace

RoomLinkHooks roomLinkHooksOf(RoomLinkNeighbours neighbours) {
    const RoomLinkShared n = std::make_shared<const RoomLinkSet>(std::move(neighbours));
    RoomLinkHooks h;
    fillRoot(h, n);
    fillStartup(h, n);
    fillStore(h, n);
    fillBonusAndEconomy(h, n);
    fillCampaignsAndMusic(h, n);
    return h;
}

} // namespace bingo

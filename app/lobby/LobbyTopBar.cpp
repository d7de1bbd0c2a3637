// The lobby's top bar services: its openers, its way out of a room, its
// countdowns and what the root adds, made when the lobby first shows its bar.
#include "app/lobby/LobbyRun.h"

#include "app/Main.h"
#include "app/startup/Preloader.h"
#include "framework/context/ScreenHooks.h"
#include "framework/dev/SaveAccess.h"
#include "framework/screens/UIManager.h"
#include "framework/time/TimeStamp.h"
#include "lobby/RoomLock.h"
#include "platform/Platform.h"
#include "rooms/tournament/Tournament.h"

namespace bingo::lobbyrun {

lobby::TopBarServices topBarServices(const std::weak_ptr<LobbyRun>& weak, fw::UIManager* manager) {
    lobby::TopBarServices services;
    const std::shared_ptr<LobbyRun> held = weak.lock();
    if (!held) return services;
    services.counters = &held->counters;
    LobbyFeatureNeighbours& n = held->features;
    if (n.roomExits) services.exit = n.roomExits->roomExit();
    services.openers = doorOpeners(weak);
    services.openers.rescueCollection = {};
    // The bar's way into the tournament, with its power-ups popup.
    services.openers.tournamentRoom = onNeighbours(weak, [](LobbyFeatureNeighbours& f) {
        if (!roomOpen(f, rooms::Tournament::ROOM_ID)) return;
        if (auto* tournament = f.tournament.get()) tournament->openFromTopBar();
        else notLoaded("tournament room");
    });
    // The slot machine's lobby door has a level: the bar's Slots
    // follows it, as the door does, and tells a player below it.
    services.openers.slotMachine = [weak, slotMachine = services.openers.slotMachine] {
        auto lobbyRun = weak.lock();
        const content::RoomData* door = nullptr;
        if (lobbyRun && lobbyRun->rooms)
            if (auto it = lobbyRun->rooms->roomsData().find(content::Rooms::kSlotMachineRoom);
                it != lobbyRun->rooms->roomsData().end())
                door = &it->second;
        if (door && !lobby::roomUnlocked(*door, lobbyRun->counters.level()))
            return lobby::showRoomLocked(*door);
        slotMachine();
    };
    services.openers.surpriseQuest = onNeighbours(weak, [](LobbyFeatureNeighbours& f) {
        if (auto* surprise = f.surprise.get()) surprise->openQuest();
        else notLoaded("surprise room quest");
    });
    services.openers.surpriseRoomButton = onNeighbours(weak, [](LobbyFeatureNeighbours& f) {
        if (auto* surprise = f.surprise.get()) surprise->openFromTopBar();
        else notLoaded("surprise room quest");
    });
    // A started tournament round is left with a zero score.
    if (!services.exit.tournament)
        services.exit.tournament = [weak, roomId = services.exit.roomId] {
            auto lobbyRun = weak.lock();
            if (!lobbyRun || !lobbyRun->rooms || !roomId) return false;
            const rt::XmlNode room = lobbyRun->rooms->room(roomId());
            return room && room.attribute("type") == "tournament";
        };
    if (!services.exit.saveTournamentZero)
        services.exit.saveTournamentZero = [] {
            if (fw::SaveAccess* save = fw::SaveAccess::current())
                rooms::Tournament(*save).saveTodayRounds(0);
            else
                fw::Dev::log("tournament: no player save; today's round is not stored with 0");
        };
    services.mobile = Platform::isMobile();
    services.inLobby = [manager] {
        return manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
    };
    // Leaving a room waits behind the special overlay until the new lobby stands.
    services.showLoading = [](const std::string& message, bool special) {
        if (Bingo* game = Main::game()) game->showLoading(message, special);
    };
    services.hideLoading = [](bool special) {
        if (Bingo* game = Main::game()) game->hideLoading(special);
    };
    services.onMenuRendered = [](std::function<void()> fn) { lobby::MainMenu::onMenuRendered(std::move(fn)); };
    services.levelStarts = levelStartsOf(weak);
    services.preloaderExists = [] { return Preloader::s_instance != nullptr; };
    // The daily-bonus countdown runs on the game's calendar clock.
    services.now = [] { return fw::TimeStamp::utcTime(); };
    services.lastReceivedBonus = [weak] {
        const LobbyBonusDoors* bonus = bonusOf(weak);
        return bonus ? bonus->lastDailyTickets() : 0.0;
    };
    services.crmRequest = [campaigns = n.campaigns](const std::string& trigger) {
        if (campaigns) campaigns->requestPopup(trigger);
    };
    services.lastReceivedSpin = [weak] {
        const LobbyBonusDoors* bonus = bonusOf(weak);
        return bonus ? bonus->lastFreeSpin() : 0.0;
    };
    services.freeSpinPaidOut = [weak] {
        const LobbyBonusDoors* bonus = bonusOf(weak);
        return !bonus || bonus->freeSpinPaidOut();
    };
    services.openUrl = [](const std::string& url) {
        if (const auto& open = fw::ScreenHooks::current().openUrl) open(url, "_blank");
    };
    if (n.topBarExtras) n.topBarExtras->fillTopBarExtras(services);
    return services;
}

} // namespace bingo::lobbyrun

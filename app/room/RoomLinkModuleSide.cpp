// The room link's side over the main object, tracking and the lobby's top
// bar. The room's exits, the way back once the current call has unwound
// among them, are the room module's (app/room/RoomExits.cpp), the switch to
// the lobby the lobby's (app/lobby/LobbyOnShow.h).
#include "app/room/RoomLinkModuleSide.h"

#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Bingo.h"
#include "app/WiredNeighbours.h"
#include "app/lobby/LobbyModule.h"
#include "app/lobby/LobbyOnShow.h"
#include "app/room/RoomExits.h"
#include "app/room/RoomLinkNeighbours.h"
#include "app/tracking/TrackingModule.h"
#include "framework/screens/UIManager.h"
#include "lobby/TopBar.h"
#include "platform/Platform.h"
#include "runtime/core/EmptyHook.h"

namespace bingo {
namespace {

class RoomLinkMainSide final : public RoomLinkModuleSide {
public:
    RoomLinkMainSide(Bingo& game, TrackingModule& tracking, LobbyModule& lobby, RoomExits& exits, RoomLinkPages pages)
        : m_game(game), m_tracking(tracking), m_lobby(lobby), m_exits(exits), m_pages(std::move(pages)) {}
    void showLoading(const std::string& msg) override { m_game.showLoading(msg); }
    void setMsgLoading(const std::string& msg) override { m_game.setMsgLoading(msg); }
    void hideLoading() override { m_game.hideLoading(); }
    std::shared_ptr<rt::Sprite> worldLayer() override { return m_game.gameContainer(); }
    void openHelp() override {
        if (m_pages.help) m_pages.help->openHelp();
        else rt::emptyHook("room link pages: help");
    }
    void openPuppiesHelp() override {
        if (m_pages.help) m_pages.help->openPuppiesHelp();
        else rt::emptyHook("room link pages: help");
    }
    // In a room the top bar's button stays hidden; the purchase panel
    // offers the ad instead, through the top bar's own request when the
    // bar is there.
    void showIncentiveAd() override {
        if (lobby::TopBar* bar = topBar()) bar->showIncentivicedAd();
        else if (m_pages.ad) m_pages.ad->showIncentiveAd();
        else rt::emptyHook("room link pages: ad");
    }
    void track(const std::string& event, const std::map<std::string, std::string>& fields) override {
        m_tracking.track(event, nlohmann::json(fields));
    }
    // The lobby makes its team board once on show, as after its lobby
    // button.
    void switchToMainMenu() override { switchToLobby(); }
    void switchToInGame() override { fw::UIManager::i()->switchScreen(fw::UIManager::i()->defaultIngame); }
    void leaveToLobby() override {
        m_exits.leaveByTopBar([this] { return topBar(); });
    }
    // Whichever way the room was asked for (a door, a campaign, the
    // console): on the web the bar's button bar and room buttons would lie
    // over the room's chat, ball line and purchase panel, and the medal
    // counter goes with the purchase panel (its "+" opens the day's quest,
    // a room entry of its own).
    void hideTopBar() override {
        lobby::TopBar* bar = topBar();
        if (!bar) return;
        if (!Platform::isMobile()) {
            bar->hideButtonSetting();
            bar->hideBingoMedalHud();
        }
        bar->hideTopBar();
    }

private:
    lobby::TopBar* topBar() const { return m_lobby.topBar(); }

    Bingo& m_game;
    TrackingModule& m_tracking;
    LobbyModule& m_lobby;
    RoomExits& m_exits;
    WiredNeighbours<RoomLinkPages> m_pages;
};

} // namespace

std::shared_ptr<RoomLinkModuleSide> roomLinkModuleSide(Bingo& game, TrackingModule& tracking, LobbyModule& lobby,
                                                       RoomExits& exits, RoomLinkPages pages) {
    return std::make_shared<RoomLinkMainSide>(game, tracking, lobby, exits, std::move(pages));
}

} // namespace bingo

// The surprise room's quest of the shell: made with the round summary, over
// the loaded save, the economy's bingo medals and the room entry.
#include "app/StartupShell.h"

#include "app/AssetFailNotice.h"
#include "app/room/RoomLink.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"

namespace bingo {

void StartupShell::createSurprise() {
    if (m_surprise || !m_economy || !m_save) return;
    SurpriseParts p;
    p.save = m_save.get();
    p.addMedals = [this](std::int64_t medals) {
        if (!m_economy) return;
        m_economy->medals().addBingoMedals(medals);
        refreshTopBar("BingoMedals");
    };
    p.medals = [this]() -> std::int64_t { return m_economy ? m_economy->bingoMedals() : 0; };
    p.track = [this](const std::string& event, const nlohmann::json& fields) { track(event, fields); };
    p.notice = [](const std::string& text, int ms) { showAssetFail(text, ms); };
    p.playRoom = [this](int roomId) { enterRoom(roomId); };
    p.newbieRoomOf = [this](int roomId) {
        if (!m_roomLink) return roomId;
        const auto& segregation = m_roomLink->segregation();
        const int prefix = segregation.proRoomIdPrefix();
        return prefix > 0 && segregation.isProRoom(roomId) ? roomId - prefix : roomId;
    };
    p.inMainMenu = [] {
        auto* manager = fw::UIManager::i();
        return manager && manager->screen() && std::string(manager->screen()->className()) == "MainMenu";
    };
    p.continueLobby = [] {
        if (const auto& more = lobby::MainMenu::setup().neighbours.doAnimations) more();
    };
    m_surprise = std::make_unique<ShellSurprise>(std::move(p));
}

std::function<bool()> StartupShell::surpriseCardRefusal() {
    return [this] {
        round::BingoWorld* world = m_roomLink ? m_roomLink->world() : nullptr;
        return m_surprise && world && m_surprise->refusesCards(world->room().roomId);
    };
}

} // namespace bingo

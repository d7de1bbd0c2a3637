#pragma once
// What the live room asks of the game around it: the connection, the
// player, the bootstrap's switches, the catalogue, the wallet and the
// power-up stock, the word filter and the teleporter failure notice.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <cmath>

#include "app/startup/GameData.h"
#include "app/room/RoomLink.h"
#include "app/room/RoomLinkCatalogue.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "framework/sound/SfxMgr.h"
#include "framework/time/TimeStamp.h"
#include "lobby/NetworkError.h"
#include "platform/Platform.h"
#include "round/chat/BadWords.h"
#include "round/controls/AutoModeFeature.h"
#include "round/engine/Room.h"
#include "rooms/megacard/MegaCardNew.h"
#include "service/FBManager.h"

namespace bingo {

class RoomLink::Host final : public round::RoomHost {
public:
    Host(svc::FBManager& login, bool mobile, RoomLink& link) : m_login(login), m_mobile(mobile), m_link(link) {}
    gs::Multiplayer* multiplayer() override { return m_login.client() ? &m_login.client()->multiplayer() : nullptr; }
    // The rooms' weekly player statistics that the capacity rule of the
    // instance choice reads and keeps.
    gs::ObjectDatabase* objectDatabase() override {
        return m_login.client() ? &m_login.client()->objectDatabase() : nullptr;
    }
    std::string userId() const override { return m_login.connectionUserId(); }
    // The mega card is made with the round summary, once the save has loaded.
    void megaCardTold(const round::MegaCardTold& told) override {
        if (rooms::MegaCardNew* megaCard = rooms::MegaCardNew::i())
            megaCard->serviceTold(told.card, told.part1, told.part2, told.part3, told.reward);
    }
    std::string firstName() const override { return m_login.firstName(); }
    bool isMobile() const override { return m_mobile; }
    // The iPad keeps the web's four-card layout but a phone's drop rules.
    std::string cardDevice() const override { return !m_mobile ? "web" : Platform::isIpad() ? "tablet" : "phone"; }
    round::TutorialFlags tutorial() const override { return m_link.tutorialFlags(); }
    bool discoShowToday() const override { return m_link.m_special->isDiscoDay(); }
    // The round's reports name the mode the player plays in.
    bool autoModeOn() const override { return round::AutoModeFeature::i().checkbox().isChecked(); }
    // The bootstrap's offset: every room id at or above it is a pro room.
    int proRoomIdPrefix() const override { return m_link.readSegregation().proRoomIdPrefix(); }
    // The service's clock as the start-up set it: the instance statistics'
    // hour and the names of new instances follow it.
    std::int64_t serverTimeMs() const override {
        return static_cast<std::int64_t>(std::llround(fw::TimeStamp::utcTime() * 1000.0));
    }
    bool roomDownloaded(int roomId) const override {
        return m_link.m_hooks.roomDownloaded && m_link.m_hooks.roomDownloaded(roomId);
    }
    // The bootstrap's instance choice ("mode=…", then the capacity rule's
    // base and step) and its collectible switches.
    std::vector<std::string> assignationPlayers() const override { return m_login.switches().assignationPlayers; }
    bool allRoomsHaveCollectibles() const override { return m_login.switches().allRoomsHaveCollectibles; }
    int collectibleRareDefault() const override {
        const auto& s = m_login.switches();
        return s.allRoomsHaveCollectibles ? static_cast<int>(s.collectibleRarityRareDefault)
                                          : round::RoomHost::collectibleRareDefault();
    }
    int collectibleUncommonDefault() const override {
        const auto& s = m_login.switches();
        return s.allRoomsHaveCollectibles ? static_cast<int>(s.collectibleRarityUncommonDefault)
                                          : round::RoomHost::collectibleUncommonDefault();
    }
    std::optional<round::RoomRecord> roomRecord(int roomId) const override {
        const content::RoomData* data = roomlink::catalogueRoom(roomId);
        if (!data) return std::nullopt;
        return roomlink::roundRecord(*data);
    }
    int ticketBalance() const override {
        return m_link.m_hooks.wallet.balance ? m_link.m_hooks.wallet.balance() : 0;
    }
    bool crmPopupShowed(int roomId) override {
        return !m_link.m_hooks.outOfTicketsLimited || m_link.m_hooks.outOfTicketsLimited(roomId);
    }
    void showOutOfTicketsOffer() override {
        if (m_link.m_hooks.showOutOfTicketsOffer) m_link.m_hooks.showOutOfTicketsOffer();
    }
    void showLostConnection(const std::string& textId) override { m_link.showLostConnection(textId); }
    void hideLoadingOverlay() override {
        if (m_link.m_hooks.hideLoading) m_link.m_hooks.hideLoading();
    }
    // Every chat line the room receives, through the word filter (its list
    // is empty until start-up reads the "badWords" document).
    std::string filterChat(const std::string& text) override { return round::BadWords::Filter(text); }
    // The power-up on offer, written by the room when the service grants one
    // and read and cleared by the power-up panel.
    void setActivePowerUp(const std::string& id) override { activePowerUp = id; }
    std::string activePowerUp;

    // The economy's counters (RoomLink.cpp): the player's level; the room
    // accepted a use: the stock loses one, and on phones the refund store
    // records it until the round has been played out.
    int playerLevel() const override;
    void removePowerUp(const std::string& id) override;
    void addPowerUpRefund(const std::string& id) override;
    void forceSave(bool /*everyBuild*/) override { RoomLink::saveAtOnce(); }
    void refreshTopBarPowerUps() override;
    void track(const std::string& event, const std::map<std::string, std::string>& fields) override {
        if (m_link.m_hooks.track) m_link.m_hooks.track(event, fields);
    }
    // game.xml's <ingameUpdateUIDelay bingosLeft="…"/>, in seconds; the
    // engine's own short delay when the document or the value is missing.
    double bingosLeftDelaySeconds() const override {
        const GameData* data = GameData::i();
        if (!data || !data->data()) return round::RoomHost::bingosLeftDelaySeconds();
        const rt::XmlNode delay = data->data()->root().child("ingameUpdateUIDelay");
        const double seconds = delay ? delay.attributeDouble("bingosLeft", -1) : -1;
        return seconds >= 0 ? seconds : round::RoomHost::bingosLeftDelaySeconds();
    }
    // A phone stays awake while a round is being played.
    void keepAwake(bool on) override { Platform::activateKeepAwake(on); }
    // The web keeps no ticket refund past the start of a round.
    void clearTicketRefund() override {
        if (m_link.m_hooks.wallet.clearRefund) m_link.m_hooks.wallet.clearRefund();
    }
    // The service put both pandas in one column: the round cannot go on.
    void showTeleporterFailure(int card) override {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound("bingo_alert");
        m_link.destroyGame();
        if (auto* manager = fw::UIManager::i()) manager->removeAllPopupScreens();
        if (!fw::AppContext::exists()) return;
        rt::Stage* stage = nullptr;
        try {
            stage = &fw::AppContext::current("teleporter failure").stage();
        } catch (const std::exception& e) {
            fw::Dev::log(std::string("room: teleporter failure, no stage: ") + e.what());
            return;
        }
        RoomLink& link = m_link;
        teleporterFailure = std::make_unique<lobby::NetworkError>(
            m_link.m_loop, *stage,
            [&link] {
                if (link.m_hooks.switchToMainMenu) link.m_hooks.switchToMainMenu();
            },
            "Server Teleporter failure. Two Pandas can't coexist in the same physical space at card " +
                std::to_string(card),
            std::string("TELEPORTER FAILURE!"), 0);
    }
    std::unique_ptr<lobby::NetworkError> teleporterFailure;

private:
    svc::FBManager& m_login;
    bool m_mobile;
    RoomLink& m_link;
};

} // namespace bingo

// The play world's header and phone settings box, and the purchase panel's
// phone profile box, hostess and side buttons: made with the world and the
// panel, fed the room's counters, reset with the world.
#include "round/world/BingoWorld.h"

#include "framework/assets/Assets.h"
#include "round/world/RoomLayout.h"

namespace bingo::round {

void BingoWorld::makeRoomWidgets() {
    // Without the in-room library nothing of the room can be drawn (a world
    // made for its logic alone); a library without these clips is a fault the
    // widgets report themselves.
    if (!fw::Assets::getLibraryContent("ingameUI")) return;
    const RoomWidgetServices& w = m_services.widgets;
    auto artId = [this] { return std::to_string(m_room.getArtId()); };

    RoomPanelHooks header;
    header.mobile = m_services.mobile;
    header.playSound = m_services.playSound;
    header.log = m_services.log;
    header.loadImage = w.loadImage;
    header.room = [this, artId] {
        RoomPanelRoom r;
        r.roomId = m_room.roomId;
        r.name = m_room.nameRoom;
        r.type = m_room.type;
        r.artId = artId();
        r.downloaded = m_room.downloaded;
        r.standAlone = m_room.isStandAlone;
        return r;
    };
    m_header = std::make_unique<RoomPanel>(std::move(header));
    if (const auto& clip = m_header->content()) {
        placeAt(*clip, roomLayoutFor(m_services.device).header);
        layer(ROOM_PANEL)->addChild(clip);
    }
    if (!m_services.mobile) return;

    SettingsBoxHooks settings = w.settings;
    settings.mobile = true;
    settings.amazon = w.amazon;
    settings.extraBallsRunning = [this] { return m_room.lottery(); };
    settings.resetBoardWhilePlaying = [this] {
        const bool playing = m_room.state == Room::STATE_PLAYING || m_room.state == Room::STATE_PLAYING_FINAL;
        if (playing && m_resume) {
            m_resume->reset();
            if (m_resumeView) m_resumeView->reset();
        }
    };
    if (!settings.swipeTutorialCleanup)
        settings.swipeTutorialCleanup = [this] {
            if (swipeTutorialShowing()) removeFourCardsSwipe();
        };
    if (!settings.leaveRoom) settings.leaveRoom = m_services.leaveRoom;
    if (!settings.assetFail) settings.assetFail = m_services.assetFail;
    m_settings = std::make_unique<SettingsBox>(std::move(settings));
    if (const auto& clip = m_settings->content()) {
        placeAt(*clip, roomLayoutFor(m_services.device).settings);
        layer(SETTINGS_BOX)->addChild(clip);
    }
}

void BingoWorld::makePanelWidgets() {
    if (!m_panel || !m_panel->content()) return;
    const RoomWidgetServices& w = m_services.widgets;
    auto& panel = *m_panel->content();
    if (m_services.mobile) {
        m_profile = std::make_unique<ProfileBox>(panel.getChildByNameAs<rt::DisplayObjectContainer>(ProfileBox::CHILD),
                                                 w.profile);
    } else if (auto box = panel.getChildByName(ProfileBox::CHILD)) {
        // The web build's top bar shows the same values.
        box->setVisible(false);
    }
    PanelHostessHooks hostess = w.hostess;
    hostess.mobile = m_services.mobile;
    hostess.amazon = w.amazon;
    if (!hostess.loadImage) hostess.loadImage = w.loadImage;
    if (!hostess.log) hostess.log = m_services.log;
    if (!hostess.tutorialShowing) hostess.tutorialShowing = m_services.tutorialShowing;
    hostess.room = [this] {
        HostessRoom r;
        r.roomId = m_room.roomId;
        r.type = m_room.type;
        r.artId = std::to_string(m_room.getArtId());
        r.downloaded = m_room.downloaded;
        r.standAlone = m_room.isStandAlone;
        r.disco = m_room.discoRoomId != -1 && m_room.roomId == m_room.discoRoomId;
        if (r.disco) r.discoDayKind = m_services.widgets.discoDayKind ? m_services.widgets.discoDayKind() : "week";
        r.panda = m_room.type == Room::TYPE_PANDA_JAM || m_room.roomId == 19;
        r.rareCollectibles = m_room.achievementRarity;
        return r;
    };
    m_hostess = std::make_unique<PanelHostess>(panel, m_loop, std::move(hostess));
}

void BingoWorld::updateCards(int count) {
    if (specialTutorial()) return;
    m_cardsInPlay = count;
    // Every layout shows the count (the phone header has its cards line too).
    if (m_header) m_header->setCards(count);
}

void BingoWorld::updatePlayers(int count) {
    if (specialTutorial()) return;
    m_players = count;
    if (m_header) m_header->setPlayersCount(count);
}

void BingoWorld::lobbyVisible(bool visible) {
    if (m_settings) m_settings->lobbyVisible(visible);
}

void BingoWorld::backKey() {
    if (m_settings) m_settings->onLobbyClick();
}

} // namespace bingo::round

// The running game's drawing of the purchase panel and of the card holder:
// the panel's art driven by the world's `BuyCard`, and the cards in the
// layout of the player's device with the room's daub art (its built-in cover
// clip, on the round's first pattern in pattern rooms) and daub colour. A
// missing art shows the asset-failure popup and takes the player out.
#include "round/world/BingoWorld.h"

namespace bingo::round {

namespace {
// Where the holder sits in the world: beside the ball board on the web and
// iPad, under the ball strip on phones.
constexpr double WEB_X = 322, WEB_Y = 0;
constexpr double PHONE_X = 24, PHONE_Y = 102;
// The web's left column holds the ball strip, the board of called numbers
// and, under them, the chat; the right one the cards and, under a pair of
// cards, the winners board (drawn at its art's place for the wide screen).
constexpr double WEB_CHAT_X = 12, WEB_CHAT_Y = 204;
constexpr double WEB_WINNERS_DX = -295, WEB_WINNERS_DY = 154;
// The power-up panel's art is drawn for the phone's bottom-left corner; on
// the web it goes, a little smaller, in the gap between the chat and the
// winners board.
constexpr double WEB_POWER_UPS_X = 238, WEB_POWER_UPS_Y = -60, WEB_POWER_UPS_SCALE = 0.8;
} // namespace

void BingoWorld::placeWebPanels() {
    if (m_services.mobile) return;
    content()->setY(m_services.topInset);
    if (auto chat = layer(CHAT)) chat->setPosition(WEB_CHAT_X, WEB_CHAT_Y);
    if (auto winners = layer(WINNERS)) winners->setPosition(WEB_WINNERS_DX, WEB_WINNERS_DY);
    if (auto powerUps = layer(POWER_UP_PANEL)) {
        powerUps->setPosition(WEB_POWER_UPS_X, WEB_POWER_UPS_Y);
        powerUps->setScaleX(WEB_POWER_UPS_SCALE);
        powerUps->setScaleY(WEB_POWER_UPS_SCALE);
    }
}

void BingoWorld::makeCardsView(rt::Sprite& layer) {
    stopCardSwipe();
    m_cardsView.reset();
    if (!m_fourCards) return;
    std::optional<int> patternIndex;
    if (m_room.type == Room::TYPE_PATTERN && !m_patternIds.empty()) patternIndex = m_patternIds.front();
    FourCardsViewHooks hooks;
    if (m_services.assetFail)
        hooks.assetFailure = [fail = m_services.assetFail](const std::string& text, double ms) {
            fail(text, static_cast<int>(ms));
        };
    hooks.leaveRoom = m_services.leaveRoom;
    // The daub art is the room's art id's: a pro room shows its newbie room's;
    // a downloaded room's is its picture (the pattern room's jewels excepted).
    const std::string artId = std::to_string(m_room.getArtId());
    FourCardsView::DaubArt daubArt = FourCardsView::builtInDaubArt(artId, "ingameUI", patternIndex);
    if (m_room.downloaded && m_room.type != Room::TYPE_PATTERN)
        daubArt = downloadedDaubArt(artId, m_services.daubPicture, fallbackDaubArt(artId), m_services.log);
    m_cardsView = std::make_unique<FourCardsView>(*m_fourCards, m_services.device, "ingameUI", std::move(daubArt),
                                                  daubColour(), std::move(hooks));
    if (!m_cardsView->content()) return;
    const bool phone = m_services.device == CardDevice::Phone;
    m_cardsView->content()->setPosition(phone ? PHONE_X : WEB_X, phone ? PHONE_Y : WEB_Y);
    layer.addChild(m_cardsView->content());
    listenCardSwipe();
}

void BingoWorld::makePurchasePanel() {
    BuyCardPanelSetup setup;
    setup.slotsOffered = m_services.slotsOffered;
    setup.options.phone = m_services.device == CardDevice::Phone;
    setup.options.tournament = m_room.type == Room::TYPE_TOURNAMENT;
    setup.options.tutorialRoom = m_room.type == Room::TYPE_TUTORIAL;
    setup.assetFail = m_services.assetFail;
    setup.leaveRoom = m_services.leaveRoom;
    setup.changed = [this] { notify(); };
    setup.autoMode = m_services.autoMode;
    setup.web = !m_services.mobile;
    m_panel = std::make_unique<BuyCardPanel>(m_options, m_room.allPrices, std::move(setup));
    if (m_panel->content()) layer(BUY_CARDS)->addChild(m_panel->content());
}

void BingoWorld::refreshCardsView() const {
    if (m_panel) m_panel->refresh();
    // The phone panel's box follows the tickets the panel takes and gives back.
    if (m_profile) m_profile->updateTickets();
    if (m_cardsView && m_fourCards) m_cardsView->refresh();
}

} // namespace bingo::round

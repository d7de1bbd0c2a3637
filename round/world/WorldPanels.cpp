// The running game's drawing of the purchase panel and of the card holder:
// the panel's art driven by the world's `BuyCard`, and the cards in the
// layout of the player's device with the room's daub art (its built-in cover
// clip, on the round's first pattern in pattern rooms) and daub colour. A
// missing art shows the asset-failure popup and takes the player out.
#include "round/world/BingoWorld.h"
#include "round/world/RoomLayout.h"

namespace bingo::round {

void BingoWorld::placePanels() {
    const RoomLayout& at = roomLayoutFor(m_services.device);
    if (!m_services.mobile) content()->setY(m_services.topInset);
    if (auto chat = layer(CHAT)) placeAt(*chat, at.chat);
    if (auto winners = layer(WINNERS)) placeAt(*winners, at.winners);
    if (auto powerUps = layer(POWER_UP_PANEL)) placeAt(*powerUps, at.powerUps);
}

void BingoWorld::makeCardsView(rt::Sprite& layer) {
    stopCardSwipe();
    m_specialCardsView.reset();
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
    // A stand-alone room's art is in its own library ("ingameUI_" and the art id).
    FourCardsView::DaubArt daubArt =
        m_room.isStandAlone ? FourCardsView::builtInDaubArt("SA_" + artId, "ingameUI_" + artId, patternIndex)
                            : FourCardsView::builtInDaubArt(artId, "ingameUI", patternIndex);
    if (m_room.downloaded && m_room.type != Room::TYPE_PATTERN)
        daubArt = downloadedDaubArt(artId, m_services.daubPicture, fallbackDaubArt(artId), m_services.log);
    if (m_room.type == Room::TYPE_PATTERN && m_services.mobile && patternIndex && m_services.special.patternDaubArt)
        daubArt = m_services.special.patternDaubArt(*patternIndex, std::move(daubArt));
    // A covered cell of the puppies room shows its path tile, no daub art.
    if (m_room.type == Room::TYPE_PUPPIES) daubArt = {};
    m_cardsView = std::make_unique<FourCardsView>(*m_fourCards, m_services.device, "ingameUI", std::move(daubArt),
                                                  daubColour(), std::move(hooks));
    if (!m_cardsView->content()) return;
    placeAt(*m_cardsView->content(), roomLayoutFor(m_services.device).cards);
    layer.addChild(m_cardsView->content());
    if (m_services.special.drawCards) m_specialCardsView = m_services.special.drawCards(*m_fourCards, *m_cardsView);
    listenCardSwipe();
}

void BingoWorld::loadCollectiblePictures() {
    if (!m_fourCards || !m_services.collectiblePicture) return;
    const auto& cards = m_fourCards->cards();
    for (int c = 0; c < static_cast<int>(cards.size()); ++c) {
        const std::string& item = m_roundCollectibles.getCollectible(c);
        if (!cards[static_cast<std::size_t>(c)]->hasCollectible() || item.empty()) continue;
        // A picture that loads after this round's cards are gone is dropped.
        m_services.collectiblePicture(c, item, m_roundSteps.guard([this, c](std::shared_ptr<rt::DisplayObject> picture) {
            if (!m_cardsView) return;
            m_cardsView->showCollectibleImage(c, std::move(picture));
            notify();
        }));
    }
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
    if (!m_panel->content()) return;
    placeAt(*m_panel->content(), roomLayoutFor(m_services.device).purchase);
    layer(BUY_CARDS)->addChild(m_panel->content());
    pressableStrip();
}

void BingoWorld::refreshCardsView() const {
    if (m_panel) m_panel->refresh();
    // The phone panel's box follows the tickets the panel takes and gives back.
    if (m_profile) m_profile->updateTickets();
    if (m_cardsView && m_fourCards) m_cardsView->refresh();
    if (m_specialCardsView && m_fourCards) m_specialCardsView->refresh();
}

} // namespace bingo::round

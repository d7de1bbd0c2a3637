/*
 * Joins the pets room's cards to the round and to the player's collections. The constructor makes
 * the cards with hooks that look up the room and tutorial at each call, because those arrive only
 * later, through wire. wire then wraps the round's hooks for making, listing and drawing special
 * cards: the pets room is served here, and other rooms go on to the hooks that were set before.
 */
#include "app/ShellPets.h"

#include "app/AssetFailNotice.h"
#include "economy/collections/Collections.h"
#include "framework/context/AppContext.h"
#include "framework/sound/SfxMgr.h"
#include "platform/Platform.h"
#include "rooms/pets/CardPuppiesView.h"
#include "round/engine/Room.h"
#include "round/world/BingoWorld.h"
#include "runtime/core/DebugOut.h"

namespace bingo {

// Until wire has run, the lottery and tutorial hooks answer false and a start-end path goes
// nowhere. The hooks hold this, so the object has to stay at one address while the cards are in
// use.
ShellPets::ShellPets(eco::Collections& collections) : m_collections(collections) {
    rooms::pets::PuppiesCardHooks hooks;
    hooks.sendStartEndPath = [this](int card) {
        if (m_room) m_room->sendStartEndPath(card);
    };
    hooks.lottery = [this] { return m_room && m_room->lottery(); };
    hooks.tutorial = [this] { return m_tutorial && m_tutorial(); };
    hooks.items = [this] {
        // Ids from 0 up are used as they are; with -1, or with no room, the items are those of
        // PETS_ROOM_ID.
        const int roomId = m_room && m_room->puppyRoomId >= 0 ? m_room->puppyRoomId : PETS_ROOM_ID;
        return m_collections.getItemsByArchitecture(roomId, true, true);
    };
    hooks.count = [this](const std::string& key) { return m_collections.count(key); };
    hooks.playSound = [](const std::string& sound) {
        if (auto* sfx = fw::SfxMgr::i()) sfx->playSound(sound);
    };
    hooks.log = [](const std::string& line) { rt::debugOut(line); };
    m_cards = std::make_unique<rooms::pets::PetsRoomCards>(
        [this]() -> round::FourCards* {
            // The world can change between calls, so its cards are fetched at each use and never
            // kept.
            round::BingoWorld* w = world();
            return w ? w->fourCards() : nullptr;
        },
        std::move(hooks));
}

ShellPets::~ShellPets() = default;

// The room is kept by address, here and in the hooks placed in special, so it must outlive their
// use. A second call on the same special would wrap the first call's hooks as well.
void ShellPets::wire(round::SpecialRoomHooks& special, round::Room& room, std::function<round::BingoWorld*()> current) {
    m_tutorial = special.puppiesTutorial;
    m_room = &room;
    m_world = std::move(current);
    rooms::pets::PetsRoomCards* cards = m_cards.get();
    // Copied before the assignment below replaces it, so that the new hook can pass on to the old
    // one. The same order holds for the other two hooks.
    auto otherCard = special.makeCard;
    special.makeCard = [cards, otherCard](const std::string& numbers, int option, const round::CardRoom& cardRoom,
                                          const round::CardHooks& cardHooks, const round::PatternDescription& patterns,
                                          std::mt19937_64& random) -> std::unique_ptr<round::Card> {
        // The room's type is not tested here: a null from the pets cards is what sends the request
        // on to the earlier hook.
        if (auto card = cards->makeCard(numbers, option, cardRoom, cardHooks, patterns, random)) return card;
        return otherCard ? otherCard(numbers, option, cardRoom, cardHooks, patterns, random) : nullptr;
    };
    auto otherCards = special.cards;
    special.cards = [cards, otherCards, &room]() -> round::SpecialRoomCards* {
        // Tested at each call, so a type the room is given after wire still counts.
        if (room.type == round::Room::TYPE_PUPPIES) return cards;
        return otherCards ? otherCards() : nullptr;
    };
    auto otherDrawing = special.drawCards;
    special.drawCards = [this, cards, otherDrawing, &room](round::FourCards& holder,
                                                           round::FourCardsView& view) -> std::unique_ptr<round::SpecialCardsView> {
        if (room.type != round::Room::TYPE_PUPPIES) return otherDrawing ? otherDrawing(holder, view) : nullptr;
        // Without the context there is no tweener or loop for the view, so none is made.
        if (!fw::AppContext::exists()) return nullptr;
        rooms::pets::CardPuppiesViewHooks hooks;
        fw::AppContext& context = fw::AppContext::current("pets cards");
        hooks.tweener = &context.tweener();
        hooks.loop = &context.loop();
        // The tablet and retina flags count only on mobile; elsewhere all three are false.
        hooks.device = {Platform::isMobile(), Platform::isMobile() && Platform::isIpad(),
                        Platform::isMobile() && Platform::forceRetina()};
        hooks.log = [](const std::string& line) { rt::debugOut(line); };
        hooks.assetFailure = [](const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); };
        hooks.art.cache = m_cache ? m_cache() : nullptr;
        return std::make_unique<rooms::pets::CardPuppiesView>(*cards, holder, view, std::move(hooks));
    };
}

} // namespace bingo

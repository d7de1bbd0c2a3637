/*
 * Adds the pets cards to the play world's hooks and shows a winning card's pet and its item in the
 * round summary. One set of cards is made in the constructor and serves each room that is wired.
 * Its hooks read the room, the world and the tutorial through members that wire fills, so the
 * cards can exist before a room does. The summary reads its pets from the same cards.
 */
#include "app/specialrooms/ShellPets.h"

#include <stdexcept>

#include "app/AssetFailNotice.h"
#include "economy/collections/Collections.h"
#include "framework/context/AppContext.h"
#include "framework/controls/LoadingImage.h"
#include "framework/sound/SfxMgr.h"
#include "platform/Platform.h"
#include "rooms/pets/CardPuppiesView.h"
#include "rooms/pets/PetLook.h"
#include "round/cards/InRoomClip.h"
#include "round/engine/Room.h"
#include "round/world/BingoWorld.h"
#include "runtime/core/DebugOut.h"

namespace bingo {

// Each hook captures this and tests its member when called. Before wire has run, a path request
// does nothing and the lottery and tutorial questions answer false.
ShellPets::ShellPets(eco::Collections& collections) : m_collections(collections) {
    rooms::pets::PuppiesCardHooks hooks;
    hooks.sendStartEndPath = [this](int card) {
        if (m_room) m_room->sendStartEndPath(card);
    };
    hooks.lottery = [this] { return m_room && m_room->lottery(); };
    hooks.tutorial = [this] { return m_tutorial && m_tutorial(); };
    hooks.items = [this] {
        // A negative puppyRoomId, or no room, falls back to PETS_ROOM_ID: -1 gives 32, while 0 is
        // kept as a room id.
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
            // The world is asked for at each call because it changes from room to room; between
            // rooms the cards get null here.
            round::BingoWorld* w = world();
            return w ? w->fourCards() : nullptr;
        },
        std::move(hooks));
}

ShellPets::~ShellPets() = default;

namespace {

// What the summary shows of a winning card's pet; it leaves the holders as
// it found them.
struct ResumePetView {
    // Holding both holders keeps them alive until the destructor body has taken its content out,
    // since members are destroyed only after that body.
    std::shared_ptr<rt::DisplayObjectContainer> petHolder, itemHolder;
    std::unique_ptr<rooms::pets::PetLook> pet;
    std::shared_ptr<rt::DisplayObject> house;
    std::unique_ptr<fw::LoadingImage> picture;
    ~ResumePetView() {
        pet.reset();
        if (picture) picture->destroy(true);
        // The house is removed only while this holder is still its parent; one that was moved or
        // removed elsewhere is left alone.
        if (house && house->parent() == itemHolder.get()) itemHolder->removeChild(*house);
    }
};

constexpr double kWebItemSide = 90;
constexpr double kHouseScale = 0.8;

} // namespace

// The returned pointer hides its type but still runs the view's destructor when the last copy
// goes, which takes the pet and the item away again. The caller must therefore hold it for as long
// as the summary shows them. The card index counts from 0; the log line adds 1, so card 0 is
// reported as card 1.
std::shared_ptr<void> ShellPets::showResume(int card, const std::string& itemKey,
                                            const std::shared_ptr<rt::DisplayObjectContainer>& petHolder,
                                            const std::shared_ptr<rt::DisplayObjectContainer>& itemHolder) const {
    rooms::pets::CardPuppies* puppies = m_cards->card(card);
    const rooms::pets::Pet* pet = puppies ? puppies->getPet() : nullptr;
    if (!pet || !petHolder || !itemHolder) {
        rt::debugOut("pets: the summary has no pet for card " + std::to_string(card + 1));
        return nullptr;
    }
    const bool mobile = Platform::isMobile();
    rooms::pets::PetArtSources art;
    art.mobile = mobile;
    art.cache = m_cache ? m_cache() : nullptr;
    art.log = [](const std::string& line) { rt::debugOut(line); };
    auto view = std::make_shared<ResumePetView>();
    view->petHolder = petHolder;
    view->itemHolder = itemHolder;
    // The item's side is measured before the pet or the picture fill anything.
    const double itemWidth = itemHolder->width() > 0 ? itemHolder->width() : rooms::pets::PetLook::RESUME_SIDE;
    // An empty holder measures 0, so each side falls back on its own: a width of 120 with a height
    // of 0 gives 120 by RESUME_SIDE.
    const double itemHeight = itemHolder->height() > 0 ? itemHolder->height() : rooms::pets::PetLook::RESUME_SIDE;
    view->pet = std::make_unique<rooms::pets::PetLook>(*pet, *petHolder, art, true);
    const eco::CollectionItemPtr item = itemKey.empty() ? nullptr : m_collections.getItem(itemKey);
    if (!itemKey.empty() && !item) rt::debugOut("pets: the summary finds no item \"" + itemKey + "\"");
    // The pet stays shown without an item, whether the key was empty or not found; only the second
    // case is logged.
    if (!item) return view;
    // On the web the house is a clip of the pet library and not a loaded picture, so this branch
    // returns before the loader. If the clip is missing, the pet is shown alone.
    if (!mobile && item->name == rooms::pets::House::NAME_HOUSE) {
        std::string error;
        auto house = round::makeInRoomClip(art.petLibrary, "house", {.mobile = false}, &error);
        if (house) {
            // A missing frame label must not end the summary: it is logged, and the house is still
            // scaled and added.
            try {
                house->gotoAndStop(pet->isPuppy() ? "dog" : "cat");
            } catch (const std::invalid_argument&) {
                rt::debugOut("pets: the house has no frame for " + pet->type());
            }
            house->setScaleX(kHouseScale);
            house->setScaleY(kHouseScale);
            itemHolder->addChild(house);
            view->house = std::move(house);
        } else {
            rt::debugOut("pets: no art \"house\" in " + art.petLibrary + ": " + error);
        }
        return view;
    }
    // Devices fit the picture to the holder as measured above, while the web uses a fixed square
    // of kWebItemSide, 90 by 90.
    if (mobile)
        view->picture = std::make_unique<fw::LoadingImage>(item->path, itemHolder, itemWidth, itemHeight, false);
    else
        view->picture = std::make_unique<fw::LoadingImage>(item->path, itemHolder, kWebItemSide, kWebItemSide, false);
    return view;
}

// Each hook keeps a copy of the function it replaces and calls that for other rooms, so features
// wired earlier go on working. The new hooks hold the room by reference and this object by
// pointer, so both must outlive the hooks' last use. Calling this twice on the same hooks would
// nest one wrapper in the other.
void ShellPets::wire(round::SpecialRoomHooks& special, round::Room& room, std::function<round::BingoWorld*()> current) {
    // Copied at this moment, so the tutorial question must already be set in the hooks; a later
    // change there is not seen.
    m_tutorial = special.puppiesTutorial;
    m_room = &room;
    m_world = std::move(current);
    rooms::pets::PetsRoomCards* cards = m_cards.get();
    auto otherCard = special.makeCard;
    special.makeCard = [cards, otherCard](const std::string& numbers, int option, const round::CardRoom& cardRoom,
                                          const round::CardHooks& cardHooks, const round::PatternDescription& patterns,
                                          std::mt19937_64& random) -> std::unique_ptr<round::Card> {
        // The room type is not tested here as it is in the two hooks below: a null from the pets
        // cards passes the request on with the same arguments.
        if (auto card = cards->makeCard(numbers, option, cardRoom, cardHooks, patterns, random)) return card;
        return otherCard ? otherCard(numbers, option, cardRoom, cardHooks, patterns, random) : nullptr;
    };
    auto otherCards = special.cards;
    special.cards = [cards, otherCards, &room]() -> round::SpecialRoomCards* {
        // The type is read at each call, so the answer follows the room's current type and not the
        // one it had at wiring.
        if (room.type == round::Room::TYPE_PUPPIES) return cards;
        return otherCards ? otherCards() : nullptr;
    };
    auto otherDrawing = special.drawCards;
    special.drawCards = [this, cards, otherDrawing, &room](round::FourCards& holder,
                                                           round::FourCardsView& view) -> std::unique_ptr<round::SpecialCardsView> {
        if (room.type != round::Room::TYPE_PUPPIES) return otherDrawing ? otherDrawing(holder, view) : nullptr;
        // The view needs the context's tweener and loop, so without a context a pets room gets no
        // special view.
        if (!fw::AppContext::exists()) return nullptr;
        rooms::pets::CardPuppiesViewHooks hooks;
        fw::AppContext& context = fw::AppContext::current("pets cards");
        hooks.tweener = &context.tweener();
        hooks.loop = &context.loop();
        hooks.device = {Platform::isMobile(), Platform::isMobile() && Platform::isIpad(),
                        Platform::isMobile() && Platform::forceRetina()};
        hooks.log = [](const std::string& line) { rt::debugOut(line); };
        hooks.assetFailure = [](const std::string& text, double ms) { showAssetFail(text, static_cast<int>(ms)); };
        // The cache is asked for when the cards are drawn, so setCache may be called after wire.
        hooks.art.cache = m_cache ? m_cache() : nullptr;
        return std::make_unique<rooms::pets::CardPuppiesView>(*cards, holder, view, std::move(hooks));
    };
}

} // namespace bingo

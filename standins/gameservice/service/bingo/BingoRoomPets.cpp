// The pets room's items (see PetItems.h): the room draws each card's pet,
// and the item its house shows is picked as the client's house picks it,
// when the card's pet is placed, from the counts the player holds (the
// stored record's and the gives no save wrote in yet). A card's bingo, in
// the round or on its extra balls, brings that item home: the service
// records the give, so the player's save may add it and a save that adds
// more is clipped (see SavedItems). The room's own tutorial scripts its
// card's bingo on the client alone: the first card a player's pets room
// places before the stored record says that tutorial was done allows its
// item once.
#include <cstdlib>

#include "standins/gameservice/service/CollectionItems.h"
#include "standins/gameservice/service/PetItems.h"
#include "standins/gameservice/service/SavedItems.h"
#include "standins/gameservice/service/bingo/BingoRoom.h"

namespace gs {

namespace {

constexpr const char* kPetsTutorialFlag = "puppiesAndKittensTutorial";
constexpr const char* kPetsTutorialCause = "pets room tutorial";

bool flagSet(const DbObject* data, const char* group, const char* flag) {
    const DbObject* flags = data ? data->getObject(group) : nullptr;
    const Value* v = flags ? flags->find(flag) : nullptr;
    return v && (v->asBool().value_or(false) || v->asNumber().value_or(0) != 0);
}

} // namespace

void BingoRoom::placePetItem(const Player& player, BingoCard& card, std::size_t index) {
    card.petItem.clear();
    if (player.bot || m_config.kind != "puppies" || card.pet < 0 ||
        static_cast<std::size_t>(card.pet) >= m_config.petSets.size())
        return;
    std::optional<StoredObject> stored;
    try {
        stored = m_context.objects.load("PlayerObjects", player.userId);
    } catch (const std::exception& e) {
        logError(player.userId, "PetItemUnreadable", e.what());
        return;
    }
    const DbObject* data = stored ? stored->props.getObject("data") : nullptr;
    Database& db = m_context.db;
    card.petItem = petItemOf(m_config.petSets[static_cast<std::size_t>(card.pet)], [&](const std::string& key) {
        return savedItemCount(data, key) + unsavedCollectionItems(db, player.userId, key);
    });
    if (index == 0 && !card.petItem.empty() && !flagSet(data, "tutorial", kPetsTutorialFlag))
        allowCollectionItemOnce(db, player.userId, card.petItem, kPetsTutorialCause);
}

void BingoRoom::recordPetItem(const Player& player, const BingoCard& card, const std::string& roundId,
                              std::size_t index) {
    if (player.bot || card.petItem.empty()) return;
    recordCollectionItem(m_context.db, player.userId, card.petItem,
                         "round " + m_host.roomId() + "/" + roundId + " card " + std::to_string(index) + " pet",
                         m_context.nowMs());
}

} // namespace gs

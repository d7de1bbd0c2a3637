#pragma once
// The puppies and kittens room in the running game: its cards, which the
// play world builds through its special-room hooks, and their drawing over
// the card view with the room's sprite layer.
#include <functional>
#include <memory>
#include <string>

#include "rooms/pets/PetsRoomCards.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "round/world/SpecialRoomHooks.h"

namespace rooms::pets {
class PKCache;
}
namespace eco {
class Collections;
}
namespace bingo::round {
class BingoWorld;
class Room;
} // namespace bingo::round

namespace bingo {

class ShellPets {
public:
    static constexpr int PETS_ROOM_ID = 32;

    explicit ShellPets(eco::Collections& collections);
    ~ShellPets();
    ShellPets(const ShellPets&) = delete;
    ShellPets& operator=(const ShellPets&) = delete;

    // Adds the room's cards to the world's hooks; the hooks already there
    // (the other special rooms') keep every other room.
    void wire(round::SpecialRoomHooks& special, round::Room& room, std::function<round::BingoWorld*()> world);
    // The item a winning card's pet brings home, "" when none.
    std::string petItem(int card) const { return m_cards->petItem(card); }
    rooms::pets::PetsRoomCards& cards() { return *m_cards; }
    // The round summary's view of a winning card: its pet in resume mode in
    // the pet holder and the picture of the item it brought home (the web's
    // house item is the pet library's house) in the item holder. What it
    // returns keeps both shown; none when the card has no pet.
    std::shared_ptr<void> showResume(int card, const std::string& itemKey,
                                     const std::shared_ptr<rt::DisplayObjectContainer>& petHolder,
                                     const std::shared_ptr<rt::DisplayObjectContainer>& itemHolder) const;
    // The room's asset cache, where the drawing takes the item pictures and,
    // on devices, the pets and the victory.
    void setCache(std::function<rooms::pets::PKCache*()> cache) { m_cache = std::move(cache); }

private:
    round::BingoWorld* world() const { return m_world ? m_world() : nullptr; }

    eco::Collections& m_collections;
    round::Room* m_room = nullptr;
    std::function<bool()> m_tutorial;
    std::function<round::BingoWorld*()> m_world;
    std::function<rooms::pets::PKCache*()> m_cache;
    std::unique_ptr<rooms::pets::PetsRoomCards> m_cards;
};

} // namespace bingo

#pragma once
// The panda jam room in the running game: its bookkeeping over the player's
// collections (the round's special panda, the pandas waiting for the
// profile, the saved pandas) and its cards, which the play world builds
// through its special-room hooks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "rooms/panda/PandaManager.h"
#include "rooms/panda/PandaRoomCards.h"
#include "round/world/SpecialRoomHooks.h"
#include "runtime/core/Lifetime.h"

namespace fw {
class LoadingImage;
}

namespace bingo::round {
class BingoWorld;
class Room;
} // namespace bingo::round

namespace bingo {

class ShellPanda {
public:
    // save: a save of the player's object.
    ShellPanda(eco::Collections& collections, std::function<void()> save);
    ~ShellPanda();
    ShellPanda(const ShellPanda&) = delete;
    ShellPanda& operator=(const ShellPanda&) = delete;

    rooms::panda::PandaManager& manager() { return *m_manager; }
    // The draws of the special panda and of the panda that shows it,
    // uniform in [0, 1) (the program's generator unless replaced).
    void setRandom(std::function<double()> random) { m_random = std::move(random); }
    // The room's cards in the play worlds of `room`; `world` is the current
    // one, none between rooms. Each new world is wired again.
    void wire(round::SpecialRoomHooks& special, round::Room& room, std::function<round::BingoWorld*()> world);
    // The web's top bar over the room (its content), none where it is hidden.
    void setTopBar(std::function<std::shared_ptr<rt::DisplayObject>()> topBar) { m_topBar = std::move(topBar); }

private:
    // A content picture for the cards, taken out of its loader once there.
    void loadPicture(const std::string& path, std::function<void(std::shared_ptr<rt::DisplayObject>)> done);
    round::BingoWorld* world() const { return m_world ? m_world() : nullptr; }

    rooms::panda::CatalogPandaCollection m_store;
    std::function<bool()> m_tutorial;
    std::function<double()> m_random;
    round::Room* m_room = nullptr;
    std::function<round::BingoWorld*()> m_world;
    std::function<std::shared_ptr<rt::DisplayObject>()> m_topBar;
    std::unique_ptr<rooms::panda::PandaManager> m_manager;
    std::unique_ptr<rooms::panda::PandaRoomCards> m_cards;
    std::vector<std::shared_ptr<fw::LoadingImage>> m_pictures; // the current cards' loads
    rt::Lifetime m_life;
};

} // namespace bingo

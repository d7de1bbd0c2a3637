#pragma once
// The root sprite of the running game, made once the preloader's gate has
// passed: it creates the one main game object and starts it, and is the
// global access point to it and to the current play world.
#include <memory>

#include "app/Bingo.h"
#include "runtime/display/Sprite.h"

namespace bingo {

class Main {
public:
    // The main game object; null before a Main exists.
    static Bingo* game();
    // The current play world; null outside a room (and before the game).
    static GameWorld* gameWorld();

    // Goes into `parent` above the loading screen and starts the game.
    Main(std::shared_ptr<rt::DisplayObjectContainer> parent, std::unique_ptr<Bingo> game);
    ~Main();
    Main(const Main&) = delete;
    Main& operator=(const Main&) = delete;

    const std::shared_ptr<rt::Sprite>& sprite() const { return m_sprite; }
    // Set by room entry and exit.
    static void setGameWorld(GameWorld* world);

private:
    std::shared_ptr<rt::Sprite> m_sprite = rt::make<rt::Sprite>();
    std::unique_ptr<Bingo> m_game;
};

} // namespace bingo

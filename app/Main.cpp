/*
 * Owns the running game object and publishes it, with the current play world, through file-level
 * pointers that the static accessors read.
 */
#include "app/Main.h"

#include "app/startup/Preloader.h"

namespace bingo {

namespace {
Bingo* g_game = nullptr;
GameWorld* g_world = nullptr;
} // namespace

Bingo* Main::game() { return g_game; }
// Without a game the world reads as null, whatever was last set.
GameWorld* Main::gameWorld() { return g_game ? g_world : nullptr; }
void Main::setGameWorld(GameWorld* world) { g_world = world; }

Main::Main(std::shared_ptr<rt::DisplayObjectContainer> parent, std::unique_ptr<Bingo> game) : m_game(std::move(game)) {
    if (parent) parent->addChild(m_sprite);
    // Published before init(), so code run from there can already reach the game through
    // Main::game().
    g_game = m_game.get();
    fw::TemplateGame::setCurrent(m_game.get());
    if (Preloader::s_instance) Preloader::s_instance->setMsg("Initializing Game");
    m_sprite->addChild(m_game->root());
    m_game->init();
    if (Preloader::s_instance) Preloader::s_instance->setMsg(std::nullopt);
}

Main::~Main() {
    // Cleared only if the pointer is still this object's game, so a newer Main keeps its own.
    if (g_game == m_game.get()) {
        g_game = nullptr;
        g_world = nullptr;
    }
    if (m_sprite->parent()) m_sprite->parent()->removeChild(*m_sprite);
}

} // namespace bingo

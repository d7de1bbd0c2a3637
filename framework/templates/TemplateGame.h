#pragma once
// What the template screens need of the running game: its play world (none
// outside a level), making one for a level, ending it, starting the game's
// level flow, and the prize stored for a level. The application's game
// object implements it and makes itself current at start-up.
#include <string>

namespace fw {

class PlayWorld {
public:
    virtual ~PlayWorld() = default;
    virtual bool paused() const = 0;
    virtual void setPaused(bool paused) = 0;
    virtual int level() const = 0;
    // The prize the level earned, -1 for none.
    virtual int calculatePrize() const = 0;
};

class TemplateGame {
public:
    virtual ~TemplateGame() = default;
    virtual PlayWorld* gameWorld() = 0;
    virtual void createGameWorld(int level) = 0;
    virtual void destroyGame() = 0;
    // Goes on to the level selection.
    virtual void startGame() = 0;
    // The stored prize of a level, -1 when none is stored.
    virtual int levelPrize(int level) const = 0;

    static TemplateGame* current();
    static void setCurrent(TemplateGame* game);
};

// The studio's web page opened by the credits logo (a setting).
struct TemplateSettings {
    std::string studioUrl;
    static TemplateSettings& current();
};

} // namespace fw

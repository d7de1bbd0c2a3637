#pragma once
// The base of every play world: a display container with a pause flag, the
// level numbers and a per-frame update. A world that runs only from
// messages, tweens and delayed calls simply never calls `frame`.
#include <memory>
#include <string>

#include "runtime/display/Sprite.h"

namespace fw {

class GameWorld {
public:
    static constexpr const char* LevelLose = "LevelLose";
    static constexpr const char* LevelWin = "LevelWin";

    GameWorld(int levelNumber, int maxLevelNumber, double nowMs);
    virtual ~GameWorld() = default;
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    const std::shared_ptr<rt::Sprite>& content() const { return m_content; }
    bool pause() const { return m_pause; }
    void setPause(bool on) { m_pause = on; }
    int levelNumber() const { return m_levelNumber; }
    int maxLevelNumber() const { return m_maxLevelNumber; }

    // The frame at `nowMs`: hands the seconds since the last frame to update.
    void frame(double nowMs);
    virtual void update(double /*seconds*/) {}
    virtual int calculatePrize() const { return -1; }
    virtual int getLevelCount() const { return -1; }
    virtual void destroy() {}

private:
    std::shared_ptr<rt::Sprite> m_content = std::make_shared<rt::Sprite>();
    bool m_pause = false;
    double m_lastTime = 0;
    int m_levelNumber = 0;
    int m_maxLevelNumber = 0;
};

} // namespace fw

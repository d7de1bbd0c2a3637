/*
 * Turns frame times in milliseconds into elapsed seconds for update; the constructor's time is the
 * first baseline.
 */
#include "framework/templates/GameWorld.h"

namespace fw {

GameWorld::GameWorld(int levelNumber, int maxLevelNumber, double nowMs)
    : m_lastTime(nowMs), m_levelNumber(levelNumber), m_maxLevelNumber(maxLevelNumber) {}

void GameWorld::frame(double nowMs) {
    const double elapsed = nowMs - m_lastTime;
    m_lastTime = nowMs;
    update(elapsed * 0.001);
}

} // namespace fw

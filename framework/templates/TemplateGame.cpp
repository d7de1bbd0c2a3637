/*
 * Holds the process-wide game pointer and settings, and the flow steps that use the pointer and
 * the screen manager. The game is not owned here, so whoever sets it must clear it before the
 * object dies.
 */
#include "framework/templates/TemplateGame.h"

#include <charconv>

#include "framework/templates/TemplateFlow.h"
#include "runtime/core/DebugOut.h"

namespace fw {

namespace {
TemplateGame*& currentGame() {
    static TemplateGame* game = nullptr;
    return game;
}
} // namespace

TemplateGame* TemplateGame::current() { return currentGame(); }
void TemplateGame::setCurrent(TemplateGame* game) { currentGame() = game; }

TemplateSettings& TemplateSettings::current() {
    static TemplateSettings settings;
    return settings;
}

namespace templateflow {

void switchToRole(const ScreenKind UIManager::*role, const char* roleName) {
    UIManager* manager = UIManager::i();
    if (!manager || !(manager->*role)) {
        rt::debugOut(std::string("no screen kind is set for ") + roleName);
        return;
    }
    manager->switchScreen(manager->*role);
}

void retryLevel() {
    TemplateGame* game = TemplateGame::current();
    if (!game || !game->gameWorld()) return;
    // Read first, since destroyGame may end the world that holds the number.
    const int level = game->gameWorld()->level();
    game->destroyGame();
    game->createGameWorld(level);
}

int leadingNumber(const std::string& text) {
    int value = 0;
    const char* begin = text.data();
    // from_chars takes a minus sign but no plus, so "+7" is parsed from the 7. A number too large
    // for int gives 0.
    if (!text.empty() && (text[0] == '+')) ++begin;
    auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), value);
    return ec == std::errc() ? value : 0;
}

} // namespace templateflow

} // namespace fw

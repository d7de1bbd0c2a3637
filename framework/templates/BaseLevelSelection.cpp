/*
 * Turns the numbered level clips into buttons and shows each one's stored prize. A click carries
 * the clip's name, and onLevel() reads the level number back out of it to create the world.
 */
#include "framework/templates/BaseLevelSelection.h"

#include "framework/display/GPUTools.h"
#include "framework/templates/TemplateFlow.h"
#include "framework/templates/TemplateGame.h"

namespace fw {

void BaseLevelSelection::init() {
    BaseUIScreen::init();
    if (!m_content) return;
    TemplateGame* game = TemplateGame::current();
    // Stops at the first missing number: with level_1, level_2 and level_4, the last gets no
    // button.
    for (int level = 1;; ++level) {
        auto clip = m_content->getChildByNameAs<rt::MovieClip>("level_" + std::to_string(level));
        if (!clip) break;
        const std::string name = clip->name();
        auto button = addButtonInstance(clip, [this, name](rt::Event&) { onLevel(name); });
        m_levelsButtons.push_back(button);
        if (level > kLastPlayableLevel) button->setEnabled(false);
        if (auto prize = clip->getChildByNameAs<rt::MovieClip>("PrizeHolder")) {
            const int stored = game ? game->levelPrize(level) : -1;
            // No stored prize (-1) and prize 0 both show frame 1; prize 2 shows frame 3.
            GPUTools::stopAtFrame(*prize, stored == -1 ? 1 : stored + 1);
        }
    }
}

void BaseLevelSelection::onLevel(const std::string& clipName) {
    // Skips the six characters of "level_", so "level_12" gives "12"; a shorter name gives an
    // empty string.
    const int level = templateflow::leadingNumber(clipName.size() > 6 ? clipName.substr(6) : "");
    if (TemplateGame* game = TemplateGame::current()) game->createGameWorld(level);
}

void BaseLevelSelection::onBackClick() { templateflow::switchToRole(&UIManager::defaultMainMenu, "defaultMainMenu"); }

void BaseLevelSelection::destroy() {
    m_levelsButtons.clear();
    BaseUIScreen::destroy();
}

} // namespace fw

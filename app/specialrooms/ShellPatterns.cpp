/*
 * Connects the pattern room's win animation, daub art and new-pattern popup to the running game.
 * The play world reaches the first two through hooks that wirePatternAnimation fills, and calls
 * them when it needs them. The popup is opened directly and gets a copy of the room's values it
 * needs.
 */
#include "app/specialrooms/ShellPatterns.h"

#include "app/Bingo.h"
#include "app/Main.h"
#include "economy/PowerUps.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"
#include "rooms/patterns/NewPattern.h"
#include "rooms/patterns/PatternDaubArt.h"
#include "rooms/patterns/PatternsAnim.h"
#include "round/engine/Room.h"

namespace bingo {

namespace patterns = rooms::patterns;

// Without an app context the loop, tweener and stage keep the defaults of the services struct, and
// the animation is made all the same.
std::unique_ptr<round::PatternAnimation> makePatternsAnim(rt::DisplayObjectContainer& over) {
    patterns::PatternsAnimServices s;
    s.mobile = Platform::isMobile();
    if (fw::AppContext::exists()) {
        fw::AppContext& context = fw::AppContext::current("pattern animation");
        s.loop = &context.loop();
        s.tweener = &context.tweener();
        s.stage = &context.stage();
    }
    return std::make_unique<patterns::PatternsAnim>(over, s);
}

void wirePatternAnimation(round::SpecialRoomHooks& special) {
    // Set once at wiring for the animations made later: true only on an iPad that is not forced to
    // retina.
    patterns::JewelsManager::setIpadWithoutRetina(Platform::isMobile() && Platform::isIpad() && !Platform::forceRetina());
    special.makePatternAnimation = [](rt::DisplayObjectContainer& over) { return makePatternsAnim(over); };
    special.patternDaubArt = [](int patternIndex, round::FourCardsView::DaubArt fallback) {
        return patterns::patternDaubArt(patternIndex, std::move(fallback));
    };
}

void openNewPattern(const round::Room& room, const std::vector<std::string>& daubs, bool newTutorial,
                    std::function<void()> closed) {
    patterns::NewPatternRoom r;
    r.roomId = room.roomId;
    r.type = room.type;
    r.dropsItems = room.achievementRarity;
    r.mobile = Platform::isMobile();
    r.daubColour = static_cast<std::uint32_t>(room.colorDaub);
    if (eco::PowerUps* powerUps = eco::PowerUps::i())
        r.missingPowerUps = powerUps->getPowerUpsForRoom(std::to_string(room.roomId), room.isBlackOutRoom(room.roomId));
    r.newTutorial = newTutorial;
    // The game is looked up when the popup calls this, not when it opens, so a game gone by then
    // is skipped.
    r.hideLoading = [] {
        if (Bingo* game = Main::game()) game->hideLoading();
    };
    eco::openPopup<patterns::NewPattern>(daubs, std::move(r), std::move(closed));
}

} // namespace bingo

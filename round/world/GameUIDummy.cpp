/*
 * Supplies the in-room screen with a hidden clip as its content and finds out, by dynamic type,
 * whether the screen manager shows or is heading for that screen.
 */
#include "round/world/GameUIDummy.h"

#include "framework/screens/UIManager.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

namespace {
std::shared_ptr<rt::DisplayObjectContainer> hiddenClip() {
    auto clip = rt::make<rt::MovieClip>();
    clip->setVisible(false);
    return clip;
}
} // namespace

GameUIDummy::GameUIDummy() : fw::BingoUIScreen(fw::PropertySet::withContent(hiddenClip())) {}

// A pending screen outranks the current one, so leaving the room already answers false during the
// switch.
bool GameUIDummy::inRoom(const fw::UIManager& manager) {
    const auto* next = manager.newScreen().get();
    if (next) return dynamic_cast<const GameUIDummy*>(next) != nullptr;
    return dynamic_cast<const GameUIDummy*>(manager.screen().get()) != nullptr;
}

} // namespace bingo::round

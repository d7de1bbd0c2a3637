/*
 * Holds an entry popup back until no other window, expected free spin or absence from the lobby
 * stands in its way, by trying once and then again on each following frame.
 */
#include "app/lobby/EntryWindowWait.h"

#include <algorithm>
#include <memory>

#include "framework/screens/BaseUIScreen.h"
#include "framework/screens/UIManager.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/tween/Tweener.h"

namespace bingo {

namespace {

// How long an entry popup waits for a first free spin to open.
constexpr int kFirstSpinWaitFrames = 240;

} // namespace

bool popupListOnShow() {
    const auto& list = fw::UIManager::i()->popupScreens();
    if (!list) return false;
    return std::any_of(list->begin(), list->end(), [](const std::shared_ptr<fw::BaseUIScreen>& popup) {
        return popup && popup->content() && popup->content()->visible() && popup->content()->stage();
    });
}

void openWhenAlone(const EntryWindowWait& wait, std::function<void()> open) {
    // The closure refers to itself only weakly, since a strong copy inside it would keep it alive
    // for ever; between tries the pending frame call owns it.
    auto attempt = std::make_shared<std::function<void()>>();
    auto framesLeft = std::make_shared<int>(kFirstSpinWaitFrames);
    rt::Tweener& tweener = wait.tweener;
    const rt::Lifetime& owner = wait.owner;
    *attempt = [&tweener, &owner, spin = wait.spinComing, lobby = wait.lobbyShown, open = std::move(open), framesLeft,
                coming = wait.coming.mark(), next = std::weak_ptr<std::function<void()>>(attempt)] {
        // The count falls on each try, whatever blocks it: after 240 tries the spin is no longer
        // asked about, while an open window or an absent lobby still holds the popup back without
        // limit.
        const bool spinComing = *framesLeft > 0 && spin && spin();
        if (*framesLeft > 0) --*framesLeft;
        if (popupListOnShow() || spinComing || (lobby && !lobby())) {
            if (auto again = next.lock()) tweener.delayedCallFrames(1, [again] { (*again)(); }, owner);
            return;
        }
        // Released before open runs, so any() no longer counts this popup while it opens.
        coming->done();
        open();
    };
    (*attempt)();
}

} // namespace bingo

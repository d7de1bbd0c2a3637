#pragma once
// What the shell gives the play world's header, phone settings box, phone
// profile box and the purchase panel's hostess and side buttons. The world
// fills in the room's side (the room's name, type and art, the extra-balls
// offer, the board, leaving the room).
#include <functional>
#include <memory>
#include <string>

#include "round/cards/SettingsBox.h"
#include "round/controls/PanelHostess.h"
#include "round/controls/ProfileBox.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo::round {

struct RoomWidgetServices {
    // The disco room's day kind today: "saturday" or "week".
    std::function<std::string()> discoDayKind;
    // Loads a downloaded picture (a content path) into a holder, fitted
    // inside width by height; the returned loader is dropped to cancel it.
    std::function<std::shared_ptr<void>(const std::string& path, const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                        double width, double height)>
        loadImage;
    bool amazon = false;
    SettingsBoxHooks settings;
    ProfileBoxHooks profile;
    PanelHostessHooks hostess;
};

} // namespace bingo::round

#pragma once
// What the social popups of the running game (the message centre, the
// send-gifts popup, the invite dialog) hand their screens alike.
#include <string>

namespace bingo {

// A social popup closed over the lobby: the lobby's animations go on.
void socialPopupLobbyAnimations();
// A picture the popup could not load: the asset notice, for ms.
void socialPopupAssetFail(const std::string& text, double ms);

} // namespace bingo

#pragma once
// The buttons that offer the page's rewarded ad, as the campaigns tell them
// the page announced or withdrew one: the lobby's top bar and the purchase
// panel of the room on show.
#include <memory>

#include "app/campaigns/CampaignsLaterNeighbours.h"

namespace bingo {

struct LobbyInstall;
class RoomLink;

// Both outlive the buttons (the room module's slot is read at each use).
std::unique_ptr<CampaignsAdButtons> lobbyAdButtons(const LobbyInstall& lobby, const std::unique_ptr<RoomLink>& link);

} // namespace bingo

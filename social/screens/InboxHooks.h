#pragma once
// What the message centre and its rows need from the game around them,
// handed in by the app: the inbox store and the gift operations of the
// social layer, the collection catalogue, the top bar's counters, the
// lobby's entry pass and the closing content placement.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "social/Messages.h"
#include "social/screens/SocialTabs.h"

namespace social {

class GiftCollect;
class GiftSender;
class Gifts;

struct InboxHooks {
    bool mobile = false;
    bool amazon = false;
    Messages* messages = nullptr;
    Gifts* gifts = nullptr;
    GiftCollect* collect = nullptr;
    GiftSender* sender = nullptr;
    // The game data's gift amounts.
    std::function<GiftAmounts()> amounts;
    // A collection item of the catalogue: whether it exists, how many copies the player owns.
    std::function<bool(const std::string& key)> itemKnown;
    std::function<std::int64_t(const std::string& key)> itemCount;
    // The rooms data's name of the room a collection item belongs to; empty
    // for an item of no room or one the catalogue does not hold.
    std::function<std::string(const std::string& key)> itemRoomName;
    // The address of a collection item's picture (through the room content
    // cache); empty for one the catalogue does not hold.
    std::function<std::string(const std::string& key)> itemPicture;
    // The bootstrap switch "disableMessagesOldVersionCheck".
    std::function<bool()> disableOldVersionCheck;
    // The inbox size of the bootstrap's "messagingCenter" list.
    std::function<int()> inboxSize;
    // A team mate's first name, empty for anybody else.
    std::function<std::string(const std::string& uid)> friendName;
    std::function<std::string(const std::string& uid)> pictureUrl;
    // The top bar's counters after a gift's clip ends.
    std::function<void()> refreshCounters;
    // The placement content shown when the inbox closes on devices; done runs after it.
    std::function<void(const std::string& placement, std::function<void()> done)> contentPlacement;
    // The lobby's entry pass when the inbox closes over the lobby.
    std::function<void()> lobbyAnimations;
    // Hides the top bar's settings panel once the inbox has closed.
    std::function<void()> closeTopSettings;
    // The loading overlay, shown while the inbox waits to be built.
    std::function<void()> showLoading, hideLoading;
    // The social network's friend list is complete; the inbox waits for it.
    std::function<bool()> friendsCompleted;
    std::function<void(const std::string& text, double ms)> assetFail;
    // The social tab bar opens the popup of another tab.
    SocialTabs::Open openTab;
    std::function<void(const std::string& event, const nlohmann::json& fields)> track;
    // The player's level, for what a collected gift reports.
    std::function<int()> playerLevel;
    // The player's collections changed here: the lobby's room entry follows
    // when the lobby is the current screen.
    std::function<void()> lobbyCollectionsChanged;
    // Opens the collection-complete popup when a collection is newly complete.
    std::function<void()> completedCollections;

    std::vector<std::string> missingSlots() const;
};

} // namespace social

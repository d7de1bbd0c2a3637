#pragma once
// What the profile popup and its tabs need of the running game, handed in
// once by the shell: the viewed player's figures, the catalogue and the
// collections, the power-ups, and the openers of screens that other parts
// own (the power-up shop, the panda view, the smileys tab, the friend
// picker). An opener left unset opens nothing and says so.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/PowerUps.h"
#include "profile/JewelAward.h"
#include "profile/JewelPictures.h"
#include "runtime/data/XmlNode.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace content {
class Rooms;
struct RoomRoles;
}
namespace eco {
class Collections;
class WrpCollectionItem;
}

namespace profile {

class CollectionRules;
class PatternProfile;

// A friend as the profile shows them: from their stored player object.
struct ProfileFriend {
    std::string id;
    std::string firstName;
    std::int64_t xp = 0;
    std::int64_t bingos = 0;
    std::int64_t weekBingos = 0;
    nlohmann::json collections = nlohmann::json::object();
    nlohmann::json powerUps = nlohmann::json::object();
};

// The panda room's pandas won and not seen yet in the profile: the
// player's own, also on a friend's profile.
struct PandaViews {
    std::function<void()> load;
    std::function<int(std::uint32_t subCollection)> pending;
    std::function<bool(const std::string& key)> isPending;
    // Drops a sub-collection's pandas from the list and saves it.
    std::function<void(std::uint32_t subCollection)> seen;
    // The pandas saved aside from the sub-collections.
    std::function<std::int64_t()> savedPandas;
};

struct ProfileServices {
    // The player's own figures.
    std::function<std::string()> userId;
    std::function<std::string()> firstName;
    std::function<std::int32_t()> level;
    std::function<std::int32_t(std::int64_t xp)> levelOfXp;
    std::function<std::int64_t()> allTimeBingos;
    std::function<std::int64_t()> weekBingos;
    // The player's and every friend's bingos this week.
    std::function<std::int64_t()> teamBingos;
    std::function<bool()> premium;
    // A friend among the player's friends; none for any other id.
    std::function<std::optional<ProfileFriend>(const std::string& id)> friendOf;
    // The picture address of a player's avatar.
    std::function<std::string(const std::string& userId)> avatarUrl;

    // The catalogue and the collections (null before they exist).
    std::function<content::Rooms*()> rooms;
    const content::RoomRoles* roles = nullptr;
    std::function<eco::Collections*()> collections;
    CollectionRules* rules = nullptr;
    PandaViews pandaViews;
    // The jewel room prize flag (null: never shown).
    PatternProfile* patternProfile = nullptr;
    std::function<bool(std::int32_t roomId)> isProRoom;
    std::function<std::uint32_t()> wheelRoom;
    // The daily tickets of every complete collection.
    std::function<std::int64_t()> glimmoTickets;
    std::function<std::int64_t(std::int32_t roomId)> glimmoTicketsByRoom;

    // Where the player is: the room id (0 in the lobby), its type and its
    // collections id.
    std::function<std::int32_t()> currentRoomId;
    std::function<std::string()> currentRoomType;
    std::function<std::int32_t()> currentCollectionsId;
    std::function<bool()> inLobby;
    std::function<bool()> tutorialShowing;
    // The item bought in the collections tutorial's free form: the tutorial
    // takes over from there (unset: the popups close and a completed
    // collection's popup opens).
    std::function<void()> tutorialItemBought;

    // The power-up lists: kind 0 the general ones, 1 the once-per-round
    // ones; the friend's counts when one is given.
    std::function<std::vector<eco::PowerUpRecord>(int kind, const ProfileFriend* viewed, bool onlyOwned)> powerUps;

    // A content path as an address to load from (the cached copy first).
    std::function<std::string(const std::string& path)> assetUrl;
    // Requests the "profile" library; done runs once it is in (or failed).
    std::function<void(std::function<void()> done)> loadLibrary;
    std::function<void()> showLoading;
    std::function<void()> hideLoading;
    // Puts the popup where the build's stage has room for it.
    std::function<void(rt::DisplayObject& popup)> place;
    // The missing-asset notice, shown for a time in ms.
    std::function<void(const std::string& text, double ms)> assetFail;

    // Tears down the room being played, if any (Play starts another).
    std::function<void()> destroyGameToNull;
    // Starts that room.
    std::function<void(std::int32_t roomId)> playRoom;
    // The devices' social-network link: offered to a web guest or a player
    // with a site account; the guest's amounts are stored, then the login starts.
    std::function<bool()> connectOffered;
    std::function<void()> saveGuest;
    std::function<void()> registerFacebook;
    // The new jewels a round in the jewel room credited, for the next
    // profile built there to fly in; taken once.
    std::function<std::optional<JewelFlyIn>()> takeJewelFlyIn;
    // Devices: the jewel room's downloaded jewel pictures (unset on the web).
    JewelPictures jewelPictures;
    // The lobby after the popup closed: its doors and its animations again.
    std::function<void()> lobbyClosed;
    // The lobby's team board folds away while the profile shows.
    std::function<void()> hideTeamBoard;

    // Openers of the screens other parts own; done runs when they close.
    std::function<void(std::function<void()> closed)> powerUpShop;
    std::function<void(const std::vector<eco::PowerUpRecord>& list, int slot)> powerUpDetail;
    std::function<void()> wheelHelp;

    // The smileys tab: the game data's free and shop lists, the player's
    // count of one and of all shop smileys, and a smiley's picture.
    std::function<rt::XmlNode()> smiliesFree;
    std::function<rt::XmlNode()> smiliesShop;
    std::function<int(const std::string& key)> smileyCount;
    std::function<int()> smileyTotal;
    std::function<std::shared_ptr<rt::DisplayObjectContainer>(const std::string& key)> smileyPicture;
    // A coin smiley: true once bought, false when the coins are short. A
    // premium one: true once its order started; the smiley is credited when
    // the service confirmed the order.
    std::function<bool(const std::string& key)> buySmiley;

    // The item popup's figures and outlets.
    std::function<std::int64_t()> coins;
    std::function<std::int64_t()> medals;
    // A per-room achievement counter by its stored prefix.
    std::function<std::int64_t(const std::string& prefix, std::int32_t roomId)> achievementCounter;
    // The live disco room, -1 when none runs.
    std::function<std::int32_t()> discoRoomId;
    // The bingos the weekly collection asks for.
    std::function<std::string()> weeklyCollectionBingos;
    std::function<bool()> standaloneWeb;
    // On the product's own web page: the player is a web guest, and the
    // site account's name (empty when none).
    std::function<bool()> webGuest;
    std::function<std::string()> siteAccount;
    // The portal rankings asked for one ranking id's entry of yesterday;
    // nothing reads the answer.
    std::function<void(const std::string& rankingId)> askRankings;
    // The prize wheel's collection has ended (its items can be bought again).
    std::function<bool()> wheelCollectionExpired;
    std::function<void(const std::string& id)> playSound;
    // The not-enough-money popup, in its medal or coin form.
    std::function<void(bool medals, const std::string& toBuy)> noMoney;
    // The friend picker: send ("collection_" + key) or ask for an item;
    // update runs after the friends were chosen.
    std::function<void(const std::string& giftType, bool request, std::function<void()> update)> sendItem;
    std::function<void(const eco::WrpCollectionItem& item, const std::string& currency, std::int64_t price)> trackItemBuy;
    // The lobby's team board shows the new collection figures.
    std::function<void()> collectionsChanged;
    // The collection-complete popup, when more collections are complete
    // than when it last showed.
    std::function<bool()> collectionCompleteDue;
    std::function<void()> collectionComplete;
};

} // namespace profile

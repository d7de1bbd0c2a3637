// The shops opened over a room, headless: what they track names the room
// the player is in (the ticket shop's showing, a power-up pack, a collection
// item bought in the collection shop and in the item popup).
#include <gtest/gtest.h>

#include "SiteShopper.h"
#include "StartupWorld.h"
#include "app/room/RoomLink.h"
#include "app/economy/ShellEconomy.h"
#include "app/profile/ShellProfile.h"
#include "app/store/ShellStore.h"
#include "app/summary/ShellSummary.h"
#include "economy/collections/Collections.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/data/Crypto.h"
#include "service/Save.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "store/BundleShop.h"
#include "store/BuyItemPopup.h"
#include "store/CollectionShop.h"
#include "store/PowerUpShop.h"

namespace {

// Each shop is driven by the same pattern: open it, act, read the tracked event, wait for the
// purchase to finish, then clear the popups so the next shop opens over the bare room.
TEST(ShopsInRoomFlow, WhatTheShopsTrackInARoomNamesThatRoom) {
    apptest::StartupWorld w("shops-in-room",
                            apptest::siteAccount("roomshopper", "site-login-secret-of-the-shops-in-room-test"));
    apptest::startWithCoins(w);

    auto menu = std::dynamic_pointer_cast<lobby::MainMenu>(fw::UIManager::i()->screen());
    ASSERT_NE(menu, nullptr);
    // Read while the lobby is still the screen, since entering the room replaces the menu that
    // knows the id.
    const std::int32_t roomId = menu->centreRoom();
    auto* link = w.shell->roomLink();
    w.enterRoom(roomId);
    ASSERT_TRUE(w.runUntil([&] { return link->entry().stage() == bingo::RoomEntry::Stage::InRoom; }, 4000));
    ASSERT_NE(link->world(), nullptr);
    ASSERT_EQ(link->room().roomIdTrack, roomId);
    // An event without a room_id reads as -1, so a missing field fails the comparison instead of
    // throwing.
    auto roomOf = [&w](const char* event) { return w.shell->trackedFields(event).value("room_id", -1); };

    ASSERT_NE(w.shell->store()->openTicketShop(), nullptr);
    EXPECT_EQ(roomOf("APP_ITEM_SHOWED"), roomId) << "the ticket shop's showing";
    fw::UIManager::i()->removeAllPopupScreens();

    auto powerUps = w.shell->store()->openPowerUpShop();
    ASSERT_NE(powerUps, nullptr);
    powerUps->buyPack(1);
    EXPECT_EQ(roomOf("GAME_ITEMBUY"), roomId) << "a power-up pack";
    // Counted after buyPack returns, so the wait below needs the power-ups to arrive in a later
    // step of the loop.
    const int before = w.shell->economy()->powerUps();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->powerUps() > before; }, 300));
    fw::UIManager::i()->removeAllPopupScreens();

    auto shop = w.shell->store()->openCollectionShop();
    ASSERT_NE(shop, nullptr);
    // Guards buy(0), which needs at least one cell.
    ASSERT_GT(shop->cells(), 0u);
    shop->buy(0);
    EXPECT_EQ(roomOf("GAME_ITEMBUY"), roomId) << "an item in the collection shop";
    // Lets this purchase end before the item popup starts its own.
    ASSERT_TRUE(w.runUntil([] { return !store::CollectionShop::lock().buying; }, 300));
    fw::UIManager::i()->removeAllPopupScreens();

    std::vector<eco::CollectionItemPtr> items;
    for (const auto& item : w.shell->summary()->collections().collections().getItemsByRoom(shop->roomId(), true, false))
        if (!item->isPremium && item->price > 0) items.push_back(item);
    ASSERT_FALSE(items.empty());
    bool artIn = false;
    // The library reports through a callback, so the loop runs until the flag is set and the popup
    // opens after that.
    w.shell->profile()->loadLibrary([&artIn] { artIn = true; });
    ASSERT_TRUE(w.runUntil([&artIn] { return artIn; }, 600));
    auto popup = w.shell->store()->openItemPopup(items, 0, {});
    ASSERT_NE(popup, nullptr);
    // GAME_ITEMBUY was already tracked twice with this same room id. The growing count shows that
    // the popup's buy tracked something itself, so the last check does not rest on the earlier
    // events alone.
    const std::size_t tracked = w.shell->tracked().size();
    popup->buy();
    ASSERT_GT(w.shell->tracked().size(), tracked);
    EXPECT_EQ(roomOf("GAME_ITEMBUY"), roomId) << "an item in the item popup";
}

} // namespace

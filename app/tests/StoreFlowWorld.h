/*
 * Drives a purchase through the running game's own popups and reads back what it left behind.
 * World builds the shell options, start() brings the game to a settled lobby, and buyFirstPack()
 * clicks through to the pack, so start() has to succeed first. The free functions then read the
 * purchase registry and the open popups, which are reached through globals and not through a
 * World.
 */
#pragma once
// The store flow tests' player: started on a host profile (on the web, a
// signed-in site player), and the checks they share.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>

#include "StartupWorld.h"
#include "app/economy/ShellEconomy.h"
#include "app/store/ShellStore.h"
#include "app/store/StandInPurchases.h"
#include "framework/time/TimeStamp.h"
#include "standins/iapstore/Receipt.h"
#include "framework/screens/UIManager.h"
#include "runtime/data/Crypto.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/LoginSettings.h"
#include "service/Save.h"
#include "standins/social/MemorySocialNetwork.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/core/EpochClock.h"
#include "service/TransWatch.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "service/GuestPopups.h"
#include "store/BundleShop.h"
#include "store/NoMoney.h"
#include "lobby/Notices.h"
#include "store/ResultNotices.h"


namespace storeflow {

inline const std::string kSiteSecret = "site-login-secret-of-the-store-tests";
inline constexpr std::int64_t kPack = 2500;  // the first coin pack of the game data
inline const char* const kPackProduct = "com.bingo.client.coin_bundle_1";

// Waits until the economy session is connected, no coin request is in flight and the save is
// written. Balances or files read earlier could miss a change still under way.
inline bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() &&
               economy->coinMirror().inFlight() == 0 && !w.shell->save()->unsaved();
    }, 900);
}

// The state of the last registry entry of that name ("" when none).
inline std::string registryState(const std::string& name) {
    // The loop runs on past a match, so with two entries of one id, "started" then "failed", the
    // result is "failed".
    std::string state;
    const nlohmann::json list = svc::TransWatch::localList();
    if (list.is_array())
        for (const auto& e : list)
            if (e.is_object() && e.value("id", "") == name) state = e.value("state", "");
    return state;
}

// The cast also counts popups of types derived from T. A null popup list gives 0.
template <class T>
int popupCount() {
    int n = 0;
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& p : *list) n += std::dynamic_pointer_cast<T>(p) != nullptr;
    return n;
}

inline int noticeCount(bool success) {
    int n = 0;
    if (const auto& list = fw::UIManager::i()->popupScreens())
        for (const auto& p : *list)
            if (auto notice = std::dynamic_pointer_cast<store::ResultNotice>(p)) n += notice->success() == success;
    return n;
}

struct World {
    // A home taken from an earlier World makes this one continue from that one's data. It is set
    // here because it must be in place before start().
    World(const std::string& name, const std::string& profile, const std::filesystem::path& home = {}) : w(name, options(profile)) {
        if (!home.empty()) w.shellOptions.dataHome = home;
    }
    static bingo::ShellOptions options(const std::string& profile) {
        bingo::ShellOptions o;
        o.profile = *standin::findHostProfile(profile);
        if (profile == "web") {
            o.siteLoginSecret = kSiteSecret;
            // The proof is keyed with the same secret as siteLoginSecret and covers the userId, so
            // changing either means changing both places.
            o.pageParameters = {{"guest", "false"}, {"userId", "buyer7"},
                                {"qor_login_proof", rt::hmacSha256Hex(kSiteSecret, "buyer7")}};
        }
        return o;
    }
    bool start() {
        w.passGate = w.shellOptions.profile.name != "web";
        if (!w.start()) return false;
        return w.reachLobby() && settled(w);
    }
    std::int64_t coins() { return w.shell->economy()->coins(); }
    // From the out-of-currency popup to the coin shop, then the first pack.
    bool buyFirstPack() {
        auto popup = w.shell->store()->noMoney({true, "Play!"});
        if (!popup) return false;
        rt::TestDriver driver(w.shell->stage());
        w.runUntil([] { return false; }, 2);
        if (!driver.click("getMoreBtn")) return false;
        if (!w.runUntil([] { return apptest::popupOf<store::BundleShop>() != nullptr; }, 10)) return false;
        auto shop = apptest::popupOf<store::BundleShop>();
        if (shop->kind() != store::BundleKind::Coins) return false;
        // Read before the click, as a completed purchase closes the shop. The two tile texts join
        // into one string, such as "1.99 USD".
        price = shop->tileText(0, "text_price") + shop->tileText(0, "money_type");
        // True means only that the pack was clicked; the caller waits for payment and grant.
        return driver.click("coins1");
    }
    apptest::StartupWorld w;
    std::string price;
};


} // namespace storeflow

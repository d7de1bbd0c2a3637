#pragma once
// A site account of the game's own web page, signed in by its login proof,
// and a start that leaves it in the settled lobby with coins to spend.
#include <string>

#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "framework/screens/UIManager.h"
#include "lobby/MainMenu.h"
#include "runtime/data/Crypto.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"

namespace apptest {

inline bingo::ShellOptions siteAccount(const std::string& id, const std::string& secret) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile("web");
    o.siteLoginSecret = secret;
    o.pageParameters = {{"guest", "false"}, {"userId", id}, {"qor_login_proof", rt::hmacSha256Hex(secret, id)}};
    return o;
}

// In the lobby, settled, with 20,000 coins the service credited.
inline void startWithCoins(StartupWorld& w) {
    ASSERT_TRUE(w.start()) << w.error;
    ASSERT_TRUE(w.reachLobby());
    ASSERT_TRUE(w.runUntil([] { return lobby::MainMenu::hasBeenRendered(); }, 48));
    w.runUntil([] { return !fw::UIManager::i()->hasPopupScreen(); }, 300);
    ASSERT_TRUE(w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
    }, 900));
    auto* service = w.shell->embeddedService();
    service->vault().credit(w.shell->login().connectionUserId(), 20000, "gift", service->nowMs());
    w.shell->economy()->coinMirror().update();
    ASSERT_TRUE(w.runUntil([&] { return w.shell->economy()->coins() >= 20000; }, 120));
}

} // namespace apptest

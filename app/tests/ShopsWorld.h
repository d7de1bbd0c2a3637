/*
 * Prepares a StartupWorld for a chosen host and brings it to a lobby where purchases can begin.
 * The result of options goes into the world's shell options; for the canvas, signInOnCanvas then
 * adds the access token, which has to happen before startToLobby. The remaining helpers inspect or
 * click in the running world. Those that use ASSERT return only from themselves on failure, so the
 * calling test has to check for it.
 */
#pragma once
// What the shop flows share: the hosts they buy on (the standalone page with a
// site account, the social network's canvas page, a phone), the player signed
// in on the canvas, and the wait until the record is saved and connected.
#include <cstddef>
#include <filesystem>
#include <string>

#include "StartupWorld.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/core/EpochClock.h"
#include "runtime/data/Crypto.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/Event.h"
#include "service/LoginSettings.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"
#include "store/Purchases.h"

namespace shopsworld {

namespace fs = std::filesystem;

// Serves as both the shell's login secret and the HMAC key of the page's proof; the two must
// match.
inline const std::string kSiteSecret = "site-login-secret-of-the-shop-tests";

// StandalonePage and CanvasPage share the "web" profile and differ only in how the player signs
// in.
enum class Where { StandalonePage, CanvasPage, Phone };

inline bingo::ShellOptions options(Where where) {
    bingo::ShellOptions o;
    o.profile = *standin::findHostProfile(where == Where::Phone ? "android-phone" : "web");
    if (where == Where::StandalonePage) {
        o.siteLoginSecret = kSiteSecret;
        o.pageParameters = {{"guest", "false"}, {"userId", "shopper3"},
                            {"qor_login_proof", rt::hmacSha256Hex(kSiteSecret, "shopper3")}};
    }
    return o;
}

// A canvas player signed in through the social network.
inline void signInOnCanvas(apptest::StartupWorld& w) {
    standin::MemorySocialNetwork network(rt::EpochClock::source());
    const fs::path file = w.shellOptions.dataHome / "social.json";
    fs::create_directories(w.shellOptions.dataHome);
    network.load(file);
    standin::SocialUser u;
    u.id = "7301";
    u.name = "Canvas Shopper";
    u.firstName = "Canvas";
    u.appUser = true;
    network.addUser(u);
    const svc::LoginSettings ids;
    const auto& flags = fw::BuildFlags::current();
    // QA is tested before dev, so a build with both flags set takes the QA id.
    const std::string appId = flags.isQA ? ids.qa.appId : flags.isDev ? ids.dev.appId : ids.production.appId;
    w.shellOptions.pageParameters["fb_access_token"] = network.issueToken(u.id, appId, 24LL * 3600 * 1000).token;
    ASSERT_TRUE(network.save(file));
}

// False if the wait runs out; the pointer checks let it be called before the session exists.
inline bool settled(apptest::StartupWorld& w) {
    return w.runUntil([&] {
        auto* economy = w.shell->economy();
        return economy && economy->session() && economy->session()->connected() && !w.shell->save()->unsaved();
    }, 900);
}

inline bool startToLobby(apptest::StartupWorld& w, Where where) {
    w.passGate = where == Where::Phone;
    return w.start() && w.reachLobby() && settled(w);
}

// A record without the vault attribute counts as 0.
inline std::size_t pending(apptest::StartupWorld& w) {
    return w.shell->save()->getAttribute(store::kItemVault, nlohmann::json::array()).size();
}

// Dispatches straight to the child without a hit test, so a click here does not show that the
// player could reach the button.
inline void clickChild(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const std::string& name) {
    auto child = parent ? parent->getChildByName(name) : nullptr;
    ASSERT_NE(child, nullptr) << name;
    rt::MouseEvent event(rt::MouseEvent::CLICK);
    child->dispatchEvent(event);
}

} // namespace shopsworld

#pragma once
// A web page signed in through the social network as user 8001, an app user
// the network (kept in the data home, as the game keeps it) knows.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/core/EpochClock.h"
#include "service/LoginSettings.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"

namespace apptest {

inline std::string gameAppId() {
    const svc::LoginSettings ids;
    const auto& flags = fw::BuildFlags::current();
    return flags.isQA ? ids.qa.appId : flags.isDev ? ids.dev.appId : ids.production.appId;
}

inline void signedInOnTheWeb(StartupWorld& w) {
    w.shellOptions.profile = *standin::findHostProfile("web");
    w.passGate = false;
    standin::MemorySocialNetwork network(rt::EpochClock::source());
    standin::SocialUser u;
    u.id = "8001";
    u.name = "Web Player";
    u.firstName = "Web";
    u.appUser = true;
    network.addUser(u);
    w.shellOptions.pageParameters = {{"guest", "false"}, {"userId", "8001"}};
    std::filesystem::create_directories(w.shellOptions.dataHome);
    w.shellOptions.pageParameters["fb_access_token"] = network.issueToken("8001", gameAppId(), 24LL * 3600 * 1000).token;
    ASSERT_TRUE(network.save(w.shellOptions.dataHome / "social.json"));
}

} // namespace apptest

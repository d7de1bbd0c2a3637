#pragma once
// Three players of the social network against one game service, on one
// loop: the social flow tests start each player's run from it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "StartupWorld.h"
#include "app/StartupShell.h"
#include "framework/dev/BuildFlags.h"
#include "runtime/core/EpochClock.h"
#include "runtime/testdriver/TestDriver.h"
#include "service/LoginSettings.h"
#include "standins/gameservice/service/Service.h"
#include "standins/hostfacts/HostProfile.h"
#include "standins/social/MemorySocialNetwork.h"
#include "standins/social/SocialTokenVerifier.h"
#include "tutorial/TutorialState.h"
#include "app/economy/ShellEconomy.h"
#include "service/Session.h"

namespace apptest {
inline std::string socialGameAppId() {
    const svc::LoginSettings ids;
    const auto& flags = fw::BuildFlags::current();
    return flags.isQA ? ids.qa.appId : flags.isDev ? ids.dev.appId : ids.production.appId;
}

// The players' social network (a file each run loads and saves) and the
// one service they all play against, on one loop.
struct SocialTeam {
    static constexpr const char* kPlayers[] = {"8001", "8002", "8003"};

    SocialTeam() : folder(caseFolder("social-screens")), network(rt::EpochClock::source()) {
        const char* names[] = {"Ann", "Bob", "Cy"};
        for (int i = 0; i < 3; ++i) {
            standin::SocialUser u;
            u.id = kPlayers[i];
            u.name = std::string(names[i]) + " Player";
            u.firstName = names[i];
            u.appUser = true;
            network.addUser(u);
            tokens[u.id] = network.issueToken(u.id, socialGameAppId(), 24LL * 3600 * 1000).token;
        }
        network.addFriendship("8001", "8002");
        network.addFriendship("8001", "8003");
        // Friends of the sender who do not play: the ones the invite dialog lists.
        for (const auto& [id, name] : {std::pair{"9001", "Zed Stone"}, {"9002", "amy Lake"}, {"9003", "Bea Rock"}}) {
            standin::SocialUser u;
            u.id = id;
            u.name = name;
            u.firstName = name;
            network.addUser(u);
            network.addFriendship("8001", id);
        }
        EXPECT_TRUE(network.save(folder / "social.json"));
        gs::ServiceSettings s;
        s.databasePath = (folder / "gameservice.sqlite").string();
        s.contentBase = std::string("file://") + BINGO_DATA_DIR;
        s.roomsDocumentPath = std::string(BINGO_DATA_DIR) + "/content/rooms.xml";
        s.gameDocumentPath = std::string(BINGO_DATA_DIR) + "/content/game.xml";
        s.nowMs = rt::EpochClock::source();
        verifier = std::make_unique<standin::SocialTokenVerifier>(network, socialGameAppId());
        service = std::make_unique<gs::Service>(loop, s, verifier.get());
    }
    std::unique_ptr<bingo::StartupShell> start(const std::string& id) {
        const std::filesystem::path home = folder / ("home-" + id);
        std::filesystem::create_directories(home);
        std::filesystem::copy_file(folder / "social.json", home / "social.json", std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(network.load(folder / "social.json"));
        bingo::ShellOptions o;
        o.dataHome = home;
        o.headless = true;
        o.profile = *standin::findHostProfile("web");
        // Inside the social network's page (no "guest" parameter): the board has its gift button.
        o.pageParameters = {{"userId", id}, {"fb_access_token", tokens[id]}};
        o.runningService = service.get();
        std::string error;
        auto shell = bingo::StartupShell::start(loop, o, &error);
        EXPECT_TRUE(shell) << error;
        if (shell) repaints.emplace_back(shell.get(), std::make_unique<rt::RepaintCheck>(shell->stage(), loop, 12));
        bool newsMet = false;
        EXPECT_TRUE(loop.runUntil([&] {
            // Players who took the basic tutorial on an earlier run, and met
            // the lobby's news and announcement then.
            auto* state = shell->tutorialState();
            if (state && shell->save() && shell->save()->loadedData() && !state->hasDoneBasicTutorial())
                state->setHasDoneBasicTutorial(true);
            if (!newsMet) newsMet = apptest::markNewsMet(*shell, BINGO_DATA_DIR);
            auto* economy = shell->economy();
            return shell->inLobby() && shell->social() && economy && economy->session() && economy->session()->connected();
        }, 3000)) << id << " reaches the lobby";
        return shell;
    }
    void end(std::unique_ptr<bingo::StartupShell>& shell, const std::string& id) {
        EXPECT_TRUE(shell->saveBeforeQuit(300));
        for (auto& [drawn, check] : repaints)
            if (drawn == shell.get()) check->check(); // the last screen of the run
        shell.reset();
        std::filesystem::copy_file(folder / ("home-" + id) / "social.json", folder / "social.json", std::filesystem::copy_options::overwrite_existing);
    }
    // The two friends have each played once, so they are on 8001's team.
    void friendsPlayOnce() {
        for (const char* id : {"8002", "8003"}) {
            auto friendRun = start(id);
            ASSERT_TRUE(friendRun);
            end(friendRun, id);
        }
    }
    void shoot(bingo::StartupShell& shell, const std::string& name) {
        rt::TestDriver(shell.stage()).screenshot((folder / (name + ".png")).string());
    }

    std::filesystem::path folder;
    rt::Loop loop{true};
    standin::MemorySocialNetwork network;
    std::map<std::string, std::string> tokens;
    std::unique_ptr<standin::SocialTokenVerifier> verifier;
    std::unique_ptr<gs::Service> service;
    // Every run's screens drawn both ways and compared; the differences
    // are reported when the team goes, after every run has ended.
    std::vector<std::pair<const bingo::StartupShell*, std::unique_ptr<rt::RepaintCheck>>> repaints;
    ~SocialTeam() {
        for (auto& entry : repaints) expectDrawnAlike(*entry.second, false);
    }
};


} // namespace apptest

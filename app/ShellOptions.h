#pragma once
// What a run of the game is started with: the program's options, or a
// test's world.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/lobby/LobbyChainNeighbours.h"
#include "standins/gameservice/service/bingo/BingoSettings.h"
#include "standins/hostfacts/HostProfile.h"

namespace gs {
class Service;
}

namespace bingo {

struct ShellOptions {
    std::filesystem::path dataFolder = BINGO_DATA_DIR;
    // The content store's folder (the data folder unless a test breaks it).
    std::optional<std::filesystem::path> contentFolder;
    // Where the player's stores and the embedded service's database live.
    std::filesystem::path dataHome;
    standin::HostProfile profile = standin::defaultHostProfile();
    bool headless = true;
    std::optional<int> width;
    std::optional<int> height;
    // "HOST:PORT" of a standalone game service; embedded when absent.
    std::optional<std::string> service;
    // A game service that outlives this run, on the same loop (several
    // players' runs against one service in tests); none: as above.
    gs::Service* runningService = nullptr;
    double gateTimeoutMs = 60000;
    // This build's own version, which the device host reports as installed.
    std::string installedVersion = "3.4.3";
    // The hosting page's parameters (web profiles).
    std::map<std::string, std::string> pageParameters;
    // The studio's more-games page (a setting; none by default).
    std::string moreGamesUrl;
    // The embedded service's bingo rooms (bots, pace, a fixed seed), when
    // not its defaults.
    std::optional<gs::BingoSettings> embeddedBingo;
    // The key under which the embedded service checks site accounts' login
    // proofs; empty: it accepts no site account.
    std::string siteLoginSecret;
    // The game's site id at the web portal, which the embedded service and
    // the portal's purchases name; empty: the portal sells nothing.
    std::string portalSiteId;
    // Where the lobby chain's steps go when their owner in the shell is
    // missing (a wiring fault); none: the defaults, which report it.
    std::shared_ptr<LobbyChainNeighbours> chainNeighbours;
    // The id of the game's own page on the social network: a player who
    // likes it earns the like reward once. Empty: no page earns it.
    std::string likePageId;
    // The embedded service of a developer build applies the debug console's
    // credits and items; a case that plays against a release build's
    // service turns this off.
    bool embeddedCheats = true;
    // A fixed seed for the prize wheel's and the slot machine's draws; the
    // system's entropy when absent.
    std::optional<std::uint64_t> bonusSeed;
    // The campaign file the local campaign service answers from (beside a
    // game service of this process); none: the data folder's.
    std::optional<std::filesystem::path> campaignFile;
    // The operator's ad network beside the embedded service has ads to offer
    // and announces them to the page (the program's runs); otherwise it only
    // plays the ads the page asks for.
    bool incentiveAdsOffered = false;
    // The address of the operator's incentive-ad reward endpoint, handed to
    // the page with the handshake (the embedded service's is reached in
    // process by its path).
    std::string incentiveAdRewardUrl = "https://bingo.local/incentivAd";
};

} // namespace bingo

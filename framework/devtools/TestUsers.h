#pragma once
// Developer tool for the game's test users on the social network: create
// a number of them with the game's permissions, list them with their login
// addresses, delete them all. Results show in a trace window.
//
// The application's access token is never part of the program: it comes
// from the settings handed to setup() or from the environment variables
// BINGO_SOCIAL_APP_ID and BINGO_SOCIAL_APP_TOKEN. The tool refuses to run
// outside developer builds or without a token.
#include <memory>
#include <string>

#include "framework/devtools/GraphApi.h"
#include "framework/devtools/TraceWindow.h"

namespace fw {

struct TestUserSettings {
    std::string appId;
    std::string appAccessToken;
    static TestUserSettings fromEnvironment();
};

class TestUsers {
public:
    static constexpr const char* kPermissions =
        "publish_stream,email,user_likes,publish_actions,user_birthday,user_location";
    static constexpr int kListLimit = 1000;

    // Windows open on `host`. The graph and the host must outlive the
    // tool's use (until shutdown()).
    static void setup(GraphApi& graph, rt::DisplayObjectContainer& host, TestUserSettings settings);
    static void shutdown();

    static void makeUsers(int amount);
    static void listUsers();
    static void deleteAllUsers();

    // The window of the last make or list, for tests and the console.
    static std::shared_ptr<TraceWindow> lastWindow();

private:
    static bool ready(const char* operation);
    static std::string usersPath();
    static std::string userLine(const nlohmann::json& user);
};

} // namespace fw

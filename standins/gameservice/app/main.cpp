// bingo-service: the local game service as a separate process on loopback.
//
//   bingo-service [--port N] [--http-port N] [--database FILE] [--data DIR]
//                 [--settings FILE] [--social FILE] [--social-app-id ID]
//                 [--stop-on-stdin-eof] [--operator-stdin] [--help]
//
// The data folder defaults to the installed game's (share/bingo beside the
// program's bin folder), else the source tree's, as the game's own does.
//
// With --social, access tokens are checked against the social-network
// stand-in's data file (the one the game uses); without it, token
// connections are refused.
// Prints "listening 127.0.0.1 <port> <http port>" once it accepts clients.
// Secrets come from the settings file (JSON), never from the command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <memory>
#include <stdexcept>
#include <string>

#include <asio.hpp>

#include "runtime/core/Loop.h"
#include "runtime/store/DataHome.h"
#include "standins/gameservice/service/ContentHttpServer.h"
#include "standins/gameservice/service/IncentiveAdHttp.h"
#include "standins/gameservice/service/Service.h"
#include "standins/gameservice/service/ServiceEventLoop.h"
#include "standins/gameservice/service/SettingsFile.h"
#include "standins/gameservice/service/TcpServer.h"
#include "standins/iapstore/Receipt.h"
#include "standins/social/SocialFile.h"
#include "standins/social/SocialTokenVerifier.h"

namespace {

struct Options {
    std::uint16_t port = 0;
    std::uint16_t httpPort = 0;
    std::string database;
    std::string dataDir = rt::installedDataFolder(BINGO_DATA_DIR).string();
    std::string settingsFile;
    std::string socialFile;
    std::string socialAppId;
    bool stopOnStdinEof = false;
    bool operatorStdin = false;
    bool help = false;
};

// One operator command of the standard input, which only the one who
// started the service holds: "notice TYPE [SESSION ROOM ID]" sends "restart",
// "serverSync" or "sessionRemove" to the holders of that session room (of
// every session room without an id). Returns the line to print on the
// standard error (the standard output carries only the banner).
std::string operatorCommand(gs::Service& service, const std::string& line) {
    std::istringstream words(line);
    std::string verb, type, room;
    words >> verb >> type >> room;
    if (verb == "gift") {
        // "gift USER CODE": a push notification carried a custom gift code.
        if (type.empty() || room.empty()) return "operator: gift needs a user and a code";
        service.recordCustomGift(type, room);
        return "gift recorded";
    }
    if (verb == "share") {
        // "share KEY USER": a friend claimed a share on its landing page.
        if (type.empty() || room.empty()) return "operator: share needs a share key and a user";
        return service.claimShare(type, room) ? "share claimed" : "share not claimed";
    }
    if (verb != "notice") return "operator: unknown command";
    if (type != "restart" && type != "serverSync" && type != "sessionRemove") return "operator: unknown notice";
    return "notice sent " + std::to_string(service.operatorNotice(room, type));
}

void usage(std::ostream& out) {
    out << "usage: bingo-service [--port N] [--http-port N] [--database FILE] [--data DIR]\n"
           "                     [--settings FILE] [--social FILE] [--social-app-id ID]\n"
           "                     [--stop-on-stdin-eof] [--operator-stdin] [--help]\n"
           "  --data DIR   the game's data folder (default: "
        << rt::installedDataFolder(BINGO_DATA_DIR).string() << ")\n";
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        try {
            if (a == "--port") o.port = static_cast<std::uint16_t>(std::stoul(value()));
            else if (a == "--http-port") o.httpPort = static_cast<std::uint16_t>(std::stoul(value()));
            else if (a == "--database") o.database = value();
            else if (a == "--data") o.dataDir = value();
            else if (a == "--settings") o.settingsFile = value();
            else if (a == "--social") o.socialFile = value();
            else if (a == "--social-app-id") o.socialAppId = value();
            else if (a == "--stop-on-stdin-eof") o.stopOnStdinEof = true;
            else if (a == "--operator-stdin") o.operatorStdin = true;
            else if (a == "--help" || a == "-h") o.help = true;
            else return false;
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage(std::cerr);
        return 2;
    }
    if (options.help) {
        usage(std::cout);
        return 0;
    }
    try {
        gs::ServiceSettings settings =
            options.settingsFile.empty() ? gs::ServiceSettings() : gs::loadServiceSettings(options.settingsFile);
        settings.bingo.dataDir = options.dataDir;
        // The store stand-in signs its receipts with the key of this variable.
        if (settings.purchaseReceiptKey.empty()) settings.purchaseReceiptKey = standin::receiptKeyFromEnvironment();
        // The ad network's reward key, as the app's embedded service takes it;
        // without one no ad pays.
        if (settings.halvexSecret.empty())
            if (const char* key = std::getenv("BINGO_AD_NETWORK_KEY")) settings.halvexSecret = key;
        settings.databasePath = options.database.empty() ? gs::defaultDatabasePath() : options.database;
        asio::io_context io;
        rt::Loop loop(false);
        gs::ContentHttpServer content(io, options.dataDir, options.httpPort);
        settings.contentBase = "http://127.0.0.1:" + std::to_string(content.port());
        // The enabled rooms come from the same rooms document the content
        // store serves to the client, unless the settings name another.
        if (settings.roomsDocumentPath.empty())
            settings.roomsDocumentPath = (std::filesystem::path(options.dataDir) / "content" / "rooms.xml").string();
        if (settings.gameDocumentPath.empty())
            settings.gameDocumentPath = (std::filesystem::path(options.dataDir) / "content" / "game.xml").string();
        if (settings.campaignDocumentPath.empty())
            settings.campaignDocumentPath = (std::filesystem::path(options.dataDir) / "crm" / "campaigns.json").string();
        // The game keeps this file and saves each token it issues there.
        standin::SocialFile social(options.socialFile);
        std::unique_ptr<standin::SocialTokenVerifier> verifier;
        if (!options.socialFile.empty()) {
            std::string error;
            if (!social.load(&error)) throw std::runtime_error("social data: " + error);
            verifier = std::make_unique<standin::SocialTokenVerifier>(social, options.socialAppId);
        }
        gs::Service service(loop, settings, verifier.get());
        gs::TcpServer server(service, io, options.port);
        // The ad network's signed rewards, server to server.
        gs::serveIncentiveAdRewards(content, service);

        asio::signal_set signals(io, SIGINT, SIGTERM);
        signals.async_wait([&loop](const asio::error_code&, int) { loop.quit(); });
        asio::posix::stream_descriptor input(io, ::dup(STDIN_FILENO));
        std::array<char, 256> sink{};
        std::string pending;
        std::function<void()> watchInput = [&] {
            input.async_read_some(asio::buffer(sink), [&](const asio::error_code& error, std::size_t n) {
                if (error) {
                    if (options.stopOnStdinEof) loop.quit();
                    return;
                }
                if (options.operatorStdin) {
                    pending.append(sink.data(), n);
                    for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                        std::string line = pending.substr(0, end);
                        pending.erase(0, end + 1);
                        std::cerr << operatorCommand(service, line) << std::endl;
                    }
                    if (pending.size() > 4096) pending.clear();
                }
                watchInput();
            });
        };
        if (options.stopOnStdinEof || options.operatorStdin) watchInput();

        std::cout << "listening 127.0.0.1 " << server.port() << " " << content.port() << std::endl;
        gs::runServiceLoop(loop, io);
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "bingo-service: " << e.what() << "\n";
        return 1;
    }
}

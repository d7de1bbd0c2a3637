/*
 * Connects guests to a game service in the same process and hands out saves whose records are
 * already loaded. Requests are answered through the loop, so connect and loadedSave turn it until
 * an answer or an error is in. A test then works on the save, moves the clock with advanceMs and
 * compares with stored, which asks the service directly and so bypasses the client.
 */
#pragma once
// The embedded game service on a virtual-clock loop with one connected
// guest, the local stores of a fresh folder and helpers to make the save.
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/core/Loop.h"
#include "runtime/store/LocalStores.h"
#include "service/SavePlayerIO.h"
#include "service/SaveValues.h"
#include "standins/gameservice/service/EmbeddedConnector.h"
#include "standins/gameservice/service/Service.h"
#include "ServiceTestFolder.h"

namespace svc::testing {

struct SaveWorld {
    explicit SaveWorld(const char* suite = "save")
        : folder(suite), stores(folder.path / "localstores"), service(loop, settings(folder.path)),
          connector(service, loop) {}
    // The forced id is static and would otherwise carry over into the next test.
    ~SaveWorld() { SavePlayerIO::setForceFBID(std::nullopt); }

    static gs::ServiceSettings settings(const std::filesystem::path& folder) {
        gs::ServiceSettings s;
        s.gameId = "bingo-test";
        s.databasePath = (folder / "gameservice.sqlite").string();
        s.contentBase = "file:///data";
        // The service's time stands still, even while advanceMs moves the loop.
        s.nowMs = [] { return std::int64_t{1'700'000'000'000}; };
        return s;
    }

    gs::ClientPtr connect(const std::string& userId) {
        gs::ClientPtr out;
        bool failed = false;
        // The secret is empty on a user's first connection. One issued by the service is kept
        // below, so the same user can connect again later.
        connector.connect(life, "bingo-test", "public", userId, secrets[userId], [&](gs::ClientPtr c) { out = std::move(c); },
                          [&](const gs::Error&) { failed = true; });
        loop.runUntil([&] { return out || failed; }, 200);
        if (!out) ADD_FAILURE() << "no connection for " << userId;
        else if (!out->issuedAuthSecret().empty()) secrets[userId] = out->issuedAuthSecret();
        return out;
    }

    // A save of a connected guest whose record has been loaded.
    std::unique_ptr<SavePlayerIO> loadedSave(const std::string& userId = "mbdevice1") {
        client = connect(userId);
        SaveContext ctx;
        // The save keeps a pointer into stores, so it must be destroyed before this world.
        ctx.localData = &stores.store("localdata");
        auto save = std::make_unique<SavePlayerIO>(loop, ctx, SaveParams{}, client);
        std::optional<SaveResult> result;
        save->load([&](const SaveResult& r) { result = r; });
        loop.runUntil([&] { return result.has_value(); }, 200);
        EXPECT_TRUE(result && result->ok());
        return save;
    }

    // The record's data as the service holds it.
    nlohmann::json stored(const std::string& userId = "mbdevice1") {
        auto obj = service.objects().load("PlayerObjects", userId);
        // null means no record at all; a record without "data" gives an empty object instead.
        if (!obj) return nullptr;
        const gs::DbObject* data = obj->props.getObject("data");
        return data ? toJson(*data) : nlohmann::json::object();
    }

    void advanceMs(double ms) { loop.advanceMs(ms); }

    // Order matters: the stores and the service take paths inside folder, and the service and
    // connector use loop. Destruction runs backwards, so the folder is removed after its users are
    // gone.
    FreshFolder folder;
    rt::Loop loop{true};
    rt::Lifetime life;
    rt::LocalStores stores;
    gs::Service service;
    gs::EmbeddedConnector connector;
    std::map<std::string, std::string> secrets;
    gs::ClientPtr client;
};

} // namespace svc::testing

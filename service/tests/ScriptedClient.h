/*
 * Lets a test decide when, and in which order, database requests are answered. Loads and saves are
 * queued with their callbacks, and nothing happens until the test calls one of them.
 * DatabaseClient hands this database to the code under test and keeps it public, so the test can
 * reach the queues.
 */
#pragma once
// A client handle whose object database answers only when the test says so.
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "standins/gameservice/client/GameClient.h"

namespace svc::testing {

// An object database whose answers the test gives.
struct ScriptedDatabase : gs::ObjectDatabase {
    struct Load {
        std::string table, key;
        gs::ObjectCallback done;
        gs::ErrorCallback failed;
    };
    // load and loadOrCreate share this queue, in the order of the calls; an entry does not tell
    // which of the two was used.
    std::vector<Load> loads;
    // saves[i] and saveDone[i] belong to the same call. The properties are taken when the save is
    // requested, so a test can see what each request carried.
    std::vector<gs::DbObject> saves;
    std::vector<gs::DoneCallback> saveDone;

protected:
    // The callbacks arrive tied to the caller's owner.
    void loadOrCreateUnowned(const std::string& table, const std::string& key, gs::ObjectCallback done,
                      gs::ErrorCallback failed) override {
        loads.push_back({table, key, std::move(done), std::move(failed)});
    }
    // The error callback is dropped: a test can complete a save or leave it pending, but not fail
    // it.
    void saveChangesUnowned(const gs::ObjectPtr& object, bool lock, bool full, gs::DoneCallback done,
                     gs::ErrorCallback) override {
        EXPECT_FALSE(lock);
        EXPECT_FALSE(full) << "only the changed fields are written";
        saves.push_back(object->props());
        saveDone.push_back(std::move(done));
    }
    // This and the other empty overrides never answer, and they leave no trace in the queues.
    void loadMyPlayerObjectUnowned(gs::ObjectCallback, gs::ErrorCallback) override {}
    void loadUnowned(const std::string& table, const std::string& key, gs::ObjectCallback done,
              gs::ErrorCallback failed) override {
        loads.push_back({table, key, std::move(done), std::move(failed)});
    }
    void loadKeysUnowned(const std::string&, const std::vector<std::string>&, gs::ObjectsCallback, gs::ErrorCallback) override {}
    void createObjectUnowned(const std::string&, const std::string&, gs::DbObject, gs::ObjectCallback,
                      gs::ErrorCallback) override {}
    void deleteKeysUnowned(const std::string&, const std::vector<std::string>&, gs::DoneCallback, gs::ErrorCallback) override {}
};

struct DatabaseClient : gs::Client {
    ScriptedDatabase db;
    std::string id = "fb42", none;
    const std::string& connectUserId() const override { return id; }
    const std::string& issuedAuthSecret() const override { return none; }
    bool connected() const override { return true; }
    gs::ObjectDatabase& objectDatabase() override { return db; }
    // Throws so that code reaching beyond the database is noticed at once.
    gs::GoodsVault& vault() override { throw std::logic_error("unused"); }
    gs::Multiplayer& multiplayer() override { throw std::logic_error("unused"); }
    gs::GameFS& gameFS() override { throw std::logic_error("unused"); }
    gs::ErrorLog& errorLog() override { throw std::logic_error("unused"); }
};

} // namespace svc::testing

// One player's backup journal as the local store gives it back: any record
// opens without a crash, its damaged properties are reported and kept as
// they were, and a replay and new increments work around them.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "runtime/core/Loop.h"
#include "runtime/data/Json.h"
#include "runtime/store/LocalStores.h"
#include "service/PlayerioDataBackUp.h"
#include "service/Save.h"

namespace {

struct InstantSave : svc::Save {
    using Save::Save;
    using Save::save;
    bool isLoggedIn() const override { return true; }
    void save(SaveCallback success, ErrorCallback) override {
        if (success) success();
    }
    void load(std::function<void(const svc::SaveResult&)>) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static rt::Loop loop(true);
    static rt::LocalStores stores(std::filesystem::temp_directory_path() /
                                  ("bingo-fuzz-journal-" + std::to_string(getpid())));
    rt::JsonParseResult parsed = rt::parseJson(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!parsed.ok()) return 0;
    rt::LocalStore& store = stores.store("PlayerioBackUp");
    store.clear();
    store.data()["p"] = parsed.value;
    InstantSave save(svc::SaveContext{}, svc::SaveParams{});
    save.setCommonProperties(nlohmann::json::object());
    svc::BackupSettings settings;
    settings.enabled = true;
    settings.loadingTimeoutS = 1;
    svc::BackupHooks hooks;
    hooks.resendCoins = [](std::int64_t, const std::string&, std::int64_t, std::function<void(bool)> done) {
        done(true);
    };
    svc::PlayerioDataBackUp journal(loop, store, "p", save, settings, hooks);
    std::vector<std::string> damaged = journal.damaged();
    journal.recoverBackUps();
    journal.backupData("tickets", 1);
    journal.backupData("powerUps", nlohmann::json{{"key", "randomizer"}, {"randomizer", 1}});
    loop.advanceMs(1100);
    for (const std::string& name : damaged)
        if (name != "(the journal)" && !store.data()["p"].contains(name)) __builtin_trap(); // damage is never dropped
    if (journal.length() < 0) __builtin_trap();
    return 0;
}

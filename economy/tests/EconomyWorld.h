/*
 * Gives each economy test its own folder, loop, save, journal and recorders, wired into one
 * EconomyKit. A manager built on the kit writes through ScriptedSave, which holds the callbacks
 * until the test calls succeed() or fail(). Flags and popups end up in plain fields the test can
 * read. TransWatch is static state shared by the whole process, so the world sets it up on
 * construction and resets it on destruction, and two worlds should not be alive at once.
 */
#pragma once
// The economy on a virtual-clock loop over a save whose outcome the test
// decides: connected requests wait for succeed() or fail(); offline ones
// fail at once inside the call, as the service-backed save does. The
// journal, the saving indicator and the popups are real or recorded.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "economy/EconomyKit.h"
#include "runtime/core/Loop.h"
#include "runtime/store/LocalStores.h"
#include "service/PlayerioDataBackUp.h"
#include "service/Save.h"
#include "service/TransWatch.h"

namespace eco::testing {

// Must be called while a test runs, as gtest has no current test otherwise. Names of parameterised
// tests contain slashes, which would make nested folders, so "Sequences/CoinDisplays" becomes
// "Sequences_CoinDisplays".
inline std::filesystem::path caseFolder(const char* suite) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::path(BINGO_TEST_OUTPUT_DIR) / suite / name;
}

// Clears the folder on the way in as well, because a run that was cut short never reached the
// destructor.
struct FreshFolder {
    explicit FreshFolder(const char* suite) : path(caseFolder(suite)) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~FreshFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

class ScriptedSave : public svc::Save {
public:
    ScriptedSave() : svc::Save(svc::SaveContext{}, svc::SaveParams{}) {}
    using svc::Save::save;
    bool isLoggedIn() const override { return online; }
    void save(SaveCallback success, ErrorCallback error) override {
        // Counted before the connection is looked at, so a request refused offline counts too.
        ++requests;
        if (!online) {
            if (error) error(svc::SaveResult{svc::SaveResult::Error_NotConnected, std::nullopt});
            return;
        }
        pending.push_back({std::move(success), std::move(error)});
    }
    void load(std::function<void(const svc::SaveResult&)>) override {}

    // The write reached the service: every pending success runs, once.
    void succeed() {
        // Moved out before the callbacks run, since a callback may save again and grow pending
        // during the loop. Such a new request waits for the next succeed().
        auto now = std::move(pending);
        pending.clear();
        for (auto& p : now)
            if (p.success) p.success();
    }
    // The attempts are used up: every pending error runs; they stay pending.
    void fail() {
        // Works on a copy for the same reason. Because the originals stay, a second fail() reports
        // them again and a later succeed() still confirms them.
        auto now = pending;
        for (auto& p : now)
            if (p.error) p.error(svc::SaveResult{svc::SaveResult::Error_Failed, std::nullopt});
    }

    struct Pending {
        SaveCallback success;
        ErrorCallback error;
    };
    bool online = true;
    int requests = 0;
    std::vector<Pending> pending;
};

struct RecordedIndicator : SavingIndicator {
    void setFlag(int flag) override {
        flags |= flag;
        raised.push_back(flag);
    }
    void unsetFlag(int flag) override { flags &= ~flag; }
    // True if at least one bit of the mask is up.
    bool has(int flag) const { return (flags & flag) != 0; }
    int flags = 0;
    std::vector<int> raised;
};

struct RecordedPopups : SavingErrorPopups {
    struct Popup {
        std::string title, message;
        std::function<void()> retry, dismissed;
    };
    void open(const std::string& title, const std::string& message, std::function<void()> retry,
              std::function<void()> dismissed) override {
        opened.push_back({title, message, std::move(retry), std::move(dismissed)});
    }
    // Presses the newest popup's retry.
    void retryLast() {
        ASSERT_FALSE(opened.empty());
        // Copied out first: the retry may open another popup, and the growing vector would move
        // the function being run.
        auto r = opened.back().retry;
        r();
    }
    std::vector<Popup> opened;
};

struct EconomyWorld {
    explicit EconomyWorld(bool journalOn = true, const char* suite = "economy")
        : folder(suite), stores(folder.path) {
        svc::BackupSettings settings;
        settings.enabled = journalOn;
        journal = std::make_unique<svc::PlayerioDataBackUp>(loop, stores.store("PlayerioBackUp"), "mbdevice1", save,
                                                            settings);
        svc::TransWatchContext c;
        c.stores = &stores;
        c.userId = "mbdevice1";
        c.save = &save;
        c.playerStatus = [] { return std::string("0T 0C 0X"); };
        c.now = [] { return std::string("2026-12-31 10:00:00"); };
        svc::TransWatch::init(std::move(c));
        EconomyServices s;
        s.loop = &loop;
        s.save = &save;
        s.journal = journal.get();
        s.indicator = &indicator;
        s.popups = &popups;
        s.connected = [this] { return save.online; };
        kit = std::make_unique<EconomyKit>(std::move(s));
    }
    // TransWatch holds pointers to stores and save, so it is reset before the members are
    // destroyed.
    ~EconomyWorld() { svc::TransWatch::reset(); }

    // Journal entries of one property (all slots' values).
    std::vector<nlohmann::json> entries(const std::string& property) const {
        std::vector<nlohmann::json> out;
        for (int slot : journal->slots(property)) out.push_back(*journal->slotValue(property, slot));
        return out;
    }
    // "error" lines of the registry with the text.
    int registryErrors(const std::string& prefix) const {
        int n = 0;
        // rfind from position 0 matches only at the start, so the id must begin with the prefix.
        for (const auto& e : svc::TransWatch::localList())
            if (e.value("state", "") == "error" && e.value("id", "").rfind(prefix, 0) == 0) ++n;
        return n;
    }

    // Declared first, so the folder is deleted only after the stores and the journal that use it
    // are gone.
    FreshFolder folder;
    rt::Loop loop{true};
    rt::LocalStores stores;
    ScriptedSave save;
    RecordedIndicator indicator;
    RecordedPopups popups;
    std::unique_ptr<svc::PlayerioDataBackUp> journal;
    std::unique_ptr<EconomyKit> kit;
};

} // namespace eco::testing

/*
 * Wires real EconomyKit, Coins, BingoMedal, Rooms, Collections and Achievements objects to
 * in-memory doubles that a test steers through public fields. The constructor builds them in
 * dependency order and hands them lambdas that read those fields at each call, so a test can
 * change the time, the played room, the draws or the connection after construction. Vault
 * purchases and debit reports are recorded in vectors, while saves and medal sales wait for the
 * test's answer. The constructor loads the rooms but no items: a test that needs some passes a
 * collectionsDocument to collections->init.
 */
#pragma once
// The collections on a virtual-clock loop over a save whose outcome the
// test decides (succeed() or fail()), with a small room catalogue, a
// scripted random draw and recorded saving feedback.
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/Rooms.h"
#include "economy/BingoMedal.h"
#include "economy/Coins.h"
#include "economy/EconomyKit.h"
#include "economy/collections/Achievements.h"
#include "economy/collections/CheckCollections.h"
#include "economy/collections/Collections.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "service/Save.h"

namespace eco::testing {

// Keeps each save request's callbacks until succeed() or fail() answers them, so a test can look
// at the state while a save is still under way.
class ScriptedSave : public svc::Save {
public:
    ScriptedSave() : svc::Save(svc::SaveContext{}, svc::SaveParams{}) {}
    using svc::Save::save;
    bool isLoggedIn() const override { return true; }
    void save(SaveCallback success, ErrorCallback error) override {
        ++requests;
        pending.push_back({std::move(success), std::move(error)});
    }
    void load(std::function<void(const svc::SaveResult&)>) override {}
    // Empties the queue before running the callbacks: one that saves again then adds to a fresh
    // queue instead of the vector being iterated, and waits for the next answer.
    void succeed() {
        auto now = std::move(pending);
        pending.clear();
        for (auto& p : now)
            if (p.success) p.success();
    }
    void fail() {
        auto now = std::move(pending);
        pending.clear();
        for (auto& p : now)
            if (p.error) p.error(svc::SaveResult{svc::SaveResult::Error_Failed, std::nullopt});
    }
    struct Pending {
        SaveCallback success;
        ErrorCallback error;
    };
    int requests = 0;
    std::vector<Pending> pending;
};

struct Feedback : SavingIndicator, SavingErrorPopups {
    void setFlag(int flag) override { flags |= flag; }
    void unsetFlag(int flag) override { flags &= ~flag; }
    // Only the newest retry is kept and the second callback is dropped, whereas titles and
    // messages grow together, one entry per popup.
    void open(const std::string& title, const std::string& message, std::function<void()> r,
              std::function<void()>) override {
        titles.push_back(title);
        messages.push_back(message);
        retry = std::move(r);
    }
    int flags = 0;
    std::vector<std::string> titles, messages;
    std::function<void()> retry;
};

struct NoNeighbours : content::CatalogueNeighbours {};

// An item element's text.
inline std::string item(const std::string& attrs) { return "<item " + attrs + "/>"; }

inline rt::XmlDocumentPtr collectionsDocument(const std::string& items, const std::string& countNames = "") {
    return rt::XmlDocument::parseOrThrow("<data><collections>" + items + "</collections><collectionItemCountNames>" +
                                         countNames + "</collectionItemCountNames></data>");
}

struct CollectionsWorld {
    // serviceSellsMedals: rare items are sold by a service that answers
    // when the test says (sellRareItem), or at once with no connection.
    explicit CollectionsWorld(const std::string& roomsXml = defaultRooms(), bool serviceSellsMedals = false) {
        EconomyServices s;
        s.loop = &loop;
        s.save = &save;
        s.indicator = &feedback;
        s.popups = &feedback;
        kit = std::make_unique<EconomyKit>(std::move(s));
        coins = std::make_unique<Coins>(*kit, CoinServices{});
        medals = std::make_unique<BingoMedal>(*kit);
        content::CatalogueClocks clocks{[this] { return static_cast<std::int64_t>(nowSeconds); },
                                        [this] { return nowSeconds * 1000.0; }};
        rooms = std::make_unique<content::Rooms>(loop, roles, neighbours, saveAttributes, clocks);
        rooms->init(rt::XmlDocument::parseOrThrow(roomsXml));
        CollectionServices c;
        c.rooms = rooms.get();
        c.playedRoom = [this] { return played; };
        // Scripted draws are used up front first; once they run out each draw is 0.0, the lowest
        // value.
        c.random = [this] {
            if (draws.empty()) return 0.0;
            double d = draws.front();
            draws.pop_front();
            return d;
        };
        // Stays 1, a Monday, whatever nowSeconds says; the starting date itself is a Thursday.
        c.weekday = 1;
        c.buyVaultItem = [this](bool medalsUsed, std::function<void(bool)> done) {
            vaultPurchases.push_back(medalsUsed);
            done(vaultSucceeds);
        };
        c.reportDebit = [this](const std::string& report, const std::string& key, std::int64_t price) {
            reports.push_back(report + " " + key + " " + std::to_string(price));
        };
        if (serviceSellsMedals)
            c.sellRareItem = [this](const std::string& key, std::function<void(bool, std::int64_t)> told) {
                // Without a connection the refusal comes at once and the key is not recorded as a
                // sale.
                if (!connected) return told(false, -1);
                medalSales.push_back(key);
                // A second sale before the answer replaces the first one's callback.
                saleAnswer = std::move(told);
            };
        collections = std::make_unique<Collections>(*kit, std::move(c), coins.get(), medals.get());
        achievements = std::make_unique<Achievements>(
            save, AchievementClock{[this] { return nowSeconds; }, [this] { return todaySeconds(); }});
    }

    static std::string defaultRooms() {
        return R"(<data><rooms>
  <room id="1" type="classic" name="Gold Room"/>
  <room id="2" type="classic" name="Ruby Room"/>
  <room id="7" type="classic" name="Pearl Room"/>
  <room id="13" type="pattern" name="Pattern Room"/>
  <room id="32" type="puppies" name="Puppies Room"/>
  <room id="50" type="classic" name="Old Room"/>
</rooms><specialRooms>
  <room id="37" type="classic" name="Vintage Room" isSpecial="true" newRoomItemChance="40"><roomSet>1,2</roomSet></room>
</specialRooms></data>)";
    }

    double todaySeconds() const { return std::floor(nowSeconds / 86400.0) * 86400.0; }

    // Unix seconds of a UTC date at noon.
    static double at(int year, unsigned month, unsigned day) {
        // Counts years from March so that the leap day falls at the end; January and February
        // belong to the year before.
        const int y = year - (month <= 2 ? 1 : 0);
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        // January and February add 9, later months take 3 off; the -3 turns unsigned and wraps,
        // which still gives 9 for December. 31 December is (153 * 9 + 2) / 5 + 31 - 1 = 305.
        const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        // Goes to double before the subtraction, so dates before 1970 come out negative instead of
        // wrapping. For 2026-12-31 it is 5 * 146097 + 9801 - 719468 = 20818 days.
        return (static_cast<double>(era) * 146097 + doe - 719468) * 86400.0 + 43200.0;
    }

    // Sets the count rather than adding to it.
    void own(const std::string& key, int n = 1) { collections->collectionObj()[key] = n; }

    rt::Loop loop{true};
    ScriptedSave save;
    Feedback feedback;
    std::unique_ptr<EconomyKit> kit;
    std::unique_ptr<Coins> coins;
    std::unique_ptr<BingoMedal> medals;
    content::RoomRoles roles;
    NoNeighbours neighbours;
    content::MemorySaveAttributes saveAttributes;
    std::unique_ptr<content::Rooms> rooms;
    PlayedRoom played;
    std::deque<double> draws;
    bool vaultSucceeds = true;
    std::vector<bool> vaultPurchases;
    std::vector<std::string> reports;
    bool connected = true;
    std::vector<std::string> medalSales;
    std::function<void(bool paid, std::int64_t medals)> saleAnswer;
    double nowSeconds = at(2026, 12, 31);
    // Declared last so that they are destroyed first, while the kit, coins, medals, rooms and save
    // they were given still exist.
    std::unique_ptr<Collections> collections;
    std::unique_ptr<Achievements> achievements;
};

} // namespace eco::testing

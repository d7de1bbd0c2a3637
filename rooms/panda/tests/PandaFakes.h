/*
 * Wires the panda manager and card to plain members, so a test sets the inputs and reads back what
 * happened. FakeCollection answers the manager from containers and logs additions and saves.
 * CardBench hands its collection to the manager, and its hooks write covers, claims, rewards and
 * releases into its vectors and counters. The lambdas hold the bench's address, so a bench must
 * stay in place and outlive the cards it built.
 */
#pragma once
// An in-memory collection of panda items and a card on the virtual clock.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rooms/panda/CardPanda.h"
#include "rooms/panda/PandaManager.h"
#include "runtime/core/Loop.h"

namespace rooms::panda::test {

struct FakeCollection : PandaCollection {
    std::vector<eco::CollectionItemPtr> items;
    std::map<std::string, std::int64_t> owned;
    nlohmann::json stored = nlohmann::json::object();
    int saves = 0;
    std::vector<std::string> added;

    // Adds the item to the catalogue without marking it owned; a test sets owned separately.
    eco::CollectionItemPtr make(const std::string& key, std::uint32_t family) {
        auto item = std::make_shared<eco::WrpCollectionItem>();
        item->key = key;
        item->room = PandaManager::PANDA_ROOM;
        item->subCollection = family;
        items.push_back(item);
        return item;
    }
    std::vector<eco::CollectionItemPtr> pandaItems() const override { return items; }
    // The map enters an unknown key with 0, so an item nobody added counts as not owned.
    std::int64_t count(const std::string& key) override { return owned[key]; }
    eco::CollectionItemPtr item(const std::string& key) const override {
        for (const auto& i : items)
            if (i->key == key) return i;
        return nullptr;
    }
    // Handed out by reference, so writes made through it show in stored at once; save only counts
    // the calls.
    nlohmann::json& store() override { return stored; }
    void save() override { ++saves; }
    void add(const std::string& key) override {
        ++owned[key];
        added.push_back(key);
    }
};

// One panda card of a round, its messages and rewards written down.
struct CardBench {
    rt::Loop loop{true};
    FakeCollection collection;
    // The lambdas read draw and tutorialShows when called, so a test may change either between
    // calls. Both are declared after manager and hold no value until its constructor has returned.
    PandaManager manager{collection, [this] { return draw; }, [this] { return tutorialShows; }};
    double draw = 0.0;
    bool tutorialShows = false;
    bool lottery = false;
    std::vector<int> claims;
    std::vector<int> covers;
    std::vector<std::string> rewards;
    std::vector<std::string> roundItems;
    int releases = 0;
    int bingos = 0;
    std::mt19937_64 random{11};

    std::unique_ptr<CardPanda> card(int option = 1) {
        bingo::round::CardRoom room;
        room.cell.type = "pandaJam";
        room.cell.roomId = 19;
        bingo::round::CardHooks h;
        // Delays and clock readings come from the same loop, so a timeout and the time the card
        // sees agree.
        h.later = [this](double ms, std::function<void()> f) { loop.setTimeout(ms, std::move(f)); };
        h.now = [this] { return loop.nowMs(); };
        h.sendBingo = [this](int c) { claims.push_back(c); };
        h.cell.sendCover = [this](int, int n) { covers.push_back(n); };
        h.cell.showReward = [this](const std::string& special, int, int) { rewards.push_back(special); };
        h.release = [this] { ++releases; };
        h.countBingo = [this] { ++bingos; };
        PandaCardHooks p;
        p.manager = &manager;
        p.tutorial = [this] { return tutorialShows; };
        p.lottery = [this] { return lottery; };
        p.addRoundItem = [this](const std::string& key) { roundItems.push_back(key); };
        p.random = [this] { return draw; };
        std::string numbers;
        // Gives "1,2,...,25," with a comma after the last number too.
        for (int n = 1; n <= 25; ++n) numbers += std::to_string(n) + ",";
        return std::make_unique<CardPanda>(room, h, numbers, option, bingo::round::PatternDescription{}, random, p);
    }
};

// The colour text of a board written row by row from the top.
inline std::string coloursByRows(const std::vector<std::string>& rows) {
    // Turns rows into column order: rows "abcde", "fghij" and so on begin "a,f,...". It needs five
    // rows of at least five characters, as the indexes are not checked. The last comma is dropped.
    std::string out;
    for (int c = 0; c < 5; ++c)
        for (int r = 0; r < 5; ++r) out += std::string(1, rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) + ",";
    out.pop_back();
    return out;
}

// The card's number at a start position: numbers 1 to 25 column by column.
inline int numberAt(int row, int column) { return column * 5 + row + 1; }

} // namespace rooms::panda::test

// Any XML document read as the collections document: the catalogue builds,
// every lookup, count, completion, drop and the award check run without a
// crash, and the stored list stays clean of entries that are not numbers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "economy/EconomyKit.h"
#include "economy/collections/Achievements.h"
#include "economy/collections/CheckCollections.h"
#include "economy/collections/Collections.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "service/Save.h"

namespace {

// Success is reported inside save() itself and the error callback is dropped, so code that waits
// for a save goes on before the call returns. The using line keeps the base's other save overloads
// visible, which the override would otherwise hide.
struct InstantSave : svc::Save {
    InstantSave() : svc::Save(svc::SaveContext{}, svc::SaveParams{}) {}
    using Save::save;
    bool isLoggedIn() const override { return true; }
    void save(SaveCallback success, ErrorCallback) override {
        if (success) success();
    }
    void load(std::function<void(const svc::SaveResult&)>) override {}
};

// One object serves as both the indicator and the popups. Its open() calls neither callback, so
// nothing that hangs on a popup's answer ever runs.
struct Quiet : eco::SavingIndicator, eco::SavingErrorPopups {
    void setFlag(int) override {}
    void unsetFlag(int) override {}
    void open(const std::string&, const std::string&, std::function<void()>, std::function<void()>) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = rt::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!parsed.ok()) return 0;
    // The loop outlives the input and is shared by all runs, while the save, the kit and the
    // collections are built anew each time.
    static rt::Loop loop(true);
    InstantSave save;
    Quiet quiet;
    eco::EconomyServices s;
    s.loop = &loop;
    s.save = &save;
    s.indicator = &quiet;
    s.popups = &quiet;
    eco::EconomyKit kit(s);

    eco::CollectionServices cs;
    // The input's length picks the weekday, 0 to 6: nine bytes give 2.
    cs.weekday = static_cast<int>(size % 7);
    double next = 0.0;
    // A repeatable sequence in place of chance: 0.13, 0.26 and so on up to 0.91, then 0.0 and
    // round again. It stays below 1.
    cs.random = [&next] { return next = next >= 0.9 ? 0.0 : next + 0.13; };
    eco::PlayedRoom room;
    room.roomId = 1;
    room.collectionsId = 1;
    room.puppyRoomId = 32;
    // The room is captured by reference and returned as a copy, so a change to room.roomId in the
    // loop below is seen at the next call, by the collections and the checker alike.
    cs.playedRoom = [&room] { return room; };
    eco::Collections collections(kit, cs);
    collections.init(parsed.document);

    eco::Achievements achievements(save, eco::AchievementClock{[] { return 1798675200.0; }, [] { return 1798675200.0; }});
    eco::CheckServices check;
    check.collections = &collections;
    check.achievements = &achievements;
    check.playedRoom = cs.playedRoom;
    eco::CheckCollections checker(check);

    for (const auto& item : collections.allItems()) {
        // The remainder keeps the id within three digits before it is narrowed.
        room.roomId = static_cast<std::int32_t>(item->room % 1000);
        (void)collections.getItemsByRoom(room.roomId);
        (void)collections.getCollectibleItem(room.roomId);
        eco::RoundFacts round;
        round.myPos = {1, 3};
        round.totalWinners = 3;
        round.coins = 500;
        std::vector<eco::CollectionItemPtr> won;
        checker.doCheck(round, won);
        // This comes after the check, so an item the check has already added is not added twice,
        // and an item without a key is passed over.
        if (!item->key.empty() && collections.count(item->key) == 0) collections.add(item->key);
        (void)item->toString();
    }
    (void)collections.completedCollections();
    (void)collections.CheckForCompletedCollections();
    collections.checkLastRoomCompleted();
    (void)collections.countPandaCollectionsCompleted();
    collections.completedPuppies();
    (void)collections.addCollectionRoomRandomly(0);
    // After the start-up cleaning every entry of the stored list starts with a number.
    const std::string list = collections.getLastRoomCompleted();
    std::size_t start = 0;
    // Entries are split at '_'. In "12_-3_7" they start at 0, 3 and 6 and all pass; "12__7" traps
    // on its empty middle entry, and "12_" on the empty one at the end. An empty list has nothing
    // to check.
    while (!list.empty()) {
        const std::size_t end = list.find('_', start);
        std::size_t i = start;
        while (i < list.size() && (list[i] == ' ' || (list[i] >= '\t' && list[i] <= '\r'))) ++i;
        // One sign may stand before the first digit, so " +5" passes and "--5" traps. Only that
        // first digit is looked at: "5abc" passes too.
        if (i < list.size() && (list[i] == '-' || list[i] == '+')) ++i;
        if (i >= list.size() || list[i] < '0' || list[i] > '9') __builtin_trap();
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return 0;
}

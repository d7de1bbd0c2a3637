// The console's collection and mega-card commands: items of a room, the
// pattern and puppy sets, the completed-rooms text and the mega card's daubs.
#include "app/console/ConsoleCommands.h"

namespace bingo {

namespace {

using Target = ConsoleCommands::Target;

bool collectionsBuilt(const ConsoleTarget& t, const std::string& command) {
    if (t.collections) return true;
    ConsoleCommands::log(t, command + ": the collection catalogue is not part of this build");
    return false;
}

void refreshBoard(const ConsoleTarget& t) {
    if (t.root) t.root->refreshLobbyBoard();
}

// One of every item of the room the player does not own yet, last item
// first; an item under `skip` is left out.
void addMissingItems(const ConsoleTarget& t, int room, const std::string& skip) {
    if (room < 0) return;
    ConsoleCollections& c = *t.collections;
    const auto keys = c.collectionItems(room);
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
        if (*it != skip && c.ownedCount(*it) < 1) c.addCollection(*it);
}

// The pattern item at a position counted from 1, topped up to five owned.
void addPattern(const ConsoleTarget& t, int position) {
    ConsoleCollections& c = *t.collections;
    const int room = c.patternRoomId();
    if (room < 0) return;
    const auto keys = c.collectionItems(room);
    if (position < 1 || position > static_cast<int>(keys.size())) return;
    const std::string& key = keys[static_cast<std::size_t>(position - 1)];
    for (long long owned = c.ownedCount(key); owned < ConsoleCommands::kPatternOwned; ++owned) c.addCollection(key);
}

int patternCount(const ConsoleTarget& t) {
    const int room = t.collections->patternRoomId();
    return room < 0 ? 0 : static_cast<int>(t.collections->collectionItems(room).size());
}

// The puppies room's items in groups of four, in order; a group counted from 0.
void addPuppyGroup(const ConsoleTarget& t, int group) {
    ConsoleCollections& c = *t.collections;
    const int room = c.puppyRoomId();
    if (room < 0) return;
    const auto keys = c.collectionItems(room);
    const int groups = static_cast<int>(keys.size()) / ConsoleCommands::kPuppyGroup;
    if (group < 0 || group >= groups) return;
    for (int i = 0; i < ConsoleCommands::kPuppyGroup; ++i)
        c.addCollection(keys[static_cast<std::size_t>(group * ConsoleCommands::kPuppyGroup + i)]);
}

int puppyCount(const ConsoleTarget& t) {
    const int room = t.collections->puppyRoomId();
    return room < 0 ? 0 : static_cast<int>(t.collections->collectionItems(room).size());
}

bool megaCardBuilt(const ConsoleTarget& t, const std::string& command) {
    if (t.megaCard) return true;
    ConsoleCommands::log(t, command + ": the mega card is not part of this build");
    return false;
}

void addAllMegaCardDaubs(const ConsoleTarget& t) {
    for (int number = 75; number >= 1; --number) t.megaCard->megaCardDaub(number);
    if (t.specialRooms) t.specialRooms->refreshMegaCardScreen();
}

} // namespace

void ConsoleCommands::addCollectionCommands(fw::ConsoleCore& console, const Target& t) {
    using H = fw::ConsoleHandler;

    console.addCommand("addCollection", H::of<std::string>([t](std::string key) {
        if (key.empty() || !collectionsBuilt(*t, "addCollection")) return;
        t->collections->addCollection(key);
        refreshBoard(*t);
    }, std::string()));
    console.addCommand("addAllCollections", H::of<std::int32_t>([t](std::int32_t room) {
        if (!collectionsBuilt(*t, "addAllCollections")) return;
        addMissingItems(*t, room, "");
        refreshBoard(*t);
    }, std::int32_t{-1}));
    console.addCommand("addAllCollectionsMinus", H::of<std::int32_t, std::string>([t](std::int32_t room,
                                                                                      std::string key) {
        if (!collectionsBuilt(*t, "addAllCollectionsMinus")) return;
        // An empty key leaves nothing out: no item has an empty key.
        addMissingItems(*t, room, key);
        refreshBoard(*t);
    }, std::int32_t{-1}, std::string()));
    console.addCommand("addCompletedCollection", H::of<std::int32_t>([t](std::int32_t room) {
        if (!collectionsBuilt(*t, "addCompletedCollection")) return;
        t->collections->saveLastRoomCompleted(t->collections->lastRoomCompleted() + "_" + std::to_string(room));
    }, std::int32_t{1}));
    console.addCommand("addPatternsById", H::of<std::int32_t>([t](std::int32_t position) {
        if (collectionsBuilt(*t, "addPatternsById")) addPattern(*t, position);
    }, std::int32_t{1}));
    console.addCommand("addAllPatterns", H::of<>([t] {
        if (!collectionsBuilt(*t, "addAllPatterns")) return;
        for (int position = patternCount(*t); position >= 1; --position) addPattern(*t, position);
        refreshBoard(*t);
    }));
    console.addCommand("addPuppiesById", H::of<std::int32_t>([t](std::int32_t group) {
        if (collectionsBuilt(*t, "addPuppiesById")) addPuppyGroup(*t, group);
    }, std::int32_t{1}));
    console.addCommand("addAllPuppies", H::of<>([t] {
        if (!collectionsBuilt(*t, "addAllPuppies")) return;
        // Every number from the item count - 1 down: those past the last group do nothing.
        for (int group = puppyCount(*t) - 1; group >= 0; --group) addPuppyGroup(*t, group);
        refreshBoard(*t);
    }));

    console.addCommand("addAllMegaCard", H::of<>([t] {
        if (megaCardBuilt(*t, "addAllMegaCard")) addAllMegaCardDaubs(*t);
    }));
    console.addCommand("completeAllMegaCard", H::of<>([t] {
        if (!megaCardBuilt(*t, "completeAllMegaCard")) return;
        t->megaCard->setMegaCard(kLastMegaCard);
        t->megaCard->completeMegaCardItems();
        addAllMegaCardDaubs(*t);
    }));
}

} // namespace bingo

/*
 * Decides what a room entry loads, which music id it uses and which tutorials it opens, without
 * loading anything itself. planRoomAssets turns a query into an ordered asset list, plus flags for
 * additions that are not list items, taking its paths and names from the helpers here.
 * offerRoomTutorials works apart from the plan: it reads the tutorial record through
 * SpecialRoomEntry, opens popups and advances the stored play count.
 */
#include "app/room/RoomEntryAssets.h"

namespace bingo {

namespace {

constexpr std::uint64_t kSpecialLibraryBytes = 90000;
constexpr std::uint64_t kMysteryBytes = 150000;
constexpr std::uint64_t kInGameUIBytes = 150000;
constexpr std::uint64_t kPatternBytes = 20000;
constexpr int kFirstMysteryRoom = 330;

// The kind stays at its default, Library, so the path holds a bare file name and the folder is
// kept apart from it.
EntryAsset library(std::string name, std::string folder, std::string file, std::uint64_t bytes) {
    EntryAsset a;
    a.name = std::move(name);
    a.folder = std::move(folder);
    a.path = std::move(file);
    a.estimatedBytes = bytes;
    return a;
}

// On devices the iPhone 5 folder wins if both screen flags are set. For a disco background
// "disco.jpg" on a weekday, the web gets "content/world/background_rooms/disco_week.jpg" and a
// plain device "content/world/background_rooms_mobile/discoweek.jpg", without the underscore.
std::string backgroundPath(const RoomEntryQuery& q) {
    const bool disco = q.roomId == q.kinds.discoRoomId;
    const std::string day = std::string(q.discoDay ? "saturday" : "week") + ".jpg";
    // The disco room's file names its day: its catalogue name is the stem.
    std::string bg = q.bg;
    // The extension goes because the day part brings its own; a name that is nothing but ".jpg" is
    // left whole.
    if (disco && bg.size() > 4 && bg.ends_with(".jpg")) bg.resize(bg.size() - 4);
    if (!q.mobile) return "content/world/background_rooms/" + bg + (disco ? "_" + day : "");
    std::string folder = q.iphone5      ? "content/world/background_rooms_Iphone5/"
                         : q.retinaIpad ? "content/world/background_rooms_Ipad/"
                                        : "content/world/background_rooms_mobile/";
    return folder + bg + (disco ? day : "");
}

} // namespace

std::string patternListName(int roomId, const std::string& catalogueType) {
    return catalogueType == "blackout" ? "patterns_blackout" : "patterns_" + std::to_string(roomId);
}

// The catalogue's text counts only if it is a number to its last character: "12" gives 12, while
// "12a" stops after two characters and falls back to the room id. Empty text and numbers too large
// for an int make std::stoi throw, with the same fallback.
int roomMusicId(int roomId, const std::string& catalogueMusic) {
    try {
        std::size_t used = 0;
        const int id = std::stoi(catalogueMusic, &used);
        if (used == catalogueMusic.size()) return id;
    } catch (const std::exception&) {
    }
    return roomId;
}

EntryAssetPlan planRoomAssets(const RoomEntryQuery& q) {
    EntryAssetPlan plan;
    auto& items = plan.items;
    if (q.mobile) {
        EntryAsset ui = library("ingameUI", "content", "ingameUI", kInGameUIBytes);
        ui.ipadVariant = ui.ipadSdVariant = true;
        items.push_back(ui);
    }
    // An absent special kind has id -1, so it matches no room with an ordinary id.
    if (q.roomId == q.kinds.patternRoomId) {
        plan.jewels = true;
        // The web's win animation is a timeline of its own library.
        if (!q.mobile) items.push_back(library("patternsAnim", "content", "patternsAnim", kSpecialLibraryBytes));
    }
    if (q.roomId == q.kinds.puppyRoomId) {
        plan.petCache = true;
        if (!q.mobile)
            for (const char* name : {"puppiesKittens_anims", "victoria_generica"})
                items.push_back(library(name, "content", name, kSpecialLibraryBytes));
    }
    if (q.roomId == q.kinds.discoRoomId) {
        items.push_back(library("welcomeDisco", "content", "welcome_disco", kSpecialLibraryBytes));
        if (!q.mobile)
            items.push_back(library("backgroundAnimation", "content", "backGround_" + std::to_string(q.roomId), 0));
    }
    if (q.mysteryRoom) {
        // Room 330 uses the plain name "mystery"; room 331 would use "mystery_331".
        const std::string name = q.roomId == kFirstMysteryRoom ? "mystery" : "mystery_" + std::to_string(q.roomId);
        EntryAsset m = library(name, "content", name, kMysteryBytes);
        m.ipadVariant = true;
        items.push_back(m);
    }
    if (q.roomId == q.kinds.pandaJamId) plan.panda = true;
    // A room the catalogue gives no background keeps the one shown.
    if (!q.bg.empty()) {
        EntryAsset bg;
        bg.kind = EntryAsset::Kind::Image;
        bg.name = "roomBg";
        bg.path = backgroundPath(q);
        bg.roomAssetCache = q.mobile;
        items.push_back(bg);
    }
    // The basic tutorial's own list is loaded at start-up.
    if (!q.basicTutorialRunning) {
        EntryAsset patterns;
        patterns.kind = EntryAsset::Kind::Text;
        patterns.name = patternListName(q.roomId, q.catalogueType);
        patterns.path = "content/patterns/" + patterns.name + ".html";
        patterns.estimatedBytes = kPatternBytes;
        patterns.forceServer = q.mobile;
        items.push_back(patterns);
    }
    if (q.holdsInGameSounds) items.push_back(library("inGameSounds", "content", "inGameSounds", 0));
    // Art id 12 adds the library "ingameUI_12" from "content/rooms".
    if (!q.mobile && q.standAloneArtId > 0) {
        const std::string name = "ingameUI_" + std::to_string(q.standAloneArtId);
        items.push_back(library(name, "content/rooms", name, kInGameUIBytes));
    }
    return plan;
}

std::vector<std::string> offerRoomTutorials(const RoomTutorialQuery& q, SpecialRoomEntry& t) {
    std::vector<std::string> opened;
    auto open = [&](const char* popup) {
        t.openTutorial(popup);
        opened.emplace_back(popup);
    };
    // Blackout rooms and rooms outside the catalogue neither advance the play count nor offer
    // power-ups.
    const bool counted = q.inCatalogue && q.catalogueType != "blackout";
    if (q.inCatalogue && q.catalogueType == "pandaJam" && !t.pandaTutorialDone()) open("TPanda");
    // An undone pattern tutorial takes the place of the counting branches, so that entry leaves
    // the play count as it was. The panda tutorial above does not: its room is still counted.
    if (q.inCatalogue && q.catalogueType == "pattern" && !t.patternTutorialDone()) {
        open("PatternsTutorial");
    } else if (q.mobile && t.plays() <= 3 && counted) {
        // The offer comes once, on the entry that finds the count at 3 on devices or 2 on the web.
        // That entry raises it to 4 or 3, past its platform's limit, so counting stops. With
        // tutorials skipped the count still advances, and the offer is passed over for good.
        if (t.plays() == 3 && !t.tutorialsSkipped()) open("TOfferPowerUps");
        t.setPlays(t.plays() + 1);
    } else if (t.plays() <= 2 && counted) {
        if (t.plays() == 2 && !t.tutorialsSkipped()) open("TOfferPowerUps");
        t.setPlays(t.plays() + 1);
    }
    // Tested on the live room's type, independently of the catalogue, so this popup can follow one
    // opened above.
    if (q.liveType == "puppies" && !t.puppiesTutorialDone()) open("TPuppies");
    return opened;
}

} // namespace bingo

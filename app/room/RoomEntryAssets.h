#pragma once
// What a room entry loads and offers beyond the bingo room itself: the
// batch list (the in-room interface, the special rooms' own assets, the
// mystery library, the background, the pattern list and the in-room
// sounds), the room's music id, and the room tutorials once the play world
// is built. The special rooms and the tutorials are their own subsystems:
// the entry reaches them through SpecialRoomEntry, whose defaults complete
// at once (nothing to add, the pet cache ready, every tutorial done).
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/loader/LoadRequest.h"

namespace bingo {

// The ids the live room holds for the special kinds (-1: none in the catalogue).
struct RoomKindIds {
    int patternRoomId = -1;
    int puppyRoomId = -1;
    int discoRoomId = -1;
    int pandaJamId = -1;
};

struct RoomEntryQuery {
    int roomId = 0;
    bool mobile = false;
    bool retinaIpad = false;
    bool iphone5 = false;
    RoomKindIds kinds;
    std::string bg;             // the catalogue's background file
    std::string catalogueType;  // "blackout", "pattern", ...
    bool mysteryRoom = false;
    bool discoDay = false;
    bool basicTutorialRunning = false;
    bool holdsInGameSounds = true;
    // The web: a stand-alone room's art id, whose own in-room library
    // ("ingameUI_" and the id) the room loads before play; 0: none to load.
    int standAloneArtId = 0;
};

// One batch entry before it becomes a load request.
struct EntryAsset {
    enum class Kind { Library, Image, Text };
    Kind kind = Kind::Library;
    std::string name;
    std::string folder; // libraries: the folder, `path` is the file's name
    std::string path;
    std::uint64_t estimatedBytes = 0;
    bool ipadVariant = false;   // "_Ipad" on a retina iPad
    bool ipadSdVariant = false; // "_Ipad_Sd" on other iPads
    bool forceServer = false;   // devices fetch it from the server too
    bool roomAssetCache = false; // devices: through the room-asset cache
};

struct EntryAssetPlan {
    std::vector<EntryAsset> items;
    // The special rooms' own additions to the batch, in their place.
    bool jewels = false;    // after the in-room interface
    bool petCache = false;  // started, not in the batch
    bool panda = false;     // before the background
};

EntryAssetPlan planRoomAssets(const RoomEntryQuery& q);
// "patterns_blackout" for a blackout room, else "patterns_" and the id.
std::string patternListName(int roomId, const std::string& catalogueType);
// The room's music: the catalogue's music id, else the room id.
int roomMusicId(int roomId, const std::string& catalogueMusic);

// The room tutorials offered as the play world is shown.
struct RoomTutorialQuery {
    bool mobile = false;
    int roomId = 0;
    bool inCatalogue = false;
    std::string catalogueType;  // of the live room in the catalogue
    std::string liveType;       // the live room's own type
};

class SpecialRoomEntry {
public:
    virtual ~SpecialRoomEntry() = default;
    // Batch additions of the panda room.
    virtual void addPandaAssets(std::vector<rt::LoadRequest>& /*items*/) {}
    virtual void cachePets() {}
    virtual bool petsReady() const { return true; }
    virtual bool isMysteryRoom(int /*roomId*/) const { return false; }
    virtual bool isDiscoDay() const { return false; }
    virtual void playRoomMusic(int /*musicId*/) {}
    // The tutorial subsystem's record.
    virtual bool pandaTutorialDone() const { return true; }
    virtual bool patternTutorialDone() const { return true; }
    virtual bool puppiesTutorialDone() const { return true; }
    virtual bool tutorialsSkipped() const { return false; }
    virtual int plays() const { return 99; }
    virtual void setPlays(int /*plays*/) {}
    // "TPanda", "PatternsTutorial", "TOfferPowerUps", "TPuppies".
    virtual void openTutorial(const std::string& /*popup*/) {}
};

// Opens what applies and counts the entry; the popups opened, in order.
std::vector<std::string> offerRoomTutorials(const RoomTutorialQuery& q, SpecialRoomEntry& tutorials);

} // namespace bingo

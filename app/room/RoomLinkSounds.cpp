// The in-room sounds: the named effects and the ball calls of the library
// "inGameSounds", registered in the sound manager at room entry.
#include "app/room/RoomLink.h"

#include "app/Bingo.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "framework/sound/SfxMgr.h"

namespace bingo {

// The table is built once, on the first call, and the same reference is returned afterwards, so
// registering and releasing walk the same entries in the same order.
const std::vector<InRoomSound>& RoomLink::inRoomSounds() {
    static const std::vector<InRoomSound> table = [] {
        std::vector<InRoomSound> t;
        for (const char* id :
             {"Vo_bad_bingo", "Vo_bingo", "Vo_Ready", "Vo_round_over", "powerup_coin_reward", "powerup_color",
              "powerup_double_payout", "powerup_double_rayo", "powerup_double_xp", "powerup_extra_coin2",
              "powerup_gift_box", "powerup_instant_bingo", "powerup_randomizer", "powerup_rayo", "powerup_single_daub",
              "daub", "daubPatterns", "powerup_charge", "powerup_cooldown", "powerup_ready", "bingo_alert",
              "winner_board", "bingo_solo", "bingo_cat", "bingo_dog", "bingos_left_15", "place_bingo_1",
              "place_bingo_2", "place_bingo_3", "snake_glow"}) {
            const std::string name = id;
            // The id the sound is registered under and the library class it is loaded from differ
            // for one effect: "bingo_dog" is looked up as "bingos_dog". The third value, passed on
            // as multiplay, is true for "powerup_single_daub" alone among these effects.
            t.push_back({name, name == "bingo_dog" ? "bingos_dog" : name, name == "powerup_single_daub"});
        }
        for (int ball = 1; ball <= 75; ++ball) t.push_back({"Vo_" + std::to_string(ball), "Vo_" + std::to_string(ball)});
        return t;
    }();
    return table;
}

// Stops at the first entry without a sound and returns false; the entries before it have already
// been added and are not taken back.
bool RoomLink::registerInRoomSounds() {
    try {
        auto* sfx = fw::SfxMgr::i();
        for (const auto& entry : inRoomSounds()) {
            const fw::LibraryClass cls = fw::Assets::getLibraryClass(Bingo::kInGameSounds, entry.className, false);
            const auto sound = cls ? cls.sound() : std::nullopt;
            if (!sound) {
                fw::Dev::log("Error creando sounds: no class " + entry.className + " in " + Bingo::kInGameSounds);
                return false;
            }
            sfx->addSound(fw::SfxMgr::makeSoundObjectByClass(entry.id, *sound, entry.multiplay, 1));
        }
    } catch (const std::exception& e) {
        // A throw from the lookup or the sound manager ends here as a logged false, so a standard
        // exception does not reach the caller.
        fw::Dev::log(std::string("Error creando sounds: ") + e.what());
        return false;
    }
    return true;
}

// Unlike registration, a missing class is skipped here and the walk goes on. The result counts the
// sounds whose releaseSamples returned true, and the sound manager's entries are not touched.
int RoomLink::releaseInRoomSounds() {
    int released = 0;
    for (const auto& entry : inRoomSounds()) {
        const fw::LibraryClass cls = fw::Assets::getLibraryClass(Bingo::kInGameSounds, entry.className, false);
        if (const auto sound = cls ? cls.sound() : std::nullopt; sound && sound->releaseSamples()) ++released;
    }
    return released;
}

} // namespace bingo

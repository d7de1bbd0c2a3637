#pragma once
// What a card's pet and house look like in their holders. On the web the pet
// is a clip of the room's pet library with one frame per pose, the house
// the library's house (or the item's picture from the room's cache) and the
// victory three clips of the victory library. On devices the pet is its
// three files from the room's cache (the idle and sad pictures and the walk
// clip), the house the item's cached picture and the victory the devices'
// victory library. Missing art shows nothing, with one log line.
#include <functional>
#include <memory>
#include <string>

#include "rooms/pets/Pet.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace rooms::pets {

class PKCache;

struct PetArtSources {
    bool mobile = false;
    // The room's cache: the item pictures, and on devices the pets and the victory.
    PKCache* cache = nullptr;
    std::string petLibrary = "puppiesKittens_anims";
    std::string victoryLibrary = "victoria_generica";
    std::function<void(const std::string&)> log;
};

// Devices' art is drawn for cards twice the size of these: their sizes and
// offsets are halved here.
struct DeviceArt {
    static constexpr double PICTURE = 36;     // the pet's and the item's pictures, a side
    static constexpr int PET_HOT_SPOT = 30;
    static constexpr double ITEM_DROP = 4;    // an item that is not the house sits lower
    static constexpr int ITEM_HOT_SPOT = 22;
    static constexpr double VICTORY_SHIFT = 8; // to the left
    // With the forced retina scale the pet stands a little further left
    // and the house a little further right.
    static constexpr double RETINA_PET_NUDGE = 2.5;
    static constexpr double RETINA_HOUSE_NUDGE = 7.5;
};

class PetLook {
public:
    static constexpr double WEB_SCALE = 0.75;
    // A resume holder drawn without a size of its own takes a pet's side.
    static constexpr double RESUME_SIDE = 56;

    // In resume mode (the round summary's pet beside a card's result) the
    // pet fills its holder: a device's three files take the holder's size,
    // the web's clip its own size, neither raised to the card's depth.
    PetLook(const Pet& pet, rt::DisplayObjectContainer& holder, const PetArtSources& sources, bool resume = false);
    ~PetLook();
    PetLook(const PetLook&) = delete;
    PetLook& operator=(const PetLook&) = delete;

    void playAnim(const std::string& pose);
    // The depth hot spot of the sprite layer.
    int offsetY() const;
    const std::string& pose() const { return m_pose; }
    bool isResume() const { return m_resume; }
    // Web: the pet's clip. Devices: the idle and sad pictures and the walk clip.
    const std::shared_ptr<rt::MovieClip>& anims() const { return m_anims; }
    const std::shared_ptr<rt::DisplayObject>& image() const { return m_image; }
    const std::shared_ptr<rt::DisplayObject>& imageSad() const { return m_imageSad; }
    const std::shared_ptr<rt::DisplayObject>& imageWalk() const { return m_imageWalk; }

private:
    std::shared_ptr<rt::DisplayObject> cached(const std::string& key) const;

    std::string m_id;
    bool m_puppy;
    bool m_resume;
    rt::DisplayObjectContainer& m_holder;
    PetArtSources m_sources;
    std::string m_pose;
    std::shared_ptr<rt::MovieClip> m_anims;
    std::shared_ptr<rt::DisplayObject> m_image, m_imageSad, m_imageWalk;
};

class HouseLook {
public:
    static constexpr double WEB_SCALE = 0.8;
    static constexpr double VICTORY_SCALE = 0.5;
    static constexpr double VICTORY_OFFSET = 64;
    static constexpr int ITEM_HOT_SPOT = 45;

    HouseLook(const Pet& pet, const House& house, rt::DisplayObjectContainer& holder, const PetArtSources& sources);
    ~HouseLook();
    HouseLook(const HouseLook&) = delete;
    HouseLook& operator=(const HouseLook&) = delete;

    // The item shown is the house itself.
    bool isHouse() const { return m_isHouse; }
    int offsetY() const { return static_cast<int>(m_offsetY); }
    // The victory: web, the loop and the background behind the house and
    // the foreground over it; devices, the victory clip over it.
    void petArrived();
    const std::shared_ptr<rt::DisplayObject>& art() const { return m_art; }
    const std::shared_ptr<rt::MovieClip>& victoryFront() const { return m_victoryFront; }
    const std::shared_ptr<rt::MovieClip>& victoryBack() const { return m_victoryBack; }
    const std::shared_ptr<rt::MovieClip>& victoryBackLoop() const { return m_victoryBackLoop; }
    const std::shared_ptr<rt::DisplayObject>& victory() const { return m_victory; }

private:
    void buildArt(const Pet& pet, const House& house);
    void prepareVictory();
    std::shared_ptr<rt::MovieClip> webClip(const std::string& library, const std::string& symbol) const;

    rt::DisplayObjectContainer& m_holder;
    PetArtSources m_sources;
    bool m_isHouse = false;
    double m_offsetY = 0;
    std::shared_ptr<rt::DisplayObject> m_art;
    std::shared_ptr<rt::MovieClip> m_victoryFront, m_victoryBack, m_victoryBackLoop;
    std::shared_ptr<rt::DisplayObject> m_victory;
    rt::Lifetime m_life;
};

} // namespace rooms::pets

/*
 * Builds the display objects of a card's pet and house, puts them in the holder they are given and
 * takes them out again on destruction, so the holder must outlive both looks. The pet has its art
 * from the start and changes pose by turning a clip to a labelled frame on the web, or by showing
 * one of three objects on devices. The house builds its art first, places the web's victory clips
 * by it, and keeps the victory out of the holder until the pet arrives. On devices the victory may
 * come later than the house, through a callback tied to the house's life.
 */
#include "rooms/pets/PetLook.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "framework/display/ClipUtil.h"
#include "rooms/pets/PKCache.h"
#include "round/cards/InRoomClip.h"
#include "runtime/display/Sprite.h"

namespace rooms::pets {

namespace {

void logLine(const PetArtSources& s, const std::string& line) {
    if (s.log) s.log("pets: " + line);
}

// The art's frame of that label; art without it stays where it is.
void showFrame(rt::MovieClip& clip, const std::string& label) {
    // Only the exception for an unknown label is swallowed; others pass through to the caller.
    try {
        clip.gotoAndStop(label);
    } catch (const std::invalid_argument&) {
    }
}

void sizeTo(rt::DisplayObject& object, double side) {
    object.setWidth(side);
    object.setHeight(side);
}

void removeFrom(rt::DisplayObjectContainer& holder, const std::shared_ptr<rt::DisplayObject>& object) {
    // The parent is checked because an object may never have been added, such as a victory that
    // was not played, or may have moved to another holder since.
    if (object && object->parent() == &holder) holder.removeChild(*object);
}

} // namespace

// ---- the pet ----

PetLook::PetLook(const Pet& pet, rt::DisplayObjectContainer& holder, const PetArtSources& sources, bool resume)
    : m_id(pet.id()), m_puppy(pet.isPuppy()), m_resume(resume), m_holder(holder), m_sources(sources) {
    if (m_sources.mobile) {
        m_image = cached(std::string(PKCache::PET_FOLDER) + m_id + "_ingame.png");
        m_imageSad = cached(std::string(PKCache::PET_FOLDER) + m_id + "_sad.png");
        m_imageWalk = cached(std::string(PKCache::PET_FOLDER) + m_id + "_walk");
        // A card's pet shows its pictures at a pet's size and its walk clip as
        // the cache made it; the summary's fills its holder with all three.
        if (m_resume) {
            // Measured before the pet's own objects are added, since a container's size follows
            // its children. A zero size would shrink them to nothing, so the fixed side replaces
            // it, width and height apart.
            const double width = m_holder.width() > 0 ? m_holder.width() : RESUME_SIDE;
            const double height = m_holder.height() > 0 ? m_holder.height() : RESUME_SIDE;
            for (const auto& object : {m_image, m_imageSad, m_imageWalk})
                if (object) {
                    object->setWidth(width);
                    object->setHeight(height);
                }
        }
        for (const auto& object : {m_image, m_imageSad, m_imageWalk})
            if (object) m_holder.addChild(object);
        if (!m_resume)
            for (const auto& picture : {m_image, m_imageSad})
                if (picture) sizeTo(*picture, DeviceArt::PICTURE);
    } else {
        std::string error;
        m_anims = bingo::round::makeInRoomClip(m_sources.petLibrary, m_id, {.mobile = false}, &error);
        if (m_anims) {
            if (!m_resume) {
                m_anims->setScaleX(WEB_SCALE);
                m_anims->setScaleY(WEB_SCALE);
                // The height is read after scaling, so the lift is a share of the drawn size: a
                // clip drawn 75 high goes up 30 for a puppy and 41.25 for a kitten.
                m_anims->setY(-m_anims->height() * (m_puppy ? 0.4 : 0.55));
            }
            m_holder.addChild(m_anims);
        } else {
            logLine(m_sources, "no art \"" + m_id + "\" in " + m_sources.petLibrary + ": " + error);
        }
    }
    // On devices all three objects are in the holder by now; this first pose hides the sad picture
    // and the walk clip.
    playAnim(Pet::ANIM_IDLE);
}

PetLook::~PetLook() {
    removeFrom(m_holder, m_anims);
    for (const auto& object : {m_image, m_imageSad, m_imageWalk}) removeFrom(m_holder, object);
}

std::shared_ptr<rt::DisplayObject> PetLook::cached(const std::string& key) const {
    // An object of its own is asked for, not the shared one, because it is resized, hidden and
    // given a parent here, which would disturb another card showing the same pet.
    auto object = m_sources.cache ? m_sources.cache->makeAsset(key) : nullptr;
    if (!object) logLine(m_sources, "no cached \"" + key + "\"; the pet shows without it");
    return object;
}

// The happy pose has the same value as the idle one, so it shows the idle art. A pose with no art
// of its own leaves the web clip on its current frame, but on devices hides all three objects; it
// is recorded in both cases.
void PetLook::playAnim(const std::string& pose) {
    m_pose = pose;
    if (m_anims) showFrame(*m_anims, pose);
    if (m_imageSad) m_imageSad->setVisible(pose == Pet::ANIM_SAD);
    if (m_image) m_image->setVisible(pose == Pet::ANIM_IDLE);
    if (!m_imageWalk) return;
    const bool walking = pose == Pet::ANIM_WALK;
    m_imageWalk->setVisible(walking);
    // The clip to restart is the first child of the cached object, not the object itself. Asking
    // for the walk again while walking starts it over from frame 1.
    auto walk = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_imageWalk);
    if (!walking || !walk || walk->numChildren() == 0) return;
    auto first = walk->getChildAt(0);
    first->setVisible(true);
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(first)) clip->gotoAndPlay(1);
}

int PetLook::offsetY() const {
    if (m_sources.mobile) return DeviceArt::PET_HOT_SPOT;
    // Taken from the clip's height at the time of the call and cut to a whole number: at 75 high a
    // puppy gives 45 and a kitten 37. Without a clip it is 0.
    return m_anims ? static_cast<int>(m_anims->height() * (m_puppy ? 0.6 : 0.5)) : 0;
}

// ---- the house ----

HouseLook::HouseLook(const Pet& pet, const House& house, rt::DisplayObjectContainer& holder,
                     const PetArtSources& sources)
    : m_holder(holder), m_sources(sources) {
    // The order matters: the web's victory clips are placed from the art's final position, and the
    // art is never null once it has been built.
    buildArt(pet, house);
    prepareVictory();
    m_holder.addChild(m_art);
}

HouseLook::~HouseLook() {
    // Ended first, so that a victory still loading cannot call back into a house that is being
    // destroyed.
    m_life.reset();
    for (const std::shared_ptr<rt::DisplayObject>& object :
         {m_art, std::shared_ptr<rt::DisplayObject>(m_victoryFront), std::shared_ptr<rt::DisplayObject>(m_victoryBack),
          std::shared_ptr<rt::DisplayObject>(m_victoryBackLoop), m_victory})
        removeFrom(m_holder, object);
}

std::shared_ptr<rt::MovieClip> HouseLook::webClip(const std::string& library, const std::string& symbol) const {
    std::string error;
    auto clip = bingo::round::makeInRoomClip(library, symbol, {.mobile = false}, &error);
    if (!clip) logLine(m_sources, "no art \"" + symbol + "\" in " + library + ": " + error);
    return clip;
}

void HouseLook::buildArt(const Pet& pet, const House& house) {
    const eco::CollectionItemPtr item = house.item();
    const bool web = !m_sources.mobile;
    // Only the web has a drawn house in its library; on devices the house is a cached picture like
    // the other items. When the clip is missing the art stays null here and the empty sprite below
    // takes its place.
    if (item && web && item->name == House::NAME_HOUSE) {
        auto clip = webClip(m_sources.petLibrary, "house");
        if (clip) {
            showFrame(*clip, pet.isPuppy() ? "dog" : "cat");
            clip->setY(pet.isPuppy() ? -10 : 0);
            m_offsetY = clip->y();
            m_art = clip;
        }
    } else if (item) {
        m_isHouse = item->name == House::NAME_HOUSE;
        auto box = std::make_shared<rt::Sprite>();
        auto picture = m_sources.cache ? m_sources.cache->makeAsset(item->key) : nullptr;
        if (picture) {
            // The item pictures are larger than a cell: they show at a pet's size.
            sizeTo(*picture, DeviceArt::PICTURE);
            // The drop moves the picture inside its box, so the box itself stays at the holder's
            // origin.
            if (m_sources.mobile && !m_isHouse) picture->setY(DeviceArt::ITEM_DROP);
            picture->setVisible(true);
            box->addChild(picture);
        } else {
            logLine(m_sources, "no cached picture of \"" + item->key + "\"; the house shows without it");
        }
        m_offsetY = m_sources.mobile ? DeviceArt::ITEM_HOT_SPOT : ITEM_HOT_SPOT;
        m_art = box;
    }
    // With no item or no clip an empty sprite stands in, because the code that follows reads the
    // art's position without a null check.
    if (!m_art) m_art = std::make_shared<rt::Sprite>();
    if (!web) return;
    m_art->setScaleX(WEB_SCALE);
    m_art->setScaleY(WEB_SCALE);
    // Read after scaling, as the shares below are of the drawn height.
    const double height = m_art->height();
    const std::string name = item ? item->name : "";
    const auto four = name.find('4');
    // On the web a name whose first 4 is its last character marks the house: "P&K04" has it at
    // position 4 of 5. This also holds when the house clip could not be made.
    if (!name.empty() && four != std::string::npos && four == name.size() - 1) {
        m_isHouse = true;
        // With a drawn height of 80, a puppy's house moves from -10 to -30 with a hot spot of 48;
        // a kitten's moves from 0 to -10 with 54.4, which offsetY() returns as 54.
        m_art->setY(m_art->y() - height * (pet.isPuppy() ? 0.25 : 0.125));
        m_offsetY = height * (pet.isPuppy() ? 0.6 : 0.68);
    } else {
        m_art->setY(m_art->y() - height * 0.25);
    }
}

void HouseLook::prepareVictory() {
    if (m_sources.mobile) {
        if (!m_sources.cache) return;
        // The answer may come after the constructor has ended, or never if the library fails;
        // until then the victory is null and an arrival shows none. The callback does not touch
        // the art, so its timing does not matter.
        m_sources.cache->victory(m_life.guard([this](std::shared_ptr<rt::DisplayObject> victory) {
            sizeTo(*victory, DeviceArt::PICTURE);
            victory->setX(victory->x() - DeviceArt::VICTORY_SHIFT);
            m_victory = std::move(victory);
        }));
        return;
    }
    m_victoryFront = webClip(m_sources.victoryLibrary, "win_foreground");
    m_victoryBack = webClip(m_sources.victoryLibrary, "win_background");
    m_victoryBackLoop = webClip(m_sources.victoryLibrary, "win_background_loop");
    for (const auto& clip : {m_victoryFront, m_victoryBack, m_victoryBackLoop}) {
        if (!clip) continue;
        clip->setScaleX(VICTORY_SCALE);
        clip->setScaleY(VICTORY_SCALE);
        // The shift is up and to the left of the art: a house at 0, -30 puts the clips at -64,
        // -94. They are not added to the holder yet.
        clip->setX(m_art->x() - VICTORY_OFFSET);
        clip->setY(m_art->y() - VICTORY_OFFSET);
    }
}

void HouseLook::petArrived() {
    if (m_sources.mobile) {
        if (!m_victory) return;
        // Added last, so it lies over the house.
        m_holder.addChild(m_victory);
        auto victory = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_victory);
        if (victory && victory->numChildren() > 0)
            if (auto first = std::dynamic_pointer_cast<rt::MovieClip>(victory->getChildAt(0))) first->gotoAndPlay(1);
        return;
    }
    // From back to front: the loop, the background, the house, the foreground.
    if (m_victoryFront) m_holder.addChild(m_victoryFront);
    // Both go in at position 0, so the later one ends up behind: the background first, then the
    // loop beneath it. Swapping the two calls would hide the loop's place at the back.
    if (m_victoryBack) m_holder.addChildAt(m_victoryBack, 0);
    if (m_victoryBackLoop) m_holder.addChildAt(m_victoryBackLoop, 0);
    // The front and the background are played a single time, while the loop is started from frame
    // 1 together with its nested clips.
    if (m_victoryFront) fw::ClipUtil::playOnce(m_victoryFront);
    if (m_victoryBack) fw::ClipUtil::playOnce(m_victoryBack);
    if (m_victoryBackLoop) fw::ClipUtil::recursivePlayFrom(m_victoryBackLoop.get(), 1);
}

} // namespace rooms::pets

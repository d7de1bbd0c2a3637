#pragma once
// The one layer over all cards of the puppies room that shows every card's
// pet and house, so a pet can walk across its card's cells, and keeps them
// in painter's order (a house always behind its own pet and behind any
// other pet it overlaps, then the lower base line in front) while they
// move. It takes no mouse input.
//
// Sprites are keyed by card and pet (`key`), so two cards holding the same
// pet keep their own sprites. A move of a key never registered calls its
// callback at once and logs one line, so no walk waits for ever.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/Sprite.h"
#include "runtime/tween/Tweener.h"

namespace rooms::pets {

// What the layer's placement depends on.
struct PetDevice {
    bool mobile = false;
    bool ipad = false;
    bool retina = false; // the platform's forced retina scale
};

struct SpritePlacement {
    double scale = 1, x = 0, y = 0;
    bool shiftSecondRow = false; // sprites of cards 3 and 4 sit 290 lower
};

// How much higher than their cards the retina iPad's pets stand: a rise of
// 35 for a layer drawn at twice the cards' size, at the cards' own size.
inline constexpr double RETINA_PAD_RISE = 17.5;

// The layer's scale and position for a device and a number of cards (1 to 4).
SpritePlacement spritePlacement(const PetDevice& device, int cards);

class SpriteManager {
public:
    using Log = std::function<void(const std::string&)>;
    static constexpr double SECOND_ROW_SHIFT = 290;
    // The card view slides the layer by this much between the phone's pairs.
    static constexpr double PAIR_SLIDE = 800;

    // The key of a card's pet; its house is the key + "house".
    static std::string key(const std::string& cardName, const std::string& petId) { return cardName + "/" + petId; }

    SpriteManager(int cards, const PetDevice& device, rt::Loop& loop, rt::Tweener& tweener, Log log);
    ~SpriteManager();
    SpriteManager(const SpriteManager&) = delete;
    SpriteManager& operator=(const SpriteManager&) = delete;

    const std::shared_ptr<rt::Sprite>& layer() const { return m_layer; }
    double baseY() const { return m_baseY; }
    // How much lower the second pair's sprites sit than their cards' places
    // (SECOND_ROW_SHIFT unless the layout says otherwise); for sprites taken
    // in afterwards.
    void setSecondRowShift(double shift) { m_secondRowShift = shift; }

    // Takes a holder out of its card into the layer, at the same place and
    // size.
    void manageSprite(const std::string& id, const std::shared_ptr<rt::DisplayObject>& mc, double yHotspot,
                      const std::string& isHouseFromID, const std::string& cardName = "",
                      bool isFinalAchievement = false);
    // Puts a sprite at card coordinates at once.
    void setTo(const std::string& id, double x, double y);
    // Moves a sprite linearly to card coordinates in `seconds`.
    void moveTo(const std::string& id, double x, double y, double seconds, std::function<void()> onComplete);
    // Moves a pet onto its house in `seconds`.
    void moveToHouse(const std::string& id, double seconds, std::function<void()> onComplete);
    // Added to card coordinates to give layer coordinates; (0, 0) for an unknown key.
    std::pair<double, double> getOffset(const std::string& id) const;
    bool isSorting() const { return m_needsSorting; }
    int sortCount() const { return m_sorts; }

private:
    struct Record {
        std::shared_ptr<rt::DisplayObject> mc;
        double offsetX = 0, offsetY = 0;
        // The card's own scale: card coordinates are multiplied by it (the
        // layout may draw a card larger than its art, as phones do).
        double scaleX = 1, scaleY = 1;
        double hotspot = 0;
        std::string id, isHouseFromID, cardName;
        bool isSecondRowAdjustment = false;
        double secondRowShift = 0;
        bool isFinalAchievement = false;
    };

    Record* find(const std::string& id, const char* what);
    std::pair<double, double> toLayer(const Record& record, double x, double y) const;
    void tweenTo(Record& record, double x, double y, double seconds, std::function<void()> onComplete);
    void sort();

    PetDevice m_device;
    rt::Loop& m_loop;
    rt::Tweener& m_tweener;
    Log m_log;
    std::shared_ptr<rt::Sprite> m_layer;
    bool m_needsSorting = false;
    int m_moving = 0;
    int m_sorts = 0;
    double m_baseY = 0;
    double m_secondRowShift = SECOND_ROW_SHIFT;
    bool m_adjustForSwipe = false;
    std::map<std::string, Record> m_data;
    std::vector<Record*> m_clips;
    rt::HandlerId m_frameHandler = 0;
    rt::Lifetime m_life;
};

} // namespace rooms::pets

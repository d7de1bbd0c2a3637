#include "rooms/pets/SpriteManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "runtime/tween/DisplayTween.h"
#include "runtime/tween/Easing.h"

namespace rooms::pets {

SpritePlacement spritePlacement(const PetDevice& device, int cards) {
    if (!device.mobile) return {1, 0, 0, false};
    // The retina iPad lays its cards out as the other iPad does (the same
    // slots at the same scale; there is no card art drawn at twice the
    // size for it). So its layer is drawn at the cards' own size and each
    // sprite follows its own card's place, as on every host.
    if (device.ipad && device.retina) return {1, 0, -RETINA_PAD_RISE, false};
    if (device.ipad) return {1, 0, -16, false};
    return {1, 0, -16, cards >= 2};
}

SpriteManager::SpriteManager(int cards, const PetDevice& device, rt::Loop& loop, rt::Tweener& tweener, Log log)
    : m_device(device), m_loop(loop), m_tweener(tweener), m_log(std::move(log)), m_layer(std::make_shared<rt::Sprite>()) {
    const SpritePlacement placement = spritePlacement(device, cards);
    m_layer->setScaleX(placement.scale);
    m_layer->setScaleY(placement.scale);
    m_layer->setX(placement.x);
    m_layer->setY(placement.y);
    m_baseY = placement.y;
    m_adjustForSwipe = placement.shiftSecondRow;
    m_layer->setMouseEnabled(false);
    m_layer->setMouseChildren(false);
    m_frameHandler = m_loop.addPhaseHandler(rt::Phase::EnterFrame, m_life.guard([this] {
        if (m_needsSorting) sort();
    }));
}

SpriteManager::~SpriteManager() {
    m_loop.removePhaseHandler(m_frameHandler);
    for (Record* record : m_clips) m_tweener.killTweensOf(record->mc);
    m_layer->removeChildren();
}

SpriteManager::Record* SpriteManager::find(const std::string& id, const char* what) {
    const auto it = m_data.find(id);
    if (it != m_data.end()) return &it->second;
    if (m_log) m_log(std::string("pets sprite layer: ") + what + " of unknown sprite \"" + id + "\"");
    return nullptr;
}

void SpriteManager::manageSprite(const std::string& id, const std::shared_ptr<rt::DisplayObject>& mc, double yHotspot,
                                 const std::string& isHouseFromID, const std::string& cardName, bool isFinalAchievement) {
    if (!mc) return;
    Record record;
    record.mc = mc;
    record.id = id;
    record.isHouseFromID = isHouseFromID;
    record.cardName = cardName;
    record.isFinalAchievement = isFinalAchievement;
    const auto names = [&](char digit) { return cardName.find(digit) != std::string::npos; };
    record.isSecondRowAdjustment = m_adjustForSwipe && (names('3') || names('4'));
    record.secondRowShift = m_secondRowShift;
    if (auto* parent = mc->parent(); parent && parent != m_layer.get()) {
        record.offsetX = parent->x();
        record.offsetY = parent->y();
        record.scaleX = parent->scaleX();
        record.scaleY = parent->scaleY();
    }
    record.hotspot = yHotspot * record.scaleY;
    const auto existing = m_data.find(id);
    if (existing != m_data.end()) {
        // A second registration under the same key takes the slot over.
        m_clips.erase(std::remove(m_clips.begin(), m_clips.end(), &existing->second), m_clips.end());
        if (existing->second.mc != mc && m_layer->contains(*existing->second.mc) && existing->second.mc->parent() == m_layer.get())
            m_layer->removeChild(*existing->second.mc);
        m_data.erase(existing);
    }
    const double cardX = mc->x(), cardY = mc->y();
    mc->setScaleX(mc->scaleX() * record.scaleX);
    mc->setScaleY(mc->scaleY() * record.scaleY);
    Record& stored = m_data.emplace(id, std::move(record)).first->second;
    m_clips.push_back(&stored);
    setTo(id, cardX, cardY);
    m_layer->addChild(mc);
    sort();
}

void SpriteManager::setTo(const std::string& id, double x, double y) {
    Record* record = find(id, "placing");
    if (!record) return;
    const auto [layerX, layerY] = toLayer(*record, x, y);
    record->mc->setX(layerX);
    record->mc->setY(layerY);
}

std::pair<double, double> SpriteManager::toLayer(const Record& record, double x, double y) const {
    return {x * record.scaleX + record.offsetX,
            y * record.scaleY + record.offsetY + (record.isSecondRowAdjustment ? record.secondRowShift : 0)};
}

void SpriteManager::moveTo(const std::string& id, double x, double y, double seconds, std::function<void()> onComplete) {
    Record* record = find(id, "move");
    if (!record) {
        if (onComplete) onComplete();
        return;
    }
    const auto [layerX, layerY] = toLayer(*record, x, y);
    tweenTo(*record, layerX, layerY, seconds, std::move(onComplete));
}

void SpriteManager::moveToHouse(const std::string& id, double seconds, std::function<void()> onComplete) {
    Record* record = find(id, "house move");
    Record* house = record ? find(id + "house", "house move") : nullptr;
    if (!house) {
        if (onComplete) onComplete();
        return;
    }
    double y = house->mc->y();
    const double height = record->mc->height();
    if (!m_device.mobile || !house->isFinalAchievement) y += height * 0.2;
    else if (id.find("kitten") != std::string::npos) y -= height * 0.3;
    tweenTo(*record, house->mc->x(), y, seconds, std::move(onComplete));
}

void SpriteManager::tweenTo(Record& record, double x, double y, double seconds, std::function<void()> onComplete) {
    ++m_moving;
    m_needsSorting = true;
    rt::TweenOptions options;
    options.ease = rt::ease(rt::EaseFamily::Linear, rt::EaseMode::In);
    options.onComplete = m_life.guard([this, done = std::move(onComplete)] {
        --m_moving;
        m_needsSorting = m_moving > 0;
        sort();
        if (done) done();
    });
    rt::DisplayTween::to(m_tweener, record.mc, seconds, {{"x", x}, {"y", y}}, std::move(options));
}

std::pair<double, double> SpriteManager::getOffset(const std::string& id) const {
    const auto it = m_data.find(id);
    return it == m_data.end() ? std::pair<double, double>{0, 0} : std::pair{it->second.offsetX, it->second.offsetY};
}

void SpriteManager::sort() {
    if (m_layer->numChildren() == 0) return;
    ++m_sorts;
    const auto baseLine = [](const Record* r) { return static_cast<long>(std::trunc(r->mc->y() + r->hotspot)); };
    // The cards stand closer together than a house and the next card's pet
    // are wide: a house also goes behind any other card's pet it overlaps,
    // or a pet standing on the house's row would be hidden under it.
    std::map<const Record*, rt::Rect> area;
    for (const Record* r : m_clips) area[r] = r->mc->getBounds(m_layer.get());
    const auto behind = [&](const Record* house, const Record* pet) {
        if (house->isHouseFromID.empty() || !pet->isHouseFromID.empty()) return false;
        if (house->isHouseFromID == pet->id) return true;
        return area[house].intersects(area[pet]);
    };
    // That rule and the base lines can disagree in a cycle (a house behind
    // a pet with a lower base line than a third sprite's, itself lower than
    // the house's), so they make no comparison to sort by. The sprites are
    // instead placed back to front: each time the one with the lowest base
    // line (then key) among those whose houses behind them are placed. A
    // house never waits, so this always ends, whatever the order they came in.
    std::vector<Record*> waiting = m_clips;
    std::sort(waiting.begin(), waiting.end(), [&](const Record* a, const Record* b) {
        const long la = baseLine(a), lb = baseLine(b);
        return la != lb ? la < lb : a->id < b->id;
    });
    std::map<const Record*, int> housesToWaitFor;
    for (const Record* pet : waiting)
        for (const Record* house : waiting) housesToWaitFor[pet] += behind(house, pet);
    m_clips.clear();
    while (!waiting.empty()) {
        const auto next = std::find_if(waiting.begin(), waiting.end(),
                                       [&](const Record* r) { return housesToWaitFor[r] == 0; });
        Record* placed = *next;
        waiting.erase(next);
        m_clips.push_back(placed);
        for (const Record* pet : waiting) housesToWaitFor[pet] -= behind(placed, pet);
    }
    int index = 0;
    for (Record* record : m_clips)
        if (record->mc->parent() == m_layer.get()) m_layer->setChildIndex(*record->mc, index++);
}

} // namespace rooms::pets

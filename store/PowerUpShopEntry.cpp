/*
 * Drives one cell of the power-up shop: its picture, name, count and the lightning played for each
 * unit gained. The cell starts hidden, setValues gives it an id and shows it, and animateBuy later
 * compares a new count with the stored one. Each gained unit schedules one lightning call, which
 * adds a short-lived ray clip and then takes it off. The delayed calls are tied to m_life, which
 * destroy resets first.
 */
#include "store/PowerUpShopEntry.h"

#include <random>

#include "framework/assets/Assets.h"
#include "framework/context/AppContext.h"
#include "framework/dev/Dev.h"
#include "framework/sound/SfxMgr.h"
#include "runtime/display/TextField.h"
#include "runtime/tween/Tweener.h"

namespace store {

namespace {
void setShown(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* name, bool shown) {
    if (auto c = parent ? parent->getChildByName(name) : nullptr) c->setVisible(shown);
}

// Walks a slash-separated path of containers: "countMc/countTxt" looks up countMc and then the
// field countTxt inside it. A missing step gives null.
std::shared_ptr<rt::TextField> textOf(const std::shared_ptr<rt::DisplayObjectContainer>& parent, const char* path) {
    std::shared_ptr<rt::DisplayObjectContainer> at = parent;
    std::string rest = path;
    for (std::size_t slash; at && (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1))
        at = at->getChildByNameAs<rt::DisplayObjectContainer>(rest.substr(0, slash));
    return at ? at->getChildByNameAs<rt::TextField>(rest) : nullptr;
}

// The engine is seeded once and shared by all cells; results lie from 0 up to but not including 1.
double randomUnit() {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine);
}
} // namespace

PowerUpShopEntry::PowerUpShopEntry(std::shared_ptr<rt::MovieClip> cell, bool alternative, bool mobile, bool amazon)
    : m_cell(std::move(cell)), m_alternative(alternative), m_mobile(mobile), m_amazon(amazon) {
    m_cell->gotoAndStop("normal");
    // The mouse then meets the cell as a whole and not its separate parts.
    m_cell->setMouseChildren(false);
    hideParts();
}

// Hides the cell itself too, so a caller that wants it seen must show it again afterwards, as
// animateBuy does.
void PowerUpShopEntry::hideParts() {
    m_cell->setVisible(false);
    for (const char* name : {"comingSoon", "text_new", "mcThunder"}) setShown(m_cell, name, false);
    if (m_alternative) setShown(m_cell, "Thunder", false);
}

void PowerUpShopEntry::setCountText() {
    if (auto text = textOf(m_cell, "countMc/countTxt")) text->setText("x" + std::to_string(m_count));
}

void PowerUpShopEntry::setValues(const std::string& id, const std::string& name, int count, bool fromProfile) {
    m_count = count;
    m_id = id;
    if (m_alternative) {
        // In the alternative layout an unowned power-up rests on frame 2 with no count written;
        // animateBuy brings it back to frame 1 on the first gain.
        if (count == 0) {
            m_cell->gotoAndStop(2);
            setShown(m_cell, "comingSoon", false);
        } else {
            setCountText();
        }
        if (fromProfile)
            if (auto text = textOf(m_cell, "nameTxt")) text->setText(name);
    } else {
        setCountText();
        if (auto text = textOf(m_cell, "nameTxt")) text->setText(name);
    }
    showPicture();
    m_cell->setVisible(true);
}

// Empties the holder first, so a repeated call replaces the picture instead of stacking a second
// one. It needs m_id to be set.
void PowerUpShopEntry::showPicture() {
    auto holder = m_cell->getChildByNameAs<rt::DisplayObjectContainer>("imagenHolder");
    if (!holder) return;
    while (holder->numChildren() > 0) holder->removeChildAt(0);
    // The power-up's picture, drawn for the shop's cells.
    const fw::LibraryClass picture = fw::Assets::getLibraryClass("store", "powerUp_" + m_id);
    if (auto made = picture ? picture.create() : nullptr) holder->addChild(made);
    else fw::Dev::log("store: no picture of the power-up " + m_id);
}

void PowerUpShopEntry::animateBuy(int newCount) {
    if (newCount == m_count) return;
    if (m_alternative && m_count == 0) {
        m_cell->gotoAndStop(1);
        hideParts();
        showPicture();
        m_cell->setVisible(true);
    }
    // Going from 2 to 5 gives three strikes. A lower count gives a negative number, so the text
    // changes but nothing strikes.
    const int gained = newCount - m_count;
    m_count = newCount;
    setCountText();
    for (int j = 1; j <= gained; ++j) {
        ++m_pending;
        // The delay range grows with j: the first strike comes within one second, the third within
        // three, so they spread out irregularly.
        fw::AppContext::current().tweener().delayedCall(j * randomUnit(), [this] {
            --m_pending;
            lightning();
        }, m_life);
    }
}

void PowerUpShopEntry::lightning() {
    if (!m_mobile) setShown(m_cell, "mcThunder", true);
    const fw::LibraryClass art = fw::Assets::getLibraryClass("store", "rayo_animation");
    auto ray = art ? std::dynamic_pointer_cast<rt::MovieClip>(art.create()) : nullptr;
    if (!ray) return;
    ray->setX(m_amazon ? 56.6 : 26.6);
    ray->setY(m_amazon ? 46.8 : 16.8);
    m_cell->addChild(ray);
    m_running.push_back(ray);
    fw::SfxMgr::i()->playSound("rayos");
    // Played once: taken off when its last frame has shown.
    const double seconds = static_cast<double>(std::max(1, ray->totalFrames())) / 24.0;
    ray->gotoAndPlay(1);
    // The ray's time is its frame count at 24 frames a second, so 48 frames last 2 seconds. Rays
    // can overlap, so mcThunder is hidden only when the last one has ended.
    fw::AppContext::current().tweener().delayedCall(seconds, [this, weak = std::weak_ptr<rt::MovieClip>(ray)] {
        auto done = weak.lock();
        std::erase(m_running, done);
        if (done && done->parent()) done->parent()->removeChild(*done);
        if (m_running.empty()) setShown(m_cell, "mcThunder", false);
    }, m_life);
}

void PowerUpShopEntry::destroy() {
    // Comes first because the delayed calls hold a plain this and must not run once the cell is
    // gone.
    m_life.reset();
    m_pending = 0;
    for (const auto& ray : m_running)
        if (ray->parent()) ray->parent()->removeChild(*ray);
    m_running.clear();
}

} // namespace store

/*
 * Works out which jewels a bingo pattern's wins bring and flies them into the board one at a time.
 * For each target, flyCurrent plays the opening animation, toSocket moves the clip to its socket,
 * and land lights the socket and starts the next flight or reports the end. One clip is reused for
 * all flights, and m_index says which target is under way. The steps are chained by callbacks
 * guarded through m_life, so destroying the object breaks the chain.
 */
#include "profile/JewelAward.h"

#include <algorithm>

#include "framework/context/AppContext.h"
#include "framework/display/ClipUtil.h"
#include "profile/ProfileArt.h"
#include "runtime/tween/Tweener.h"

namespace profile {

namespace {

constexpr double kFlightSeconds = 0.25;
// Indexed by socket number from 0, so the first socket of pattern 3 is "jewel_3a".
constexpr const char* kLetters = "abcde";

// Stays at 0 when more jewels are recorded than the pattern holds.
std::int64_t freeSockets(std::int64_t previous) { return std::max<std::int64_t>(0, kJewelsPerPattern - previous); }

// The tween holds the object only weakly: once it is gone, reads give 0 and writes do nothing.
rt::TweenProperty position(const std::weak_ptr<rt::DisplayObject>& weak, bool vertical, double to) {
    return rt::TweenProperty{[weak, vertical] {
                                 auto o = weak.lock();
                                 return o ? (vertical ? o->y() : o->x()) : 0.0;
                             },
                             [weak, vertical](double v) {
                                 if (auto o = weak.lock()) vertical ? o->setY(v) : o->setX(v);
                             },
                             to};
}

} // namespace

// With two sockets free and three wins, mobile credits 2 and the others 3. A full pattern credits
// none on either.
int jewelsCredited(int wins, std::int64_t previous, bool mobile) {
    if (wins <= 0 || previous >= kJewelsPerPattern) return 0;
    return mobile ? static_cast<int>(std::min<std::int64_t>(wins, freeSockets(previous))) : wins;
}

// Wins are cut to the free sockets on every platform, so there can be fewer targets than
// jewelsCredited reports. Pattern 7 with one jewel already there and two wins gives "jewel_7b" and
// "jewel_7c" on "stone2". The range check on previous also keeps the letter index valid.
std::vector<JewelTarget> jewelTargets(int pattern, int wins, std::int64_t previous) {
    std::vector<JewelTarget> out;
    if (pattern < 1 || pattern > kBoardPatterns || wins <= 0 || previous < 0 || previous >= kJewelsPerPattern) return out;
    const std::string stone = pattern > 6 ? "stone2" : "stone1";
    const std::int64_t k = std::min<std::int64_t>(wins, freeSockets(previous));
    for (std::int64_t at = previous; at < previous + k; ++at)
        out.push_back({stone, "jewel_" + std::to_string(pattern) + kLetters[at], pattern});
    return out;
}

JewelsAnim::JewelsAnim(std::shared_ptr<rt::MovieClip> clip, std::shared_ptr<rt::DisplayObjectContainer> board, bool mobile,
                       std::function<void()> landingSound, JewelPictures pictures)
    : m_clip(std::move(clip)), m_board(std::move(board)), m_mobile(mobile), m_sound(std::move(landingSound)),
      m_pictures(std::move(pictures)) {}

// m_life is reset first so that no guarded callback can reach the object while the handlers and
// tweens are being removed.
JewelsAnim::~JewelsAnim() {
    m_life.reset();
    if (!m_clip) return;
    fw::ClipUtil::removePlayOnceEvent(*m_clip);
    for (const char* part : {"anim", "jewel"})
        if (auto inner = m_clip->getChildByNameAs<rt::MovieClip>(part)) fw::ClipUtil::removePlayOnceEvent(*inner);
    // The context may already be gone when this runs, hence the check.
    if (fw::AppContext::exists()) fw::AppContext::current().tweener().killTweensOf(rt::TweenTarget(m_clip));
    if (auto* parent = m_clip->parent()) parent->removeChild(*m_clip);
}

void JewelsAnim::start(std::vector<JewelTarget> targets, Landed landed, std::function<void()> finished) {
    m_targets = std::move(targets);
    m_index = 0;
    m_landed = std::move(landed);
    m_finished = std::move(finished);
    // The sockets to fill show empty until their jewel lands.
    for (const auto& t : m_targets) goTo(m_board.get(), t.stone + "." + t.slot, 1);
    flyCurrent();
}

// The picture goes into the flying jewel's clip over its drawn jewel, which
// hides; a clip used for an earlier jewel drops that one's picture first.
void JewelsAnim::showFlyingPicture(int pattern) {
    auto jewels = childAs<rt::DisplayObjectContainer>(m_clip.get(), "anim.jewels");
    if (!jewels || jewels->numChildren() == 0) return;
    if (m_flying && m_flying->parent()) m_flying->parent()->removeChild(*m_flying);
    // The drawn jewel is expected as child 0, so it is fetched after the old picture has left and
    // before the new one is added. If no picture comes back, the drawn jewel stays visible.
    auto drawn = jewels->getChildAt(0);
    m_flying = m_pictures.addJewelAnimTo(*jewels, pattern);
    drawn->setVisible(!m_flying);
}

rt::DisplayObject* JewelsAnim::socket() const {
    const JewelTarget& t = m_targets[m_index];
    return childAt(m_board.get(), t.stone + "." + t.slot).get();
}

void JewelsAnim::flyCurrent() {
    if (finished() || !m_clip || !m_board) return;
    const JewelTarget& t = m_targets[m_index];
    // land takes the clip off the board, so each flight has to put it back.
    m_board->addChild(m_clip);
    m_clip->gotoAndStop(1);
    if (auto guide = childAt(m_board.get(), "jewelAnimGuide")) {
        m_clip->setX(guide->x());
        m_clip->setY(guide->y());
    }
    goTo(m_clip.get(), "anim.jewels", "jewel" + std::to_string(t.pattern));
    if (m_mobile && m_pictures.addJewelAnimTo) showFlyingPicture(t.pattern);
    m_animating = true;
    auto anim = m_clip->getChildByNameAs<rt::MovieClip>("anim");
    // Without the opening animation there would be no callback to wait for, so the flight starts
    // straight away.
    if (!anim) return toSocket();
    fw::ClipUtil::playOnce(anim, m_life.guard([this](rt::MovieClip&) { toSocket(); }));
}

void JewelsAnim::toSocket() {
    if (m_sound) m_sound();
    const JewelTarget& t = m_targets[m_index];
    double x = m_clip->x(), y = m_clip->y();
    auto stone = childAt(m_board.get(), t.stone);
    // The slot's position is relative to its stone, while the clip sits on the board: a stone at
    // 40 and a slot at 12 give 52. If either is missing, the clip tweens to where it already is
    // and the sequence still goes on.
    if (rt::DisplayObject* slot = socket(); slot && stone) {
        x = stone->x() + slot->x();
        y = stone->y() + slot->y();
    }
    rt::TweenOptions options;
    options.ease = rt::ease(rt::EaseFamily::Circ, rt::EaseMode::In);
    options.onComplete = m_life.guard([this] {
        // Still the same target, since m_index moves on only in land.
        const JewelTarget& target = m_targets[m_index];
        m_clip->gotoAndStop(2);
        goTo(m_clip.get(), "jewel.jewels", target.pattern);
        if (m_mobile) {
            m_clip->setX(m_clip->x() + m_clip->width() / 2);
            m_clip->setY(m_clip->y() + m_clip->height() / 2);
        }
        auto jewel = m_clip->getChildByNameAs<rt::MovieClip>("jewel");
        if (!jewel) return land();
        fw::ClipUtil::playOnce(jewel, m_life.guard([this](rt::MovieClip&) { land(); }));
    });
    std::weak_ptr<rt::DisplayObject> weak = m_clip;
    fw::AppContext::current().tweener().to(rt::TweenTarget(m_clip), kFlightSeconds,
                                           {position(weak, false, x), position(weak, true, y)}, std::move(options));
}

// The index advances before the callback, so m_landed receives the number landed so far, 1 for the
// first jewel.
void JewelsAnim::land() {
    m_animating = false;
    const JewelTarget& t = m_targets[m_index];
    goTo(m_board.get(), t.stone + "." + t.slot, 2);
    if (auto lit = childAs<rt::DisplayObjectContainer>(m_board.get(), t.stone + "." + t.slot); lit && m_mobile)
        showJewelPicture(m_pictures, *lit, t.pattern, 1);
    if (auto* parent = m_clip->parent()) parent->removeChild(*m_clip);
    ++m_index;
    // The landing may close the popup that owns this fly-in.
    const auto alive = m_life.token();
    if (m_landed) m_landed(m_index);
    if (!rt::alive(alive)) return;
    if (!finished()) return flyCurrent();
    if (m_finished) m_finished();
}

} // namespace profile

#pragma once
// The pattern room's win animation, one per host screen (the play world,
// the round summary). On the web a timeline clip, drawn about its origin and
// played at the stage's centre, whose inner "jewels" clip shows the won
// pattern's jewel; on devices the jewel's downloaded picture
// zooms in to a fifth of the stage's height at its centre, then goes.
//
// Whatever the build, the callback runs once when the animation is over;
// an animation that cannot play (its art or picture missing, a pattern out
// of range) calls it at once and says so in the log, so a round that waits
// for it is never held for good.
#include <array>
#include <functional>
#include <memory>

#include "rooms/patterns/JewelsManager.h"
#include "round/world/SpecialRoomHooks.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/Bitmap.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Stage.h"
#include "runtime/display/Sprite.h"
#include "runtime/tween/Tweener.h"

namespace rooms::patterns {

struct PatternsAnimServices {
    bool mobile = false;
    rt::Loop* loop = nullptr;
    rt::Tweener* tweener = nullptr;
    // The stage the devices' jewel is centred on.
    rt::Stage* stage = nullptr;
};

class PatternsAnim final : public bingo::round::PatternAnimation {
public:
    static constexpr const char* LIBRARY = "patternsAnim";
    static constexpr const char* SYMBOL = "patternsAnim";
    static constexpr const char* JEWELS = "jewels";
    // The web clip shows the jewel from this frame on.
    static constexpr int JEWEL_FROM_FRAME = 10;
    static constexpr double ZOOM_S = 0.5;
    static constexpr double SHOWN_MS = 1500;
    static constexpr double STAGE_SHARE = 0.2;

    PatternsAnim(rt::DisplayObjectContainer& container, PatternsAnimServices services);
    ~PatternsAnim() override;
    PatternsAnim(const PatternsAnim&) = delete;
    PatternsAnim& operator=(const PatternsAnim&) = delete;

    // patternId 0 to 11.
    void playAnimation(int patternId, std::function<void()> done) override;

    bool loaded() const { return m_loaded; }
    // The web's animation clip (none on devices or when its art is missing).
    const std::shared_ptr<rt::MovieClip>& clip() const { return m_clip; }
    // The devices' latest holder of the zooming jewel.
    const std::shared_ptr<rt::Sprite>& holder() const { return m_holder; }

private:
    void webFrame();
    void finish();

    rt::DisplayObjectContainer& m_container;
    PatternsAnimServices m_s;
    bool m_loaded = false;
    int m_patternId = -1;
    std::function<void()> m_done;
    std::shared_ptr<rt::MovieClip> m_clip;
    rt::ListenerId m_frameListener = 0;
    std::array<std::shared_ptr<rt::Bitmap>, 12> m_jewels{};
    std::shared_ptr<rt::Sprite> m_holder;
    rt::TimerId m_shownTimer = 0;
    rt::Lifetime m_life;
};

} // namespace rooms::patterns

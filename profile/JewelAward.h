#pragma once
// The jewels of the jewel room: each bingo the player wins there in a
// round earns one jewel of the round's pattern, at most five per pattern on
// the board. The collection is credited when the round ends (`jewelsCredited`);
// the profile popup built after it only shows the new jewels flying into
// their sockets (`JewelsAnim`), and stops doing so when it goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "profile/JewelPictures.h"

namespace profile {

constexpr int kJewelsPerPattern = 5;
constexpr int kBoardPatterns = 12;

// One jewel to fly in: its stone ("stone1" for patterns 1 to 6, else
// "stone2"), its socket ("jewel_" + pattern + "a".."e") and the pattern.
struct JewelTarget {
    std::string stone;
    std::string slot;
    int pattern = 0;
    bool operator==(const JewelTarget&) const = default;
};

// What a round's wins left for the next profile to show: the pattern
// (from 1), the wins and the jewels the pattern held before them.
struct JewelFlyIn {
    int pattern = 0;
    int wins = 0;
    std::int64_t previous = 0;
};

// The jewels a round's wins add to a pattern holding `previous`: none once
// it holds five; on the web every win, on devices only the free sockets.
int jewelsCredited(int wins, std::int64_t previous, bool mobile);
// The sockets the new jewels fly to: from the previous count on, no more
// than the free ones.
std::vector<JewelTarget> jewelTargets(int pattern, int wins, std::int64_t previous);

// The fly-in: the "jewelsAnim" clip plays at the board's "jewelAnimGuide",
// flies to each socket in turn and leaves it lit. Destroying it stops it
// where it is and takes its clip off the board. Devices fly the jewel's
// downloaded picture over the drawn one and light the socket with it.
class JewelsAnim {
public:
    using Landed = std::function<void(std::size_t position)>;
    JewelsAnim(std::shared_ptr<rt::MovieClip> clip, std::shared_ptr<rt::DisplayObjectContainer> board, bool mobile,
               std::function<void()> landingSound = {}, JewelPictures pictures = {});
    ~JewelsAnim();
    JewelsAnim(const JewelsAnim&) = delete;
    JewelsAnim& operator=(const JewelsAnim&) = delete;

    // landed runs as each jewel lands, with its place in the list from 1;
    // finished once the last one has.
    void start(std::vector<JewelTarget> targets, Landed landed = {}, std::function<void()> finished = {});
    bool isAnimating() const { return m_animating; }
    bool finished() const { return m_index >= m_targets.size(); }
    const std::shared_ptr<rt::MovieClip>& clip() const { return m_clip; }

private:
    void flyCurrent();
    void showFlyingPicture(int pattern);
    void toSocket();
    void land();
    rt::DisplayObject* socket() const;

    std::shared_ptr<rt::MovieClip> m_clip;
    std::shared_ptr<rt::DisplayObjectContainer> m_board;
    bool m_mobile;
    std::function<void()> m_sound;
    JewelPictures m_pictures;
    std::shared_ptr<rt::DisplayObject> m_flying;
    std::vector<JewelTarget> m_targets;
    std::size_t m_index = 0;
    bool m_animating = false;
    Landed m_landed;
    std::function<void()> m_finished;
    rt::Lifetime m_life;
};

} // namespace profile

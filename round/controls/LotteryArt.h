#pragma once
// The extra-balls offer drawn from the in-game library: the panel
// "lotteryUI", the animation holder "lottery" ("3balls"/"5balls" holding
// `lottery3`/`lottery5`, whose `threeBalls` rolls the balls in) and the clip
// "lotteryNoBingos". Times are the clips' lengths at the loop's frame rate.
#include <functional>
#include <memory>
#include <string>

#include "round/controls/Lottery.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/Sprite.h"

namespace bingo::round {

class LotteryArt final : public LotteryView {
public:
    static constexpr const char* PANEL = "lotteryUI";
    static constexpr const char* HOLDER = "lottery";
    static constexpr const char* NO_BINGOS = "lotteryNoBingos";
    static constexpr int DAUB_FROM_FRAME = 16;
    static constexpr int SHOWN_FRAME = 20;

    // Builds the clips into `container`, centred on a stage of that size.
    // `ok()` is false (and `error` says what was missing) when the panel or
    // the holder cannot be built; without the no-bingos clip `noBingosError`
    // says so and the offer goes on without it.
    LotteryArt(rt::Loop& loop, rt::DisplayObjectContainer& container, double stageWidth, double stageHeight,
               std::string library = "ingameUI");
    ~LotteryArt() override;

    bool ok() const { return m_panel && m_holder; }
    const std::string& error() const { return m_error; }
    const std::string& noBingosError() const { return m_noBingosError; }
    // The buttons, wired by the play world to the offer.
    void onButtons(std::function<void()> buy, std::function<void()> close);

    void open(int balls, int cost) override;
    double needleMs() const override;
    void needle(bool running) override;
    void hidePanel() override;
    void showBall(int k, const std::string& frame, int number) override;
    double playBalls() override;
    double playDaubing() override;
    double playNoBingos() override;

    const std::shared_ptr<rt::Sprite>& panel() const { return m_panel; }
    const std::shared_ptr<rt::MovieClip>& animation() const { return m_animation; }

private:
    double framesMs(int frames) const { return frames * m_loop.frameMs(); }
    std::shared_ptr<rt::MovieClip> balls() const;
    void shadeTheStage();
    rt::Rect stageArea() const;

    rt::Loop& m_loop;
    rt::DisplayObjectContainer& m_container;
    double m_width, m_height;
    std::string m_library;
    std::shared_ptr<rt::Sprite> m_panel;
    // The window's dimmer over the whole stage, behind the panel: it keeps
    // the cards' taps from the player while the offer waits for an answer.
    std::shared_ptr<rt::Sprite> m_shade;
    std::shared_ptr<rt::MovieClip> m_holder, m_animation, m_noBingos, m_needle;
    std::string m_error, m_noBingosError;
    rt::Lifetime m_life;
};

} // namespace bingo::round

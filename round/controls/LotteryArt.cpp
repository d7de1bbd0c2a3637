/*
 * Draws the extra-balls offer with library clips and tells the offer how long each animation
 * lasts. The constructor only builds the clips; opening picks the three- or five-ball animation
 * and puts the dimmer and panel into the container, and the later calls swap in the rolling balls
 * and the no-bingos clip. Most steps tolerate missing art by skipping it, and an animation that
 * cannot play reports 0 ms, so the offer moves on instead of waiting. Positions are worked out
 * from the visible stage in the container's own coordinates.
 */
#include "round/controls/LotteryArt.h"

#include <algorithm>
#include <cmath>

#include "framework/assets/Assets.h"
#include "framework/assets/LibraryClip.h"
#include "runtime/display/Event.h"
#include "runtime/display/Stage.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

namespace {

// A missing text field is skipped silently, so art without it still works.
void write(const rt::DisplayObjectContainer& parent, const char* name, const std::string& text) {
    if (auto t = parent.getChildByNameAs<rt::TextField>(name)) t->setText(text);
}

// Plays a clip once: it stops on its last frame.
void playOnce(rt::MovieClip& clip, int from) {
    // Frames count from 1, so the total is also the number of the last frame. The script is set
    // before playing starts, so that even a one-frame clip finds it.
    const int last = clip.totalFrames();
    clip.addFrameScript(last, [&clip] { clip.stop(); });
    clip.gotoAndPlay(from);
}

// Does nothing for a null object or one that is not on display, so callers need not track which
// clips were added.
void removeFromParent(const std::shared_ptr<rt::DisplayObject>& object) {
    if (object && object->parent()) object->parent()->removeChild(*object);
}

} // namespace

LotteryArt::LotteryArt(rt::Loop& loop, rt::DisplayObjectContainer& container, double stageWidth, double stageHeight,
                       std::string library)
    : m_loop(loop), m_container(container), m_width(stageWidth), m_height(stageHeight), m_library(std::move(library)) {
    try {
        if (fw::LibraryClass c = fw::Assets::getLibraryClass(m_library, PANEL))
            m_panel = std::dynamic_pointer_cast<rt::Sprite>(c.create());
    } catch (const fw::AssetsError& e) {
        m_error = e.what();
    }
    if (!m_panel && m_error.empty()) m_error = "no panel \"" + std::string(PANEL) + "\" in \"" + m_library + "\"";
    // The holder's error is collected only if the panel was built; otherwise the panel's own
    // message would be lost.
    m_holder = fw::createLibraryClip(m_library, HOLDER, m_panel ? &m_error : nullptr);
    m_noBingos = fw::createLibraryClip(m_library, NO_BINGOS, &m_noBingosError);
    if (m_noBingos) m_noBingos->gotoAndStop(1);
    if (m_panel) m_needle = m_panel->getChildByNameAs<rt::MovieClip>("aguja");
}

// Clips are stopped before they leave the container, as the code that shares them could keep them
// alive and playing.
LotteryArt::~LotteryArt() {
    for (const auto& clip : {m_needle, m_holder, m_animation, m_noBingos})
        if (clip) clip->stop();
    if (auto b = balls()) b->stop();
    removeFromParent(m_shade);
    removeFromParent(m_panel);
    removeFromParent(m_holder);
    removeFromParent(m_noBingos);
}

void LotteryArt::onButtons(std::function<void()> buy, std::function<void()> close) {
    if (!m_panel) return;
    auto wire = [this](const char* name, std::function<void()> fn) {
        auto button = m_panel->getChildByName(name);
        // An absent button or an empty handler leaves that button unwired, with no error.
        if (!button || !fn) return;
        button->addEventListener(rt::MouseEvent::CLICK, m_life, [fn = std::move(fn)](rt::Event&) { fn(); });
    };
    wire("lotteryBtn", std::move(buy));
    wire("closeBtn", std::move(close));
}

std::shared_ptr<rt::MovieClip> LotteryArt::balls() const {
    return m_animation ? m_animation->getChildByNameAs<rt::MovieClip>("threeBalls") : nullptr;
}

void LotteryArt::open(int balls, int cost) {
    if (!m_panel || !m_holder) return;
    const bool five = balls == 5;
    write(*m_panel, "txt1", five ? "5 Extra Balls" : "3 Extra Balls");
    if (auto button = m_panel->getChildByNameAs<rt::DisplayObjectContainer>("lotteryBtn")) write(*button, "text", std::to_string(cost));
    // The holder has to stand on the labelled frame before the lookup, since the animation for
    // that ball count is a child of that frame.
    m_holder->gotoAndStop(five ? "5balls" : "3balls");
    m_animation = m_holder->getChildByNameAs<rt::MovieClip>(five ? "lottery5" : "lottery3");
    if (!m_animation) {
        m_error = std::string("no animation \"") + (five ? "lottery5" : "lottery3") + "\" in \"lottery\"";
        return;
    }
    m_animation->stop();
    if (auto b = this->balls()) b->stop();
    // Centred on the stage the player sees, by what it draws: on the web
    // page the room stands under the page's top bar, so the stage's middle
    // is not the room's, and the art may reach past the panel's own origin.
    const rt::Rect area = stageArea();
    const rt::Rect drawn = m_panel->getBounds(m_panel.get());
    // Subtracting the drawn offset centres what is visible, not the origin. In an area 1000 wide
    // starting at 0, art 400 wide drawn from -20 at scale 1 gets x = 300 + 20 = 320, so its left
    // edge shows at 300.
    m_panel->setX(area.x + (area.width - drawn.width * m_panel->scaleX()) / 2 - drawn.x * m_panel->scaleX());
    m_panel->setY(area.y + (area.height - drawn.height * m_panel->scaleY()) / 2 - drawn.y * m_panel->scaleY());
    m_holder->setX(area.x + area.width / 2);
    m_holder->setY(area.y + area.height / 2);
    // The dimmer is added before the panel; in the other order it would cover the panel and its
    // buttons.
    shadeTheStage();
    m_container.addChild(m_panel);
}

rt::Rect LotteryArt::stageArea() const {
    // The whole stage in the container's space: the room is scaled and moved
    // on the tablets, stands on a wider stage on the long phones and under
    // the top bar on the web page.
    rt::Point from{0, 0}, to{m_width, m_height};
    // Off the stage there is nothing to convert, and the size given to the constructor is used as
    // it is.
    if (const rt::Stage* stage = m_container.stage()) {
        from = m_container.globalToLocal({0, 0});
        to = m_container.globalToLocal({static_cast<double>(stage->stageWidth()), static_cast<double>(stage->stageHeight())});
    }
    // Taking the smaller corner and absolute sizes keeps the rectangle valid when the container is
    // mirrored.
    return {std::min(from.x, to.x), std::min(from.y, to.y), std::abs(to.x - from.x), std::abs(to.y - from.y)};
}

void LotteryArt::shadeTheStage() {
    const rt::Rect area = stageArea();
    // The previous dimmer goes first, so opening again does not stack two and darken the stage
    // further.
    removeFromParent(m_shade);
    m_shade = std::make_shared<rt::Sprite>();
    m_shade->setName("shade");
    m_shade->graphics().beginFill(0x000000, 0.55);
    m_shade->graphics().drawRect(area.x, area.y, area.width, area.height);
    m_shade->graphics().endFill();
    m_container.addChild(m_shade);
}

// Without a needle clip the player still gets the time of 240 frames.
double LotteryArt::needleMs() const { return framesMs(m_needle ? m_needle->totalFrames() : 240); }

void LotteryArt::needle(bool running) {
    if (!m_needle) return;
    if (running) m_needle->gotoAndPlay(1);
    else m_needle->gotoAndStop(1);
}

void LotteryArt::hidePanel() {
    if (m_panel) m_panel->setVisible(false);
    // The balls are daubed on the cards: the player watches them come.
    if (m_shade) m_shade->setVisible(false);
}

// Ball clips are named from 1, "daub1" for the first; a ball the art lacks is left out.
void LotteryArt::showBall(int k, const std::string& frame, int number) {
    auto b = balls();
    auto ball = b ? b->getChildByNameAs<rt::MovieClip>("daub" + std::to_string(k)) : nullptr;
    if (!ball) return;
    ball->gotoAndStop(frame);
    write(*ball, "number_txt", std::to_string(number));
}

double LotteryArt::playBalls() {
    if (!m_animation) return 0;
    m_animation->gotoAndStop(SHOWN_FRAME);
    // The holder joins the display only now, above the panel and dimmer, so no balls are seen
    // before the purchase.
    m_container.addChild(m_holder);
    auto b = balls();
    if (!b) return 0;
    playOnce(*b, 1);
    return framesMs(b->totalFrames());
}

double LotteryArt::playDaubing() {
    if (!m_animation) return 0;
    playOnce(*m_animation, DAUB_FROM_FRAME);
    // The start frame counts as well: an animation of 60 frames played from 16 lasts 60 - 16 + 1 =
    // 45 frames.
    return framesMs(m_animation->totalFrames() - DAUB_FROM_FRAME + 1);
}

double LotteryArt::playNoBingos() {
    if (!m_noBingos) return 0;
    // The ball animation makes way for this clip; when the clip is missing the function has
    // already returned and the balls stay.
    removeFromParent(m_holder);
    m_container.addChild(m_noBingos);
    const rt::Rect area = stageArea();
    m_noBingos->setX(area.x + area.width / 2);
    m_noBingos->setY(area.y + area.height / 2);
    playOnce(*m_noBingos, 1);
    return framesMs(m_noBingos->totalFrames());
}

} // namespace bingo::round

/*
 * Builds the clip of a called ball, sets its colour and number, and then speaks the number. Voices
 * go through the hooks in BallVoice, while the clip is owned here until destroy() takes it off the
 * display.
 */
#include "round/cards/BingoBall.h"

#include "framework/assets/Assets.h"
#include "framework/assets/LibraryClip.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/GPUTools.h"
#include "runtime/core/DebugOut.h"
#include "runtime/display/TextField.h"

namespace bingo::round {

namespace {
bool hasLabel(const rt::MovieClip& clip, const char* label) {
    for (const auto& l : clip.currentLabels())
        if (l.name == label) return true;
    return false;
}
} // namespace

bool BingoBall::speak(int number, const BallVoice& voice) {
    if (number < 1 || number > 75 || !voice.play) return false;
    if (voice.allowed && !voice.allowed()) return false;
    // Asks about all 75 voices, since the one still speaking usually belongs to another ball.
    // Without this hook nothing counts as speaking.
    if (voice.playing)
        for (int n = 1; n <= 75; ++n)
            if (voice.playing(voiceOf(n))) return false;
    voice.play(voiceOf(number));
    return true;
}

BingoBall::BingoBall(int number, const BallVoice& voice, bool mobile, std::string library) : m_number(number) {
    std::string error;
    m_content = fw::createLibraryClip(library, CLIP, &error);
    if (!m_content) {
        rt::debugOut("BingoBall: " + error);
    } else {
        m_content->setMouseEnabled(false);
        m_content->setMouseChildren(false);
        // A clip without the "big" label rests on its first frame, and big() then depends on that
        // frame's label.
        if (hasLabel(*m_content, BIG)) m_content->gotoAndStop(BIG);
        else m_content->gotoAndStop(1);
        if (auto ball = m_content->getChildByNameAs<rt::MovieClip>("ballMc")) {
            // Integer division picks the column: 15 gives 14 / 15 + 1 = 1, and 16 gives 15 / 15 +
            // 1 = 2.
            ball->gotoAndStop(columnFrame(number));
            if (auto text = ball->getChildByNameAs<rt::TextField>("number_txt")) fw::GPUTools::setText(*text, std::to_string(number));
        }
        if (mobile) fw::GPUTools::replaceTextfields(m_content.get());
    }
    speak(number, voice);
}

BingoBall::~BingoBall() { destroy(); }

bool BingoBall::big() const { return m_content && m_content->currentFrameLabel() == BIG; }

void BingoBall::shrink() {
    if (!m_content || !hasLabel(*m_content, SMALL)) return;
    // The inner ball keeps its colour frame while the outer clip plays.
    fw::ClipUtil::playOnce(m_content, {}, 0, fw::ClipUtil::kNoLabel, std::string(SMALL));
}

// May run twice, once by hand and again from the destructor: the content pointer is kept, and the
// second time there is no parent left to remove it from.
void BingoBall::destroy() {
    if (!m_content) return;
    fw::ClipUtil::removePlayOnceEvent(*m_content);
    m_content->stop();
    if (m_content->parent()) m_content->parent()->removeChild(*m_content);
}

} // namespace bingo::round

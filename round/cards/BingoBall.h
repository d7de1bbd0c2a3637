#pragma once
// One called ball on the strip: the clip "bingoBall" of the in-room library,
// on its "big" frame when it arrives and "small" once newer balls push it
// along, with its inner ball `ballMc` on the colour of its column and the
// number in `number_txt`. Making a ball also speaks the caller's voice for
// its number, unless another voice is still speaking.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"

namespace bingo::round {

// When a new ball may speak and what the sound manager knows.
struct BallVoice {
    // The round has started and no popup covers the room (or one of the
    // tutorials that talk over popups runs).
    std::function<bool()> allowed;
    // Whether a sound started through the sound manager still plays; a voice
    // never started counts as silent.
    std::function<bool(const std::string& sound)> playing;
    std::function<void(const std::string& sound)> play;
};

class BingoBall {
public:
    static constexpr const char* CLIP = "bingoBall";
    static constexpr const char* BIG = "big";
    static constexpr const char* SMALL = "small";

    // The colour frame of `ballMc`: 1 for B (1-15) to 5 for O (61-75).
    static int columnFrame(int number) { return (number - 1) / 15 + 1; }
    static std::string voiceOf(int number) { return "Vo_" + std::to_string(number); }
    // Plays the number's voice when allowed and no ball's voice still speaks;
    // true when it spoke.
    static bool speak(int number, const BallVoice& voice);

    // Without the clip in the library the ball has no content (logged) but
    // still speaks.
    BingoBall(int number, const BallVoice& voice, bool mobile = false, std::string library = "ingameUI");
    ~BingoBall();
    BingoBall(const BingoBall&) = delete;
    BingoBall& operator=(const BingoBall&) = delete;

    int number() const { return m_number; }
    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    bool big() const;
    // Plays the frames from "small" on, once.
    void shrink();
    // Stops its plays and takes it off the display.
    void destroy();

private:
    int m_number;
    std::shared_ptr<rt::MovieClip> m_content;
};

} // namespace bingo::round

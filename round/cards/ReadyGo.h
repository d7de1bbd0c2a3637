#pragma once
// The "ready, go" animation with its voice line, played over the room when
// the cards of a new round appear. The clip ("readyGo" of the in-room
// library) is stopped at its first frame and kept off the display until it
// plays; it never takes clicks. Without the clip both operations do nothing.
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

struct ReadyGoHooks {
    // Phones draw the clip's texts as bitmap text.
    bool mobile = false;
    // The tutorial runs: no animation over its rounds.
    std::function<bool()> tutorialShowing;
    std::function<void(const std::string& sound)> playSound;
};

class ReadyGo {
public:
    static constexpr const char* CLIP = "readyGo";
    static constexpr const char* VOICE = "Vo_Ready";

    ReadyGo(rt::DisplayObjectContainer& container, ReadyGoHooks hooks, std::string library = "ingameUI");
    ~ReadyGo();
    ReadyGo(const ReadyGo&) = delete;
    ReadyGo& operator=(const ReadyGo&) = delete;

    // Plays the clip once from its first frame, on top of the container,
    // with the voice; it takes itself off at its last frame.
    void show();
    // Stops the play and takes the clip off at once.
    void hide();

    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    bool playing() const { return m_content && m_content->parent(); }

private:
    rt::DisplayObjectContainer& m_container;
    ReadyGoHooks m_hooks;
    std::shared_ptr<rt::MovieClip> m_content;
    rt::Lifetime m_life;
};

} // namespace bingo::round

#pragma once
// The alert of a completed mega card: the clip "_MegaCardAlert" of
// "ingameUI" plays once over the room with the sound "bonus_megacard", then
// is let go, so it shows at most once in the alert's life.
#include <functional>
#include <memory>
#include <string>

#include "round/cards/InRoomClip.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

struct MegaCardAlertHooks {
    bool mobile = false;
    std::function<void(const std::string& sound)> playSound;
    // The asset-failure popup: text and how long it stays, in ms.
    std::function<void(const std::string& text, int closeMs)> assetFail;
};

class MegaCardAlert {
public:
    static constexpr const char* CLIP = "_MegaCardAlert";
    static constexpr const char* SOUND = "bonus_megacard";

    MegaCardAlert(rt::DisplayObjectContainer& container, MegaCardAlertHooks hooks, std::string library = "ingameUI");
    ~MegaCardAlert();
    MegaCardAlert(const MegaCardAlert&) = delete;
    MegaCardAlert& operator=(const MegaCardAlert&) = delete;

    // Plays the alert on top of the container; nothing once it has played.
    void show();
    void hide();
    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    bool playing() const { return m_content && m_content->parent(); }
    bool spent() const { return m_spent; }

private:
    rt::DisplayObjectContainer& m_container;
    MegaCardAlertHooks m_hooks;
    std::shared_ptr<rt::MovieClip> m_content;
    // The played clip, let go once its play has returned.
    std::shared_ptr<rt::MovieClip> m_played;
    bool m_spent = false;
    rt::Lifetime m_life;
};

} // namespace bingo::round

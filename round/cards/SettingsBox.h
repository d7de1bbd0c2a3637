#pragma once
// The phone layout's in-room settings: the lobby button, and a drop-down
// box (opened and closed by its two buttons, closed by any click elsewhere)
// with help and the sound and music switches, whose choices the player save
// keeps. The clip is "settingsBox" of "ingameUI"; without it the
// asset-failure popup shows and the player goes back to the lobby.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/BingoButton.h"
#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/EventDispatcher.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

struct SettingsBoxHooks {
    bool mobile = true;
    bool amazon = false;
    // The stored choices (the save's "sound" object; both true when absent),
    // their writers and the save's write.
    std::function<bool()> soundEnabled, musicEnabled;
    std::function<void(bool on)> storeSound, storeMusic;
    std::function<void()> save;
    // The sound manager's effects and music switches.
    std::function<void(bool on)> effects, music;
    // The music manager: menu music outside a room, the room's in one.
    std::function<void(bool on)> musicManager;
    // Resumes (true) or pauses the room's downloaded music track.
    std::function<void(bool play)> roomTrack;
    std::function<void(const std::string& event, const std::map<std::string, std::string>& fields)> track;
    std::function<void()> openHelp;
    // The content placement service (phones other than the Amazon build).
    std::function<void(const std::string& placement)> contentRequest;
    // The room's extra-balls offer runs: the lobby button does nothing.
    std::function<bool()> extraBallsRunning;
    // The called-balls board is reset when the room is playing.
    std::function<void()> resetBoardWhilePlaying;
    std::function<void()> roundOverInterstitial;
    // The swipe tutorial's cards go.
    std::function<void()> swipeTutorialCleanup;
    // The top bar's leave operation, back to the lobby.
    std::function<void()> leaveRoom;
    std::function<void(const std::string& text, int closeMs)> assetFail;
    // Where every click is heard (the stage); none: the current stage.
    rt::EventDispatcher* stage = nullptr;
};

class SettingsBox {
public:
    static constexpr const char* CLIP = "settingsBox";
    static constexpr const char* FAILURE = "Error loading Setting Box";
    static constexpr int FAILURE_MS = 5000;
    static constexpr const char* SWITCH_OFF_EVENT = "APP_SWITHOFF";
    static constexpr const char* LOBBY_PLACEMENT = "back_to_lobby";

    explicit SettingsBox(SettingsBoxHooks hooks, const std::string& library = "ingameUI");
    ~SettingsBox();
    SettingsBox(const SettingsBox&) = delete;
    SettingsBox& operator=(const SettingsBox&) = delete;

    void onLobbyClick();
    void lobbyVisible(bool value);
    bool lobbyEnabled() const { return m_lobbyEnabled; }
    bool open() const { return m_open; }
    void openBox();
    void closeBox();
    void setSound(bool on);
    void setMusic(bool on);

    // The box's clip; none when the art is missing.
    const std::shared_ptr<rt::MovieClip>& content() const { return m_content; }
    // The drop-down box.
    const std::shared_ptr<rt::DisplayObjectContainer>& dropDown() const { return m_dropDown; }
    // A button of the box by its child name, none when the art lacks it.
    std::shared_ptr<fw::BingoButton> button(const std::string& name) const;

private:
    std::shared_ptr<fw::BingoButton> makeButton(rt::DisplayObjectContainer& parent, const char* name,
                                                std::function<void()> onClick);
    void refreshSoundButtons();
    void showButton(const char* name, bool on) const;
    void stageClick(rt::Event& event);
    bool hits(const rt::Event& event, const std::shared_ptr<rt::DisplayObjectContainer>& area) const;

    SettingsBoxHooks m_hooks;
    std::shared_ptr<rt::MovieClip> m_content;
    std::shared_ptr<rt::DisplayObjectContainer> m_dropDown;
    std::map<std::string, std::shared_ptr<fw::BingoButton>> m_buttons;
    rt::EventDispatcher* m_stage = nullptr;
    rt::ListenerId m_stageListener = 0;
    bool m_open = false;
    bool m_lobbyEnabled = true;
    rt::Lifetime m_life;
};

} // namespace bingo::round

#pragma once
// The one full-screen loading overlay: an animated clip whose frame labels
// play the loading sounds, with an optional message line; and the rules by
// which the main game object shows and hides it for every subsystem.
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/core/Loop.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace bingo {

class LoadingOverlay : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "loadingOverlay";
    static constexpr const char* kClass = "loadingOverlay";
    const char* className() const override { return "LoadingOverlay"; }

    // Throws when the library lacks the class.
    // device: the animation runs as the library made it; elsewhere it is
    // played from its first frame.
    static std::shared_ptr<LoadingOverlay> make(rt::Loop& loop, std::shared_ptr<rt::DisplayObjectContainer> parent,
                                                bool device);
    void setMsg(const std::string& text);
    std::string message() const { return m_msgTxt ? m_msgTxt->text() : std::string(); }
    void destroy() override;
    // The sound of a frame label of the animation ("" for none).
    static std::string labelSound(const std::string& label);

    LoadingOverlay(fw::PropertySet props, rt::Loop& loop, bool device)
        : fw::BingoUIScreen(std::move(props)), m_loop(loop), m_device(device) {}

protected:
    void init() override;

private:
    void frameCheck();
    rt::Loop& m_loop;
    bool m_device;
    std::shared_ptr<rt::MovieClip> m_ani;
    std::shared_ptr<rt::TextField> m_msgTxt;
    rt::HandlerId m_frameHandler = 0;
    bool m_ended = false;
};

// What holds a hide back besides the overlay's own mode.
struct LoadingOverlayRules {
    std::function<bool()> roomEntryUnderWay;    // a room entry is loading
    std::function<bool()> tutorialForceLoading; // a tutorial step holds the overlay
    std::function<bool()> tutorialShowing;      // a tutorial is on screen
};

class LoadingOverlayHost {
public:
    LoadingOverlayHost(rt::Loop& loop, std::function<std::shared_ptr<rt::DisplayObjectContainer>()> layer,
                       LoadingOverlayRules rules = {}, bool device = false);
    ~LoadingOverlayHost();

    void showLoading(const std::string& msg = "", bool special = false);
    void hideLoading(bool special = false);
    void setMsgLoading(const std::string& text);

    bool showing() const { return m_showingLoading; }
    bool special() const { return m_showingSpecialLoading; }
    LoadingOverlay* overlay() const { return m_loadLoop.get(); }
    LoadingOverlayRules& rules() { return m_rules; }

private:
    rt::Loop& m_loop;
    std::function<std::shared_ptr<rt::DisplayObjectContainer>()> m_layer;
    LoadingOverlayRules m_rules;
    bool m_device;
    std::shared_ptr<LoadingOverlay> m_loadLoop;
    bool m_showingLoading = false;
    bool m_showingSpecialLoading = false;
};

} // namespace bingo

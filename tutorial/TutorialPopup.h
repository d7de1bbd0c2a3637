#pragma once
// The base of the tutorial's popups: a symbol of the "tutorial" library on
// the popup layer, whose pages ("frames") show one text each and their own
// buttons; delayed calls that end with the popup; one close.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/screens/BingoUIScreen.h"
#include "runtime/core/Loop.h"

namespace tutorial {

class BasicTutorial;

// Which children a page shows, and its text's locale id.
struct TutorialPage {
    std::string textId;
    std::vector<std::string> shows; // children only this page shows
};

class TutorialPopup : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "tutorial";
    static constexpr const char* kFailText = "Error loading Tutorial";
    static constexpr int kFailMs = 5000;

    TutorialPopup(fw::PropertySet props, BasicTutorial& flow) : fw::BingoUIScreen(std::move(props)), m_flow(flow) {}

    // The symbol on the popup layer, listed with the screen manager; none
    // (logged) when the library or symbol is missing, or there is no manager.
    template <class T, class... Args>
    static std::shared_ptr<T> open(BasicTutorial& flow, const std::string& symbol, Args&&... args) {
        auto props = props_(symbol);
        if (!props) return nullptr;
        std::shared_ptr<T> popup;
        try {
            popup = fw::create<T>(std::move(*props), flow, std::forward<Args>(args)...);
        } catch (const std::exception& e) {
            failed(symbol, e.what());
            return nullptr;
        }
        placeDialog(*popup);
        list(popup);
        return popup;
    }

    int frame() const { return m_frame; }
    int frames() const { return static_cast<int>(m_pages.size()); }
    // The page's text and children; 1-based, clamped.
    void showFrame(int n);
    // Off the popup layer, once; the rest of the popup's work is in destroy().
    void close();
    bool closed() const { return m_closed; }
    // The content shown or hidden, the popup staying listed.
    void setContentVisible(bool on);
    void showChild(const std::string& name, bool on);
    bool childShown(const std::string& name) const;
    void setText(const std::string& child, const std::string& text);

protected:
    // The steps over a room: their bubble is drawn for the phone's room, on
    // the right beside the cards; the web's cards stand there, so on the web
    // the bubble goes over the ball board on the left.
    void placeOverRoom();
    static constexpr double kWebRoomDx = -420, kWebRoomDy = 65;
    void setPages(std::vector<TutorialPage> pages) { m_pages = std::move(pages); }
    // A click handler on the child (once per child).
    void wire(const std::string& child, std::function<void()> onClick);
    // A call `ms` later unless the popup is gone first; cancel() drops them all.
    void later(double ms, std::function<void()> fn);
    void cancelLater();
    void destroy() override;
    BasicTutorial& flow() { return m_flow; }
    std::string text(const std::string& id) const;

private:
    static std::optional<fw::PropertySet> props_(const std::string& symbol);
    // A dialog (a symbol with a "shade") is drawn for the web page's stage:
    // on any other its panel goes to the middle, its shade over the whole
    // stage. The bubbles over a room keep the place their art gives them.
    static void placeDialog(fw::BingoUIScreen& popup);
    static void failed(const std::string& symbol, const std::string& why);
    static void list(const std::shared_ptr<fw::BaseUIScreen>& popup);

    BasicTutorial& m_flow;
    std::vector<TutorialPage> m_pages;
    std::set<std::string> m_wired;
    std::vector<rt::TimerId> m_timers;
    int m_frame = 0;
    bool m_closed = false;
};

} // namespace tutorial

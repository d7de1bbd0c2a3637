#pragma once
// The popups that tell a mystery room's story, drawn in the room's story
// library ("mystery_<id>", with the symbols "popup_<id>" and
// "cutscene_Popup_<id>"; the first mystery room, 330, uses the names
// without the id). `IntroPopup` takes the new-pattern popup's place as the
// player enters the room; `CutscenePopup` shows the introduction, a clue,
// and after the third clue the solved stage that unmasks the culprit and
// pays the room's tickets reward. Each popup runs its continuation exactly
// once, as it closes; art that cannot be found runs it at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/popups/PopupKit.h"
#include "framework/display/GPUTools.h"
#include "rooms/mystery/MysteryRoom.h"

namespace fw {
class CheckBox;
}

namespace rooms::mystery {

struct StoryPopupServices {
    std::function<int()> currentRoomId;
    std::function<bool()> socialConnected;
    // The social stories, with the share box's ticked state as their explicit mark.
    std::function<void(int roomId, bool explicitlyShared)> postInvestigation;
    std::function<void(int roomId, bool explicitlyShared)> postInterrogation;
    std::function<void(int roomId, bool explicitlyShared)> postSolved;
    std::function<std::int64_t()> tickets;
    std::function<std::int64_t()> ticketsReward;
    // Credits tickets; done runs once the credit is saved.
    std::function<void(std::int64_t amount, std::function<void()> done)> addTickets;
    // The room's collection backup entry: its starting or ending balance (-1: not given).
    std::function<void(int roomId, double starting, double ending)> backup;
    std::function<void()> refreshTickets;
    bool mobile = false;
};

// The story library and symbols of a room.
std::string storyLibrary(int roomId);
std::string storySymbol(const std::string& stem, int roomId);

class IntroPopup : public eco::RewardPopup {
public:
    static constexpr int FIRST_MYSTERY_ROOM = 330;
    const char* className() const override { return "IntroPopup"; }
    IntroPopup(int roomId, std::function<void()> callback);
    void close();

protected:
    void init() override;

private:
    std::function<void()> m_callback;
};

class CutscenePopup : public eco::RewardPopup {
public:
    const char* className() const override { return "CutscenePopup"; }
    CutscenePopup(std::shared_ptr<const StoryPopupServices> services, CutsceneRequest request);

    // Continue and Close: the story post, then the solved stage or the end.
    void proceed();
    // The solved stage's Collect (and its Close).
    void collect();
    bool solvedStage() const { return m_solved; }
    bool collecting() const { return m_collecting; }
    const fw::CheckBox* shareBox() const { return m_share.get(); }
    std::string textOf(const std::string& path) const;
    // The frame a child clip (a path of names from the content) shows.
    std::string frameOf(const std::string& path) const;

protected:
    void init() override;

private:
    std::shared_ptr<rt::DisplayObject> find(const std::string& path) const;
    void showFrame(rt::MovieClip& clip, const fw::FrameRef& frame) const;
    void setShareBox();
    void setCaption(const std::string& button, const std::string& text);
    void showSolved();
    void finish();

    std::shared_ptr<const StoryPopupServices> m_s;
    CutsceneRequest m_r;
    std::shared_ptr<fw::CheckBox> m_share;
    std::vector<const rt::EventDispatcher*> m_wired;
    bool m_solved = false;
    bool m_collecting = false;
};

} // namespace rooms::mystery

#pragma once
// The disco room's animated background: the class "backgroundAnimation" of
// the library loaded as "backgroundAnimation" from
// "content/backGround_<disco room id>/library.xml", put below everything
// else in its container. It plays only in the disco room on a show day and
// is hidden and still otherwise.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Lifetime.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace bingo::round {

struct BackGroundAnimationHooks {
    // The disco room's id, -1 when there is none.
    int discoRoomId = -1;
    bool mobile = false;
    // The room shown is the disco room.
    std::function<bool()> inDiscoRoom;
    // Today is one of the disco room's show days.
    std::function<bool()> showToday;
    // Whether a library of that name is loaded, and loading one under a
    // name: `done` gets "" on success or the error's message.
    std::function<bool(const std::string& name)> libraryLoaded;
    std::function<void(const std::string& name, const std::string& path, std::function<void(const std::string& error)> done)>
        loadLibrary;
};

class BackGroundAnimation {
public:
    static constexpr const char* LIBRARY = "backgroundAnimation";
    static constexpr const char* CLASS = "backgroundAnimation";

    // "content/backGround_" + id + "/library.xml".
    static std::string libraryPath(int discoRoomId);
    // The UTC weekday of the time (0 Sunday .. 6 Saturday) is listed in the
    // comma-separated days.
    static bool isShowDay(const std::string& discoDays, std::int64_t utcMs);

    BackGroundAnimation(rt::DisplayObjectContainer& container, BackGroundAnimationHooks hooks);
    ~BackGroundAnimation();
    BackGroundAnimation(const BackGroundAnimation&) = delete;
    BackGroundAnimation& operator=(const BackGroundAnimation&) = delete;

    // Shows and restarts the background in the disco room on a show day;
    // hides and stops it in every other case.
    void checkActive();
    const std::shared_ptr<rt::DisplayObject>& content() const { return m_content; }

private:
    void loaded(const std::string& error);

    rt::DisplayObjectContainer& m_container;
    BackGroundAnimationHooks m_hooks;
    std::shared_ptr<rt::DisplayObject> m_content;
    rt::Lifetime m_life;
};

} // namespace bingo::round

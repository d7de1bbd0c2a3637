/*
 * Loads an animated background, puts it into a container and switches it between playing and
 * hidden. The constructor uses the library at once if it is there and otherwise asks for it; both
 * ways lead to loaded(), which creates the content and hands over to checkActive(). From then on
 * each checkActive() call asks the hooks again, and before the content exists it does nothing.
 */
#include "round/cards/BackGroundAnimation.h"

#include "framework/assets/Assets.h"
#include "framework/display/ClipUtil.h"
#include "framework/display/GPUTools.h"
#include "runtime/core/DebugOut.h"
#include "runtime/core/EmptyHook.h"
#include "runtime/data/TextSplit.h"
#include "runtime/display/InteractiveObject.h"
#include "runtime/display/MovieClip.h"

namespace bingo::round {

namespace {
// Every timeline of the tree, whatever holds it, from frame 1 again.
void restartTimelines(rt::DisplayObject* object) {
    // The clip is rewound before its children are read, and the loop runs over a copy of the list,
    // so a timeline that changes its children meanwhile cannot upset the iteration.
    if (auto* clip = dynamic_cast<rt::MovieClip*>(object)) clip->gotoAndPlay(1);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(object))
        for (const auto& child : std::vector(container->children())) restartTimelines(child.get());
}
} // namespace

std::string BackGroundAnimation::libraryPath(int discoRoomId) {
    return "content/backGround_" + std::to_string(discoRoomId) + "/library.xml";
}

bool BackGroundAnimation::isShowDay(const std::string& discoDays, std::int64_t utcMs) {
    constexpr std::int64_t kDayMs = 86'400'000;
    std::int64_t days = utcMs / kDayMs;
    // Division truncates towards zero, so times before 1970 need one day less: -1 ms gives day -1,
    // and (-1 + 4) % 7 is 3, a Wednesday.
    if (utcMs % kDayMs < 0) --days;
    // 1 January 1970 was a Thursday (4).
    const int weekday = static_cast<int>(((days + 4) % 7 + 7) % 7);
    // Spaces are dropped and the rest is compared as text, so "5, 6" lists Friday and Saturday but
    // "05" matches no day.
    for (const auto& part : rt::splitText(discoDays, ",")) {
        std::string day;
        for (char ch : part)
            if (ch != ' ') day += ch;
        if (day == std::to_string(weekday)) return true;
    }
    return false;
}

BackGroundAnimation::BackGroundAnimation(rt::DisplayObjectContainer& container, BackGroundAnimationHooks hooks)
    : m_container(container), m_hooks(std::move(hooks)) {
    // Without a disco room nothing is requested and the content stays null.
    if (m_hooks.discoRoomId == -1) return;
    if (m_hooks.libraryLoaded && m_hooks.libraryLoaded(LIBRARY)) {
        loaded("");
        return;
    }
    if (!m_hooks.loadLibrary) {
        rt::emptyHook("disco background: loadLibrary");
        return;
    }
    m_hooks.loadLibrary(LIBRARY, libraryPath(m_hooks.discoRoomId),
                        m_life.guard([this](const std::string& error) { loaded(error); }));
}

BackGroundAnimation::~BackGroundAnimation() {
    // Ends the lifetime first, so a load still under way cannot call loaded() on a destroyed
    // object.
    m_life.reset();
    if (m_content && m_content->parent()) m_content->parent()->removeChild(*m_content);
}

void BackGroundAnimation::loaded(const std::string& error) {
    std::string why = error;
    // Three failures meet here: a load error, a missing class and a throw while creating it. Each
    // leaves the content null and only the logged reason differs.
    if (why.empty()) {
        try {
            if (fw::LibraryClass c = fw::Assets::getLibraryClass(LIBRARY, CLASS)) m_content = c.create();
            else why = "no class \"" + std::string(CLASS) + "\"";
        } catch (const fw::AssetsError& e) {
            why = e.what();
        }
    }
    if (!m_content) {
        rt::debugOut("Error loading background animation: " + why);
        return;
    }
    if (auto interactive = std::dynamic_pointer_cast<rt::InteractiveObject>(m_content)) interactive->setMouseEnabled(false);
    if (auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m_content)) {
        holder->setMouseChildren(false);
        if (m_hooks.mobile) fw::GPUTools::replaceTextfields(holder.get());
    }
    m_container.addChildAt(m_content, 0);
    checkActive();
}

void BackGroundAnimation::checkActive() {
    if (!m_content) return;
    const bool active = m_hooks.inDiscoRoom && m_hooks.inDiscoRoom() && m_hooks.showToday && m_hooks.showToday();
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(m_content);
    if (active) {
        // Content already visible is left alone, so repeated checks do not throw the animation
        // back to its first frame.
        if (m_content->visible()) return;
        m_content->setVisible(true);
        restartTimelines(m_content.get());
        return;
    }
    m_content->setVisible(false);
    if (clip) clip->stop();
    fw::ClipUtil::stopAllTimelines(m_content.get());
}

} // namespace bingo::round

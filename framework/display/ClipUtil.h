#pragma once
// Driving timeline clips: play once and be called back at a frame, stop or
// restart whole trees, remove or hide children, fade out.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/display/GPUTools.h"
#include "runtime/display/MovieClip.h"

namespace fw {

class ClipUtil {
public:
    using ClipCallback = std::function<void(rt::MovieClip&)>;
    // A label no timeline carries: only the frame number ends the play.
    static constexpr const char* kNoLabel = "%";

    // Plays the clip from fromFrame until it shows toFrameNumber (0: its
    // last frame) or toFrameLabel, then stops it and calls callBack once.
    // updateCallback runs on every frame until then. A new play on the same
    // clip replaces the pending one. Off-stage clips finish too.
    static void playOnce(const std::shared_ptr<rt::MovieClip>& clip, ClipCallback callBack = {}, int toFrameNumber = 0,
                         std::string toFrameLabel = kNoLabel, FrameRef fromFrame = 1, std::any param = 1,
                         ClipCallback updateCallback = {});
    // Cancels a pending play; no callback runs.
    static void removePlayOnceEvent(rt::MovieClip& clip);
    static bool hasPlayOnce(const rt::MovieClip& clip);
    // The caller's value of the clip's pending or last play.
    static std::any param(const rt::MovieClip& clip);

    // Stops every clip below the object (not the object itself).
    static void stopAllTimelines(rt::DisplayObject* object);
    // Stops the clip and its clip descendants (reached through clips only)
    // and turns their bitmap caching on.
    static void recursiveStop(rt::MovieClip* clip, const std::vector<const rt::DisplayObject*>& ignoreList = {});
    // Moves them to frame and plays them, bitmap caching off.
    static void recursivePlayFrom(rt::MovieClip* clip, const FrameRef& frame,
                                  const std::vector<const rt::DisplayObject*>& ignoreList = {});
    static void removeChilds(rt::DisplayObjectContainer* container);
    // The descendant named by a dotted path of child names ("a.b.c");
    // null when a step is missing or not a container.
    static std::shared_ptr<rt::DisplayObject> childAtPath(std::shared_ptr<rt::DisplayObject> root,
                                                          const std::string& path);
    static void hideAllChildren(rt::DisplayObject* object);
    // Tweens alpha to 0 (linear), then removes the object from its parent.
    static void fadeOut(const std::shared_ptr<rt::DisplayObject>& object, double duration = 1,
                        bool removeFromDisplayList = true);
};

} // namespace fw

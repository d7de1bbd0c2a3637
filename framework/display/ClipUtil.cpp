/*
 * Runs timeline clips to a target frame and applies bulk changes to display trees. A single play
 * lives in a record attached to its clip: playOnce fills the record, starts the clip and registers
 * one enter-frame listener, and checkFrame, run by that listener, tests the target and ends the
 * play. The record outlives the play, so its parameter can still be read afterwards. The tree
 * helpers share no state with it; they walk the children recursively, and fadeOut hands its work
 * to the tweener of the current AppContext.
 */
#include "framework/display/ClipUtil.h"

#include <algorithm>
#include <sstream>

#include "framework/context/AppContext.h"
#include "runtime/display/Event.h"
#include "runtime/tween/DisplayTween.h"

namespace fw {

namespace {

// Kept on the clip itself (DisplayObject::attached): it goes with the clip,
// and two clips never share one however they are named.
struct PlayOnceRecord {
    ClipUtil::ClipCallback playOnceCall;
    ClipUtil::ClipCallback updateCall;
    // 1 exactly while the enter-frame listener below is registered, otherwise 0; the listener id
    // means nothing at 0.
    int active = 0;
    rt::ListenerId listener = 0;
    std::any param;
    int toFrameNumber = 0;
    std::string toFrameLabel;
};

PlayOnceRecord* recordOf(const rt::MovieClip& clip) { return clip.findAttached<PlayOnceRecord>(); }

void checkFrame(rt::MovieClip& clip) {
    PlayOnceRecord* record = recordOf(clip);
    if (!record) return;
    if (record->updateCall) {
        // Called through a copy, because the callback may start a new play on this clip and so
        // overwrite the stored function while it is running. The target test below then uses the
        // new play's values.
        ClipUtil::ClipCallback update = record->updateCall;
        update(clip);
        record = recordOf(clip);
        if (!record) return;
    }
    if (clip.currentFrame() == record->toFrameNumber || clip.currentLabel() == record->toFrameLabel) {
        clip.stop();
        // The listener goes before the callback runs, so a callback that calls playOnce again
        // finds active at 0 and registers a fresh one. Cancelling after the call would end that
        // new play.
        ClipUtil::removePlayOnceEvent(clip);
        if (record->playOnceCall) {
            // Moved out and cleared before the call for the same reason: clearing afterwards would
            // wipe the functions a new play has just stored. The parameter is left in place for
            // the callback to read.
            ClipUtil::ClipCallback call = std::move(record->playOnceCall);
            record->playOnceCall = nullptr;
            record->updateCall = nullptr;
            call(clip);
        }
    }
}

bool ignored(const rt::DisplayObject* o, const std::vector<const rt::DisplayObject*>& ignoreList) {
    return std::find(ignoreList.begin(), ignoreList.end(), o) != ignoreList.end();
}

void gotoAndPlay(rt::MovieClip& clip, const FrameRef& frame) {
    if (const int* number = std::get_if<int>(&frame))
        clip.gotoAndPlay(*number);
    else
        clip.gotoAndPlay(std::get<std::string>(frame));
}

} // namespace

void ClipUtil::playOnce(const std::shared_ptr<rt::MovieClip>& clip, ClipCallback callBack, int toFrameNumber,
                        std::string toFrameLabel, FrameRef fromFrame, std::any param, ClipCallback updateCallback) {
    if (!clip) return;
    PlayOnceRecord& record = clip->attached<PlayOnceRecord>();
    record.playOnceCall = std::move(callBack);
    record.updateCall = std::move(updateCallback);
    record.param = std::move(param);
    // For a clip of 20 frames, 0 is stored as 20, so the play ends when frame 20 shows.
    record.toFrameNumber = toFrameNumber == 0 ? clip->totalFrames() : toFrameNumber;
    record.toFrameLabel = std::move(toFrameLabel);
    gotoAndPlay(*clip, fromFrame);
    // A play that replaces a pending one keeps the listener already there; a second one would run
    // checkFrame, and with it the update callback, twice a frame.
    if (record.active == 1) return;
    record.active = 1;
    rt::MovieClip* raw = clip.get(); // the listener dies with the clip
    record.listener = clip->addEventListener(rt::Event::ENTER_FRAME, [raw](rt::Event&) { checkFrame(*raw); });
}

void ClipUtil::removePlayOnceEvent(rt::MovieClip& clip) {
    PlayOnceRecord* record = recordOf(clip);
    if (!record || record->active != 1) return;
    clip.removeEventListener(record->listener);
    record->active = 0;
}

bool ClipUtil::hasPlayOnce(const rt::MovieClip& clip) {
    const PlayOnceRecord* record = recordOf(clip);
    return record && record->active == 1;
}

std::any ClipUtil::param(const rt::MovieClip& clip) {
    const PlayOnceRecord* record = recordOf(clip);
    return record ? record->param : std::any();
}

void ClipUtil::stopAllTimelines(rt::DisplayObject* object) {
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(object);
    if (!container) return;
    // The copy keeps the loop valid if the child list changes on the way. Unlike recursiveStop,
    // this walk also goes through containers that are not clips.
    for (const auto& child : std::vector(container->children())) {
        if (auto* clip = dynamic_cast<rt::MovieClip*>(child.get())) clip->stop();
        stopAllTimelines(child.get());
    }
}

void ClipUtil::recursiveStop(rt::MovieClip* clip, const std::vector<const rt::DisplayObject*>& ignoreList) {
    // An ignored clip shields its whole subtree, as the walk ends here.
    if (!clip || ignored(clip, ignoreList)) return;
    clip->stop();
    clip->setCacheAsBitmap(true);
    for (const auto& child : std::vector(clip->children()))
        recursiveStop(dynamic_cast<rt::MovieClip*>(child.get()), ignoreList);
}

void ClipUtil::recursivePlayFrom(rt::MovieClip* clip, const FrameRef& frame,
                                 const std::vector<const rt::DisplayObject*>& ignoreList) {
    if (!clip || ignored(clip, ignoreList)) return;
    clip->setCacheAsBitmap(false);
    try {
        gotoAndPlay(*clip, frame);
    } catch (const std::invalid_argument&) {
        clip->play(); // a descendant without that label plays on from where it is
    }
    // Descendants are visited even when this clip lacked the label, each trying the jump for
    // itself.
    for (const auto& child : std::vector(clip->children()))
        recursivePlayFrom(dynamic_cast<rt::MovieClip*>(child.get()), frame, ignoreList);
}

void ClipUtil::removeChilds(rt::DisplayObjectContainer* container) {
    if (!container) return;
    // Runs from the top down and checks the index again, since removing one child may take others
    // along. With 5 children, if removing index 4 also drops two more, 2 are left: 3 and 2 are
    // skipped and the loop goes on at 1.
    for (int i = container->numChildren() - 1; i >= 0; --i)
        if (i < container->numChildren()) container->removeChildAt(i);
}

void ClipUtil::hideAllChildren(rt::DisplayObject* object) {
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(object);
    if (!container) return;
    for (const auto& child : container->children()) child->setVisible(false);
}

void ClipUtil::fadeOut(const std::shared_ptr<rt::DisplayObject>& object, double duration, bool removeFromDisplayList) {
    if (!object) return;
    rt::Tweener* tweener = &AppContext::current("ClipUtil::fadeOut").tweener();
    std::weak_ptr<rt::DisplayObject> weak = object;
    rt::TweenOptions options;
    options.ease = rt::ease(rt::EaseFamily::Linear, rt::EaseMode::In);
    if (removeFromDisplayList)
        options.onComplete = [weak] {
            // The weak pointer means this callback does not keep the object alive, and the parent
            // test covers an object taken out of the tree before the fade ended.
            if (auto o = weak.lock(); o && o->parent()) o->parent()->removeChild(*o);
        };
    rt::DisplayTween::to(*tweener, object, duration, {{"alpha", 0}}, std::move(options));
}

std::shared_ptr<rt::DisplayObject> ClipUtil::childAtPath(std::shared_ptr<rt::DisplayObject> root,
                                                      const std::string& path) {
    std::stringstream names(path);
    std::string name;
    // For "a.b" the root becomes its child a, then that child's child b. A failed step sets root
    // to null, which ends the loop and is the result.
    while (root && std::getline(names, name, '.')) {
        auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root);
        root = container ? container->getChildByName(name) : nullptr;
    }
    return root;
}

} // namespace fw

/*
 * Wraps clip navigation so that a bad clip or label ends in one log line built with displayName,
 * and hides an object while stopping its subtree depth first.
 */
#include "framework/display/QorUtils.h"

#include "framework/dev/Dev.h"

namespace fw::qor {

namespace {

void stopSubtree(rt::DisplayObject& object) {
    // Walks a copy of the child list, which also holds the children alive, so the loop stays valid
    // if the live list changes under it.
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object))
        for (const auto& child : std::vector(container->children())) stopSubtree(*child);
    if (auto* clip = dynamic_cast<rt::MovieClip*>(&object)) clip->stop();
}

} // namespace

std::string Utils::displayName(const rt::DisplayObject& object) {
    const std::string& name = object.name();
    // A bare "instance" has 8 characters and counts as a real name, while "instance12" is taken as
    // made by the runtime.
    if (!name.empty() && (name.size() <= 8 || name.rfind("instance", 0) != 0)) return name;
    return object.toString();
}

void Utils::goTo(rt::MovieClip* clip, const std::string& label, bool andPlay) {
    const std::string op = andPlay ? "gotoAndPlay" : "gotoAndStop";
    if (!clip) {
        Dev::log(op + "(): Null clip");
        return;
    }
    if (label.empty()) {
        Dev::log(op + "(" + displayName(*clip) + "): Null label");
        return;
    }
    try {
        if (andPlay)
            clip->gotoAndPlay(label);
        else
            clip->gotoAndStop(label);
    } catch (const std::invalid_argument&) {
        // Only std::invalid_argument is read as a missing label; other exceptions reach the
        // caller.
        Dev::log(op + "(" + displayName(*clip) + ", " + label + "): Label missing. Ignoring");
    }
}

void Utils::hide(rt::DisplayObject* object) {
    if (!object) return;
    object->setVisible(false);
    stopSubtree(*object);
}

} // namespace fw::qor

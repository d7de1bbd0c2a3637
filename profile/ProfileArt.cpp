/*
 * Reaches into library clips by dotted path and prepares what the views put in them. The text,
 * visibility and frame helpers all go through childAt(), so a null root or a step that is not
 * found makes a setter do nothing and a getter answer empty or false. makeArt() is stricter and
 * throws, because a view cannot be built without its clip.
 */
#include "profile/ProfileArt.h"

#include "framework/assets/Assets.h"
#include "framework/controls/DisplayUtil.h"
#include "framework/dev/Dev.h"
#include "framework/locale/Locale.h"
#include "runtime/store/ConfinedPath.h"

namespace profile {

// Takes the part before the first dot, then recurses on the rest: "ticketIcon.numbonusTxt" finds
// ticketIcon, then numbonusTxt inside it. A middle step that is no container becomes a null root
// in the recursion and ends as null.
std::shared_ptr<rt::DisplayObject> childAt(const rt::DisplayObjectContainer* root, const std::string& path) {
    if (!root) return nullptr;
    const std::size_t dot = path.find('.');
    auto first = root->getChildByName(path.substr(0, dot));
    if (dot == std::string::npos || !first) return first;
    return childAt(dynamic_cast<const rt::DisplayObjectContainer*>(first.get()), path.substr(dot + 1));
}

void setText(const rt::DisplayObjectContainer* root, const std::string& path, const std::string& text) {
    if (auto field = childAs<rt::TextField>(root, path)) field->setText(text);
}

std::string textOf(const rt::DisplayObjectContainer* root, const std::string& path) {
    auto field = childAs<rt::TextField>(root, path);
    return field ? field->text() : std::string();
}

void show(const rt::DisplayObjectContainer* root, const std::string& path, bool visible) {
    if (auto child = childAt(root, path)) child->setVisible(visible);
}

// Reads the child's own flag only; a hidden parent is not considered.
bool shown(const rt::DisplayObjectContainer* root, const std::string& path) {
    auto child = childAt(root, path);
    return child && child->visible();
}

void goTo(const rt::DisplayObjectContainer* root, const std::string& path, int frame) {
    if (auto clip = childAs<rt::MovieClip>(root, path)) clip->gotoAndStop(frame);
}

void goTo(const rt::DisplayObjectContainer* root, const std::string& path, const std::string& label) {
    auto clip = childAs<rt::MovieClip>(root, path);
    if (!clip) return;
    // gotoAndStop() throws on an unknown label, and catching it here lets the caller finish
    // building its view.
    try {
        clip->gotoAndStop(label);
    } catch (const std::invalid_argument& e) {
        fw::Dev::log(path + ": " + e.what());
    }
}

std::shared_ptr<rt::DisplayObjectContainer> makeArt(const std::string& className) {
    const fw::LibraryClass cls = fw::Assets::getLibraryClass(kLibrary, className, false);
    auto made = cls ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(cls.create()) : nullptr;
    // A class that exists but does not create a container fails here too, so callers never receive
    // null.
    if (!made) throw std::runtime_error(std::string("the library \"") + kLibrary + "\" has no class \"" + className + "\"");
    return made;
}

std::string localeText(const std::string& id) {
    try {
        return fw::Locale::i()->getString(id).value_or(id);
    } catch (const std::logic_error&) {
        return id;
    }
}

std::string withThousands(std::int64_t value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Working from the right keeps the positions still to come valid: 1234567 gets a comma at 4,
    // then at 1. Stopping at 0 keeps 123456 from starting with a comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
    return value < 0 ? "-" + digits : digits;
}

std::string contentAddress(const std::string& path, const std::function<std::string(const std::string&)>& resolve) {
    // The check comes before resolve, so a refused path never reaches it.
    if (const std::string error = rt::confined::nameError(path); !error.empty()) {
        fw::Dev::log("profile: picture not loaded: " + error);
        return {};
    }
    return resolve ? resolve(path) : path;
}

void greyOut(rt::DisplayObject& object, double brightness) {
    rt::ColorMatrixFilter grey = fw::DisplayUtil::desaturateFilter();
    // Scales 0 to 100 onto the 0 to 255 colour range, so 20 adds 51. Entries 4, 9 and 14 are the
    // constant terms of the red, green and blue rows; alpha is left alone.
    const double offset = brightness * 255.0 / 100.0;
    grey.matrix[4] += offset;
    grey.matrix[9] += offset;
    grey.matrix[14] += offset;
    object.setFilters({grey});
}

} // namespace profile

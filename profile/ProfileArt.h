#pragma once
// Small helpers over the "profile" library's clips: children found by a
// dotted path ("ticketIcon.numbonusTxt"), their texts, visibility and
// frames. A missing child is passed over: the art decides what a view has.
#include <functional>
#include <memory>
#include <string>

#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace profile {

inline constexpr const char* kLibrary = "profile";

std::shared_ptr<rt::DisplayObject> childAt(const rt::DisplayObjectContainer* root, const std::string& path);
template <class T>
std::shared_ptr<T> childAs(const rt::DisplayObjectContainer* root, const std::string& path) {
    return std::dynamic_pointer_cast<T>(childAt(root, path));
}
void setText(const rt::DisplayObjectContainer* root, const std::string& path, const std::string& text);
std::string textOf(const rt::DisplayObjectContainer* root, const std::string& path);
void show(const rt::DisplayObjectContainer* root, const std::string& path, bool visible);
bool shown(const rt::DisplayObjectContainer* root, const std::string& path);
// Moves a clip to a frame number or label; a missing label writes one log line.
void goTo(const rt::DisplayObjectContainer* root, const std::string& path, int frame);
void goTo(const rt::DisplayObjectContainer* root, const std::string& path, const std::string& label);
// A new instance of a class of the "profile" library; throws
// std::runtime_error naming it when the library or the class is missing.
std::shared_ptr<rt::DisplayObjectContainer> makeArt(const std::string& className);
// The locale's text of an id, the id itself when it has none.
std::string localeText(const std::string& id);
// "1,234,567".
std::string withThousands(std::int64_t value);
// The address of a content path through `resolve`; a path that would leave
// the content folder ("..", absolute) is refused with one log line and
// gives "".
std::string contentAddress(const std::string& path, const std::function<std::string(const std::string&)>& resolve);
// Grey: saturation -100 with the brightness given (0 to 100).
void greyOut(rt::DisplayObject& object, double brightness);

} // namespace profile

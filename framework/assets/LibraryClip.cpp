/*
 * Wraps the library lookup so that its failures come back as a null clip and a reason instead of
 * an AssetsError.
 */
#include "framework/assets/LibraryClip.h"

#include "framework/assets/Assets.h"

namespace fw {

std::shared_ptr<rt::MovieClip> createLibraryClip(const std::string& library, const std::string& className,
                                                 std::string* error) {
    std::shared_ptr<rt::DisplayObject> made;
    // Assumes a missing class; the catch and the clip test below replace this text when the cause
    // is another.
    std::string why = "no class \"" + className + "\" in \"" + library + "\"";
    try {
        if (LibraryClass c = Assets::getLibraryClass(library, className)) made = c.create();
    } catch (const AssetsError& e) {
        why = e.what();
    }
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(made);
    if (!clip && made) why = "the class \"" + className + "\" of \"" + library + "\" is not a clip";
    if (!clip && error) *error = why;
    return clip;
}

} // namespace fw

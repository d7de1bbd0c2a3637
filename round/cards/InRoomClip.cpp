#include "round/cards/InRoomClip.h"

#include "framework/assets/Assets.h"
#include "framework/display/GPUTools.h"

namespace bingo::round {

std::shared_ptr<rt::MovieClip> makeInRoomClip(const std::string& library, const std::string& className,
                                              InRoomClipOptions options, std::string* error) {
    std::shared_ptr<rt::DisplayObject> made;
    std::string why = "no class \"" + className + "\" in \"" + library + "\"";
    try {
        if (fw::LibraryClass c = fw::Assets::getLibraryClass(library, className)) made = c.create();
    } catch (const fw::AssetsError& e) {
        why = e.what();
    }
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(made);
    if (!clip) {
        if (made) why = "the class \"" + className + "\" of \"" + library + "\" is not a clip";
        if (error) *error = why;
        return nullptr;
    }
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    if (options.stopAtFirstFrame) clip->gotoAndStop(1);
    if (options.mobile) fw::GPUTools::replaceTextfields(clip.get());
    return clip;
}

} // namespace bingo::round

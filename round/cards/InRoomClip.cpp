/*
 * Creates the clip through the library loader and sets it up in place, passing the loader's error
 * text straight to the caller.
 */
#include "round/cards/InRoomClip.h"

#include "framework/assets/Assets.h"
#include "framework/assets/LibraryClip.h"
#include "framework/display/GPUTools.h"

namespace bingo::round {

std::shared_ptr<rt::MovieClip> makeInRoomClip(const std::string& library, const std::string& className,
                                              InRoomClipOptions options, std::string* error) {
    auto clip = fw::createLibraryClip(library, className, error);
    if (!clip) return nullptr;
    // Both flags are needed: this one alone would still let the clip's children take the pointer.
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    if (options.stopAtFirstFrame) clip->gotoAndStop(1);
    if (options.mobile) fw::GPUTools::replaceTextfields(clip.get());
    return clip;
}

} // namespace bingo::round

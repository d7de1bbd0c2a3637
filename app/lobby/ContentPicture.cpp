/*
 * Starts a LoadingImage on the address the files manager gives for a path, and turns its finished
 * and failed events into plain callbacks, registered under the caller's owner and skipped when
 * empty.
 */
#include "app/lobby/ContentPicture.h"

#include "content/FilesManager.h"
#include "runtime/core/Lifetime.h"

namespace bingo {

std::shared_ptr<fw::LoadingImage> loadContentPicture(content::FilesManager& files, const std::string& path,
                                                     const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                                     double width, double height, const rt::Lifetime& owner,
                                                     std::function<void()> loaded,
                                                     std::function<void(const std::string& error)> failed) {
    auto picture = std::make_shared<fw::LoadingImage>(files.getURL(path, true), holder, width, height, false);
    picture->addEventListener(fw::LoadingImage::FINISHED, owner, [loaded = std::move(loaded)](rt::Event&) {
        if (loaded) loaded();
    });
    // The event itself is not read, so failed gets the same fixed text whatever the cause was.
    picture->addEventListener(fw::LoadingImage::FAILED, owner, [failed = std::move(failed)](rt::Event&) {
        if (failed) failed("the picture did not load");
    });
    return picture;
}

} // namespace bingo

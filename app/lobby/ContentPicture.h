#pragma once
// A picture of the content store (an announcement's, a campaign's) loaded
// into a holder of a popup: the address comes from the files manager, so a
// device reads its downloaded copy and the web its content server.
#include <functional>
#include <memory>
#include <string>

#include "framework/controls/LoadingImage.h"

namespace content {
class FilesManager;
}
namespace rt {
class DisplayObjectContainer;
class Lifetime;
} // namespace rt

namespace bingo {

// Fitted into width x height when both are above 0. The caller keeps the
// returned image for as long as the holder shows it.
std::shared_ptr<fw::LoadingImage> loadContentPicture(content::FilesManager& files, const std::string& path,
                                                     const std::shared_ptr<rt::DisplayObjectContainer>& holder,
                                                     double width, double height, const rt::Lifetime& owner,
                                                     std::function<void()> loaded,
                                                     std::function<void(const std::string& error)> failed);

} // namespace bingo

// The platform's image cache of a device, kept with the room content's
// caches; the address itself before the room content is made.
#include "app/LateNeighbour.h"
#include "app/platform/PlatformNeighbours.h"
#include "app/room/RoomContent.h"

namespace bingo {

namespace {

class ContentImages final : public PlatformImageCache {
public:
    explicit ContentImages(LateNeighbour<RoomContent> content) : m_content(content) {}
    void initImageCache() override {
        if (RoomContent* content = m_content.get()) content->initImageCache();
    }
    std::string imageByUrl(const std::string& url) override {
        RoomContent* content = m_content.get();
        return content ? content->imageByUrl(url) : url;
    }

private:
    LateNeighbour<RoomContent> m_content;
};

} // namespace

std::shared_ptr<PlatformImageCache> platformImageCache(const std::unique_ptr<RoomContent>& content) {
    return std::make_shared<ContentImages>(LateNeighbour<RoomContent>::of(content));
}

} // namespace bingo

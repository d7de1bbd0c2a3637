// The room link's pictures through the room content's resolver, which on a
// device serves the asset cache's copy.
#include "app/LateNeighbour.h"
#include "app/room/RoomContent.h"
#include "app/room/RoomLinkProviders.h"

namespace bingo {

namespace {

class ContentPaths final : public RoomLinkContent {
public:
    explicit ContentPaths(LateNeighbour<RoomContent> content) : m_content(content) {}
    std::string resolveAsset(const std::string& path) override {
        RoomContent* content = m_content.get();
        return content ? content->resolve(path) : path;
    }

private:
    LateNeighbour<RoomContent> m_content;
};

} // namespace

std::shared_ptr<RoomLinkContent> roomLinkContent(const std::unique_ptr<RoomContent>& content) {
    return std::make_shared<ContentPaths>(LateNeighbour<RoomContent>::of(content));
}

} // namespace bingo

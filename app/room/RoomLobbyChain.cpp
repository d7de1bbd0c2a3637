// The lobby chain's calls on the room content: its download check and its
// XML cache.
#include "app/LateNeighbour.h"
#include "app/lobby/LobbyChainFeatures.h"
#include "app/room/RoomContent.h"

namespace bingo {

namespace {

class LateStepsRoomContent final : public LobbyChainRoomContent {
public:
    explicit LateStepsRoomContent(LateNeighbour<RoomContent> content) : m_content(content) {}
    void checkDownload() override {
        if (RoomContent* content = m_content.get()) content->checkDownload();
    }
    void startXmlCache() override {
        if (RoomContent* content = m_content.get()) content->startXmlCache();
    }

private:
    LateNeighbour<RoomContent> m_content;
};

} // namespace

std::shared_ptr<LobbyChainRoomContent> lobbyChainRoomContent(const std::unique_ptr<RoomContent>& content) {
    return std::make_shared<LateStepsRoomContent>(LateNeighbour<RoomContent>::of(content));
}

} // namespace bingo

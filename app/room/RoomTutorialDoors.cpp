// The basic tutorial's rounds through the room link, and its content paths
// through the room content's cache.
#include "app/LateNeighbour.h"
#include "app/room/RoomContent.h"
#include "app/room/RoomLink.h"
#include "app/tutorial/TutorialProviders.h"

namespace bingo {

namespace {

// The link is looked up again on each call and may be null. Actions then do nothing, world() gives
// null and loadingGame() gives false, so a false answer can also mean that there is no link yet.
class LinkTutorialDoors final : public TutorialRoomDoors {
public:
    explicit LinkTutorialDoors(LateNeighbour<RoomLink> link) : m_link(link) {}
    void playFakeRoom(int roomId, std::function<void()> entered) override {
        // With no link the entered callback is dropped without being run; the same holds for
        // playRoom and for the shown callback of backToLobby.
        if (RoomLink* link = m_link.get()) link->playFakeRoom(roomId, std::move(entered));
    }
    void playRoom(int roomId, std::function<void()> entered) override {
        if (RoomLink* link = m_link.get()) link->enterRoom(roomId, std::move(entered));
    }
    round::BingoWorld* world() override {
        RoomLink* link = m_link.get();
        return link ? link->world() : nullptr;
    }
    void destroyGame() override {
        if (RoomLink* link = m_link.get()) link->destroyGame();
    }
    void destroyGameToNull() override {
        if (RoomLink* link = m_link.get()) link->destroyGameToNull();
    }
    void backToLobby(std::function<void()> shown) override {
        if (RoomLink* link = m_link.get()) link->backToLobby(std::move(shown));
    }
    bool loadingGame() override {
        RoomLink* link = m_link.get();
        return link && link->entry().loadingGame();
    }

private:
    LateNeighbour<RoomLink> m_link;
};

class CachedContent final : public TutorialContent {
public:
    explicit CachedContent(LateNeighbour<RoomContent> content) : m_content(content) {}
    std::string resolveContent(const std::string& path) override {
        RoomContent* content = m_content.get();
        // Until the content exists the path comes back unchanged, so the caller still has
        // something to load.
        return content ? content->resolve(path) : path;
    }

private:
    LateNeighbour<RoomContent> m_content;
};

} // namespace

// Takes the owning pointer by reference, not the link it holds, so the doors can be made while
// that pointer is still empty.
std::shared_ptr<TutorialRoomDoors> tutorialRoomDoors(const std::unique_ptr<RoomLink>& link) {
    return std::make_shared<LinkTutorialDoors>(LateNeighbour<RoomLink>::of(link));
}

std::shared_ptr<TutorialContent> tutorialContent(const std::unique_ptr<RoomContent>& content) {
    return std::make_shared<CachedContent>(LateNeighbour<RoomContent>::of(content));
}

} // namespace bingo

#pragma once
// The developer test screen of the room content: on a developer build whose
// page address asks for it ("testAll"), a text panel that checks room by
// room that the art, the patterns, the background, the music and the game
// room of every room can be found, loaded or joined. Release builds compile
// it to nothing. What it looks up lives above this library (the room
// catalogue, the loaders, the room link), so the game hands it in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/Loop.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace svc {

struct AssetTestRoom {
    std::string id, name, type, bg, music;
    bool standAlone = false; // isStandAlone "true": its store door is in its own library
};

struct AssetTestContext {
    rt::Loop* loop = nullptr;
    // The page address the hosting page reports ("getUrlLocation").
    std::function<std::string()> pageAddress;
    // Every room element of the rooms document, special rooms included, in order.
    std::function<std::vector<AssetTestRoom>()> rooms;
    std::shared_ptr<rt::DisplayObjectContainer> uiLayer;
    std::function<void()> buildTeamBoard;  // optional: developer screen; no board is built for its check
    // The framework's asset lookup: the class is in the named library.
    std::function<bool(const std::string& library, const std::string& className)> hasClass;
    // The "profile" library: loaded when its loader does not exist yet, then done.
    // optional: developer screen; the door check reads the library as it stands
    std::function<void(std::function<void()> done)> loadProfileLibrary;
    // Loaded content by name ("patterns_" + id).
    std::function<bool(const std::string& name)> hasContent;
    std::string discoRoomId;
    std::function<std::string()> discoBackground;  // optional: developer screen; the disco room checks its plain background
    // The asset-library file inside a library's folder.
    std::string libraryFile = "/library.xml";
    struct BatchOutcome {
        bool musicLoaderFound = false;
        std::string musicUrl;
        bool musicHasClass = false; // the music library holds "music"
        std::string imageUrl;
        bool imageHasContent = false;
    };
    // One batch of the image and the music library, each under its loader name.
    // optional: developer screen; each room's background and music line reads FAIL loading
    std::function<void(const std::string& batch, const std::string& image, const std::string& imageLoader,
                       const std::string& music, const std::string& musicLoader,
                       std::function<void(const BatchOutcome&)> complete, std::function<void()> failed)>
        loadRoomBatch;
    // Joins the room's bingo room; leaving it shows no lost-connection popup.
    // optional: developer screen; each room's connection line reads FAIL
    std::function<void(const std::string& roomId, std::function<void()> joined, std::function<void()> failed)> joinRoom;
    std::function<void()> leaveRoom;  // optional: developer screen; the joined room stays joined
    std::function<void(const std::string&)> trace;
};

class Testing {
public:
    static constexpr double PATTERN_DELAY_MS = 1000;
    static constexpr double BACKGROUND_DELAY_MS = 3000;
    static constexpr double CONNECTION_DELAY_MS = 7000;
    // Starts the screen when the page asks for it; nothing otherwise. A second
    // call starts the text over; steps still waiting go on with the shared index.
    static void testAssets(AssetTestContext context);
    // The panel's text; empty before the first run.
    static std::string text();
    // Forgets the panel and the shared state (end of a run, tests).
    static void reset();
};

} // namespace svc

#pragma once
// What the service is configured with. Secrets come from settings, never
// from code; an empty secret switches its feature off.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "standins/gameservice/service/bingo/BingoSettings.h"

namespace gs {

struct ServiceSettings {
    std::string gameId;                    // empty: any game id is accepted
    std::string databasePath = ":memory:"; // one SQLite file, or in memory
    std::string siteLoginSecret;           // key of the site accounts' login proofs
    std::string halvexSecret;              // key of the incentive-ad handshake signature
    std::string halvexPlaceGuid;
    std::string purchaseReceiptKey;        // key of the store's receipts; empty: no client credits coins
    // The game's site id at the web portal ("doruzozidaza"); a payment
    // request from the portal must name it. Empty: the portal sells nothing.
    std::string portalSiteId;
    std::string roomsDocumentPath;         // the rooms XML whose open rooms are switched on
    // The game document whose premium smileys the vault prices; empty: the
    // "content/game.xml" under a "file://" contentBase.
    std::string gameDocumentPath;
    // The debug console's coin credits ("cheat", "test") are applied: a
    // developer's service only.
    bool developerCheats = false;
    std::string giftNotifications;         // records text answered to "getPushNotificationsInfo"
    std::string contentBase;               // prefix of content addresses, e.g. "file:///data"
    // The operator's campaign file, whose cross-promotions' power-up rewards
    // the service pays; empty: the "crm/campaigns.json" under a "file://"
    // contentBase.
    std::string campaignDocumentPath;
    std::function<std::int64_t()> nowMs;   // calendar clock; rt::EpochClock when empty
    BingoSettings bingo;                   // the bingo rooms
    // The seed of the bonus games' draws (the slot machine's reels): 0 draws
    // from the system's entropy; another replays the same draws (tests).
    std::uint64_t bonusDrawSeed = 0;
    // The least time between two spins of one player drawn, on the slot
    // machine and on the daily spinner: the client asks for a spin only once
    // the last one has stopped, 1.5 s after the slot machine's answer at the
    // quickest (a tablet's reels) and 2.3 s after the spinner's, so a spin
    // sooner comes from no screen. It is refused and takes nothing; without
    // this floor a script spins at the request budget, hundreds of times
    // what a player can, on a machine and a paid spin that pay more than
    // they cost. 0: no floor (tests on a clock that stands still).
    double spinIntervalMs = 1'000;

    // Limits of one TCP connection. A connection that has not been admitted,
    // or that has begun a frame, is closed when no complete frame comes within
    // frameTimeoutMs; a frame above maxFrameBytes closes it, which also bounds
    // the bytes buffered for it.
    double frameTimeoutMs = 10'000;
    std::size_t maxFrameBytes = 256 * 1024;
    // Replies and pushes waiting for a client that does not read them; past
    // this the connection is closed.
    std::size_t maxQueuedReplyBytes = 8 << 20;
    // Error-log entries one connection may write per minute; more are dropped.
    int errorLogEntriesPerMinute = 30;
    // Requests one player (over all its connections), or one connection
    // before admission, may have carried out per second, with a burst of
    // requestBurst; the frames beyond wait unread, so a flood slows only
    // its sender.
    double requestsPerSecond = 200;
    double requestBurst = 400;
    // Connections open at once, in all and from one client address; a
    // connection past either is closed at once. The total is kept below the
    // process's descriptor limit less reservedDescriptors (the database, the
    // content server's exchanges, the files they read), and one address
    // holds at most half of it, so no address can lock the others out.
    std::size_t maxConnections = 1024;
    std::size_t maxConnectionsPerAddress = 256;
    std::size_t reservedDescriptors = 128;
    // Each frame the TCP server writes carries "sentAtUs": the machine's
    // monotonic clock, in microseconds, when the write holding it began. A
    // load client on the same machine reads from it how long the service
    // took, without its own delay in reading its sockets.
    bool stampSendTimes = false;
};

} // namespace gs

// Requests and room handlers stop with their owner: a screen destroyed
// while its request is in flight is never called back, neither with the
// answer nor with the error. Under the sanitizer build a callback that did
// run would write into the freed screen.
#include <memory>

#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

// What a screen is to the service: an owner with state its callbacks write.
struct Screen {
    rt::Lifetime lifetime;
    int answers = 0;
    int errors = 0;
    int messages = 0;
    int drops = 0;
};

class OwnedCallbacks : public ServiceFixture {
protected:
    // Runs the loop long enough for any answer in flight to arrive.
    void settle() { loop.advanceFrames(20); }
};

TEST_F(OwnedCallbacks, AScreenDestroyedWhileItsRequestsAreInFlightIsNeverCalledBack) {
    ClientPtr client = guest("mbowner1");
    ASSERT_TRUE(client);
    auto screen = std::make_unique<Screen>();
    Screen* s = screen.get();
    auto answered = [s](auto&&...) { ++s->answers; };
    auto failed = [s](const Error&) { ++s->errors; };
    // One request of each family, and one that can only fail.
    client->objectDatabase().loadOrCreate(screen->lifetime, "PlayerObjects", "mbowner1", answered, failed);
    client->objectDatabase().saveChanges(screen->lifetime, nullptr, false, false, answered, failed);
    client->vault().refresh(screen->lifetime, answered, failed);
    client->multiplayer().listRooms(screen->lifetime, "Session_V2", {}, 10, 0, answered, failed);
    client->multiplayer().createJoinRoom(screen->lifetime, "ss_owned", "Session_V2", false, {},
                                         {{"enviroment", "WEB"}}, answered, failed);
    connector.connect(screen->lifetime, "bingo-test", "public", "mbowner2", "", answered, failed);
    screen.reset();
    settle();

    // The same requests with a live owner do answer, so the silence above is
    // the owner's doing and not a request that never completes.
    Screen live;
    auto liveAnswered = [&live](auto&&...) { ++live.answers; };
    auto liveFailed = [&live](const Error&) { ++live.errors; };
    client->objectDatabase().loadOrCreate(live.lifetime, "PlayerObjects", "mbowner1", liveAnswered, liveFailed);
    client->objectDatabase().saveChanges(live.lifetime, nullptr, false, false, liveAnswered, liveFailed);
    client->vault().refresh(live.lifetime, liveAnswered, liveFailed);
    client->multiplayer().listRooms(live.lifetime, "Session_V2", {}, 10, 0, liveAnswered, liveFailed);
    settle();
    EXPECT_EQ(live.answers, 3);
    EXPECT_EQ(live.errors, 1);
}

TEST_F(OwnedCallbacks, RoomHandlersStopWithTheirOwner) {
    // A second device of the same player takes the session over: the first
    // room gets the notice and is then dropped by the service.
    ClientPtr deviceA = guest("mbowned");
    ClientPtr deviceB = guest("mbowned");
    RoomPtr room = joinSession(*deviceA, "ss_owned");
    ASSERT_TRUE(room);
    auto screen = std::make_unique<Screen>();
    Screen* s = screen.get();
    room->addMessageHandler(screen->lifetime, "*", [s](const Message&) { ++s->messages; });
    room->addDisconnectHandler(screen->lifetime, [s] { ++s->drops; });
    Screen live;
    room->addMessageHandler(live.lifetime, "*", [&live](const Message&) { ++live.messages; });
    room->addDisconnectHandler(live.lifetime, [&live] { ++live.drops; });
    screen.reset();

    Result<RoomPtr> joined;
    deviceB->multiplayer().joinRoom(life, "ss_owned", {}, joined.ok(), joined.failed());
    await(joined);
    ASSERT_TRUE(joined.value);
    (*joined.value)->send(Message("sessionRemove"));
    settle();
    EXPECT_EQ(live.messages, 1);
    EXPECT_EQ(live.drops, 1);
}

} // namespace
} // namespace gs::test

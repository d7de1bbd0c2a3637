// Room machinery: create-or-join, listing with room data, messages both
// ways, disconnects and the injected room faults.
#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

// Echoes each message with the sender's first name, and keeps the room's
// state in its room data like a bingo room does.
class EchoRoom : public RoomLogic {
public:
    explicit EchoRoom(RoomHost& host) : m_host(host) {}
    // Every join writes "waiting", so a member who enters after a "start" puts the state back.
    void onJoin(const RoomMember&) override { m_host.setRoomData("state", "waiting"); }
    void onMessage(const RoomMember& member, const Message& message) override {
        if (message.type() == "start") m_host.setRoomData("state", "playing");
        Message echo(message.type(), message.fields());
        // The name goes after the sender's own fields, so its index equals their count: six fields
        // sent put it at index 6. A member without a first name still gets an empty string
        // appended, which keeps that index valid.
        echo.addString(member.joinData.count("firstName") ? member.joinData.at("firstName") : "");
        // The sender is among the members, so it receives its own echo too.
        for (const RoomMember& m : m_host.members()) m_host.send(m.id, echo);
    }

private:
    RoomHost& m_host;
};

class RoomsFlow : public ServiceFixture {
protected:
    RoomsFlow() {
        // Both types run the same logic, so any difference a test sees between them comes from the
        // type and not from the room's behaviour.
        for (const char* type : {"Bingo_R1_v4", "Bingo_R2_v4"})
            service.rooms().registerType(type, [](RoomHost& h) { return std::make_unique<EchoRoom>(h); });
    }
    // Returns the value or the error as it came, for tests that expect a refusal. The waitTime
    // passed here is the room data the listing test reads back.
    Result<RoomPtr> createJoin(Client& c, const std::string& id, bool visible, const std::string& name,
                               const std::string& type) {
        Result<RoomPtr> r;
        c.multiplayer().createJoinRoom(life, id, type, visible, {{"waitTime", "30"}}, {{"firstName", name}}, r.ok(),
                                       r.failed());
        await(r);
        return r;
    }
    // Drops the error and gives null on a refusal, so tests assert the pointer before using it.
    RoomPtr enter(Client& c, const std::string& id, bool visible, const std::string& name,
                  const std::string& type = "Bingo_R1_v4") {
        return createJoin(c, id, visible, name, type).value.value_or(nullptr);
    }
    // Asks for the first type only; a failed listing comes back as an empty list.
    std::vector<RoomInfo> list(Client& c, TextMap criteria = {}) {
        Result<std::vector<RoomInfo>> r;
        c.multiplayer().listRooms(life, "Bingo_R1_v4", std::move(criteria), 100, 0, r.ok(), r.failed());
        await(r);
        return r.value.value_or(std::vector<RoomInfo>{});
    }
};

TEST_F(RoomsFlow, CreateOrJoinListsVisibleRoomsWithOnlineUsersAndRoomData) {
    ClientPtr ann = guest("mbann");
    ClientPtr bob = guest("mbbob");
    RoomPtr a = enter(*ann, "Bingo_R1_100", true, "Ann");
    RoomPtr b = enter(*bob, "Bingo_R1_100", true, "Bob"); // joins the existing one
    // Same type as the listed room but created invisible, so the listing below must still hold one
    // entry.
    RoomPtr hidden = enter(*bob, "$service-room$", false, "Bob");
    ASSERT_TRUE(a && b && hidden);

    auto rooms = list(*ann);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].id, "Bingo_R1_100");
    EXPECT_EQ(rooms[0].onlineUsers, 2);
    EXPECT_EQ(rooms[0].roomData.at("state"), "waiting");
    // The creation's own data survives the room's later write of "state": setting one key leaves
    // the others.
    EXPECT_EQ(rooms[0].roomData.at("waitTime"), "30");
    // Criteria are matched against room data; nobody has sent "start", so the state is still
    // "waiting" and nothing matches.
    EXPECT_EQ(list(*ann, {{"state", "playing"}}).size(), 0u);

    b->disconnect();
    loop.advanceFrames(2);
    EXPECT_EQ(list(*ann)[0].onlineUsers, 1);
}

TEST_F(RoomsFlow, TheDirectJoinRoomIsOnePerRoomTypeAndAnIdStaysWithItsType) {
    ClientPtr ann = guest("mbann");
    ClientPtr bob = guest("mbbob");
    ClientPtr cara = guest("mbcara");
    RoomPtr annInR1 = enter(*ann, "$service-room$", false, "Ann");
    RoomPtr bobInR2 = enter(*bob, "$service-room$", false, "Bob", "Bingo_R2_v4");
    RoomPtr caraInR1 = enter(*cara, "$service-room$", false, "Cara");
    ASSERT_TRUE(annInR1 && bobInR2 && caraInR1);
    Inbox atBob(*bobInR2);
    // Cara's inbox is the control: she shares Ann's room, so her one "hello" shows that the two
    // frames were enough and that Bob's empty inbox means a separate room, not a late message.
    Inbox atCara(*caraInR1);
    annInR1->send(Message("hello"));
    loop.advanceFrames(2);
    EXPECT_TRUE(atBob.of("hello").empty());
    EXPECT_EQ(atCara.of("hello").size(), 1u);

    RoomPtr listed = enter(*ann, "Bingo_R1_100", true, "Ann");
    ASSERT_TRUE(listed);
    // Calls createJoin rather than enter because the error code is what is checked.
    auto other = createJoin(*bob, "Bingo_R1_100", true, "Bob", "Bingo_R2_v4");
    ASSERT_TRUE(other.error);
    EXPECT_EQ(other.error->code, ErrorCode::RoomAlreadyExists);
}

TEST_F(RoomsFlow, MessagesGoBothWaysWithTheirFieldTypes) {
    ClientPtr ann = guest("mbann");
    ClientPtr bob = guest("mbbob");
    RoomPtr a = enter(*ann, "Bingo_R1_7", true, "Ann");
    RoomPtr b = enter(*bob, "Bingo_R1_7", true, "Bob");
    Inbox inboxA(*a);
    std::vector<Message> startsAtB;
    b->addMessageHandler(life, "start", [&](const Message& m) { startsAtB.push_back(m); });

    std::vector<MessageField> fields;
    fields.emplace_back(std::int32_t{-3});
    // Above the int32 maximum of 2147483647, so a trip through a signed field would change it.
    fields.emplace_back(std::uint32_t{4000000000u});
    fields.emplace_back(true);
    fields.emplace_back(std::string("x"));
    fields.emplace_back(2.5);
    fields.emplace_back(std::vector<std::uint8_t>{1, 2});
    b->send(Message("start", std::move(fields)));
    loop.advanceFrames(2);

    ASSERT_EQ(startsAtB.size(), 1u);
    const Message& echoed = startsAtB[0];
    EXPECT_EQ(echoed.intAt(0), -3);
    EXPECT_EQ(echoed.uintAt(1), 4000000000u);
    EXPECT_EQ(echoed.boolAt(2), true);
    EXPECT_EQ(echoed.numberAt(4), 2.5);
    EXPECT_EQ(echoed.stringAt(6), "Bob");
    EXPECT_FALSE(echoed.intAt(1)); // a uint is not read as an int
    EXPECT_EQ(inboxA.of("start").size(), 1u);
    EXPECT_EQ(list(*ann)[0].roomData.at("state"), "playing");
}

TEST_F(RoomsFlow, OnlyADropByTheServiceCallsTheDisconnectHandlers) {
    ClientPtr ann = guest("mbann");
    RoomPtr own = enter(*ann, "Bingo_R1_1", true, "Ann");
    int ownDrops = 0;
    own->addDisconnectHandler(life, [&] { ++ownDrops; });
    own->disconnect();
    loop.advanceFrames(2);
    EXPECT_FALSE(own->connected());
    EXPECT_EQ(ownDrops, 0);

    RoomPtr again = enter(*ann, "Bingo_R1_1", true, "Ann");
    int drops = 0;
    again->addDisconnectHandler(life, [&] { ++drops; });
    // Names the user rather than a room, so the drop reaches the room through its member's
    // connection.
    service.dropConnections("mbann");
    loop.advanceFrames(2);
    EXPECT_FALSE(again->connected());
    EXPECT_EQ(drops, 1);
}

TEST_F(RoomsFlow, RoomErrorsAndInjectedFaults) {
    ClientPtr ann = guest("mbann");
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(Result<std::string>&)> call;
        ErrorCode expected;
    };
    auto create = [&](const std::string& id, const std::string& type) {
        // The id and type are copied because the returned callable outlives this call's
        // parameters.
        return [&, id, type](Result<std::string>& r) {
            ann->multiplayer().createRoom(life, id, type, true, {}, r.ok(), r.failed());
        };
    };
    auto join = [&](const std::string& id) {
        return [&, id](Result<std::string>& r) {
            // A join yields a room while the shared Result holds a string, so success is recorded
            // as a marker text.
            ann->multiplayer().joinRoom(life, id, {}, [&r](RoomPtr) { r.value = "joined"; }, r.failed());
        };
    };
    const Case cases[] = {
        {"unknown room type", [] {}, create("r1", "Nope"), ErrorCode::UnknownRoomType},
        {"join a room that does not exist", [] {}, join("absent"), ErrorCode::UnknownRoom},
        {"creation finds the room existing",
         [&] { service.faults().roomExistsOnNextCreate = true; }, create("r2", "Bingo_R1_v4"),
         ErrorCode::RoomAlreadyExists},
        {"failed next call", [&] { service.faults().failNextCalls["room.create"] = 1; }, create("r3", "Bingo_R1_v4"),
         ErrorCode::GeneralError},
    };
    for (const Case& c : cases) {
        // Arranged just before its own call, so a one-shot fault is spent by the case that set it
        // and does not leak into the next.
        c.arrange();
        Result<std::string> r;
        c.call(r);
        await(r);
        ASSERT_TRUE(r.error) << c.name;
        EXPECT_EQ(r.error->code, c.expected) << c.name;
    }
    // The faults were used up: the same creation now succeeds.
    Result<std::string> ok;
    // Reusing "r2" also shows that the faulted creation left no room under that id.
    create("r2", "Bingo_R1_v4")(ok);
    await(ok);
    EXPECT_EQ(ok.value, "r2");
}

TEST_F(RoomsFlow, DelayedAnswersArriveAfterTheDelayOnTheVirtualClock) {
    ClientPtr ann = guest("mbann");
    service.faults().answerDelayMs = 3000;
    Done d;
    ann->vault().refresh(life, d.ok(), d.failed());
    // 2900 ms is short of the 3000 ms delay; the further 200 ms reach 3100 and pass it.
    loop.advanceMs(2900);
    EXPECT_FALSE(d.done());
    loop.advanceMs(200);
    EXPECT_TRUE(d.value);
}

} // namespace
} // namespace gs::test

// Loads, creates and saves of stored objects: partial writes, optimistic
// locking, the access rules and persistence.
#include <filesystem>

#include "standins/gameservice/tests/ServiceFixture.h"

namespace gs::test {
namespace {

// Drives stored objects through real client calls and checks the outcome by reloading them or by
// reading the service's own store. The helpers turn each asynchronous call into a plain one: they
// start it, wait for its result and hand back the object or the error. Most tests load a record,
// change the local copy's properties and save it, so the order of loads and saves decides which
// copy is out of date. The last tests start the service again on the same database file and set a
// ban from the service's side.
class ObjectDatabaseFlow : public ServiceFixture {
protected:
    // A failed call comes back as a null pointer with its error dropped, so callers that care
    // assert on the pointer first.
    ObjectPtr loadOrCreate(Client& c, const std::string& table, const std::string& key) {
        Result<ObjectPtr> r;
        c.objectDatabase().loadOrCreate(life, table, key, r.ok(), r.failed());
        await(r);
        return r.value.value_or(nullptr);
    }
    // Returns no error when the save was accepted, so EXPECT_FALSE(save(...)) reads as "the save
    // went through". With lock set, a copy older than the stored one is refused; with overwrite
    // set, the stored properties are replaced rather than merged.
    std::optional<Error> save(Client& c, const ObjectPtr& o, bool lock, bool overwrite = false) {
        Done d;
        c.objectDatabase().saveChanges(life, o, lock, overwrite, d.ok(), d.failed());
        await(d);
        return d.error;
    }
    // Passes no key: the service picks the record from the player the client is signed in as, and
    // makes it if there is none yet.
    ObjectPtr loadMine(Client& c) {
        Result<ObjectPtr> r;
        c.objectDatabase().loadMyPlayerObject(life, r.ok(), r.failed());
        await(r);
        return r.value.value_or(nullptr);
    }
};

TEST_F(ObjectDatabaseFlow, SavesWithoutOverwriteKeepOtherWritersProperties) {
    ClientPtr deviceA = guest("mbdev");
    ClientPtr deviceB = guest("mbdev");
    ObjectPtr a = loadOrCreate(*deviceA, "PlayerObjects", "mbdev");
    ASSERT_TRUE(a);
    // Both copies must be loaded before either is saved. That way b knows nothing of coinsShown
    // when it is written back, and the merge is really put to the test.
    ObjectPtr b = loadOrCreate(*deviceB, "PlayerObjects", "mbdev");

    a->props().set("coinsShown", 10);
    EXPECT_FALSE(save(*deviceA, a, false));
    b->props().set("tickets", 3);
    EXPECT_FALSE(save(*deviceB, b, false));

    ObjectPtr stored = loadMine(*deviceA);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->props().getInt("coinsShown"), 10);
    EXPECT_EQ(stored->props().getInt("tickets"), 3);

    // A full overwrite replaces everything.
    b->props().remove("tickets");
    // b was loaded before coinsShown was stored, so replacing the whole record with b's properties
    // drops that value. The same save without overwrite would have kept it.
    EXPECT_FALSE(save(*deviceB, b, false, true));
    EXPECT_FALSE(loadMine(*deviceA)->props().has("coinsShown"));
}

TEST_F(ObjectDatabaseFlow, ANewPlayersOwnObjectIsMadeByItsFirstLoadAndCanBeSavedWithTheLock) {
    ClientPtr c = guest("mbnew");
    ObjectPtr mine = loadMine(*c);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->table(), "PlayerObjects");
    EXPECT_EQ(mine->key(), "mbnew");
    DbObject data;
    data.set("xp", 7);
    mine->props().set("data", data);
    // The lock needs a version to compare with, so this also shows that an object made by its
    // first load carries a valid one.
    EXPECT_FALSE(save(*c, mine, true));
    EXPECT_EQ(loadMine(*c)->props().getObject("data")->getInt("xp"), 7);
}

TEST_F(ObjectDatabaseFlow, OptimisticLockReportsAConflictAndARetryAfterReloadSucceeds) {
    ClientPtr deviceA = guest("mbdev");
    ClientPtr deviceB = guest("mbdev");
    ObjectPtr a = loadOrCreate(*deviceA, "PlayerObjects", "mbdev");
    ObjectPtr b = loadOrCreate(*deviceB, "PlayerObjects", "mbdev");

    a->props().set("xp", 100);
    EXPECT_FALSE(save(*deviceA, a, true));
    // The accepted save has to move the local copy on to the new version. Otherwise this second
    // locked save would be refused as stale, although no one else wrote.
    a->props().set("xp", 110); // a second save of the same object stays current
    EXPECT_FALSE(save(*deviceA, a, true));

    b->props().set("xp", 5);
    // b still has the version from before A's two saves, so the service refuses xp 5 and keeps
    // 110.
    auto conflict = save(*deviceB, b, true);
    ASSERT_TRUE(conflict);
    EXPECT_EQ(conflict->code, ErrorCode::StaleVersion);
    EXPECT_EQ(loadMine(*deviceB)->props().getInt("xp"), 110); // nothing lost

    ObjectPtr reloaded = loadMine(*deviceB);
    // A conflict is resolved by loading again and applying the change to the fresh copy: 110 is
    // read, 115 is written, and the lock now matches.
    reloaded->props().set("xp", 115);
    EXPECT_FALSE(save(*deviceB, reloaded, true));
    EXPECT_EQ(loadMine(*deviceA)->props().getInt("xp"), 115);
}

TEST_F(ObjectDatabaseFlow, AccessRulesLimitWritesAndWhatOthersSee) {
    ClientPtr owner = socialPlayer("1");
    ClientPtr other = socialPlayer("2");
    DbObject data;
    data.set("xp", 500);
    data.set("bingos", 7);
    data.set("smilies", "3,4");
    data.set("email", "private@example.com");
    DbObject record;
    record.set("data", data);
    Result<ObjectPtr> created;
    owner->objectDatabase().createObject(life, "PlayerObjects", "fb1", record, created.ok(), created.failed());
    await(created);
    ASSERT_TRUE(created.value);

    // Another player sees only the friends' fields.
    Result<ObjectPtr> seen;
    other->objectDatabase().load(life, "PlayerObjects", "fb1", seen.ok(), seen.failed());
    await(seen);
    ASSERT_TRUE(seen.value && *seen.value);
    EXPECT_EQ((*seen.value)->props().getObject("data")->getInt("xp"), 500);
    EXPECT_EQ((*seen.value)->props().getObject("data")->getInt("bingos"), 7);
    EXPECT_EQ((*seen.value)->props().getObject("data")->getString("smilies"), "3,4");
    // The owner stored four fields; the three checked above reach the other player, while the
    // email is left out of the copy sent.
    EXPECT_FALSE((*seen.value)->props().getObject("data")->has("email"));

    // Each case starts one call that must fail and names the error code expected. Calls that
    // answer with an object get a small callback that sets the Done's value, so an unexpected
    // success ends the wait too and then fails the assertion on the error.
    struct Case {
        const char* name;
        std::function<void(Done&)> call;
        ErrorCode expected;
    };
    ObjectPtr own = *created.value;
    Result<ObjectPtr> shared;
    owner->objectDatabase().createObject(life, "Sharing", "fb1_100", {}, shared.ok(), shared.failed());
    await(shared);
    ASSERT_TRUE(shared.value);
    const Case cases[] = {
        {"overwrite another's shared object",
         [&](Done& d) {
             (*shared.value)->props().set("gift", "all of it");
             // The lock is off and overwrite is on, so a version conflict can't be the cause of
             // the refusal; it has to come from the access rule.
             other->objectDatabase().saveChanges(life, *shared.value, false, true, d.ok(), d.failed());
         },
         ErrorCode::AccessDenied},
        {"delete another's shared object",
         [&](Done& d) { other->objectDatabase().deleteKeys(life, "Sharing", {"fb1_100"}, d.ok(), d.failed()); },
         ErrorCode::AccessDenied},
        {"write the room statistics",
         [&](Done& d) {
             other->objectDatabase().createObject(life, "StatisticsRooms", "monday_1_r1", {},
                                                  [&d](ObjectPtr) { d.value = true; }, d.failed());
         },
         ErrorCode::AccessDenied},
        {"write another player's object",
         [&](Done& d) { other->objectDatabase().saveChanges(life, *seen.value, false, false, d.ok(), d.failed()); },
         ErrorCode::AccessDenied},
        {"set the service-only tester flag",
         [&](Done& d) {
             // The owner may write this record, so here the refusal depends on the field being set
             // and not on whose record it is.
             own->props().getObject("data")->set("tester", true);
             owner->objectDatabase().saveChanges(life, own, false, false, d.ok(), d.failed());
         },
         ErrorCode::AccessDenied},
        {"read another's private data",
         [&](Done& d) {
             other->objectDatabase().load(life, "PrivateData", "fb1", [&d](ObjectPtr) { d.value = true; }, d.failed());
         },
         ErrorCode::AccessDenied},
        {"write the price table",
         [&](Done& d) {
             other->objectDatabase().createObject(life, "PayVaultItems", "x", {}, [&d](ObjectPtr) { d.value = true; }, d.failed());
         },
         ErrorCode::AccessDenied},
        {"use an unknown table",
         [&](Done& d) { other->objectDatabase().loadOrCreate(life, "Secrets", "k", [&d](ObjectPtr) { d.value = true; }, d.failed()); },
         ErrorCode::InvalidRequest},
    };
    for (const Case& c : cases) {
        Done d;
        c.call(d);
        await(d);
        ASSERT_TRUE(d.error) << c.name;
        EXPECT_EQ(d.error->code, c.expected) << c.name;
    }
    // Read from the service's store, because the cases above changed the local copies: own still
    // has the tester flag and the shared object still has its gift.
    EXPECT_FALSE(service.objects().load("PlayerObjects", "fb1")->props.getObject("data")->has("tester"));

    EXPECT_TRUE(service.objects().load("Sharing", "fb1_100"));
    EXPECT_FALSE(service.objects().load("Sharing", "fb1_100")->props.has("gift"));
    // Every player makes shared objects of its own.
    Result<ObjectPtr> share;
    // The same player was refused on fb1_100 in this table, so the rule looks at the individual
    // object and doesn't close the table to other players.
    other->objectDatabase().createObject(life, "Sharing", "fb2_100", {}, share.ok(), share.failed());
    await(share);
    EXPECT_TRUE(share.value);
}

TEST_F(ObjectDatabaseFlow, LoadKeysAndDeleteKeys) {
    ClientPtr c = guest("mbdev");
    for (const char* key : {"s1", "s2"}) {
        Result<ObjectPtr> r;
        c->objectDatabase().createObject(life, "Sharing", key, {}, r.ok(), r.failed());
        await(r);
    }
    Result<std::vector<ObjectPtr>> loaded;
    c->objectDatabase().loadKeys(life, "Sharing", {"s1", "missing", "s2"}, loaded.ok(), loaded.failed());
    await(loaded);
    // The answer has one entry per requested key, in the order asked, with null for a key that
    // isn't stored. Callers can match results to keys by position.
    ASSERT_EQ(loaded.value->size(), 3u);
    EXPECT_TRUE((*loaded.value)[0] && !(*loaded.value)[1] && (*loaded.value)[2]);

    Done deleted;
    c->objectDatabase().deleteKeys(life, "Sharing", {"s1"}, deleted.ok(), deleted.failed());
    await(deleted);
    EXPECT_FALSE(service.objects().load("Sharing", "s1"));
    EXPECT_TRUE(service.objects().load("Sharing", "s2"));

    Result<ObjectPtr> again;
    // s2 outlived the deletion of s1, so creating it again must report the existing object instead
    // of replacing it.
    c->objectDatabase().createObject(life, "Sharing", "s2", {}, again.ok(), again.failed());
    await(again);
    ASSERT_TRUE(again.error);
    EXPECT_EQ(again.error->code, ErrorCode::ObjectAlreadyExists);
}

TEST(ObjectDatabasePersistence, ObjectsAndCredentialsSurviveARestart) {
    std::filesystem::create_directories(BINGO_TEST_OUTPUT_DIR);
    std::string path = std::string(BINGO_TEST_OUTPUT_DIR) + "/gs-persist.sqlite";
    // A database left by an earlier run would already hold the key and the player's credentials,
    // and the first half would not start from nothing.
    std::filesystem::remove(path);
    ServiceSettings settings;
    settings.databasePath = path;
    rt::Loop loop(true);
    {
        // The inner scope destroys this service before the next one opens the same file, so what
        // the second finds has come from disk.
        Service service(loop, settings);
        service.objects().create("Sharing", "k", DbObject());
        service.authenticator().admitSimple("", "mbdev", "");
    }
    Service reopened(loop, settings);
    EXPECT_TRUE(reopened.objects().load("Sharing", "k"));
    // The same admission went through on the first service. That it throws now is taken as the
    // sign that the credentials were stored.
    EXPECT_THROW(reopened.authenticator().admitSimple("", "mbdev", ""), std::exception);
}

} // namespace
} // namespace gs::test

namespace gs::test {
namespace {

// The ban lives in the player's object, where only the operators set it: a
// banned player is refused every room, the session room first.
TEST_F(ObjectDatabaseFlow, ABannedPlayerJoinsNoRoomAndOthersStillDo) {
    // Returns the join's error, so an empty result means that the player got into the room.
    auto join = [&](Client& c, const std::string& roomId) {
        Result<RoomPtr> r;
        c.multiplayer().createJoinRoom(life, roomId, "Session_V2", false, {}, {}, r.ok(), r.failed());
        await(r);
        return r.error;
    };
    ClientPtr banned = guest("mbbanned");
    ASSERT_TRUE(loadMine(*banned));
    // Goes straight to the service's store, past the access rules for clients. The record has to
    // exist by now, which is why the player loads it first.
    service.objects().update(
        "PlayerObjects", "mbbanned", std::nullopt,
        [](DbObject& props) {
            // A record fresh from its first load may have no data object yet, and the next line
            // needs one to write into.
            if (!props.getObject("data")) props.set("data", DbObject{});
            props.getObject("data")->set("cheating", true);
        },
        [](const DbObject&, const DbObject&) {});
    const auto refused = join(*banned, "ss_mbbanned");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->code, ErrorCode::AccessDenied);

    // Deleting its own record to come back clean is refused: the ban stays.
    Done erased;
    banned->objectDatabase().deleteKeys(life, "PlayerObjects", {"mbbanned"}, erased.ok(), erased.failed());
    await(erased);
    ASSERT_TRUE(erased.error);
    EXPECT_EQ(erased.error->code, ErrorCode::AccessDenied);
    // Had the delete worked, this load would make a new record without the flag and the join below
    // would succeed. The second refusal therefore shows that the flagged record is still there.
    ASSERT_TRUE(loadMine(*banned));
    EXPECT_TRUE(join(*banned, "ss_mbbanned2"));

    ClientPtr other = guest("mbfine");
    ASSERT_TRUE(loadMine(*other));
    // The same kind of join works for a player without the flag, so the refusals above come from
    // the ban and not from the room type or the arguments.
    EXPECT_FALSE(join(*other, "ss_mbfine"));
}

} // namespace
} // namespace gs::test

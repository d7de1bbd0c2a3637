/*
 * Loads, creates, deletes and saves database objects through session requests. Single-object calls
 * differ only in their request and share requestOne; replies become DatabaseObject instances that
 * carry the table, key and version a later save sends back. A save normally sends the differences
 * between current and stored props and, once the service confirms it, moves the stored state and
 * version forward, so the next save starts from there.
 */
#include "standins/gameservice/client/RemoteObjectDatabase.h"

#include "standins/gameservice/client/ObjectChanges.h"
#include "standins/gameservice/client/ReplyReading.h"
#include "standins/gameservice/client/WireFormat.h"

namespace gs {

using nlohmann::json;

namespace {

ObjectPtr objectFromReply(const json& j) {
    // A null stands for no object and becomes a null pointer, which done has to expect; it is not
    // an error.
    if (j.is_null()) return nullptr;
    return std::make_shared<DatabaseObject>(textMember(j, "table"), textMember(j, "key"), textMember(j, "version"),
                                            objectFromWire(member(j, "props")));
}

} // namespace

void RemoteObjectDatabase::requestOne(json req, ObjectCallback done, ErrorCallback failed) {
    m_session->request(
        std::move(req),
        reading([done](const json& reply) {
            ObjectPtr object = objectFromReply(member(reply, "object"));
            if (done) done(object);
        }, failed),
        failed);
}

void RemoteObjectDatabase::loadMyPlayerObjectUnowned(ObjectCallback done, ErrorCallback failed) {
    requestOne({{"op", "db.loadMy"}}, std::move(done), std::move(failed));
}

void RemoteObjectDatabase::loadUnowned(const std::string& table, const std::string& key, ObjectCallback done,
                       ErrorCallback failed) {
    requestOne({{"op", "db.load"}, {"table", table}, {"key", key}}, std::move(done), std::move(failed));
}

void RemoteObjectDatabase::loadKeysUnowned(const std::string& table, const std::vector<std::string>& keys, ObjectsCallback done,
                           ErrorCallback failed) {
    m_session->request(
        {{"op", "db.loadKeys"}, {"table", table}, {"keys", keys}},
        reading([done](const json& reply) {
            std::vector<ObjectPtr> out;
            const json& objects = member(reply, "objects");
            if (!objects.is_array()) throw WireError("'objects' is not a list");
            // Null entries are kept as null pointers, so the result has one entry for each entry
            // of the reply, in its order.
            for (const json& j : objects) out.push_back(objectFromReply(j));
            if (done) done(std::move(out));
        }, failed),
        failed);
}

void RemoteObjectDatabase::loadOrCreateUnowned(const std::string& table, const std::string& key, ObjectCallback done,
                               ErrorCallback failed) {
    requestOne({{"op", "db.loadOrCreate"}, {"table", table}, {"key", key}}, std::move(done), std::move(failed));
}

void RemoteObjectDatabase::createObjectUnowned(const std::string& table, const std::string& key, DbObject props,
                               ObjectCallback done, ErrorCallback failed) {
    requestOne({{"op", "db.create"}, {"table", table}, {"key", key}, {"props", objectToWire(props)}},
               std::move(done), std::move(failed));
}

void RemoteObjectDatabase::deleteKeysUnowned(const std::string& table, const std::vector<std::string>& keys, DoneCallback done,
                             ErrorCallback failed) {
    // The reply is not read, so no reading wrapper is needed and failed can be moved into its one
    // use.
    m_session->request(
        {{"op", "db.deleteKeys"}, {"table", table}, {"keys", keys}},
        [done](const json&) {
            if (done) done();
        },
        std::move(failed));
}

void RemoteObjectDatabase::saveChangesUnowned(const ObjectPtr& object, bool useOptimisticLock, bool fullOverwrite,
                              DoneCallback done, ErrorCallback failed) {
    if (!object) {
        // No request is sent; the error goes out through the session, and the return keeps the
        // null object from being dereferenced below.
        m_session->postError(std::move(failed), {ErrorCode::InvalidRequest, "No object to save"});
        return;
    }
    json req = {{"op", "db.save"},
                {"table", object->table()},
                {"key", object->key()},
                {"version", object->version()},
                {"lock", useOptimisticLock}};
    // A full overwrite sends all props; otherwise only the differences from the stored state go
    // out. With coins stored as 3 and now 5, changes holds the single path coins and its new
    // value.
    if (fullOverwrite) req["props"] = objectToWire(object->props());
    else req["changes"] = changesToWire(object->stored(), object->props());
    // What this save writes becomes the object's stored state on success,
    // even when the caller changes the object again meanwhile.
    auto written = std::make_shared<DbObject>(object->props());
    // Weak, so a pending save does not keep the object alive. If it is gone by the reply, done is
    // still called.
    std::weak_ptr<DatabaseObject> weak = object;
    m_session->request(
        std::move(req),
        reading([weak, written, done](const json& reply) {
            // Read before markStored, so a reply without a usable version leaves the stored state
            // as it was.
            std::string version = textMember(reply, "version");
            if (auto o = weak.lock()) o->markStored(std::move(*written), std::move(version));
            if (done) done();
        }, failed),
        failed);
}

} // namespace gs

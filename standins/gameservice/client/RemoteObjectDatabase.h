/*
 * Declares an object database whose loads, creations, saves and deletions work through callbacks:
 * the overrides return nothing, so a result or a failure can reach the caller only through the
 * functions passed in. The class keeps one field, the client session it is given at construction.
 */
#pragma once
// The object database over a client session.
#include <memory>

#include "standins/gameservice/client/ClientSession.h"
#include "standins/gameservice/client/GameClient.h"

namespace gs {

class RemoteObjectDatabase : public ObjectDatabase {
public:
    explicit RemoteObjectDatabase(std::shared_ptr<ClientSession> session) : m_session(std::move(session)) {}

protected:

    void loadMyPlayerObjectUnowned(ObjectCallback done, ErrorCallback failed) override;
    void loadUnowned(const std::string& table, const std::string& key, ObjectCallback done,
                     ErrorCallback failed) override;
    void loadKeysUnowned(const std::string& table, const std::vector<std::string>& keys, ObjectsCallback done,
                  ErrorCallback failed) override;
    void loadOrCreateUnowned(const std::string& table, const std::string& key, ObjectCallback done,
                      ErrorCallback failed) override;
    void createObjectUnowned(const std::string& table, const std::string& key, DbObject props, ObjectCallback done,
                      ErrorCallback failed) override;
    void deleteKeysUnowned(const std::string& table, const std::vector<std::string>& keys, DoneCallback done,
                    ErrorCallback failed) override;
    void saveChangesUnowned(const ObjectPtr& object, bool useOptimisticLock, bool fullOverwrite, DoneCallback done,
                     ErrorCallback failed) override;

private:
    void requestOne(nlohmann::json req, ObjectCallback done, ErrorCallback failed);
    // Shared ownership: the session object lasts at least as long as this database, even when its
    // other holders let go of it.
    std::shared_ptr<ClientSession> m_session;
};

} // namespace gs

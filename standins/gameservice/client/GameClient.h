#pragma once
// The client handle of the game service, as the game's subsystems call it:
// the object database, the virtual-goods vault, multiplayer rooms, the
// content store and the error log. Every callback arrives on the program
// loop, never inside the call that started the operation.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "standins/gameservice/client/GsError.h"
#include "standins/gameservice/client/Message.h"
#include "standins/gameservice/client/Value.h"

namespace gs {

using DoneCallback = std::function<void()>;
using TextMap = std::map<std::string, std::string>;

// One stored object: its table, key, version and properties. It remembers
// the properties as last loaded or saved, so a save can write only what
// changed since.
class DatabaseObject {
public:
    DatabaseObject(std::string table, std::string key, std::string version, DbObject props)
        : m_table(std::move(table)), m_key(std::move(key)), m_version(std::move(version)),
          m_props(std::move(props)), m_stored(m_props) {}

    const std::string& table() const { return m_table; }
    const std::string& key() const { return m_key; }
    const std::string& version() const { return m_version; }
    DbObject& props() { return m_props; }
    const DbObject& props() const { return m_props; }
    const DbObject& stored() const { return m_stored; }

    // Called when a save of `written` succeeded with the new version.
    void markStored(DbObject written, std::string version) {
        m_stored = std::move(written);
        m_version = std::move(version);
    }

private:
    std::string m_table;
    std::string m_key;
    std::string m_version;
    DbObject m_props;
    DbObject m_stored;
};

using ObjectPtr = std::shared_ptr<DatabaseObject>;
// A null object means "no such object".
using ObjectCallback = std::function<void(ObjectPtr)>;
using ObjectsCallback = std::function<void(std::vector<ObjectPtr>)>;

class ObjectDatabase {
public:
    virtual ~ObjectDatabase() = default;
    virtual void loadMyPlayerObject(ObjectCallback done, ErrorCallback failed) = 0;
    virtual void load(const std::string& table, const std::string& key, ObjectCallback done,
                      ErrorCallback failed) = 0;
    // One entry per key, in order; null for a missing key.
    virtual void loadKeys(const std::string& table, const std::vector<std::string>& keys, ObjectsCallback done,
                          ErrorCallback failed) = 0;
    virtual void loadOrCreate(const std::string& table, const std::string& key, ObjectCallback done,
                              ErrorCallback failed) = 0;
    virtual void createObject(const std::string& table, const std::string& key, DbObject props,
                              ObjectCallback done, ErrorCallback failed) = 0;
    virtual void deleteKeys(const std::string& table, const std::vector<std::string>& keys, DoneCallback done,
                            ErrorCallback failed) = 0;
    // With the lock, a save of an object changed elsewhere since it was loaded
    // fails with StaleVersion. Without full overwrite only the properties that
    // changed since the last load or save are written.
    virtual void saveChanges(const ObjectPtr& object, bool useOptimisticLock, bool fullOverwrite,
                             DoneCallback done, ErrorCallback failed) = 0;
};

struct VaultItem {
    std::string id;
    std::string itemKey;
    DateTime purchaseDate;
    DbObject props;
};

struct BuyItemInfo {
    std::string itemKey;
    DbObject payload;
};

class GoodsVault {
public:
    virtual ~GoodsVault() = default;
    virtual void refresh(DoneCallback done, ErrorCallback failed) = 0;
    // The balance and items as of the last refresh or vault operation.
    virtual std::int64_t coins() const = 0;
    virtual const std::vector<VaultItem>& items() const = 0;
    bool has(const std::string& itemKey) const { return first(itemKey) != nullptr; }
    const VaultItem* first(const std::string& itemKey) const;
    int count(const std::string& itemKey) const;

    virtual void credit(std::int64_t amount, const std::string& reason, DoneCallback done, ErrorCallback failed) = 0;
    virtual void debit(std::int64_t amount, const std::string& reason, DoneCallback done, ErrorCallback failed) = 0;
    virtual void give(std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) = 0;
    virtual void consume(std::vector<std::string> itemIds, DoneCallback done, ErrorCallback failed) = 0;
    // Pays the "PriceCoins" of each item's entry in "PayVaultItems".
    virtual void buy(std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) = 0;
    virtual void getBuyCoinsInfo(const std::string& provider, TextMap args, std::function<void(TextMap)> done,
                                 ErrorCallback failed) = 0;
    virtual void getBuyDirectInfo(const std::string& provider, TextMap args, std::vector<BuyItemInfo> items,
                                  std::function<void(TextMap)> done, ErrorCallback failed) = 0;
};

using HandlerId = std::uint64_t;

// A joined room. A drop by the service calls the disconnect handlers; the
// client's own disconnect() does not.
class RoomConnection {
public:
    virtual ~RoomConnection() = default;
    virtual void send(const Message& message) = 0;
    // The type "*" receives every message.
    virtual HandlerId addMessageHandler(const std::string& type, std::function<void(const Message&)> handler) = 0;
    virtual void removeMessageHandler(HandlerId id) = 0;
    virtual HandlerId addDisconnectHandler(std::function<void()> handler) = 0;
    virtual void removeDisconnectHandler(HandlerId id) = 0;
    virtual bool connected() const = 0;
    virtual void disconnect() = 0;
};

using RoomPtr = std::shared_ptr<RoomConnection>;

struct RoomInfo {
    std::string id;
    std::string roomType;
    int onlineUsers = 0;
    TextMap roomData;
};

class Multiplayer {
public:
    virtual ~Multiplayer() = default;
    virtual void createRoom(const std::string& roomId, const std::string& roomType, bool visible, TextMap roomData,
                            std::function<void(std::string roomId)> done, ErrorCallback failed) = 0;
    virtual void joinRoom(const std::string& roomId, TextMap joinData, std::function<void(RoomPtr)> done,
                          ErrorCallback failed) = 0;
    virtual void createJoinRoom(const std::string& roomId, const std::string& roomType, bool visible,
                                TextMap roomData, TextMap joinData, std::function<void(RoomPtr)> done,
                                ErrorCallback failed) = 0;
    virtual void listRooms(const std::string& roomType, TextMap searchCriteria, int resultLimit, int resultOffset,
                           std::function<void(std::vector<RoomInfo>)> done, ErrorCallback failed) = 0;
};

class GameFS {
public:
    virtual ~GameFS() = default;
    // The address of one of the game's files; empty for a path that leaves
    // the game's folder.
    virtual std::string getUrl(const std::string& path) const = 0;
};

class ErrorLog {
public:
    virtual ~ErrorLog() = default;
    virtual void writeError(const std::string& error, const std::string& details, const std::string& stacktrace,
                            TextMap extraData) = 0;
};

class Client {
public:
    virtual ~Client() = default;
    virtual const std::string& connectUserId() const = 0;
    // A guest's first connection is issued a secret that the caller keeps and
    // passes as the authentication text from then on; empty otherwise.
    virtual const std::string& issuedAuthSecret() const = 0;
    virtual bool connected() const = 0;
    virtual ObjectDatabase& objectDatabase() = 0;
    virtual GoodsVault& vault() = 0;
    virtual Multiplayer& multiplayer() = 0;
    virtual GameFS& gameFS() = 0;
    virtual ErrorLog& errorLog() = 0;
};

using ClientPtr = std::shared_ptr<Client>;

// The two ways in: a simple connection for guests and site accounts, and a
// token connection for social-network players ("fb" + the social user id).
class ServiceConnector {
public:
    virtual ~ServiceConnector() = default;
    virtual void connect(const std::string& gameId, const std::string& connectionId, const std::string& userId,
                         const std::string& auth, std::function<void(ClientPtr)> done, ErrorCallback failed) = 0;
    virtual void authenticate(const std::string& gameId, const std::string& accessToken,
                              std::function<void(ClientPtr, std::string socialUserId)> done,
                              ErrorCallback failed) = 0;
    void setUseSecureApiRequests(bool on) { m_secure = on; }
    bool useSecureApiRequests() const { return m_secure; }

    // The address of one of the game's files on the content store, known
    // before any connection (the bootstrap document is read before the
    // login); empty for a path that leaves the game's folder or when the
    // content store of that game is not known.
    virtual std::string contentUrl(const std::string& gameId, const std::string& path) const = 0;

private:
    bool m_secure = false;
};

} // namespace gs

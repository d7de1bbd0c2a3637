#pragma once
// The client handle of the game service, as the game's subsystems call it:
// the object database, the virtual-goods vault, multiplayer rooms, the
// content store and the error log. Every callback arrives on the program
// loop, never inside the call that started the operation.
//
// Every call that calls back takes its owner's lifetime first: once the
// owner is gone (a screen destroyed while its request is in flight) neither
// the answer nor the error reaches it. The request itself still runs; only
// its callbacks are dropped. The implementations receive callbacks that are
// already tied to the owner, through the protected ...Unowned hooks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/core/Lifetime.h"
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
    void loadMyPlayerObject(const rt::Lifetime& owner, ObjectCallback done, ErrorCallback failed) {
        loadMyPlayerObjectUnowned(rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    void load(const rt::Lifetime& owner, const std::string& table, const std::string& key, ObjectCallback done,
              ErrorCallback failed) {
        loadUnowned(table, key, rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    // One entry per key, in order; null for a missing key.
    void loadKeys(const rt::Lifetime& owner, const std::string& table, const std::vector<std::string>& keys,
                  ObjectsCallback done, ErrorCallback failed) {
        loadKeysUnowned(table, keys, rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    void loadOrCreate(const rt::Lifetime& owner, const std::string& table, const std::string& key,
                      ObjectCallback done, ErrorCallback failed) {
        loadOrCreateUnowned(table, key, rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    void createObject(const rt::Lifetime& owner, const std::string& table, const std::string& key, DbObject props,
                      ObjectCallback done, ErrorCallback failed) {
        createObjectUnowned(table, key, std::move(props), rt::owned(owner, std::move(done)),
                            rt::owned(owner, std::move(failed)));
    }
    void deleteKeys(const rt::Lifetime& owner, const std::string& table, const std::vector<std::string>& keys,
                    DoneCallback done, ErrorCallback failed) {
        deleteKeysUnowned(table, keys, rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    // With the lock, a save of an object changed elsewhere since it was loaded
    // fails with StaleVersion. Without full overwrite only the properties that
    // changed since the last load or save are written.
    void saveChanges(const rt::Lifetime& owner, const ObjectPtr& object, bool useOptimisticLock, bool fullOverwrite,
                     DoneCallback done, ErrorCallback failed) {
        saveChangesUnowned(object, useOptimisticLock, fullOverwrite, rt::owned(owner, std::move(done)),
                           rt::owned(owner, std::move(failed)));
    }

protected:
    virtual void loadMyPlayerObjectUnowned(ObjectCallback done, ErrorCallback failed) = 0;
    virtual void loadUnowned(const std::string& table, const std::string& key, ObjectCallback done,
                             ErrorCallback failed) = 0;
    virtual void loadKeysUnowned(const std::string& table, const std::vector<std::string>& keys,
                                 ObjectsCallback done, ErrorCallback failed) = 0;
    virtual void loadOrCreateUnowned(const std::string& table, const std::string& key, ObjectCallback done,
                                     ErrorCallback failed) = 0;
    virtual void createObjectUnowned(const std::string& table, const std::string& key, DbObject props,
                                     ObjectCallback done, ErrorCallback failed) = 0;
    virtual void deleteKeysUnowned(const std::string& table, const std::vector<std::string>& keys,
                                   DoneCallback done, ErrorCallback failed) = 0;
    virtual void saveChangesUnowned(const ObjectPtr& object, bool useOptimisticLock, bool fullOverwrite,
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
    using InfoCallback = std::function<void(TextMap)>;
    virtual ~GoodsVault() = default;
    void refresh(const rt::Lifetime& owner, DoneCallback done, ErrorCallback failed) {
        refreshUnowned(rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    // The balance and items as of the last refresh or vault operation.
    virtual std::int64_t coins() const = 0;
    virtual const std::vector<VaultItem>& items() const = 0;
    bool has(const std::string& itemKey) const { return first(itemKey) != nullptr; }
    const VaultItem* first(const std::string& itemKey) const;
    int count(const std::string& itemKey) const;

    // Credits the coins of a store purchase: purchase is the store's
    // transaction record with its receipt, which the service verifies (it
    // refuses a credit that no verified purchase backs, and credits each
    // transaction once). Other coin changes go through the session room.
    void credit(const rt::Lifetime& owner, std::int64_t amount, const std::string& reason, nlohmann::json purchase,
                DoneCallback done, ErrorCallback failed) {
        creditUnowned(amount, reason, std::move(purchase), rt::owned(owner, std::move(done)),
                      rt::owned(owner, std::move(failed)));
    }
    void debit(const rt::Lifetime& owner, std::int64_t amount, const std::string& reason, DoneCallback done,
               ErrorCallback failed) {
        debitUnowned(amount, reason, rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    void give(const rt::Lifetime& owner, std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) {
        giveUnowned(std::move(items), rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    // Consumes the units. A power-up pack's power-ups are drawn by the
    // service (in a round's manner when `inRound`: a kind usable once per
    // game at most once) and named in the answer: consumedPowerUps().
    void consume(const rt::Lifetime& owner, std::vector<std::string> itemIds, DoneCallback done,
                 ErrorCallback failed, bool inRound = false) {
        consumeUnowned(std::move(itemIds), inRound, rt::owned(owner, std::move(done)),
                       rt::owned(owner, std::move(failed)));
    }
    // The power-up ids the service drew for the units of the last consume
    // (or for the product of the last verified purchase), in the order
    // drawn: what the client adds for them, and no more.
    virtual const std::vector<std::string>& consumedPowerUps() const = 0;
    // Pays the "PriceCoins" of each item's entry in "PayVaultItems".
    void buy(const rt::Lifetime& owner, std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) {
        buyUnowned(std::move(items), rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    void getBuyCoinsInfo(const rt::Lifetime& owner, const std::string& provider, TextMap args, InfoCallback done,
                         ErrorCallback failed) {
        getBuyCoinsInfoUnowned(provider, std::move(args), rt::owned(owner, std::move(done)),
                               rt::owned(owner, std::move(failed)));
    }
    void getBuyDirectInfo(const rt::Lifetime& owner, const std::string& provider, TextMap args,
                          std::vector<BuyItemInfo> items, InfoCallback done, ErrorCallback failed) {
        getBuyDirectInfoUnowned(provider, std::move(args), std::move(items), rt::owned(owner, std::move(done)),
                                rt::owned(owner, std::move(failed)));
    }

    // A real-money order that the service made for the buy information: its
    // "status" ("created", "initiated", "completed", "cancelled") and
    // "granted" ("true" once its coins or unit are in the vault).
    void getOrderInfo(const rt::Lifetime& owner, const std::string& orderId, InfoCallback done, ErrorCallback failed) {
        getOrderInfoUnowned(orderId, rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    // Asks the service whether a store transaction's receipt is genuine
    // (AccessDenied when not), before goods the client keeps are granted.
    // The power-ups of its product are the service's draw: consumedPowerUps().
    void verifyPurchase(const rt::Lifetime& owner, nlohmann::json purchase, DoneCallback done, ErrorCallback failed) {
        verifyPurchaseUnowned(std::move(purchase), rt::owned(owner, std::move(done)),
                              rt::owned(owner, std::move(failed)));
    }

protected:
    virtual void refreshUnowned(DoneCallback done, ErrorCallback failed) = 0;
    virtual void creditUnowned(std::int64_t amount, const std::string& reason, nlohmann::json purchase,
                               DoneCallback done, ErrorCallback failed) = 0;
    virtual void debitUnowned(std::int64_t amount, const std::string& reason, DoneCallback done,
                              ErrorCallback failed) = 0;
    virtual void giveUnowned(std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) = 0;
    virtual void consumeUnowned(std::vector<std::string> itemIds, bool inRound, DoneCallback done,
                                ErrorCallback failed) = 0;
    virtual void buyUnowned(std::vector<BuyItemInfo> items, DoneCallback done, ErrorCallback failed) = 0;
    virtual void getBuyCoinsInfoUnowned(const std::string& provider, TextMap args, InfoCallback done,
                                        ErrorCallback failed) = 0;
    virtual void getBuyDirectInfoUnowned(const std::string& provider, TextMap args, std::vector<BuyItemInfo> items,
                                         InfoCallback done, ErrorCallback failed) = 0;
    virtual void getOrderInfoUnowned(const std::string& orderId, InfoCallback done, ErrorCallback failed) = 0;
    virtual void verifyPurchaseUnowned(nlohmann::json purchase, DoneCallback done, ErrorCallback failed) = 0;
};

using HandlerId = std::uint64_t;

// A joined room. A drop by the service calls the disconnect handlers; the
// client's own disconnect() does not.
class RoomConnection {
public:
    using MessageHandler = std::function<void(const Message&)>;
    virtual ~RoomConnection() = default;
    virtual void send(const Message& message) = 0;
    // The type "*" receives every message. The handler stops with its owner
    // (and is dropped at the next message after that).
    HandlerId addMessageHandler(const rt::Lifetime& owner, const std::string& type, MessageHandler handler) {
        return addMessageHandlerUnowned(type, rt::owned(owner, std::move(handler)), owner.token());
    }
    virtual void removeMessageHandler(HandlerId id) = 0;
    HandlerId addDisconnectHandler(const rt::Lifetime& owner, std::function<void()> handler) {
        return addDisconnectHandlerUnowned(rt::owned(owner, std::move(handler)), owner.token());
    }
    virtual void removeDisconnectHandler(HandlerId id) = 0;
    virtual bool connected() const = 0;
    virtual void disconnect() = 0;

protected:
    // The handler is already tied to its owner; the token lets the room drop
    // the entry once the owner is gone.
    virtual HandlerId addMessageHandlerUnowned(const std::string& type, MessageHandler handler,
                                               std::weak_ptr<bool> owner) = 0;
    virtual HandlerId addDisconnectHandlerUnowned(std::function<void()> handler, std::weak_ptr<bool> owner) = 0;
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
    using RoomIdCallback = std::function<void(std::string roomId)>;
    using RoomCallback = std::function<void(RoomPtr)>;
    using RoomsCallback = std::function<void(std::vector<RoomInfo>)>;
    virtual ~Multiplayer() = default;
    void createRoom(const rt::Lifetime& owner, const std::string& roomId, const std::string& roomType, bool visible,
                    TextMap roomData, RoomIdCallback done, ErrorCallback failed) {
        createRoomUnowned(roomId, roomType, visible, std::move(roomData), rt::owned(owner, std::move(done)),
                          rt::owned(owner, std::move(failed)));
    }
    // An owner gone before the join completes gets no room; the room the
    // service joined is left again when its last reference goes.
    void joinRoom(const rt::Lifetime& owner, const std::string& roomId, TextMap joinData, RoomCallback done,
                  ErrorCallback failed) {
        joinRoomUnowned(roomId, std::move(joinData), rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    void createJoinRoom(const rt::Lifetime& owner, const std::string& roomId, const std::string& roomType,
                        bool visible, TextMap roomData, TextMap joinData, RoomCallback done, ErrorCallback failed) {
        createJoinRoomUnowned(roomId, roomType, visible, std::move(roomData), std::move(joinData),
                              rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    void listRooms(const rt::Lifetime& owner, const std::string& roomType, TextMap searchCriteria, int resultLimit,
                   int resultOffset, RoomsCallback done, ErrorCallback failed) {
        listRoomsUnowned(roomType, std::move(searchCriteria), resultLimit, resultOffset,
                         rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }

protected:
    virtual void createRoomUnowned(const std::string& roomId, const std::string& roomType, bool visible,
                                   TextMap roomData, RoomIdCallback done, ErrorCallback failed) = 0;
    virtual void joinRoomUnowned(const std::string& roomId, TextMap joinData, RoomCallback done,
                                 ErrorCallback failed) = 0;
    virtual void createJoinRoomUnowned(const std::string& roomId, const std::string& roomType, bool visible,
                                       TextMap roomData, TextMap joinData, RoomCallback done,
                                       ErrorCallback failed) = 0;
    virtual void listRoomsUnowned(const std::string& roomType, TextMap searchCriteria, int resultLimit,
                                  int resultOffset, RoomsCallback done, ErrorCallback failed) = 0;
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
    using ClientCallback = std::function<void(ClientPtr)>;
    using SocialClientCallback = std::function<void(ClientPtr, std::string socialUserId)>;
    virtual ~ServiceConnector() = default;
    void connect(const rt::Lifetime& owner, const std::string& gameId, const std::string& connectionId,
                 const std::string& userId, const std::string& auth, ClientCallback done, ErrorCallback failed) {
        connectUnowned(gameId, connectionId, userId, auth, rt::owned(owner, std::move(done)),
                       rt::owned(owner, std::move(failed)));
    }
    void authenticate(const rt::Lifetime& owner, const std::string& gameId, const std::string& accessToken,
                      SocialClientCallback done, ErrorCallback failed) {
        authenticateUnowned(gameId, accessToken, rt::owned(owner, std::move(done)), rt::owned(owner, std::move(failed)));
    }
    void setUseSecureApiRequests(bool on) { m_secure = on; }
    bool useSecureApiRequests() const { return m_secure; }

    // The address of one of the game's files on the content store, known
    // before any connection (the bootstrap document is read before the
    // login); empty for a path that leaves the game's folder or when the
    // content store of that game is not known.
    virtual std::string contentUrl(const std::string& gameId, const std::string& path) const = 0;

protected:
    virtual void connectUnowned(const std::string& gameId, const std::string& connectionId,
                                const std::string& userId, const std::string& auth, ClientCallback done,
                                ErrorCallback failed) = 0;
    virtual void authenticateUnowned(const std::string& gameId, const std::string& accessToken,
                                     SocialClientCallback done, ErrorCallback failed) = 0;

private:
    bool m_secure = false;
};

} // namespace gs

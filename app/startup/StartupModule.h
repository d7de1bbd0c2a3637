#pragma once
// The start-up as the root owns it: the content delivery with the room
// lists, the login with its popups, the post loader and the preloader, the
// player's record and its first login, the guests' records and merges, the
// client's activation, the grouped writes of the start and the update
// popup's host.
#include <memory>
#include <optional>
#include <string>

#include "app/Bingo.h"
#include "app/startup/Activation.h"
#include "app/startup/PostLoader.h"
#include "app/startup/PlayerRecord.h"
#include "app/startup/Preloader.h"
#include "content/BatchRunner.h"
#include "content/FilesManager.h"
#include "content/RoomDLC.h"
#include "content/RoomRoles.h"
#include "runtime/store/LocalStores.h"
#include "service/FBManager.h"
#include "service/GuestClientRecords.h"
#include "service/GuestMerge.h"
#include "service/SavePlayerIO.h"

namespace lobby {
class NetworkError;
class ServerRestart;
} // namespace lobby

namespace bingo {

class ServiceLoginPopup;

// In the order they are made; they go in the reverse one. It answers the
// features made before the record what they read of the player.
struct StartupModule final : PlayerRecord {
    ~StartupModule() override;
    std::string userId() const override;
    nlohmann::json* attribute(const std::string& key, const nlohmann::json& fallback) override;
    void saveRecord() override;
    // The teardown's first phase: the preloader stops its gate and lets go
    // of the campaigns and the root.
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();

    std::unique_ptr<content::BatchRunner> batches;
    std::unique_ptr<content::FilesManager> filesManager;
    content::RoomRoles roles;
    std::unique_ptr<content::RoomDLC> roomDLC;
    std::unique_ptr<svc::FBManager> login;
    std::unique_ptr<ServiceLoginPopup> loginPopup;
    std::unique_ptr<lobby::NetworkError> retryDialog;
    std::unique_ptr<PostLoader> postLoader;
    std::unique_ptr<Preloader> preloader;
    // The player's service-backed record (null before the lobby chain).
    std::unique_ptr<svc::SavePlayerIO> save;
    // The record's first login has come.
    bool loggedIn = false;
    // A guest's own record, read for a merge over its own connection.
    std::unique_ptr<svc::GuestClientRecords> guestRecords;
    std::unique_ptr<svc::UpSell> deviceMerge;
    // The device merge closed a guest's first merge in this run.
    bool firstMergeClosed = false;
    // A device guest's switch to the social player runs (after its login).
    bool guestSwitching = false;
    // A switch could not finish: the guest plays on until the merge runs.
    bool guestPlaysOnPending = false;
    std::unique_ptr<svc::GuestWebMerge> webMerge;
    std::weak_ptr<lobby::ServerRestart> serverRestart;
    std::unique_ptr<Activation> activation;
    std::optional<rt::LocalStores::FlushHold> startUpHold;
    std::unique_ptr<Bingo> updateHost;
};

} // namespace bingo

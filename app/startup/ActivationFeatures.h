#pragma once
// What the client's activation (app/startup/Activation.h) needs of the other
// features, one small interface per feature (tracking, the lobby, the room
// link, the social features), each a small class in its owner's folder that
// reads the owner's module slot at each use; the start-up module's own side
// is `ActivationRootServices`. The start-up's module fills the activation's
// steps from them and from its own login, record and downloads
// (`StartupModule::createActivation`); the steps hold the set, and with it
// its check ("activation neighbours: <name>"), for as long as one lives.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bingo {

class LobbyModule;
class RoomLink;
class ShellSocial;
class TrackingModule;

// Tracking (TrackingModule): the analytics session, ended in the background.
class ActivationTracking {
public:
    virtual ~ActivationTracking() = default;
    virtual void startSession() = 0;
    virtual void endSession() = 0;
};

// The lobby (LobbyModule): whether the catalogue's room list was checked
// today (true without a catalogue), and the lobby's and the rooms' music.
class ActivationLobby {
public:
    virtual ~ActivationLobby() = default;
    virtual bool roomListCheckedToday() = 0;
    virtual void applyMusicSwitch(bool on) = 0;
    virtual void stopMusicStream() = 0;
};

// The room link (RoomLink): the room's message handlers.
class ActivationRoom {
public:
    virtual ~ActivationRoom() = default;
    virtual void attachHandlers() = 0;
    virtual void detachHandlers() = 0;
};

// The social features (ShellSocial): the pending requests fetched in the
// background rebuild the inbox, then an open message centre lists them (not
// while it collects); false while they are not made.
class ActivationSocial {
public:
    virtual ~ActivationSocial() = default;
    virtual bool refreshMessages() = 0;
    virtual void listMessages() = 0;
};

// The start-up module's own side: the loading screen's end, the main
// object's overlay's (app/startup/StartupFeatureSets.cpp).
class ActivationRootServices {
public:
    virtual ~ActivationRootServices() = default;
    virtual void hideLoading() = 0;
};

struct ActivationFeatures {
    std::shared_ptr<ActivationTracking> tracking;
    std::shared_ptr<ActivationLobby> lobby;
    std::shared_ptr<ActivationRoom> room;
    std::shared_ptr<ActivationSocial> social;
    std::shared_ptr<ActivationRootServices> root;

    // The neighbours missing, as "activation neighbours: <name>".
    std::vector<std::string> missingSlots() const {
        std::vector<std::string> missing;
        const auto need = [&](const char* name, bool set) {
            if (!set) missing.push_back(std::string("activation neighbours: ") + name);
        };
        need("tracking", tracking != nullptr);
        need("lobby", lobby != nullptr);
        need("room", room != nullptr);
        need("social", social != nullptr);
        need("root", root != nullptr);
        return missing;
    }
};

// Where they come from, each over its owner's module slot:
// app/tracking/TrackingActivation.cpp
std::shared_ptr<ActivationTracking> activationTracking(TrackingModule& tracking);
// app/lobby/LobbyActivation.cpp
std::shared_ptr<ActivationLobby> activationLobby(LobbyModule& lobby);
// app/room/RoomActivation.cpp
std::shared_ptr<ActivationRoom> activationRoom(const std::unique_ptr<RoomLink>& link);
// app/social/SocialActivation.cpp
std::shared_ptr<ActivationSocial> activationSocial(const std::unique_ptr<ShellSocial>& social);

} // namespace bingo

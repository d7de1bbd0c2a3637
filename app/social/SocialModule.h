#pragma once
// The social side as a feature of the game: the social features over the
// loaded record and the chat's smileys, bought through the economy. The
// module is handed the features it reads when it is made, and makes its
// owners over them once the player's record has loaded.
#include <memory>

#include "app/social/EconomySmileySource.h"
#include "app/social/ShellSocial.h"
#include "runtime/core/Lifetime.h"

namespace rt {
class Tweener;
}

namespace bingo {

class EconomyModule;
class PlatformModule;
class RoomModule;
class ShellSummary;
class StartupModule;
class TrackingModule;

class SocialModule {
public:
    // Every module here is made before this one and outlives it; the summary
    // (made after it, in the record's step) is read through its slot at each use.
    SocialModule(PlatformModule& platform, StartupModule& startup, TrackingModule& tracking, RoomModule& room,
                 EconomyModule& economy, const std::unique_ptr<ShellSummary>& summary);
    SocialModule(const SocialModule&) = delete;
    SocialModule& operator=(const SocialModule&) = delete;

    // Over the economy: the social features, once; nothing before the economy.
    void createSocial(rt::Tweener& tweener, std::shared_ptr<SocialRootServices> root);
    // The message centre over the social features, the login's friends and
    // switches, the collections, the economy's level and the room content's
    // pictures (app/social/SocialInbox.cpp); a line says so before the
    // player's record has loaded.
    void openInbox();
    // The chat's smileys, bought through the economy, handed to the room
    // link's chat; the store fills its shop and no-coins popup once it is made.
    void createSmileySource();
    // The teardown's first phase: the social features let go of their neighbours.
    void release();
    // The teardown's second phase, once every module has let go: its owners
    // are destroyed, newest first. The emptied slots stay until the root
    // goes, so a late neighbour read by a popup that closes with the stage
    // finds none.
    void destroyOwners();

    std::unique_ptr<ShellSocial> social;
    std::unique_ptr<EconomySmileySource> smileySource;

private:
    PlatformModule& m_platform;
    StartupModule& m_startup;
    TrackingModule& m_tracking;
    RoomModule& m_room;
    EconomyModule& m_economy;
    const std::unique_ptr<ShellSummary>& m_summary;
    // The root's services the social features were made with, until the module lets go.
    std::shared_ptr<SocialRootServices> m_root;
    // Last, so it goes first: no content placement answers a module half gone.
    rt::Lifetime m_lifetime;
};

} // namespace bingo

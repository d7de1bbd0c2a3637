// The special rooms' module: the disco and mystery rooms, the pets' cache,
// the mega card's screen, the tournament and the surprise quest made over
// the features the module was handed, the ones made after them read at each use.
#include "app/specialrooms/SpecialRoomsModule.h"

#include "app/economy/EconomyModule.h"
#include "app/platform/PlatformModule.h"
#include "app/profile/ShellProfile.h"
#include "app/room/RoomModule.h"
#include "app/social/SocialModule.h"
#include "app/startup/StartupModule.h"
#include "app/store/StoreModule.h"
#include "app/summary/ShellSummary.h"
#include "app/tutorial/TutorialModule.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"

namespace bingo {

// The surprise quest and the tournament are still empty here. The store and the economy get links
// to the owning pointers, not to the objects, so they see each one as soon as its create method
// has run and find none after it is reset.
SpecialRoomsModule::SpecialRoomsModule(rt::Loop& loop, PlatformModule& platform, StartupModule& startup,
                                       TrackingModule& tracking, TutorialModule& tutorial, RoomModule& room,
                                       EconomyModule& economy, SocialModule& social, StoreModule& store,
                                       const std::unique_ptr<ShellSummary>& summary,
                                       const std::unique_ptr<ShellProfile>& profile,
                                       SpecialRoomsModuleNeighbours neighbours)
    : m_loop(loop), m_platform(platform), m_startup(startup), m_tracking(tracking), m_tutorial(tutorial),
      m_room(room), m_economy(economy), m_social(social), m_store(store), m_summary(summary), m_profile(profile),
      m_n(std::move(neighbours)) {
    // The store, made before this module, reads the quest and the tournament.
    store.later().surprise = LateNeighbour<StoreSurpriseQuest>::of(surprise);
    store.later().tournament = LateNeighbour<StoreTournamentRounds>::of(tournament);
    // The economy's wallet, made before it too, sells no cards the quest refuses.
    economy.later().cards = LateNeighbour<EconomyCardRefusal>::of(surprise);
}

// The disco room alone answers for the special rooms until createMystery puts the combined object
// in its place. The room link must exist before this call.
void SpecialRoomsModule::createDisco() {
    DiscoNeighbours n;
    n.loop = &m_loop;
    n.roles = &m_startup.roles;
    n.counters = LateNeighbour<lobby::PlayerCounters>::of(m_economy.economy);
    n.root = discoSide();
    disco = std::make_unique<ShellDisco>(std::move(n));
    m_room.roomLink->setSpecialRooms(disco.get());
}

// Needs createDisco to have run, since the combined special rooms take the disco room by
// reference.
void SpecialRoomsModule::createMystery() {
    MysteryNeighbours n;
    n.mobile = Platform::isMobile();
    // Login is handed over as a plain pointer to what exists now, unlike the late links below, so
    // it has to be made before this call.
    n.login = m_startup.login.get();
    // The room link goes before the mystery rooms; the others are made
    // with the player's record.
    n.save = LateNeighbour<svc::Save>::of(m_startup.save);
    n.room = LateNeighbour<MysteryRoomReads>::of(m_room.roomLink);
    n.economy = LateNeighbour<ShellEconomy>::of(m_economy.economy);
    n.social = LateNeighbour<MysteryStories>::of(m_social.social);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorial.tutorialState);
    n.root = mysterySide();
    mystery = std::make_unique<ShellMystery>(std::move(n));
    // Made before the combined rooms, which keep a plain pointer to it.
    petsCache = std::make_unique<rooms::pets::PKCache>(petsCacheServices());
    specialRooms = std::make_unique<ShellSpecialRooms>(*disco, *mystery, petsCache.get());
    // Replaces the disco room set earlier, so the link now reaches both the disco and the mystery
    // rooms through one object.
    m_room.roomLink->setSpecialRooms(specialRooms.get());
    // The room link can outlive the mystery rooms, so they are tested at each connection.
    m_room.roomLink->setRoomConnected([this](int roomId, bool mysteryRoom) {
        if (mystery) mystery->roomConnected(roomId, mysteryRoom);
    });
}

rooms::pets::PKCacheServices SpecialRoomsModule::petsCacheServices() {
    rooms::pets::PKCacheServices s;
    s.transport = m_platform.transport.get();
    s.mobile = Platform::isMobile();
    s.retina = Platform::forceRetina();
    // Without room content the path is returned unchanged.
    s.resolve = [this](const std::string& path) { return m_room.roomContent ? m_room.roomContent->resolve(path) : path; };
    // The pets room's pictures, normal and premium, in catalogue order.
    s.items = [this] {
        std::vector<rooms::pets::PKCacheItem> items;
        // The list is built at each request, so an empty answer before the summary exists or while
        // the puppies room id is -1 is not final.
        if (!m_summary || m_startup.roles.puppyRoomId == -1) return items;
        for (const auto& item : m_summary->collections().collections().getItemsByArchitecture(m_startup.roles.puppyRoomId, true, true))
            items.push_back({item->key, item->path});
        return items;
    };
    s.log = [](const std::string& line) { fw::Dev::log(line); };
    return s;
}

// The files manager and the room content are passed as they stand now and must be made first. The
// progress, profile, tutorial and hints are late links and may still be empty.
void SpecialRoomsModule::createMegaCard() {
    MegaCardNeighbours n;
    n.mobile = Platform::isMobile();
    n.files = m_startup.filesManager.get();
    n.paths = m_room.roomContent.get();
    n.progress = LateNeighbour<MegaCardProgress>::of(m_summary);
    n.profile = LateNeighbour<MegaCardProfileDoor>::of(m_profile);
    n.tutorial = LateNeighbour<tutorial::TutorialState>::of(m_tutorial.tutorialState);
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(m_tutorial.featureHints);
    n.root = megaCardSide();
    megaCardRoom = std::make_unique<ShellMegaCard>(std::move(n));
}

// Does nothing when a tournament exists or the save is not there yet, so it can be called again
// once the save is made. The login must exist by then, because its client is read here.
void SpecialRoomsModule::createTournament(const std::filesystem::path& rankingsFile,
                                          const std::string& applicationId) {
    if (tournament || !m_startup.save) return;
    TournamentNeighbours n;
    n.mobile = Platform::isMobile();
    n.loop = &m_loop;
    n.save = m_startup.save.get();
    n.login = m_startup.login.get();
    n.files = m_startup.filesManager.get();
    n.economy = m_economy.economy.get();
    n.service = m_platform.service.get();
    n.client = m_startup.login->client();
    n.rankingsFile = rankingsFile;
    n.applicationId = applicationId;
    // Read at each use; the summary and the profile are made after the tournament.
    n.hints = LateNeighbour<tutorial::FeatureHints>::of(m_tutorial.featureHints);
    n.social = LateNeighbour<TournamentStories>::of(m_social.social);
    n.store = LateNeighbour<TournamentStoreDoors>::of(m_store.store);
    n.offers = LateNeighbour<TournamentOfferNeighbour>::of(m_store.offers);
    n.collections = LateNeighbour<eco::CollectionSource>::of(m_summary);
    n.profile = LateNeighbour<TournamentProfileDoor>::of(m_profile);
    n.root = tournamentSide();
    tournament = std::make_unique<TournamentWiring>(std::move(n));
    // The day starts only after the member is set, so that anything reading the tournament through
    // a late link during the start finds it.
    tournament->startDay();
}

// Skipped when the quest exists or while the economy or the save is missing; a later call makes it
// once both are there. Those two are passed as plain pointers, so they must outlive the quest's
// use of them or be let go through release.
void SpecialRoomsModule::createSurprise() {
    if (surprise || !m_economy.economy || !m_startup.save) return;
    SurpriseNeighbours n;
    n.save = m_startup.save.get();
    n.economy = m_economy.economy.get();
    // Made before the quest; read at each use.
    n.room = LateNeighbour<SurpriseRoomReads>::of(m_room.roomLink);
    n.root = surpriseSide();
    surprise = std::make_unique<ShellSurprise>(std::move(n));
}

// The order follows who refers to whom: the combined rooms go before the mystery rooms, the cache
// and the disco room they were built over. Resetting an empty pointer is harmless, so features
// that were not made need no test.
void SpecialRoomsModule::destroyOwners() {
    surprise.reset();
    tournament.reset();
    megaCardRoom.reset();
    // The rooms' entry reads the mystery rooms and the pets' cache.
    specialRooms.reset();
    mystery.reset();
    petsCache.reset();
    disco.reset();
}

// Cuts the links between features while the objects still exist; destroyOwners deletes them
// afterwards. Each one is tested because its create method may not have run or may have returned
// early.
void SpecialRoomsModule::release() {
    if (tournament) tournament->release();
    if (surprise) surprise->release();
    // The link holds a plain pointer, so it is cleared before the mystery and disco rooms let go
    // of their neighbours and before the objects are destroyed.
    if (m_room.roomLink) m_room.roomLink->setSpecialRooms(nullptr);
    if (megaCardRoom) megaCardRoom->release();
    if (mystery) mystery->release();
    if (disco) disco->release();
}

} // namespace bingo

// The room's batch: what a room's entry loads before its join, chosen by
// the room's kind and the host's device, and the room's music started with it.
#include "app/room/RoomLink.h"

#include <functional>
#include <string>
#include <vector>

#include "app/Bingo.h"
#include "app/room/RoomLinkCatalogue.h"
#include "content/FilesManager.h"
#include "content/RoomRoles.h"
#include "framework/assets/Assets.h"
#include "framework/dev/Dev.h"
#include "platform/Platform.h"
#include "rooms/panda/PandaManager.h"
#include "rooms/patterns/JewelsManager.h"


namespace bingo {

using roomlink::applyRoomRoles;
using roomlink::catalogueRoom;

void RoomLink::loadBatch(int roomId, std::function<void()> done, std::function<void(double)> progress) {
    RoomEntryQuery q;
    q.roomId = roomId;
    q.mobile = m_mobile;
    q.retinaIpad = m_mobile && Platform::isIpad() && Platform::forceRetina();
    q.iphone5 = m_mobile && Platform::isIphone5();
    // The entry's batch depends on the room's kind, so the roles are copied
    // before it is built, not only at the connect.
    if (m_hooks.roles) applyRoomRoles(*m_hooks.roles, m_room);
    q.kinds = {m_room.patternRoomId, m_room.puppyRoomId, m_room.discoRoomId, m_room.pandaJamId};
    const content::RoomData* data = catalogueRoom(roomId);
    if (data) {
        q.bg = data->bg;
        q.catalogueType = data->type;
        // The web's stand-alone room brings its own in-room art.
        const int artId = data->artId > 0 ? data->artId : roomId;
        if (!m_mobile && data->isStandAlone && !fw::Assets::getLibraryContent("ingameUI_" + std::to_string(artId)))
            q.standAloneArtId = artId;
    }
    q.mysteryRoom = m_special->isMysteryRoom(roomId);
    q.discoDay = m_special->isDiscoDay();
    // The tutorial room's pattern list is loaded at start-up.
    q.basicTutorialRunning = roomId == RoomEntry::kTutorialRoom;
    q.holdsInGameSounds = !fw::Assets::getLibraryContent(Bingo::kInGameSounds);
    const EntryAssetPlan plan = planRoomAssets(q);

    std::vector<rt::LoadRequest> items;
    const auto addJewels = [this, &items] {
        std::vector<rooms::patterns::JewelPicture> pictures;
        rooms::patterns::JewelsManager::addAssetsToLoader(pictures);
        for (const auto& picture : pictures)
            items.push_back({.name = picture.name, .source = assetSource(picture.path), .kind = rt::LoadKind::Image});
    };
    // The jewels follow the in-room interface, which only devices load here.
    if (!m_mobile && plan.jewels) addJewels();
    bool pandaAdded = false;
    for (const auto& asset : plan.items) {
        if ((asset.name == "roomBg" || asset.kind == EntryAsset::Kind::Text) && plan.panda && !pandaAdded) {
            m_special->addPandaAssets(items);
            std::vector<rooms::panda::RoomPicture> pictures;
            rooms::panda::PandaManager::addAssetsToLoader(pictures, m_mobile && Platform::isIpad());
            for (const auto& picture : pictures)
                items.push_back({.name = picture.name, .source = assetSource(picture.path), .kind = rt::LoadKind::Image});
            pandaAdded = true;
        }
        switch (asset.kind) {
        case EntryAsset::Kind::Library: {
            rt::LoadRequest r = m_files.getLibraryLoader(
                asset.folder, asset.path, {.ipadSdExists = asset.ipadSdVariant, .ipadExists = asset.ipadVariant},
                asset.estimatedBytes);
            r.name = asset.name;
            items.push_back(std::move(r));
            break;
        }
        case EntryAsset::Kind::Image:
            // Through the content resolver: a downloaded room's pictures
            // come from the asset cache.
            items.push_back({.name = asset.name, .source = assetSource(asset.path), .kind = rt::LoadKind::Image});
            break;
        case EntryAsset::Kind::Text:
            items.push_back({.name = asset.name,
                             .source = m_files.getURL(asset.path, asset.forceServer),
                             .kind = rt::LoadKind::Text,
                             .estimatedBytes = asset.estimatedBytes});
            break;
        }
        if (asset.name == Bingo::kInGameUI && plan.jewels) addJewels();
    }
    if (plan.petCache) m_special->cachePets();
    const int musicId = m_room.getMusicId(roomId);
    m_special->playRoomMusic(musicId);
    if (m_hooks.playRoomMusic) m_hooks.playRoomMusic(musicId);
    // Per-file failures are retried by the content loader and are not final:
    // only the entry's own time-out or the player ends the wait.
    m_files.makeLoader({.name = "gameRoom", .maxConnections = 6, .skipFailed = false},
                       {.onComplete = std::move(done),
                        .onProgress = std::move(progress),
                        .onError = [](const rt::LoadItem& item) {
                            fw::Dev::log("gameRoom: " + item.name() + " failed, retried: " + item.error());
                        }},
                       std::move(items));
}

} // namespace bingo

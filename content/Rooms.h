#pragma once
// The room catalogue: the processed rooms document that other parts query
// by room id and attribute, the typed records of the regular and special
// rooms, the rescue and vintage rooms, the role ids of the moment, and the
// queries over them (countdowns of timed rooms, the highest unlocked room,
// the room count). Built once per run from the loaded rooms document.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/CatalogueNeighbours.h"
#include "content/RoomData.h"
#include "content/RoomRoles.h"
#include "content/SaveAttributes.h"
#include "runtime/core/Lifetime.h"
#include "runtime/core/Loop.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/loader/LoadedItems.h"

namespace content {

struct CatalogueClocks {
    // Unix seconds by the server-following framework clock.
    std::function<std::int64_t()> serverSeconds;
    // Unix milliseconds by the device's own clock.
    std::function<double()> deviceMs;
    static CatalogueClocks standard();
};

class Rooms {
public:
    static constexpr const char* kLoaderName = "roomsData";
    static constexpr std::int32_t kSlotMachineRoom = 400;
    static constexpr std::int32_t kLobbyOnlyRoom = 500;

    Rooms(rt::Loop& loop, RoomRoles& roles, CatalogueNeighbours& neighbours, SaveAttributes& save,
          CatalogueClocks clocks = CatalogueClocks::standard());

    // Builds the catalogue from the document loaded under "roomsData" and
    // releases it from the registry. Does nothing once built; without a
    // document the catalogue stays empty and a later call tries again.
    void init(rt::LoadedItems& loads);
    // The same from a document in hand (it becomes the catalogue's own).
    void init(rt::XmlDocumentPtr document);
    bool built() const { return m_document != nullptr; }

    const rt::XmlDocumentPtr& data() const { return m_document; }
    const std::map<std::int32_t, RoomData>& roomsData() const { return m_rooms; }
    const std::map<std::int32_t, RoomData>& specialRoomsData() const { return m_special; }
    const RoomData* rescueRoomData() const { return m_rescue ? &*m_rescue : nullptr; }
    const RoomData* vintageRoomData() const { return m_vintage ? &*m_vintage : nullptr; }

    // Every room element in document order, the regular rooms first.
    std::vector<rt::XmlNode> allRooms() const;
    // The room element with that id in either section (invalid when none).
    rt::XmlNode room(std::int32_t id) const;

    void removeRoom(std::int32_t id);
    // Applies the service's list of enabled room ids.
    void processRooms(const std::vector<std::string>& enabledIds);
    void processWhatsNew();
    // The rooms the last processRooms found available.
    const std::vector<std::int32_t>& availableRooms() const { return m_available; }

    int dayLeftStartBlackOut(std::int32_t roomId) const;
    int dayLeftEndBlackOut(std::int32_t roomId) const;
    std::int64_t timeLeftBeforeExpiry(std::int32_t roomId) const;
    bool isRoomExpired(std::int32_t roomId) const;
    std::int64_t timeSinceStart(std::int32_t roomId) const;
    rt::XmlNode highestClassicRoomUnlocked() const;
    int countRooms(bool countProRooms = false);
    bool isVintageRoom(std::int32_t roomId) const;
    double checkUpdate() const;
    void setCheckUpdate(double unixSeconds);

    // Pro rooms are left out of the room count; the newbie segregation
    // says which they are.
    void setProRoomTest(std::function<bool(std::int32_t)> isProRoom) { m_isProRoom = std::move(isProRoom); }

private:
    void build(rt::XmlDocumentPtr document);
    void buildRoom(rt::XmlNode room, std::map<std::int32_t, RoomData>& into);
    void applyRoles(const rt::XmlNode& room, bool open);
    void chooseVintageRoom();
    void refreshDoorsWhenRendered();
    struct Dates {
        std::int64_t starts = 0;
        std::int64_t ends = 0;
        bool changeSign = false;
    };
    Dates datesOf(std::int32_t roomId) const;
    bool blackOutStartsLater() const;

    rt::Loop& m_loop;
    RoomRoles& m_roles;
    CatalogueNeighbours& m_neighbours;
    SaveAttributes& m_save;
    CatalogueClocks m_clocks;
    std::function<bool(std::int32_t)> m_isProRoom;

    rt::XmlDocumentPtr m_document;
    std::map<std::int32_t, RoomData> m_rooms;
    std::map<std::int32_t, RoomData> m_special;
    std::optional<RoomData> m_rescue;
    std::optional<RoomData> m_vintage;
    std::vector<std::int32_t> m_available;
    bool m_processed = false;
    int m_roomCount = 0;
    rt::Lifetime m_lifetime;
};

} // namespace content

// Room documents as the content store may hand them over: every room
// element of a rooms document, a minimal room list or a room descriptor is
// read into a room record and judged against its dates. Nothing here may
// throw: a wrong value reads as its empty value.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "content/RoomAvailability.h"
#include "content/RoomData.h"
#include "framework/config/Config.h"
#include "runtime/data/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static const bool ready = (fw::Config::instance().init(nlohmann::json{{"userId", 4242}}), true);
    (void)ready;
    rt::XmlParseResult parsed = rt::XmlDocument::parse(text, "rooms.xml");
    if (!parsed.ok() || !parsed.document->root()) return 0;
    try {
        fw::Config::instance().process(parsed.document, "rooms");
    } catch (const fw::ConfigError&) {
        return 0;
    }
    for (const auto& room : parsed.document->root().descendants("room")) {
        content::applyAvailability(room, 1772884800, content::DateNumbers::Whole);
        content::RoomData record;
        content::fillRoomData(record, room);
    }
    return 0;
}

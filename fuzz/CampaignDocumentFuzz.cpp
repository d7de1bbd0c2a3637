// The campaign service's check answer: reading it never throws or crashes,
// and every campaign picked from what it gives is a campaign object.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "crm/QORCRMManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const crm::ParsedCampaigns parsed = crm::parseCampaignDocument(body);
    if (!parsed.document) {
        if (parsed.error.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [trigger, queue] : parsed.document->events)
        for (const auto& campaign : queue)
            if (!campaign || !campaign->is_object() || !(*campaign)["_id"].is_string()) __builtin_trap();
    return 0;
}

// What other players' clients and the social network hand the inbox: the
// pending requests' answers (one JSON answer a line) taken out by type, the
// data strings and versions they carry, stored messages read back, and the
// sharing configuration (a line starting with "<").
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/core/Loop.h"
#include "runtime/data/Json.h"
#include "runtime/data/XmlDocument.h"
#include "social/AppRequests.h"
#include "social/Messages.h"
#include "social/Share.h"
#include "social/SocialText.h"
#include "social/WrpMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    rt::Loop loop(true);
    social::AppRequests requests(loop, [](const std::string&, const nlohmann::json&, std::function<void(nlohmann::json)>) {});
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string line(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        const social::RequestData parsed = social::parseRequestData(line);
        (void)social::isNewerVersion(parsed.version, "3.4");
        (void)social::textPrefix(line);
        (void)social::safeStoreName("friends", line);
        (void)social::Share::shareTime(line);
        (void)social::inboxSize({line});
        if (!line.empty() && line[0] == '<') {
            auto doc = rt::XmlDocument::parse(line, "sharing");
            if (doc.document) (void)social::readSharingData(doc.document->root());
            continue;
        }
        rt::JsonParseResult answer = rt::parseJson(line, "requests");
        if (!answer.ok()) continue;
        (void)social::WrpMessage::fromStored(answer.value).stored();
        requests.adopt(answer.value);
        for (const char* type : {"help", "gift"})
            while (auto r = requests.takeFirstRequestByType(type)) (void)social::WrpMessage::fromStored(*r);
    }
    return 0;
}

// The social network's answers as the client reads them: friend-list pages
// (one JSON answer a line, the first byte choosing the device's reading),
// the web page's friends text, and the subtypes of an invite request.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "runtime/data/Json.h"
#include "service/FriendLists.h"
#include "service/SocialRequests.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool device = data[0] & 1;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    svc::FriendLists lists;
    lists.beginRead();
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        rt::JsonParseResult page = rt::parseJson(line, "friends page");
        if (page.ok()) lists.addPage(page.value, device);
        lists.readPortavaFriends(std::string(line));
        (void)svc::inviteSubtypes(std::string(line));
    }
    lists.finishRead();
    return 0;
}

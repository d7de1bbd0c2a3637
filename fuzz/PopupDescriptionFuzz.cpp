// A popup description from the campaign service: building the popup, with
// every picture failing or loading, never throws out of render or crashes,
// and exactly one of its callbacks runs once the loop is idle.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "crm/Popup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json popup = nlohmann::json::parse(text, nullptr, false);
    if (popup.is_discarded()) return 0;
    rt::Loop loop{true};
    crm::PopupKit kit;
    kit.loop = &loop;
    kit.nowSeconds = [] { return 1'800'000'000.0; };
    kit.pictures = [&loop](const std::string& url, const rt::Lifetime& owner,
                           std::function<void(std::shared_ptr<rt::BitmapData>)> done,
                           std::function<void(const std::string&)> failed) {
        const bool ok = url.size() % 2 == 0;
        loop.setTimeout(1, owner.guard([ok, done, failed] {
            if (ok) done(std::make_shared<rt::BitmapData>(2, 2));
            else failed("no");
        }));
    };
    auto campaign = std::make_shared<nlohmann::json>(nlohmann::json{{"_id", "f"}, {"popup", popup}});
    int outcomes = 0;
    std::shared_ptr<crm::Popup> built;
    crm::PopupManager::render(
        kit, campaign, [&](std::shared_ptr<crm::Popup> p) { ++outcomes; built = p; }, [&] { ++outcomes; });
    loop.advanceMs(5);
    if (outcomes != 1) __builtin_trap();
    if (built) {
        for (auto& part : built->parts())
            if (auto timer = std::dynamic_pointer_cast<crm::Timer>(part)) timer->start();
        loop.advanceMs(3000);
        built->dispose();
    }
    return 0;
}

// Any XML document read as the slot machine's pay table and pay lines: a
// refused table offers no spin; an accepted one gives boards of known
// symbols, and a losing board is nine distinct symbols without a wild.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

#include "bonus/draws/RandomSource.h"
#include "bonus/draws/SlotMachineEngine.h"
#include "runtime/data/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = rt::XmlDocument::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.ok()) return 0;
    bonus::RandomSource random(size);
    bonus::SlotMachineEngine engine(random);
    const rt::XmlNode root = parsed.document->root();
    const bool ready = engine.load(root, root);
    engine.setLevel(static_cast<std::int32_t>(size % 90));
    (void)engine.isValidUser(std::string(root.attribute("user")));
    for (int spin = 0; spin < 6; ++spin) {
        if (spin == 3) engine.force(static_cast<std::int32_t>(size % 11), static_cast<std::int32_t>(size % 7));
        if (engine.generateResult(1 + spin % 5) != ready) std::abort();
        if (!ready) continue;
        std::set<std::int32_t> ids;
        for (const auto& reel : engine.result)
            for (std::int32_t id : reel) {
                if (id < 1 || id > 10) std::abort();
                ids.insert(id);
            }
        if (!engine.isWinTime && (ids.size() != 9 || ids.count(bonus::kWildId))) std::abort();
    }
    return 0;
}

// Any message read as the service's answer to a slot machine spin, against
// the shipped pay table and lines: the input is message lines
// (RoomMessageLines.h). An answer read shows only symbols of the table, a
// line the machine has and a prize its symbol pays.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "RoomMessageLines.h"
#include "bonus/slotmachine/SlotSpinAnswer.h"
#include "runtime/data/XmlDocument.h"

namespace {

rt::XmlDocumentPtr shipped(const char* name) {
    std::ifstream in(std::string(BINGO_DATA_DIR) + "/content/slotmachine/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return rt::XmlDocument::parse(text.str()).document;
}

struct Machine {
    rt::XmlDocumentPtr table = shipped("paytable.xml"), lines = shipped("paylines.xml");
    std::optional<bonus::SlotTables> tables =
        table ? bonus::SlotTables::readPayTable(table->root(), nullptr) : std::nullopt;
    std::vector<bonus::PayLine> payLines = lines ? bonus::SlotTables::readPayLines(lines->root()) : std::vector<bonus::PayLine>{};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Machine machine;
    if (!machine.tables) std::abort();
    fuzzing::playLines(
        {reinterpret_cast<const char*>(data), size},
        [](const gs::Message& m) {
            std::string why;
            const auto answer = bonus::readSlotSpinAnswer(m, *machine.tables, machine.payLines, &why);
            if (!answer) {
                if (why.empty()) std::abort();
                return;
            }
            if (!answer->refusal.empty()) return;
            for (const auto& reel : answer->board)
                for (std::int32_t id : reel)
                    if (!machine.tables->symbolById(id)) std::abort();
            if (answer->win.line < 0 || answer->win.line > static_cast<std::int32_t>(machine.payLines.size())) std::abort();
            if (answer->prize.kind != bonus::SlotPrize::Kind::None &&
                bonus::prizeKindOf(answer->win.symbol) != answer->prize.kind)
                std::abort();
        },
        [](double) {});
    return 0;
}

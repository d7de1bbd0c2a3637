// The console's reach into the player's stored record: the player object
// emptied, the tutorial record reset.
#include "app/LateNeighbour.h"
#include "app/console/ConsoleProviders.h"
#include "service/SavePlayerIO.h"

namespace bingo {

namespace {

class RecordCheats final : public ConsolePlayerRecord {
public:
    explicit RecordCheats(LateNeighbour<svc::SavePlayerIO> save) : m_save(save) {}
    void clearPlayerObject() override {
        svc::SavePlayerIO* save = m_save.get();
        if (!save) return;
        // The service keeps the attributes only it writes whatever the
        // client sends; the local record keeps them too, so it stays what
        // the service holds.
        auto& record = save->commonProperties();
        nlohmann::json kept = nlohmann::json::object();
        for (const std::string& name : svc::SavePlayerIO::serverOwnedAttributes())
            if (record.is_object() && record.contains(name)) kept[name] = record[name];
        record = std::move(kept);
        save->save();
    }
    void resetTutorial(const std::string& id) override {
        svc::SavePlayerIO* save = m_save.get();
        if (!save) return;
        auto& record = save->getAttribute("tutorial", nlohmann::json::object());
        if (id == "all" || !record.is_object()) record = nlohmann::json::object();
        if (id != "all") record[id] = false;
        save->save();
    }

private:
    LateNeighbour<svc::SavePlayerIO> m_save;
};

} // namespace

std::shared_ptr<ConsolePlayerRecord> consolePlayerRecord(const std::unique_ptr<svc::SavePlayerIO>& save) {
    return std::make_shared<RecordCheats>(LateNeighbour<svc::SavePlayerIO>::of(save));
}

} // namespace bingo

#pragma once
// The player save as the content folder sees it: the save of this run,
// looked up when used (the room link is made before the save has loaded).
// Without a save the attributes read as none and a write is logged and
// dropped.
#include <string>

#include "content/SaveAttributes.h"
#include "framework/dev/Dev.h"
#include "service/Save.h"

namespace bingo {

class PlayerSaveAttributes final : public content::SaveAttributes {
public:
    nlohmann::json get(std::string_view name) const override {
        const svc::Save* save = svc::Save::i();
        if (!save) return nullptr;
        const nlohmann::json& record = save->commonProperties();
        const auto it = record.is_object() ? record.find(std::string(name)) : record.end();
        return record.is_object() && it != record.end() ? *it : nlohmann::json();
    }
    void set(std::string_view name, nlohmann::json value) override {
        if (svc::Save* save = svc::Save::i()) save->setAttribute(std::string(name), std::move(value));
        else fw::Dev::log("save: no player save yet; " + std::string(name) + " is not kept");
    }
    void save() override {
        if (svc::Save* s = svc::Save::i()) s->save();
    }
};

} // namespace bingo

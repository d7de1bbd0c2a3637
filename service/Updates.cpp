/*
 * Reads and writes single flags inside one object attribute of the current save, falling back to
 * each flag's default when no save exists or the stored value is not a boolean.
 */
#include "service/Updates.h"

#include <string>

#include "service/Save.h"

namespace svc {

namespace {

// Without a save there is nothing to read: the flags read their defaults.
bool read(const char* field, bool fallback) {
    Save* save = Save::i();
    if (!save) return fallback;
    nlohmann::json& obj = save->getAttribute("updates", nlohmann::json::object());
    const nlohmann::json& v = Save::getAttributeFromObject(obj, field, fallback);
    return v.is_boolean() ? v.get<bool>() : fallback;
}

void write(const char* field, bool on) {
    Save* save = Save::i();
    if (!save) return;
    // The reference reaches into the save's own data, so the field has to be set before save() is
    // called to be part of it.
    nlohmann::json& obj = save->getAttribute("updates", nlohmann::json::object());
    Save::setAttributeFromObject(obj, field, on);
    save->save();
}

} // namespace

bool Updates::isFirstTime() { return read("ft", true); }
void Updates::setIsFirstTime(bool on) { write("ft", on); }
bool Updates::likes() { return read("like", false); }
void Updates::setLikes(bool on) { write("like", on); }
bool Updates::boughtFBItems() { return read("boughtFBItems", false); }
void Updates::setBoughtFBItems(bool on) { write("boughtFBItems", on); }

} // namespace svc

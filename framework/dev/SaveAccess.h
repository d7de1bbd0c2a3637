#pragma once
// What the framework needs of the stored player object: read and write named
// attributes and ask for a (debounced) save. The player persistence layer
// implements it and registers its one instance while the save exists.
#include <nlohmann/json.hpp>
#include <string_view>

namespace fw {

class SaveAccess {
public:
    virtual ~SaveAccess() = default;
    // The attribute's value; null when the save has no such attribute.
    virtual nlohmann::json attribute(std::string_view name) const = 0;
    virtual void setAttribute(std::string_view name, nlohmann::json value) = 0;
    virtual void requestSave() = 0;

    // The player save of this run; null until it exists.
    static SaveAccess* current();
    static void setCurrent(SaveAccess* save);
};

} // namespace fw

/*
 * Keeps the registered tables in one process-wide map, created on first use so that registration
 * during static initialisation works in any order.
 */
#include "framework/assets/EmbeddedAssets.h"

namespace fw {

namespace {
std::map<std::string, std::shared_ptr<const EmbeddedAssets>, std::less<>>& tables() {
    static std::map<std::string, std::shared_ptr<const EmbeddedAssets>, std::less<>> t;
    return t;
}
} // namespace

// Adding an id again replaces its member.
void EmbeddedAssets::add(std::string id, EmbeddedMember member) { m_members.insert_or_assign(std::move(id), std::move(member)); }

const EmbeddedMember* EmbeddedAssets::find(std::string_view id) const {
    auto it = m_members.find(id);
    return it == m_members.end() ? nullptr : &it->second;
}

void EmbeddedAssets::registerTable(std::string qualifiedName, std::shared_ptr<const EmbeddedAssets> table) {
    tables().insert_or_assign(std::move(qualifiedName), std::move(table));
}

void EmbeddedAssets::unregisterTable(std::string_view qualifiedName) {
    // Erased through the iterator, as erase by key would need a std::string.
    if (auto it = tables().find(qualifiedName); it != tables().end()) tables().erase(it);
}

// The caller shares ownership, so its table survives being unregistered.
std::shared_ptr<const EmbeddedAssets> EmbeddedAssets::table(std::string_view qualifiedName) {
    auto it = tables().find(qualifiedName);
    return it == tables().end() ? nullptr : it->second;
}

} // namespace fw

/*
 * Keeps shared ownership of items in one vector, ordered by when they were held. Lookups by name,
 * disposal included, go through find(), a linear scan. hold() keeps names unique, so the first
 * match is the only one.
 */
#include "runtime/loader/LoadedItems.h"

#include <algorithm>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/loader/LoadItem.h"

namespace rt {

LoadedItems& LoadedItems::shared() {
    static LoadedItems items;
    return items;
}

void LoadedItems::hold(std::shared_ptr<LoadItem> item) {
    // A held name moves to the end on reload: holding a, b, a leaves b, a. The older item is
    // dropped without being unloaded, so others who hold it keep its content.
    std::erase_if(m_items, [&](const auto& held) { return held->name() == item->name(); });
    m_items.push_back(std::move(item));
}

std::shared_ptr<LoadItem> LoadedItems::find(std::string_view name) const {
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const auto& i) { return i->name() == name; });
    return it == m_items.end() ? nullptr : *it;
}

XmlDocumentPtr LoadedItems::xml(std::string_view name) const {
    auto item = find(name);
    return item ? item->xml() : nullptr;
}

std::shared_ptr<AssetLibrary> LoadedItems::library(std::string_view name) const {
    auto item = find(name);
    return item ? item->library() : nullptr;
}

std::shared_ptr<AssetLibrary> LoadedItems::libraryWithClass(std::string_view className) const {
    for (const auto& item : m_items)
        if (item->hasClass(className)) return item->library();
    return nullptr;
}

bool LoadedItems::dispose(std::string_view name, bool stopContent) {
    auto item = find(name);
    if (!item) return false;
    if (stopContent)
        item->unloadAndStop();
    else
        item->unload();
    // The local pointer keeps the item alive through the unload and this erase.
    std::erase(m_items, item);
    return true;
}

void LoadedItems::disposeAll() {
    for (const auto& item : m_items) item->unload();
    m_items.clear();
}

std::vector<std::string> LoadedItems::names() const {
    std::vector<std::string> out;
    for (const auto& item : m_items) out.push_back(item->name());
    return out;
}

} // namespace rt

#pragma once
// Every loaded item by lookup name, until it is disposed. The asset lookup
// of the framework reads classes and content from here; it never loads
// anything itself. Loading an item under a name already held replaces the
// older one.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/data/XmlDocument.h"

namespace rt {

class AssetLibrary;
class LoadItem;

class LoadedItems {
public:
    // The program's registry, for code that has no other way to reach it.
    static LoadedItems& shared();

    void hold(std::shared_ptr<LoadItem> item);
    std::shared_ptr<LoadItem> find(std::string_view name) const;
    bool contains(std::string_view name) const { return find(name) != nullptr; }

    // The held document itself (edits are seen by every later lookup).
    XmlDocumentPtr xml(std::string_view name) const;
    std::shared_ptr<AssetLibrary> library(std::string_view name) const;
    // The first held library, in load order, that has the class.
    std::shared_ptr<AssetLibrary> libraryWithClass(std::string_view className) const;

    // Unloads the item's content and forgets it; false when none is held.
    // With stopContent the content also leaves the display and its sounds
    // stop (LoadItem::unloadAndStop).
    bool dispose(std::string_view name, bool stopContent = false);
    void disposeAll();

    std::vector<std::string> names() const; // in load order

private:
    std::vector<std::shared_ptr<LoadItem>> m_items;
};

} // namespace rt

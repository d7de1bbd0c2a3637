/*
 * Lists each class of a library in a table, sounds directly and the rest as factories run on
 * demand.
 */
#include "framework/controls/LibraryTable.h"

namespace fw {

std::shared_ptr<EmbeddedAssets> libraryTable(const std::shared_ptr<const rt::AssetLibrary>& library) {
    auto table = std::make_shared<EmbeddedAssets>();
    for (const std::string& name : library->classNames()) {
        if (auto sound = library->sound(name)) {
            table->add(name, *sound);
            continue;
        }
        // The captured pointer keeps the library alive as long as the factory.
        table->add(name, DisplayFactory([library, name] { return library->createInstance(name); }));
    }
    return table;
}

} // namespace fw

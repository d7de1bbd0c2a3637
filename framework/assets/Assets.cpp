/*
 * Resolves names to artwork, sounds and XML from two sources: the embedded table that the class
 * path names, and the registry of held loads. The path and the registry override are process-wide,
 * so setting either changes the next lookup for every caller. Library lookups walk the device's
 * variant names and return a handle sharing ownership of the library. Embedded lookups pass
 * through one helper that throws when the table is missing; getAsset, getClip and getSound turn
 * that into an empty result, while getClass, hasClass and getXml let it through.
 */
#include "framework/assets/Assets.h"

#include "framework/assets/DeviceProfile.h"
#include "framework/assets/EmbeddedAssets.h"
#include "framework/dev/Dev.h"
#include "framework/sound/SfxSound.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/loader/LoadItem.h"
#include "runtime/loader/LoadedItems.h"

namespace fw {

namespace {

std::string& classPath() {
    static std::string path = Assets::kDefaultClassPath;
    return path;
}

// Null selects the shared registry. The pointer is not owned, so it must be reset before the
// registry it names is destroyed.
rt::LoadedItems*& loadsOverride() {
    static rt::LoadedItems* loads = nullptr;
    return loads;
}

// The result points into the table, and the shared pointer held here ends on return, so it stays
// valid only while something else, normally the registration, keeps the table.
const EmbeddedMember* embeddedMember(std::string_view id) {
    auto table = EmbeddedAssets::table(classPath());
    if (!table) throw AssetsError("the embedded asset table " + classPath() + " does not exist");
    return table->find(id);
}

} // namespace

LibraryClass::LibraryClass(std::shared_ptr<const rt::AssetLibrary> library, std::string className)
    : m_library(std::move(library)), m_name(std::move(className)) {}

std::shared_ptr<rt::DisplayObject> LibraryClass::create() const {
    return m_library ? m_library->createInstance(m_name) : nullptr;
}

std::optional<rt::Sound> LibraryClass::sound() const { return m_library ? m_library->sound(m_name) : std::nullopt; }

const std::string& Assets::assetsClassPath() { return classPath(); }
void Assets::setAssetsClassPath(std::string path) { classPath() = std::move(path); }

rt::LoadedItems& Assets::loads() { return loadsOverride() ? *loadsOverride() : rt::LoadedItems::shared(); }
void Assets::setLoads(rt::LoadedItems* l) { loadsOverride() = l; }

// The plain name is in every result and comes last: "Popup" on a retina tablet gives "PopupIpad",
// then "Popup".
std::vector<std::string> Assets::variantNames(const std::string& className, bool forceChange) {
    const DeviceProfile& device = DeviceProfile::current();
    if (!device.mobile || !forceChange) return {className};
    // The tablet test comes first: a tablet never asks for the phone name.
    if (device.ipad) return {className + (device.retina ? "Ipad" : "IpadSd"), className};
    if (device.iphone5) return {className + "Iphone5", className};
    return {className};
}

LibraryClass Assets::getLibraryClass(std::string_view library, const std::string& className, bool forceChange) {
    auto item = loads().find(library);
    if (!item || !item->library())
        throw AssetsError("no asset library is loaded under the name \"" + std::string(library) + "\"");
    std::shared_ptr<const rt::AssetLibrary> lib = item->library();
    // The first name the library has wins, and the handle carries that name, not the one asked
    // for.
    for (const std::string& name : variantNames(className, forceChange))
        if (lib->hasClass(name)) return LibraryClass(lib, name);
    return {};
}

std::shared_ptr<rt::LoadItem> Assets::getLibraryContent(std::string_view name) { return loads().find(name); }

rt::XmlDocumentPtr Assets::getLibraryXml(std::string_view name) {
    auto item = loads().find(name);
    return item ? item->xml() : nullptr;
}

void Assets::disposeLibrary(std::string_view name, bool flushContent) {
    // Without flushContent, shown objects keep their library alive through
    // their timelines, so dropping the load never breaks what is on the
    // display; with it the content goes from the display and its sounds stop.
    loads().dispose(name, flushContent);
}

bool Assets::hasClass(std::string_view id) {
    const EmbeddedMember* member = embeddedMember(id);
    return member && std::holds_alternative<DisplayFactory>(*member);
}

std::shared_ptr<rt::DisplayObject> Assets::getAsset(std::string_view id) {
    std::shared_ptr<rt::DisplayObject> made;
    try {
        const EmbeddedMember* member = embeddedMember(id);
        if (member) {
            // An empty factory counts as nothing made and is not called, since calling it would
            // throw.
            if (const auto* factory = std::get_if<DisplayFactory>(member); factory && *factory) made = (*factory)();
        }
    } catch (const std::exception&) {
        // No table, or the instance could not be made: logged below.
        made = nullptr;
    }
    if (!made) Dev::log("asset " + std::string(id) + " not found");
    return made;
}

const EmbeddedMember* Assets::getClass(std::string_view id) { return embeddedMember(id); }

std::shared_ptr<rt::MovieClip> Assets::getClip(std::string_view id) {
    // A sound or a block of bytes is another kind: quietly nothing, as for
    // a display class that is not a clip. Only a missing id is logged.
    const EmbeddedMember* member = nullptr;
    // The kind is looked up before getAsset runs, because getAsset would log a sound or bytes as
    // not found. A missing table leaves null here, and getAsset then writes the log line.
    try {
        member = embeddedMember(id);
    } catch (const AssetsError&) {
        member = nullptr;
    }
    if (member && !std::holds_alternative<DisplayFactory>(*member)) return nullptr;
    return std::dynamic_pointer_cast<rt::MovieClip>(getAsset(id));
}

std::optional<rt::Sound> Assets::getSound(std::string_view id) {
    const EmbeddedMember* member = nullptr;
    // A missing table is treated like a missing id. The log line is written here because this path
    // does not go through getAsset.
    try {
        member = embeddedMember(id);
    } catch (const AssetsError&) {
        member = nullptr;
    }
    // Missing, like an asset that cannot be made; another kind is quietly nothing.
    if (!member) {
        Dev::log("asset " + std::string(id) + " not found");
        return std::nullopt;
    }
    if (const auto* sound = std::get_if<rt::Sound>(member)) return *sound;
    return std::nullopt;
}

rt::XmlDocumentPtr Assets::getXml(std::string_view id) {
    const EmbeddedMember* member = embeddedMember(id);
    const auto* bytes = member ? std::get_if<rt::Bytes>(member) : nullptr;
    if (!bytes) throw AssetsError("the embedded asset " + std::string(id) + " is not a block of bytes");
    // Each call parses the bytes again, unlike getLibraryXml, which hands out the document the
    // load holds.
    rt::XmlParseResult parsed = rt::XmlDocument::parseBytes(*bytes, id);
    if (!parsed.ok()) throw AssetsError(parsed.error);
    return parsed.document;
}

void Assets::installSoundResolver() {
    SfxSound::setSoundResolver([](const std::string& className, bool embedded) -> std::optional<rt::Sound> {
        if (embedded) return getSound(className);
        // Tested first because getLibraryClass throws for an unknown library; a sound asked for
        // before "sounds" is loaded just gives nothing. The registry is read at each call, so the
        // resolver may be installed before that load.
        if (!loads().find("sounds")) return std::nullopt;
        return getLibraryClass("sounds", className, false).sound();
    });
}

} // namespace fw

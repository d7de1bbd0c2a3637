#pragma once
// The one door to artwork, sounds and data that are not built in code: the
// embedded asset table (found through assetsClassPath) and the named loads
// that the loaders hold. It never loads anything itself.
//
// Class lookups in a library prefer the device variant of a class name on
// the device code path: "Ipad" or "IpadSd" on a tablet, "Iphone5" on the
// wide phone screen, each falling back to the plain name.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framework/assets/EmbeddedAssets.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/display/MovieClip.h"
#include "runtime/sound/Sound.h"

namespace rt {
class AssetLibrary;
class LoadItem;
class LoadedItems;
} // namespace rt

namespace fw {

class AssetsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A class found in a loaded library: makes new instances of it.
class LibraryClass {
public:
    LibraryClass() = default;
    LibraryClass(std::shared_ptr<const rt::AssetLibrary> library, std::string className);
    explicit operator bool() const { return m_library != nullptr; }
    const std::string& name() const { return m_name; }
    // A new display tree (null for a sound class).
    std::shared_ptr<rt::DisplayObject> create() const;
    std::optional<rt::Sound> sound() const;

private:
    std::shared_ptr<const rt::AssetLibrary> m_library;
    std::string m_name;
};

class Assets {
public:
    static constexpr const char* kDefaultClassPath = "com.tavi.game.GameAssets";

    static const std::string& assetsClassPath();
    static void setAssetsClassPath(std::string path);

    // The registry of loads read here (LoadedItems::shared() unless set).
    static rt::LoadedItems& loads();
    static void setLoads(rt::LoadedItems* loads);

    // The class names tried for className, in order (see the header comment).
    static std::vector<std::string> variantNames(const std::string& className, bool forceChange = true);
    // Throws AssetsError when no load has that name (or it is not a
    // library); an empty result when the library lacks every name tried.
    static LibraryClass getLibraryClass(std::string_view library, const std::string& className, bool forceChange = true);
    // The held load itself (its xml() is the shared document), or null.
    static std::shared_ptr<rt::LoadItem> getLibraryContent(std::string_view name);
    static rt::XmlDocumentPtr getLibraryXml(std::string_view name);
    // Forgets the load and unloads its content; nothing for an unknown name.
    // With flushContent the content also leaves the display and its sounds
    // stop.
    static void disposeLibrary(std::string_view name, bool flushContent = false);

    // Embedded table. getClass and hasClass throw AssetsError when the class
    // path names no table. getClass gives the member named id (a display
    // class, a sound or a block of bytes), null when there is none; hasClass
    // answers whether id names a display class.
    static const EmbeddedMember* getClass(std::string_view id);
    static bool hasClass(std::string_view id);
    // A new instance, or null after the log line "asset <id> not found".
    // getClip and getSound give nothing, without a log line, for a member of
    // another kind.
    static std::shared_ptr<rt::DisplayObject> getAsset(std::string_view id);
    static std::shared_ptr<rt::MovieClip> getClip(std::string_view id);
    static std::optional<rt::Sound> getSound(std::string_view id);
    // The embedded bytes of id parsed as UTF-8 XML; throws AssetsError when
    // the id is missing, not bytes, or not well-formed.
    static rt::XmlDocumentPtr getXml(std::string_view id);

    // Lets the sound manager find its sounds: library "sounds", or the
    // embedded table.
    static void installSoundResolver();
};

} // namespace fw

#pragma once
// A loaded asset library: classes found by name, each making new display
// objects on request. Built from a parsed definition and the bytes of the
// files it names; pictures are decoded once and shared by every instance.
#include <filesystem>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/assets/LibraryDefinition.h"
#include "runtime/assets/LibraryLimits.h"
#include "runtime/data/Bytes.h"
#include "runtime/display/Timeline.h"
#include "runtime/sound/Sound.h"

namespace rt {

class AssetLibrary;
class BitmapData;
class DisplayObject;

struct AssetLibraryResult {
    std::shared_ptr<AssetLibrary> library; // null on error
    std::string error;
    bool ok() const { return library != nullptr; }
};

// Held by std::shared_ptr only. Clips made from it keep it alive (through
// their timelines), so disposing of a library never breaks what is shown.
class AssetLibrary : public std::enable_shared_from_this<AssetLibrary> {
public:
    // files holds the bytes of every file the definition names, by path. A
    // file missing from it, failing its sha256 or not decoding is an error
    // naming the file and the class. A definition handed over whole (held by
    // nobody else) loses what nothing reads once the library is built: the
    // keyframes of each clip, which live on in its timeline, and the list of
    // files.
    static AssetLibraryResult build(std::shared_ptr<LibraryDefinition> definition,
                                    const std::map<std::string, Bytes>& files, const LibraryLimits& limits = {});
    // Reads a library file and the files it names from its folder.
    static AssetLibraryResult loadFile(const std::filesystem::path& libraryFile, const LibraryLimits& limits = {});

    const std::string& name() const { return m_definition->name; }
    const LibraryDefinition& definition() const { return *m_definition; }

    // Answers without making anything. Inline classes are not found.
    bool hasClass(std::string_view className) const;
    std::vector<std::string> classNames() const; // in file order

    // A new display object tree, or null when the class is missing or is a
    // sound. A clip stands at frame 1, playing or stopped as declared.
    std::shared_ptr<DisplayObject> createInstance(std::string_view className) const;
    // The shared pixels of a bitmap class; null for other classes. A large
    // SVG picture is drawn when first asked for (a library holds more
    // pictures than a visit shows), checked when the library was built.
    std::shared_ptr<BitmapData> bitmapData(std::string_view className) const;
    // The decoded sound of a sound class; nothing for other classes.
    std::optional<Sound> sound(std::string_view className) const;

    // Takes what the library shows and plays away, for an unload that must
    // leave nothing behind: stops every channel of its sounds and empties
    // its bitmaps' pixels, so instances still on the display show nothing.
    void stopAndClear();

    AssetLibrary(const AssetLibrary&) = delete;
    AssetLibrary& operator=(const AssetLibrary&) = delete;

private:
    struct Token {};

public:
    explicit AssetLibrary(Token) {}

private:
    const ClassDef* findAuthored(std::string_view className) const;
    std::shared_ptr<DisplayObject> make(const ClassDef& c) const;
    std::string buildTimelines();
    std::string loadMedia(const std::map<std::string, Bytes>& files, const LibraryLimits& limits);
    void letGoOfWhatIsBuilt();

    std::shared_ptr<LibraryDefinition> m_definition;
    std::map<const ClassDef*, Timeline> m_timelines; // one per clip class
    struct Picture;
    std::map<std::string, std::shared_ptr<Picture>, std::less<>> m_bitmaps; // by class name
    std::map<std::string, Sound, std::less<>> m_sounds; // by class name
};

} // namespace rt

#pragma once
// One item of a loader queue: what was asked for, how far it has got, and
// once loaded its content. The content is held, not copied: everyone who
// looks the item up gets the same XML document or library.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/data/Bytes.h"
#include "runtime/data/XmlDocument.h"
#include "runtime/loader/LoadRequest.h"
#include "runtime/sound/Sound.h"

namespace rt {

class AssetLibrary;
class BitmapData;
class DisplayObject;

enum class LoadState { Waiting, Loading, Loaded, Failed };

class LoadItem {
public:
    explicit LoadItem(LoadRequest request);
    LoadItem(const LoadItem&) = delete;
    LoadItem& operator=(const LoadItem&) = delete;

    const std::string& name() const { return m_request.name; }
    const std::string& source() const { return m_request.source; }
    LoadKind kind() const { return m_request.kind; }
    std::uint64_t estimatedBytes() const { return m_request.estimatedBytes; }
    const LoadRequest& request() const { return m_request; }

    LoadState state() const { return m_state; }
    bool loaded() const { return m_state == LoadState::Loaded; }
    bool failed() const { return m_state == LoadState::Failed; }
    // Why the last attempt failed; empty otherwise.
    const std::string& error() const { return m_error; }
    // How many times loading was started.
    int attempts() const { return m_attempts; }

    // 0 to 1; 1 exactly when loaded. Never goes down, not even when an
    // attempt fails and a later one starts again from its first byte.
    double progress() const { return m_progress; }
    std::uint64_t bytesLoaded() const { return m_bytesLoaded; }
    // The real size once the transfer has told it, else the estimate.
    std::uint64_t bytesTotal() const { return m_bytesTotal ? m_bytesTotal : m_request.estimatedBytes; }

    // Content, by kind; null or empty for the other kinds and until loaded.
    const XmlDocumentPtr& xml() const { return m_xml; }
    const std::shared_ptr<AssetLibrary>& library() const { return m_library; }
    const std::shared_ptr<BitmapData>& image() const { return m_image; }
    const std::optional<Sound>& sound() const { return m_sound; }
    // The bytes of a text or binary item.
    const Bytes& bytes() const { return m_bytes; }
    std::string text() const { return toText(m_bytes); }

    // For a library item: whether it has the class, and a new instance of it
    // (null when not loaded or no such class).
    bool hasClass(std::string_view className) const;
    std::shared_ptr<DisplayObject> createInstance(std::string_view className) const;

    // Drops the content; the item goes back to waiting.
    void unload();
    // unload that also takes the content off the display and stops its
    // sounds: a loaded sound's channels, a library's sounds and pixels, an
    // image's pixels (whoever still shows them shows nothing).
    void unloadAndStop();

private:
    friend class LoaderQueue;
    friend class ItemLoad;

    static constexpr double kMostBeforeLoaded = 0.99;
    void dropContent();
    void begin();
    void setProgress(double fraction, std::uint64_t loaded, std::uint64_t total);
    void succeed();
    void fail(std::string error);

    LoadRequest m_request;
    LoadState m_state = LoadState::Waiting;
    std::string m_error;
    int m_attempts = 0;
    double m_progress = 0;
    std::uint64_t m_bytesLoaded = 0;
    std::uint64_t m_bytesTotal = 0;

    XmlDocumentPtr m_xml;
    std::shared_ptr<AssetLibrary> m_library;
    std::shared_ptr<BitmapData> m_image;
    std::optional<Sound> m_sound;
    Bytes m_bytes;
};

} // namespace rt

/*
 * Keeps an item's state, progress and content in step as an attempt moves from begin through
 * setProgress to succeed or fail. Beginning, failing and unloading all drop the content, so
 * nothing from an earlier attempt remains beside a new state.
 */
#include "runtime/loader/LoadItem.h"

#include <algorithm>

#include "runtime/assets/AssetLibrary.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

const char* loadKindName(LoadKind kind) {
    switch (kind) {
    case LoadKind::Library: return "library";
    case LoadKind::Xml: return "xml";
    case LoadKind::Image: return "image";
    case LoadKind::Sound: return "sound";
    case LoadKind::Text: return "text";
    case LoadKind::Binary: return "binary";
    }
    return "?";
}

LoadItem::LoadItem(LoadRequest request) : m_request(std::move(request)) {}

bool LoadItem::hasClass(std::string_view className) const { return m_library && m_library->hasClass(className); }

std::shared_ptr<DisplayObject> LoadItem::createInstance(std::string_view className) const {
    return m_library ? m_library->createInstance(className) : nullptr;
}

void LoadItem::unload() {
    dropContent();
    m_state = LoadState::Waiting;
    m_progress = 0;
    m_bytesLoaded = 0;
}

void LoadItem::unloadAndStop() {
    // The content has to be stopped while the pointers still hold it; unload then lets go of them.
    if (m_sound) m_sound->stopChannels();
    if (m_library) m_library->stopAndClear();
    if (m_image) m_image->dispose();
    unload();
}

void LoadItem::dropContent() {
    m_xml.reset();
    m_library.reset();
    m_image.reset();
    m_sound.reset();
    m_bytes = {};
}

// Progress is left alone here, so a retry goes on from the old figure, while unload puts it back
// to 0.
void LoadItem::begin() {
    dropContent();
    m_state = LoadState::Loading;
    m_error.clear();
    ++m_attempts;
}

// If 0.6 was reached before, a retry reporting 0.1 stays at 0.6.
void LoadItem::setProgress(double fraction, std::uint64_t loaded, std::uint64_t total) {
    // Short of 1 until the content is ready: a download can still fail its
    // check or decoding after its last byte.
    m_progress = std::clamp(std::max(fraction, m_progress), 0.0, kMostBeforeLoaded);
    m_bytesLoaded = std::max(loaded, m_bytesLoaded);
    if (total) m_bytesTotal = total;
}

void LoadItem::succeed() {
    m_state = LoadState::Loaded;
    m_progress = 1;
    // Without a reported total, the bytes received replace the estimate.
    if (!m_bytesTotal) m_bytesTotal = m_bytesLoaded;
}

void LoadItem::fail(std::string error) {
    dropContent();
    m_state = LoadState::Failed;
    m_error = std::move(error);
}

} // namespace rt

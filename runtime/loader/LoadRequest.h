#pragma once
// What a caller asks the loader for: one item with its lookup name, its
// source address, what kind of content it is and how big it is thought to be.
#include <cstdint>
#include <functional>
#include <string>

namespace rt {

class LoadItem;

enum class LoadKind {
    Library, // an asset library: its XML file and the files it names
    Xml,     // a parsed XML document
    Image,   // PNG, JPEG or SVG decoded into bitmap data
    Sound,   // WAV or Ogg, decoded
    Text,    // UTF-8 text as it is
    Binary,  // bytes as they are
};

const char* loadKindName(LoadKind kind);

struct LoadRequest {
    // The name the item is held under once loaded; unique within a queue.
    std::string name;
    // A path below the data folder ("content/ui/library.xml"), a file://
    // address or an http(s):// address.
    std::string source;
    LoadKind kind = LoadKind::Binary;
    // Stands in for the real size until the transfer reports it; it also
    // weighs the item in the queue's weighted progress.
    std::uint64_t estimatedBytes = 0;
    // Hexadecimal SHA-256 the downloaded bytes must have; empty: not checked.
    std::string sha256;

    std::function<void(LoadItem&)> onComplete;
    std::function<void(LoadItem&)> onError;    // item.error() says why
    std::function<void(LoadItem&)> onProgress; // item.progress() changed
};

} // namespace rt

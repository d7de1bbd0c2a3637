// XML documents and the conditional blocks of configuration: parsing,
// expanding and writing back any text; and the whole input read as one
// condition. Errors are results or ConfigError, nothing else.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/config/Config.h"
#include "runtime/data/XmlDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    fw::Config& config = fw::Config::instance();
    static const bool ready = (config.init(nlohmann::json{{"userId", 1234567}, {"level", "12"}}), true);
    (void)ready;
    try {
        config.evaluate(text);
    } catch (const fw::ConfigError&) {
    }
    rt::XmlParseResult parsed = rt::XmlDocument::parse(text, "fuzz.xml");
    if (!parsed.ok()) return 0;
    try {
        config.process(parsed.document, "fuzz.xml");
    } catch (const fw::ConfigError&) {
    }
    // What was expanded must still be a document that writes and reads back.
    std::string written = parsed.document->toString(false);
    if (parsed.document->root() && !rt::XmlDocument::parse(written, "written.xml").ok()) __builtin_trap();
    return 0;
}

// The bootstrap document as the content store may hand it over: both
// stages of reading, with its conditional blocks resolved in between.
// A document that is wrong is a BootstrapError or a ConfigError; anything
// else escaping is a fault. The tutorial's block is read from it as well.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/config/Config.h"
#include "runtime/data/XmlDocument.h"
#include "service/BootstrapReader.h"
#include "tutorial/TutorialState.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static const bool ready = (fw::Config::instance().init(nlohmann::json{{"userId", 4242}}), true);
    (void)ready;
    rt::XmlParseResult parsed = rt::XmlDocument::parse(text, "bootstrap.html");
    if (!parsed.ok() || !parsed.document->root()) return 0;
    svc::BootstrapSwitches switches;
    svc::BootstrapReadContext context;
    context.amazon = size % 2 == 0;
    context.serverTime = 1772884800;
    try {
        svc::readStage1(parsed.document->root(), switches, context);
    } catch (const svc::BootstrapError&) {
    }
    try {
        fw::Config::instance().process(parsed.document, "bootstrap");
        svc::readStage2(parsed.document->root(), switches, context);
    } catch (const svc::BootstrapError&) {
    } catch (const fw::ConfigError&) {
    }
    // The tutorial's configuration is taken from the read document.
    (void)tutorial::TutorialConfig::read(switches.tutorialBlock);
    return 0;
}

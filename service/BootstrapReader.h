#pragma once
// Reads the bootstrap document into its switches, in the two stages of the
// login: a few values when the document arrives, and all the switches once
// the connection has succeeded and the conditional blocks are resolved.
// The child elements of the document element are read by name; a block or
// JSON element that is missing or repeated stops the stage with a
// BootstrapError, leaving the values read before it in place.
#include <optional>
#include <stdexcept>
#include <string>

#include "runtime/data/XmlNode.h"
#include "service/BootstrapSwitches.h"

namespace rt {
class LocalStore;
}

namespace svc {

class BootstrapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct BootstrapReadContext {
    bool amazon = false;     // the promotion is read on Amazon builds only
    double serverTime = 0;   // unix seconds, for the promotion window
    // "FBdata", where the permission-ask count lives; none skips that row.
    rt::LocalStore* fbData = nullptr;
    // The device's model text, for the low-memory lists' owners (not read here).
};

// The value kinds of the document.
namespace bootstrap {
bool flag(const rt::XmlNode& root, const char* name);
std::string text(const rt::XmlNode& root, const char* name);
std::int64_t wholeNumber(const rt::XmlNode& root, const char* name);
double real(const rt::XmlNode& root, const char* name);
TextList list(const rt::XmlNode& root, const char* name);
rt::XmlNode block(const rt::XmlNode& root, const char* name);
nlohmann::json json(const rt::XmlNode& root, const char* name);
// The same readings of a text, for values found inside other values.
std::int64_t wholeNumberOf(const std::string& text);
} // namespace bootstrap

void readStage1(const rt::XmlNode& root, BootstrapSwitches& s, const BootstrapReadContext& context);
void readStage2(const rt::XmlNode& root, BootstrapSwitches& s, const BootstrapReadContext& context);
// lastIOSVersion, lastGoogleVersion and lastAmazonVersion alone; the
// start-up's own fetch uses it too.
void readLastVersions(const rt::XmlNode& root, BootstrapSwitches& s);

} // namespace svc

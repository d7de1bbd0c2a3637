/*
 * Keeps the single set of services that the reward popups share, and gives those popups their
 * common closing steps, lookups by child name and text helpers. The services have to be installed
 * before a popup asks for them.
 */
#include "economy/popups/PopupKit.h"

#include <optional>
#include <stdexcept>

#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "runtime/display/MovieClip.h"
#include "runtime/display/TextField.h"

namespace eco {

namespace {
std::optional<PopupServices>& installedServices() {
    static std::optional<PopupServices> services;
    return services;
}
} // namespace

void PopupKit::install(PopupServices services) { installedServices() = std::move(services); }
void PopupKit::reset() { installedServices().reset(); }
bool PopupKit::installed() { return installedServices().has_value(); }
const PopupServices& PopupKit::i() {
    // A missing installation fails here with a clear message instead of as an access to an empty
    // optional. The returned reference is good until reset().
    if (!installedServices()) throw std::logic_error("no popup services installed, but a reward popup needs them");
    return *installedServices();
}

void RewardPopup::leave() {
    if (m_closed) return;
    // Set before the removal, so a leave() reached again from the teardown returns at once.
    m_closed = true;
    if (m_listed) {
        fw::UIManager::i()->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
    } else {
        destroy();
    }
}

void RewardPopup::finishWith(std::function<void()>& callBack) {
    // Moved out and nulled first; keep then holds the popup until leave() is through, even if the
    // callback drops it.
    auto callback = std::move(callBack);
    callBack = nullptr;
    auto keep = shared_from_this();
    if (callback) callback();
    leave();
}

std::shared_ptr<rt::DisplayObject> RewardPopup::child(const std::string& name) const {
    return content() ? content()->getChildByName(name) : nullptr;
}

std::shared_ptr<rt::MovieClip> RewardPopup::clip(const std::string& name) const {
    // A child of another type gives null just like a missing one, so callers need a single test.
    return std::dynamic_pointer_cast<rt::MovieClip>(child(name));
}

void RewardPopup::setText(const std::string& name, const std::string& text) {
    if (auto field = std::dynamic_pointer_cast<rt::TextField>(child(name))) field->setText(text);
}

std::string localeText(const std::string& id) { return fw::Locale::i()->getString(id).value_or(id); }

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty pattern is found at every position, so the loop would never end.
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so a replacement containing the pattern is not
    // replaced again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string firstBlankToUnderscore(std::string text) {
    if (auto at = text.find(' '); at != std::string::npos) text[at] = '_';
    return text;
}

fw::PropertySet popupArt(const std::string& library, const std::string& className, std::string* error) {
    // The failure becomes an empty set because this is called in constructors' base initialisers;
    // the popup then finds no content in init and decides there.
    try {
        return fw::fromLibrary(library, className, fw::UIManager::i()->popupContainer);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return fw::PropertySet{};
    }
}

} // namespace eco

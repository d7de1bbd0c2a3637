/*
 * Shows a single page of the help clip as a popup, with a loading overlay while its library is
 * fetched. Opening leads to build(), at once or from the loader's answer, and build() creates the
 * screen and hands it to the popup manager. init() then moves the clip to the page, hides what
 * does not belong there and sends both remaining buttons to the same close. Failures in loading or
 * building end in the log and not in an exception to the caller.
 */
#include "tutorial/PuppiesHelp.h"

#include "framework/dev/Dev.h"
#include "framework/display/LibraryContent.h"
#include "framework/locale/Locale.h"
#include "framework/screens/UIManager.h"
#include "framework/ui/Button.h"
#include "runtime/display/MovieClip.h"
#include "tutorial/BasicTutorial.h"

namespace tutorial {

void TPuppies2::open(BasicTutorial& flow, const HelpLibrary& library) {
    const TutorialHooks& h = flow.hooks();
    if (h.showLoading) h.showLoading("");
    if (library.loaded && library.loaded()) return build(flow);
    if (!library.load) {
        flow.log("the help library has no loader; the puppies page is not shown");
        if (h.hideLoading) h.hideLoading();
        return;
    }
    // Both callbacks hold the flow by reference, so it must outlive the load; `library` itself is
    // not captured.
    library.load([&flow] { build(flow); },
                 [&flow](const std::string& error) {
                     flow.log("the puppies page's library did not load: " + error);
                     if (flow.hooks().hideLoading) flow.hooks().hideLoading();
                 });
}

void TPuppies2::build(BasicTutorial& flow) {
    // Lowered before anything can fail, so no return below leaves the overlay up.
    if (flow.hooks().hideLoading) flow.hooks().hideLoading();
    auto* manager = fw::UIManager::i();
    if (!manager) return;
    std::shared_ptr<TPuppies2> page;
    try {
        page = fw::create<TPuppies2>(fw::fromLibrary(kLibrary, kClass, manager->popupContainer), flow);
    } catch (const std::exception& e) {
        return flow.log(std::string("the puppies page cannot be built: ") + e.what());
    }
    manager->addPopUpScreen(page);
}

void TPuppies2::init() {
    fw::BingoUIScreen::init();
    auto clip = std::dynamic_pointer_cast<rt::MovieClip>(content());
    if (clip) {
        try {
            // If this throws, the clip keeps the frame it has and the buttons below are still
            // wired, so the popup can be closed.
            clip->gotoAndStop(kPage);
            // The page's own texts come with its frame.
            if (const fw::Locale* locale = fw::Locale::i()) locale->localizeScreen(*clip);
        } catch (const std::exception& e) {
            m_flow.log(std::string("the help library has no puppies page: ") + e.what());
        }
    }
    auto part = [this](const char* name) { return content() ? content()->getChildByName(name) : nullptr; };
    if (auto back = part("backBtn")) back->setVisible(false);
    addButton("closeBtn", [this](rt::Event&) { pressClose(); });
    // The page's own continue button stands for next where it has one.
    const bool ownContinue = part("continueBtn") != nullptr;
    if (ownContinue)
        if (auto next = part("nextBtn")) next->setVisible(false);
    auto next = addButton(ownContinue ? "continueBtn" : "nextBtn", [this](rt::Event&) { pressClose(); });
    const auto& text = m_flow.hooks().text;
    // Without a text hook the button shows the key itself.
    if (next) next->setText(text ? text(kNextText) : std::string(kNextText));
    // The help's privacy button and player id belong to the full help.
    for (const char* name : {"privacyBtn", "text_playerId", "playerLabel"})
        if (auto other = part(name)) other->setVisible(false);
}

void TPuppies2::pressClose() {
    // Two buttons lead here and either may be pressed twice; only the first press sets the flag
    // and removes the screen.
    if (m_closed) return;
    m_closed = true;
    m_flow.state().setFlag("puppiesAndKittensTutorial", true);
    if (auto* manager = fw::UIManager::i())
        manager->removePopupScreen(std::static_pointer_cast<fw::BaseUIScreen>(shared_from_this()));
}

} // namespace tutorial

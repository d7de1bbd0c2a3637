#pragma once
// The puppies room's how-to-play page: one page of the help library's
// "helpScreen" clip, opened by the room's how-to-play button. Closing it, by
// either button, counts the room's tutorial as done, so a player who reads
// the page is not shown the scripted round at the next entry.
#include <functional>
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"

namespace tutorial {

class BasicTutorial;

// How the help library reaches the page: whether it is loaded already, and
// a load that answers once (the error's text on failure).
struct HelpLibrary {
    std::function<bool()> loaded;
    std::function<void(std::function<void()> done, std::function<void(const std::string& error)> failed)> load;
};

class TPuppies2 : public fw::BingoUIScreen {
public:
    static constexpr const char* kLibrary = "help";
    static constexpr const char* kClass = "helpScreen";
    static constexpr const char* kPage = "11";
    static constexpr const char* kNextText = "IDS_TAVI_CONTINUE";

    TPuppies2(fw::PropertySet props, BasicTutorial& flow) : fw::BingoUIScreen(std::move(props)), m_flow(flow) {}
    const char* className() const override { return "TPuppies2"; }

    // The loading overlay while the library loads (at the first opening
    // only), then the page. A library or page that cannot be built is logged
    // and shows nothing; the overlay comes down either way.
    static void open(BasicTutorial& flow, const HelpLibrary& library);
    void pressClose();

protected:
    void init() override;

private:
    static void build(BasicTutorial& flow);
    BasicTutorial& m_flow;
    bool m_closed = false;
};

} // namespace tutorial

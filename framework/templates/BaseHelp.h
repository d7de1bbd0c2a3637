#pragma once
// The paged help: a timeline clip ("TaviHelp") whose frames are the pages.
// Next and previous page through it; close returns to a paused level or
// clears the screen; back goes to the pause menu while a level exists,
// else to the main menu. jumpToPage shows one page alone, with only close.
#include "framework/screens/BaseUIScreen.h"
#include "runtime/display/MovieClip.h"

namespace fw {

class BaseHelp : public BaseUIScreen {
public:
    const char* className() const override { return "BaseHelp"; }
    void jumpToPage(int page);
    void destroy() override;

    std::shared_ptr<Button> m_prevBtn, m_nextBtn, m_closeBtn;

protected:
    BaseHelp() : BaseUIScreen(PropertySet::withRes("TaviHelp")) {}
    void init() override;
    void onBackClick() override;

private:
    rt::MovieClip* pages() const { return dynamic_cast<rt::MovieClip*>(m_content.get()); }
    void nextPage();
    void prevPage();
    void close();
    void localize();
};

} // namespace fw

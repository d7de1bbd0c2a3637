#pragma once
// The base of the two story screens: a pages clip ("m_pages") stopped on
// its first page and a next button whose action the derived kind decides.
#include "framework/screens/BaseUIScreen.h"
#include "runtime/display/MovieClip.h"

namespace fw {

class BaseStory : public BaseUIScreen {
public:
    const char* className() const override { return "BaseStory"; }
    void destroy() override;

    std::shared_ptr<Button> m_nextBtn;
    std::shared_ptr<rt::MovieClip> m_pages;

protected:
    explicit BaseStory(PropertySet props) : BaseUIScreen(std::move(props)) {}
    void init() override;
    virtual void onNext() {}
    bool onLastPage() const { return m_pages && m_pages->currentFrame() == m_pages->totalFrames(); }
    void turnPage();
};

// The opening story: on the last page next starts the game's level flow.
class BaseStartStory : public BaseStory {
public:
    const char* className() const override { return "BaseStartStory"; }

protected:
    BaseStartStory() : BaseStory(PropertySet::withRes("TaviStartStory")) {}
    void onNext() override;
};

// The closing story: on the last page next goes to the level-won role.
class BaseEndStory : public BaseStory {
public:
    const char* className() const override { return "BaseEndStory"; }

protected:
    BaseEndStory() : BaseStory(PropertySet::withRes("TaviEndStory")) {}
    void onNext() override;
};

} // namespace fw

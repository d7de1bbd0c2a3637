#pragma once
// A campaign popup built from its description: the background picture,
// then its parts in description order. It completes once the background and
// every part are ready, and fails on the first error; afterwards it reports
// its buttons' clicks and its countdowns' ends.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "crm/PopupKit.h"
#include "crm/PopupParts.h"

namespace crm {

class Carousel;

class Popup : public rt::Sprite {
public:
    // The description is the campaign's own `popup` object, kept live: a
    // countdown writes its state back into it.
    Popup(const PopupKit& kit, Campaign owner, nlohmann::json* description);
    ~Popup() override;
    const char* className() const override { return "CampaignPopup"; }
    void init();
    void dispose();
    // Seconds left on the first countdown part; none without one.
    std::optional<std::int64_t> getTimeLeft() const;
    const std::vector<std::shared_ptr<DynamicContent>>& parts() const { return m_parts; }

private:
    void completed();
    void failed();
    PopupKit m_kit;
    Campaign m_owner; // keeps the description alive
    nlohmann::json* m_description;
    std::vector<std::shared_ptr<DynamicContent>> m_parts;
    std::shared_ptr<rt::DisplayObject> m_background;
    int m_expected = 0;
    int m_received = 0;
    bool m_ended = false;
    rt::Lifetime m_life;
};

class PopupManager {
public:
    using Success = std::function<void(std::shared_ptr<Popup>)>;
    using Failure = std::function<void()>;
    // Builds the popup of the campaign's `popup` description; the success
    // callback gets the finished popup, the failure callback runs on the
    // first error (without one, the success callback gets null).
    static void render(const PopupKit& kit, const Campaign& campaign, Success success, Failure failure = {});
    // The same for a carousel of the campaign client's carousel check.
    static void renderCarousel(const PopupKit& kit, nlohmann::json description, std::vector<Campaign> events,
                               std::function<void(std::shared_ptr<Carousel>)> success, Failure failure = {});
};

} // namespace crm

namespace crm {

// Pages through several campaign popups behind a shared frame, with a
// close button, arrows and a page count when there is more than one page.
class Carousel : public rt::Sprite {
public:
    // `description`: "carousel" (the record), "events" (the campaigns) and
    // the frame's "width" and "height".
    Carousel(const PopupKit& kit, nlohmann::json description, std::vector<Campaign> events);
    ~Carousel() override;
    const char* className() const override { return "CampaignCarousel"; }
    void init();
    void dispose();
    int page() const { return m_index; }
    std::size_t pageCount() const { return m_pages.size(); }
    const std::shared_ptr<Text>& pageCountText() const { return m_pageCount; }
    bool hasArrows() const { return m_left != nullptr; }
    void previous();
    void next();
    // Each page's campaign with a countdown and its seconds left; none
    // when no page has one.
    struct PageTime {
        Campaign event;
        std::int64_t timeLeft;
    };
    std::optional<std::vector<PageTime>> getTimeLeft() const;
    // A page's popup (for tests and the screen that shows it).
    const std::shared_ptr<Popup>& pagePopup(std::size_t i) const { return m_pages.at(i); }

private:
    void completed();
    void failed();
    void showPage(int index);
    std::shared_ptr<Button> makeButton(const char* key);
    PopupKit m_kit;
    nlohmann::json m_description;
    std::vector<Campaign> m_events;
    std::vector<std::shared_ptr<Popup>> m_pages;
    std::shared_ptr<Button> m_close, m_left, m_right;
    std::shared_ptr<Text> m_pageCount;
    std::shared_ptr<rt::DisplayObject> m_frame;
    int m_index = 0;
    int m_expected = 0;
    int m_received = 0;
    bool m_ended = false;
    rt::Lifetime m_life;
};

} // namespace crm

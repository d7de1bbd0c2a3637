#pragma once
// The end-of-round announcements of the two rooms collected piece by piece:
// a completed pet (four items) of the pets room and a completed panda
// sub-collection of the panda room. Each credits its tickets, shows the
// completed set's picture and runs its close callback when dismissed, so
// the round summary goes on with its chain.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/popups/PopupKit.h"

namespace eco {
class Collections;
class Tickets;
}
namespace fw {
class LoadingImage;
}

namespace profile {

struct CollectionCompleteContext {
    eco::Collections* collections = nullptr;
    eco::Tickets* tickets = nullptr;
    bool mobile = false;
    // Redraws the top bar's ticket counter.
    std::function<void()> refreshTickets;
};

// The pet p's picture under "mobile/pets/": kittens for even p, puppies for
// odd p, numbered from 1 ("kitten1.png", "puppie2.png").
std::string petPicture(int pet);
// The tickets of a pet's first item: the second comma-separated field of its
// reward, 0 when it has none or it is not a whole number.
std::int64_t petTickets(const std::string& reward);

// What both popups share: the clip "newCollectionCompletePuppy" of
// "ui_extras", its two buttons, the picture and the one-press dismiss.
class CollectionCompletePopup : public eco::RewardPopup {
public:
    static void setContext(CollectionCompleteContext context);
    static const CollectionCompleteContext& context();

    std::int64_t tickets() const { return m_tickets; }
    void pressContinue() { dismiss(); }
    void pressClose() { dismiss(); }
    void destroy() override;

protected:
    explicit CollectionCompletePopup(std::function<void()> closeCallback);
    void makeButtons();
    void showPicture(const std::string& path);
    void dismiss();
    virtual void close() = 0;

    std::int64_t m_tickets = 0;
    std::function<void()> m_closeCallBack;

private:
    bool m_dismissed = false;
    std::shared_ptr<fw::Button> m_continue, m_close;
    std::shared_ptr<fw::LoadingImage> m_picture;
};

class CollectionCompletePuppies : public CollectionCompletePopup {
public:
    const char* className() const override { return "CollectionCompletePuppies"; }
    // The pet announced, -1 for none.
    int pet() const { return m_pet; }

protected:
    CollectionCompletePuppies(int gifts, bool levelUp, const std::vector<std::string>& items, bool goToMenu,
                              std::function<void()> closeCallback);
    void init() override;
    void close() override;

private:
    int m_pet = -1;
};

class CollectionCompletePandas : public CollectionCompletePopup {
public:
    static constexpr int PANDA_ROOM = 19;
    const char* className() const override { return "CollectionCompletePandas"; }
    int subCollection() const { return m_sub; }

protected:
    CollectionCompletePandas(int gifts, bool levelUp, const std::vector<std::string>& items, bool goToMenu, int n,
                             std::function<void()> closeCallback = {});
    void init() override;
    void close() override;

private:
    static std::int64_t credit(int n);
    int m_sub;
};

} // namespace profile

#pragma once
// One collectible item as a tile: its picture (the mystery clue while a
// mystery room's item is not owned yet, grey on devices while not owned)
// and the number owned. On the jewel board it lights the item's jewels,
// five at most, and asks the page to check the whole board when all five
// of its jewels are found.
#include <cstdint>
#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "economy/collections/WrpCollectionItem.h"
#include "framework/controls/LoadingImage.h"
#include "profile/JewelPictures.h"
#include "runtime/display/DisplayObjectContainer.h"

namespace profile {

struct ProfileServices;

inline constexpr const char* kMysteryClue = "content/facebook/collection/mystery/mysteryClue.png";
inline constexpr int kJewels = 12;
inline constexpr int kJewelSlots = 5;

// The clip of jewel n's slot s (0 to 4) on the board: "stone1.jewel_3c".
std::string jewelSlotPath(int jewel, int slot);
std::string jewelCheckPath(int jewel);

class ProfileEntry {
public:
    // `clip` null: the tile makes its own from the library. `friendCollections`
    // counts the friend's items (null: the player's).
    ProfileEntry(std::shared_ptr<rt::DisplayObjectContainer> clip, eco::CollectionItemPtr item,
                 const nlohmann::json* friendCollections, const ProfileServices& services, bool mobile, bool lock = false,
                 bool mystery = false);
    ~ProfileEntry();
    ProfileEntry(const ProfileEntry&) = delete;
    ProfileEntry& operator=(const ProfileEntry&) = delete;

    const eco::CollectionItemPtr& item() const { return m_item; }
    bool lock() const { return m_lock; }
    std::int64_t getCount() const { return m_count; }
    const std::shared_ptr<rt::DisplayObjectContainer>& content() const { return m_content; }
    const fw::LoadingImage* picture() const { return m_picture.get(); }

    void setPatternMc(std::shared_ptr<rt::DisplayObjectContainer> board) { m_board = std::move(board); }
    void setJewelVerificationFunction(std::function<void()> verify) { m_verify = std::move(verify); }
    // Lights this item's jewels on the board (when it has one).
    void initializePatterns();
    void destroy();

private:
    eco::CollectionItemPtr m_item;
    std::int64_t m_count = 0;
    bool m_lock = false;
    std::shared_ptr<rt::DisplayObjectContainer> m_content;
    std::unique_ptr<fw::LoadingImage> m_picture;
    std::shared_ptr<rt::DisplayObjectContainer> m_board;
    std::function<void()> m_verify;
    // Devices: the lit sockets show the downloaded pictures.
    JewelPictures m_pictures;
};

} // namespace profile

#pragma once
// One power-up of the profile's list ("popuppowerupMc" of the "profile"
// library): its name, description, owned count and picture, paged with
// arrows.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "economy/PowerUps.h"
#include "framework/controls/LoadingImage.h"
#include "framework/screens/BingoUIScreen.h"
#include "framework/ui/Button.h"

namespace store {

class PowerUpsDetailPopUp : public fw::BingoUIScreen {
public:
    using AssetFail = std::function<void(const std::string& text)>;
    PowerUpsDetailPopUp(fw::PropertySet props, std::vector<eco::PowerUpRecord> records, std::size_t index)
        : fw::BingoUIScreen(std::move(props)), m_records(std::move(records)), m_index(index) {}
    const char* className() const override { return "PowerUpsDetailPopUp"; }
    // first: the 1-based position of the record shown first.
    static std::shared_ptr<PowerUpsDetailPopUp> show(std::vector<eco::PowerUpRecord> records, int first,
                                                     const AssetFail& fail);

    void showRecord(std::size_t index);
    std::size_t index() const { return m_index; }
    void close();
    void destroy() override;

protected:
    void init() override;

private:
    std::vector<eco::PowerUpRecord> m_records;
    std::size_t m_index;
    std::shared_ptr<fw::Button> m_left, m_right;
    std::shared_ptr<fw::LoadingImage> m_picture;
};

} // namespace store

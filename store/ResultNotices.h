#pragma once
// The notices that a purchase went through ("successfullyPurchased" of the
// "ui" library) or failed ("purchaseFailed"), each closed by its "okBtn".
// Several stack; a missing art shows nothing and the purchase goes on.
#include <memory>
#include <string>

#include "framework/screens/BingoUIScreen.h"

namespace store {

class ResultNotice : public fw::BingoUIScreen {
public:
    explicit ResultNotice(fw::PropertySet props, bool success)
        : fw::BingoUIScreen(std::move(props)), m_success(success) {}
    const char* className() const override { return m_success ? "TransactionSuccess" : "TransactionError"; }
    bool success() const { return m_success; }
    void close();

    // On the popup layer; null (logged) without art.
    static std::shared_ptr<ResultNotice> showSuccess();
    static std::shared_ptr<ResultNotice> showError();

protected:
    void init() override;

private:
    bool m_success;
};

} // namespace store

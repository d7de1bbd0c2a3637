/*
 * Logs the text first, so a failure leaves a trace even when no notice could be made to show.
 */
#include "app/AssetFailNotice.h"

#include "framework/dev/Dev.h"
#include "framework/screens/UIManager.h"
#include "lobby/Notices.h"

namespace bingo {

void showAssetFail(const std::string& text, int closeMs) {
    fw::Dev::log("notice: " + text);
    if (auto notice = lobby::AssetFail::make(text, closeMs)) fw::UIManager::i()->addPopUpScreen(notice);
}

} // namespace bingo

/*
 * Makes one in-room clip and adds it to the given container; when that fails, it logs the reason
 * and leaves the content null.
 */
#include "round/cards/BlackOutMsg.h"

#include "round/cards/InRoomClip.h"
#include "runtime/core/DebugOut.h"

namespace bingo::round {

BlackOutMsg::BlackOutMsg(rt::DisplayObjectContainer& container, bool mobile, std::string library) {
    std::string error;
    m_content = makeInRoomClip(library, CLIP, {mobile, false}, &error);
    if (!m_content) {
        rt::debugOut("BlackOutMsg: " + error + "; the blackout rooms show no message");
        return;
    }
    container.addChild(m_content);
}

} // namespace bingo::round

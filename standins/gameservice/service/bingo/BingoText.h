#pragma once
// Texts that players send and that the room repeats to everyone: display
// names (which travel inside the "&"- and ","-joined winners text) and chat
// lines.
#include <cstddef>
#include <string>
#include <string_view>

namespace gs {

// The name without "&", ",", "|" and control characters, trimmed and cut to
// `maxChars` characters; "Player" when nothing is left.
std::string cleanPlayerName(const std::string& name, std::size_t maxChars);

// The line trimmed of spaces, tabs, CR and LF, without control characters
// and cut to `maxBytes` on a character boundary; empty when nothing is left.
// Well-formed UTF-8: no stray or missing continuation bytes, overlong forms,
// surrogates or code points past U+10FFFF.
bool validUtf8(std::string_view text);
std::string cleanChatLine(const std::string& line, std::size_t maxBytes);

} // namespace gs

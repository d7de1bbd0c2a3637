/*
 * Walks the input once, front to back, and makes one callback per non-empty line, so messages and
 * clock moves happen in input order. No line is refused: malformed parts turn into zeros, empty
 * strings or text fields.
 */
#pragma once
// Room messages as lines of text, for the fuzz targets that play a room:
//   type|i:-5|u:3|s:some text|b:1      a message and its fields
//   +1500                              the clock moves on 1500 ms (at most 10 s)
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "standins/gameservice/client/Message.h"

namespace fuzzing {

inline void playLines(std::string_view input, const std::function<void(const gs::Message&)>& send,
                      const std::function<void(double)>& advanceMs) {
    while (!input.empty()) {
        std::size_t end = input.find('\n');
        std::string_view line = input.substr(0, end);
        // Step past the line before looking at it, so that each continue below still makes
        // progress.
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (line.empty()) continue;
        if (line[0] == '+') {
            double ms = 0;
            // Non-digits are skipped and digits stop counting at 10000 or more: "+99999" reaches
            // 99999, then is capped to 10000.
            for (char c : line.substr(1))
                if (c >= '0' && c <= '9' && ms < 10'000) ms = ms * 10 + (c - '0');
            advanceMs(ms > 10'000 ? 10'000 : ms);
            continue;
        }
        std::size_t bar = line.find('|');
        gs::Message m{std::string(line.substr(0, bar))};
        while (bar != std::string_view::npos) {
            line = line.substr(bar + 1);
            bar = line.find('|');
            std::string_view field = line.substr(0, bar);
            // Drops the kind letter and the character after it, whatever that is; "i:" gives an
            // empty value, hence 0.
            std::string value(field.size() > 2 ? field.substr(2) : std::string_view());
            long long n = std::strtoll(value.c_str(), nullptr, 10);
            switch (field.empty() ? 's' : field[0]) {
            case 'i': m.addInt(static_cast<std::int32_t>(n)); break;
            // The cast keeps the low 32 bits: "u:-1" is sent as 4294967295.
            case 'u': m.addUInt(static_cast<std::uint32_t>(n)); break;
            case 'b': m.addBool(n != 0); break;
            default: m.addString(std::move(value)); break;
            }
        }
        send(m);
    }
}

} // namespace fuzzing

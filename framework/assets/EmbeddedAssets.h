#pragma once
// Resources compiled into the program and found by id: display classes
// (a factory making a new object each time), sounds and blocks of bytes.
// Tables are registered under a qualified name; the asset lookup reads the
// one its class path names.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/data/Bytes.h"
#include "runtime/display/DisplayObject.h"
#include "runtime/sound/Sound.h"

namespace fw {

using DisplayFactory = std::function<std::shared_ptr<rt::DisplayObject>()>;
using EmbeddedMember = std::variant<DisplayFactory, rt::Sound, rt::Bytes>;

class EmbeddedAssets {
public:
    void add(std::string id, EmbeddedMember member);
    // Null when the id names no member.
    const EmbeddedMember* find(std::string_view id) const;

    // The program's tables by qualified name ("bingo.BingoAssets").
    static void registerTable(std::string qualifiedName, std::shared_ptr<const EmbeddedAssets> table);
    static void unregisterTable(std::string_view qualifiedName);
    static std::shared_ptr<const EmbeddedAssets> table(std::string_view qualifiedName);

private:
    std::map<std::string, EmbeddedMember, std::less<>> m_members;
};

} // namespace fw

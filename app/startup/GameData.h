#pragma once
#include <cstdint>
// The game's configuration document (content/game.xml with its conditional
// blocks expanded), installed once at start-up and read by every subsystem
// through GameData::i(); and the embedded asset holder of the game, which
// carries the locale document under "LocaleData".
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "runtime/data/XmlDocument.h"

namespace bingo {

class GameData {
public:
    // The current holder; null before the first install.
    static GameData* i();
    // A new holder around an expanded document becomes current.
    static void initXML(rt::XmlDocumentPtr data);
    // Takes a copy of the document loaded under "gameData", expands the copy
    // for the player and installs it; the loaded one keeps every block.
    // False (and nothing installed) when no such document was loaded.
    static bool installFromLoaded(const std::string& lookupName = "gameData");
    // The framework's path: the embedded asset "GameData"; false when the
    // holder has none (this game's holder has none).
    static bool init(const std::function<void()>& onComplete);
    static void reset();

    const rt::XmlDocumentPtr& data() const { return m_data; }

private:
    rt::XmlDocumentPtr m_data;
};

// A whole-number attribute of an element of the loaded game data ("money"
// "afterTutorial"); 0, with a line in the log, when missing or not a number.
std::int64_t gameDataWhole(const char* element, const char* attribute);

// The game's embedded asset holder "bingo.BingoAssets": the locale document
// of the data folder, read once at start.
class BingoAssets {
public:
    static constexpr const char* kQualifiedName = "bingo.BingoAssets";
    // Registers the holder's table; false, with the reason, when the locale
    // document cannot be read.
    static bool registerTable(const std::filesystem::path& localeFile, std::string* error);
    static void unregisterTable();
};

} // namespace bingo

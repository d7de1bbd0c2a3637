/*
 * Keeps one game-data object for the process in a function-local slot, and registers the locale
 * document as an embedded asset table. Both ways of installing pass the XML through
 * Config::process before it is stored, and a missing or unparsable document leaves the earlier
 * object in place.
 */
#include "app/GameData.h"

#include <fstream>
#include <iterator>

#include "framework/assets/Assets.h"
#include "framework/assets/EmbeddedAssets.h"
#include "framework/config/Config.h"

namespace bingo {

namespace {

std::unique_ptr<GameData>& current() {
    static std::unique_ptr<GameData> holder;
    return holder;
}

} // namespace

// Null until the first install and after reset(). Each install destroys the previous object, so
// ask again at each use instead of keeping the pointer.
GameData* GameData::i() { return current().get(); }

void GameData::initXML(rt::XmlDocumentPtr data) {
    auto holder = std::make_unique<GameData>();
    holder->m_data = std::move(data);
    current() = std::move(holder);
}

bool GameData::installFromLoaded(const std::string& lookupName) {
    auto loaded = fw::Assets::getLibraryXml(lookupName);
    if (!loaded) return false;
    // Writing the loaded document out and parsing the text gives process() a separate tree to work
    // on, not the library's own.
    auto copy = rt::XmlDocument::parse(loaded->toString(), lookupName);
    if (!copy.ok()) return false;
    initXML(fw::Config::instance().process(copy.document, lookupName));
    return true;
}

bool GameData::init(const std::function<void()>& onComplete) {
    auto xml = fw::Assets::getXml("GameData");
    if (!xml) return false;
    initXML(fw::Config::instance().process(xml, "GameData"));
    if (onComplete) onComplete();
    return true;
}

void GameData::reset() { current().reset(); }

bool BingoAssets::registerTable(const std::filesystem::path& localeFile, std::string* error) {
    std::ifstream in(localeFile, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the locale document " + localeFile.string();
        return false;
    }
    rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto table = std::make_shared<fw::EmbeddedAssets>();
    table->add("LocaleData", std::move(bytes));
    fw::EmbeddedAssets::registerTable(kQualifiedName, std::move(table));
    return true;
}

void BingoAssets::unregisterTable() { fw::EmbeddedAssets::unregisterTable(kQualifiedName); }

} // namespace bingo

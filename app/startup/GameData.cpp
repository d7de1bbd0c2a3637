/*
 * Keeps one current configuration document for the process and registers the table of embedded
 * assets. Both install paths expand a document through the framework's Config and end in initXML,
 * which swaps the holder; readers such as gameDataWhole look the holder up at each call. The asset
 * table is filled completely before it is registered under its qualified name.
 */
#include "app/startup/GameData.h"

#include "framework/dev/Dev.h"

#include <fstream>
#include <iterator>

#include "framework/assets/Assets.h"
#include "framework/assets/EmbeddedAssets.h"
#include "framework/config/Config.h"
#include "runtime/assets/AssetLibrary.h"
#include "runtime/loader/LoadItem.h"

namespace bingo {

namespace {

std::unique_ptr<GameData>& current() {
    static std::unique_ptr<GameData> holder;
    return holder;
}

} // namespace

// The pointer is borrowed: the next initXML or reset destroys the object behind it, so fetch it
// again rather than storing it.
GameData* GameData::i() { return current().get(); }

void GameData::initXML(rt::XmlDocumentPtr data) {
    auto holder = std::make_unique<GameData>();
    holder->m_data = std::move(data);
    current() = std::move(holder);
}

bool GameData::installFromLoaded(const std::string& lookupName) {
    auto loaded = fw::Assets::getLibraryXml(lookupName);
    if (!loaded) return false;
    // Writing the document out as text and parsing it again gives a separate tree to expand. When
    // this fails, the function returns before initXML and the previous holder stays current.
    auto copy = rt::XmlDocument::parse(loaded->toString(), lookupName);
    if (!copy.ok()) return false;
    initXML(fw::Config::instance().process(copy.document, lookupName));
    return true;
}

bool GameData::init(const std::function<void()>& onComplete) {
    auto xml = fw::Assets::getXml("GameData");
    if (!xml) return false;
    initXML(fw::Config::instance().process(xml, "GameData"));
    // Called only after the new holder is current, so the callback can already read through i();
    // on failure it is not called.
    if (onComplete) onComplete();
    return true;
}

void GameData::reset() { current().reset(); }

bool BingoAssets::registerTable(const std::filesystem::path& localeFile, std::string* error) {
    // Binary mode keeps the locale bytes exactly as stored, without line-ending translation.
    std::ifstream in(localeFile, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the locale document " + localeFile.string();
        return false;
    }
    rt::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto table = std::make_shared<fw::EmbeddedAssets>();
    table->add("LocaleData", std::move(bytes));
    // The framework's template screens ask the holder for their art; it is
    // the class of the same name in the "ui" library, when that has one.
    for (const char* name : {"TaviConfirm", "TaviCredits", "TaviEndStory", "TaviHelp", "TaviIngame", "TaviLevelLose",
                             "TaviLevelSelection", "TaviLevelWin", "TaviMainMenu", "TaviStartStory", "TaviSplash",
                             "PublisherSplash"}) {
        // The factory owns a copy of the name and looks for the library only when a screen asks,
        // so registration may come before "ui" is loaded. Until then, or when the library lacks
        // the class, it yields null.
        table->add(name, fw::DisplayFactory([className = std::string(name)]() -> std::shared_ptr<rt::DisplayObject> {
                       auto item = fw::Assets::getLibraryContent("ui");
                       if (!item || !item->library() || !item->library()->hasClass(className)) return nullptr;
                       return fw::LibraryClass(item->library(), className).create();
                   }));
    }
    fw::EmbeddedAssets::registerTable(kQualifiedName, std::move(table));
    return true;
}

void BingoAssets::unregisterTable() { fw::EmbeddedAssets::unregisterTable(kQualifiedName); }

// An absent document or element gives 0 without a log line.
std::int64_t gameDataWhole(const char* element, const char* attribute) {
    const GameData* data = GameData::i();
    if (!data || !data->data()) return 0;
    const rt::XmlNode node = data->data()->root().child(element);
    if (!node) return 0;
    try {
        // "250" gives 250, and parsing stops at the first character that is not a digit, so
        // "12abc" gives 12. Text with no leading number, or a value too large for the type, throws
        // and ends in the logged 0.
        return std::stoll(node.attribute(attribute));
    } catch (const std::exception&) {
        fw::Dev::log(std::string("game data: ") + element + "@" + attribute + " is not a number; taken as 0");
        return 0;
    }
}

} // namespace bingo

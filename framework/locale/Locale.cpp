/*
 * Turns the parsed locale document into per-language tables and answers text lookups from the
 * table of the current language. create() checks the document, fills the tables, settles the
 * language and hands the finished object to the application context, from which i() fetches it.
 * localizeScreen() walks a display tree and uses getString() on each field's text, so a screen is
 * translated in whatever language is set at that moment.
 */
#include "framework/locale/Locale.h"

#include <cstdlib>
#include <vector>

#include "framework/context/AppContext.h"
#include "framework/util/StringUtil.h"
#include "runtime/display/DisplayObjectContainer.h"
#include "runtime/display/TextField.h"

namespace fw {

Locale* Locale::i() { return &AppContext::current("Locale::i()").locale(); }

std::string Locale::defaultDataPath() { return std::string(BINGO_DATA_DIR) + "/content/locale.xml"; }

Locale& Locale::create(const LocaleParams& params, const rt::XmlDocumentPtr& localeData) {
    // Both checks come before anything is built, so a bad document leaves the context's present
    // instance in place.
    if (!localeData) throw LocaleError("LocaleData is missing");
    const rt::XmlNode root = localeData->root();
    if (!root || root.name() != "locale")
        throw LocaleError(localeData->sourceName() + ": the locale document has no <locale> root");

    std::unique_ptr<Locale> locale(new Locale());
    locale->m_lang = systemLang();
    for (const rt::XmlNode& lang : root.children("lang")) {
        std::map<std::string, std::string, std::less<>> table;
        for (const rt::XmlNode& s : lang.children("s")) table[s.attribute("id")] = s.attribute("t");
        // A later <lang> with the same id replaces the earlier table whole; the two are not
        // merged.
        locale->m_tables[lang.attribute("id")] = std::move(table);
    }
    // Needs the filled tables. With tables en and fr, a system language of "de" falls back to
    // defaultLang, or to "en" without one.
    if (!locale->hasLang(locale->m_lang)) locale->m_lang = params.defaultLang.value_or("en");
    // Applied last and without a hasLang() check, so forcing a language that has no table makes
    // every getString() return nullopt.
    if (params.forceLang) locale->m_lang = *params.forceLang;
    AppContext& context = AppContext::current("Locale::create");
    context.setLocale(AppContext::hold(std::move(locale)));
    return context.locale();
}

std::optional<std::string> Locale::getString(std::string_view id) const {
    const auto table = m_tables.find(m_lang);
    if (table == m_tables.end()) return std::nullopt;
    const auto text = table->second.find(id);
    if (text == table->second.end()) return std::nullopt;
    return text->second;
}

bool Locale::hasLang(std::string_view lang) const { return m_tables.find(lang) != m_tables.end(); }

void Locale::localizeScreen(rt::DisplayObject& container) const {
    if (auto* field = dynamic_cast<rt::TextField*>(&container)) {
        const std::string id =
            StringUtil::toUpper(StringUtil::remove(StringUtil::remove(field->text(), "\r"), "\n"));
        if (const auto text = getString(id)) {
            field->setText(*text);
            // The gutter counts twice, once above and once below the text.
            field->setHeight(field->textHeight() + 2 * rt::TextField::gutter());
        }
        return;
    }
    if (auto* parent = dynamic_cast<rt::DisplayObjectContainer*>(&container)) {
        // A copy: nothing here changes the children, but a field's listener might.
        const std::vector<std::shared_ptr<rt::DisplayObject>> children = parent->children();
        for (const auto& child : children) localizeScreen(*child);
    }
}

std::string Locale::systemLang() {
    const char* env = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        env = std::getenv(name);
        if (env && *env) break;
    }
    if (!env || !*env) return "en";
    std::string code(env);
    // Cuts the encoding and modifier: "zh_CN.UTF-8" becomes "zh_CN", and the code below turns that
    // into "zh-CN".
    code = code.substr(0, code.find_first_of(".@"));
    if (code == "C" || code == "POSIX" || code.empty()) return "en";
    const std::size_t sep = code.find_first_of("_-");
    const std::string language = code.substr(0, sep);
    if (language == "zh" && sep != std::string::npos) return "zh-" + code.substr(sep + 1);
    return language;
}

} // namespace fw

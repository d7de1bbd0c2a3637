#pragma once
// The string tables: language id -> (string id -> text), built from the
// locale document (<locale><lang id="en"><s id="IDS_..." t="..."/>...).
// The application context holds the one instance; create() replaces it.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/data/XmlDocument.h"
#include "runtime/display/DisplayObject.h"

namespace fw {

class LocaleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct LocaleParams {
    std::optional<std::string> defaultLang; // "en" when absent
    std::optional<std::string> forceLang;
};

class Locale {
public:
    // Builds the tables from the locale document and puts them in the
    // application context. Throws LocaleError for a missing document or one
    // whose root is not "locale", ContextError without a context.
    static Locale& create(const LocaleParams& params, const rt::XmlDocumentPtr& localeData);
    // The context's instance, never null: throws ContextError when there is
    // no context or no tables were made.
    static Locale* i();
    // The shipped locale document in the data folder.
    static std::string defaultDataPath();

    std::optional<std::string> getString(std::string_view id) const;
    const std::string& lang() const { return m_lang; }
    // Changes the language at once, without any check.
    void setLang(std::string lang) { m_lang = std::move(lang); }
    bool hasLang(std::string_view lang) const;

    // Replaces the text of every text field under container (depth first,
    // in child order) whose text, without line breaks and in capitals, is a
    // string id; the field's height then fits the new text. Other fields
    // keep their text and height.
    void localizeScreen(rt::DisplayObject& container) const;

    // The user-interface language of the system: the language of the
    // locale environment ("fr_FR.UTF-8" -> "fr", "zh_CN" -> "zh-CN"), "en"
    // when none is set.
    static std::string systemLang();

private:
    Locale() = default;

    std::string m_lang;
    std::map<std::string, std::map<std::string, std::string, std::less<>>, std::less<>> m_tables;
};

} // namespace fw

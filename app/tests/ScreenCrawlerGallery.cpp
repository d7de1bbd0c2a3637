// The crawler's pictures: one of every distinct screen it reaches, each
// drawn both ways and compared, and an index page of them with the findings.
#include <filesystem>
#include <fstream>

#include "CrawlState.h"
#include "ScreenCrawler.h"
#include "runtime/testdriver/TestDriver.h"

namespace apptest {

using namespace crawl;

void ScreenCrawler::picture(const std::string& key, const Path& path) {
    if (m_screens.count(key)) return;
    m_screens[key] = pathText(path);
    // Drawn with only the damage since the last screen compared, as a
    // window that skipped frames would draw it.
    if (m_repaints) ++m_compared;
    if (m_repaints && !m_repaints->check()) report("repaint", "drawing what changed differs from a whole repaint: " + m_repaints->differences().back(), path);
    if (m_settings.galleryFolder.empty()) return;
    std::filesystem::create_directories(m_settings.galleryFolder);
    const std::string file = std::to_string(m_pictures.size() + 1) + ".png";
    rt::TestDriver driver(m_world.stage());
    driver.screenshot((m_settings.galleryFolder / file).string());
    m_pictures.emplace_back(file, key + "\n" + pathText(path));
}

void ScreenCrawler::writeIndex() const {
    if (m_settings.galleryFolder.empty()) return;
    std::filesystem::create_directories(m_settings.galleryFolder);
    std::ofstream page(m_settings.galleryFolder / "index.html");
    auto escape = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == '<') out += "&lt;";
            else if (c == '>') out += "&gt;";
            else if (c == '&') out += "&amp;";
            else if (c == '\n') out += "<br>";
            else out += c;
        }
        return out;
    };
    page << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" << escape(m_settings.title)
         << "</title><style>body{font-family:sans-serif}figure{display:inline-block;margin:8px;vertical-align:top;"
            "max-width:500px}img{max-width:480px;border:1px solid #888}</style></head><body><h1>"
         << escape(m_settings.title) << "</h1>\n<h2>Findings</h2><ul>\n";
    for (const auto& f : m_findings) page << "<li>" << escape(f.describe()) << "</li>\n";
    page << "</ul><h2>Screens</h2>\n";
    for (const auto& [file, caption] : m_pictures)
        page << "<figure><a href=\"" << file << "\"><img src=\"" << file << "\"></a><figcaption>" << escape(caption)
             << "</figcaption></figure>\n";
    page << "</body></html>\n";
}

} // namespace apptest

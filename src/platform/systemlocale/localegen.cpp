// Builds the table of regional conventions that platform/systemlocale looks locale names up in
// without Qt: every language, script and territory code Qt reads in a locale name, and for
// every combination of them the conventions formatSettingsForLocale gives of Qt's locale for
// it, written as C++ arrays.
//
// usage: velmora-localegen OUT.cpp
#include "platform/systemlocale/qtlocale.h"

#include <QHash>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using velmora::FormatSettings;

struct CodeEntry {
    std::string code;
    int id;
};

// The table's rows as the lookup reads them (platform/systemlocale/localetable.h).
struct RowEntry {
    int language;
    int script;
    int conventions;
    std::vector<std::pair<int, int>> territories; // territory, conventions
};

// Every code of `length` characters drawn from `alphabet`.
std::vector<std::string> allCodes(const std::string& alphabet, int length) {
    std::vector<std::string> codes{""};
    for (int i = 0; i < length; ++i) {
        std::vector<std::string> longer;
        for (const std::string& code : codes)
            for (const char c : alphabet)
                longer.push_back(code + c);
        codes = std::move(longer);
    }
    return codes;
}

// The codes of two and three letters or digits that Qt reads as a language (two-letter ISO
// 639-1, three-letter 639-2 and 639-3 codes and the legacy ones); it reads them in any case.
void sortByCode(std::vector<CodeEntry>& entries) {
    std::sort(entries.begin(), entries.end(),
              [](const CodeEntry& a, const CodeEntry& b) { return a.code < b.code; });
}

std::vector<CodeEntry> languageCodes() {
    std::vector<CodeEntry> entries;
    for (const int length : {2, 3})
        for (const std::string& code : allCodes("0123456789abcdefghijklmnopqrstuvwxyz", length)) {
            const QLocale::Language language =
                QLocale::codeToLanguage(QString::fromStdString(code));
            if (language != QLocale::AnyLanguage)
                entries.push_back({code, language});
        }
    sortByCode(entries);
    return entries;
}

// The codes Qt reads as a territory, in any case: ISO 3166 letters and UN M.49 digits.
std::vector<CodeEntry> territoryCodes() {
    std::vector<CodeEntry> entries;
    for (const int length : {2, 3})
        for (const std::string& code : allCodes("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", length)) {
            const QLocale::Territory territory =
                QLocale::codeToTerritory(QString::fromStdString(code));
            if (territory != QLocale::AnyTerritory)
                entries.push_back({code, territory});
        }
    sortByCode(entries);
    return entries;
}

// The script codes, exactly as Qt matches them in a name. Its list starts with Zzzz, the code
// of an unknown script, which a name may spell and which stands for any script.
std::vector<CodeEntry> scriptCodes() {
    std::vector<CodeEntry> entries{{"Zzzz", QLocale::AnyScript}};
    for (int script = QLocale::AnyScript + 1; script <= QLocale::LastScript; ++script) {
        const QString code = QLocale::scriptToCode(static_cast<QLocale::Script>(script));
        if (!code.isEmpty())
            entries.push_back({code.toStdString(), script});
    }
    sortByCode(entries);
    return entries;
}

// The distinct conventions, each once, the C conventions first.
class ConventionsList {
  public:
    ConventionsList() { indexOf(velmora::cLocaleSettings()); }

    int of(const QLocale& locale) {
        const auto known = byLocale_.constFind(locale);
        if (known != byLocale_.constEnd())
            return *known;
        const int index = indexOf(velmora::formatSettingsForLocale(locale));
        byLocale_.insert(locale, index);
        return index;
    }
    const std::vector<FormatSettings>& all() const { return list_; }

  private:
    int indexOf(const FormatSettings& settings) {
        for (std::size_t i = 0; i < list_.size(); ++i)
            if (list_[i].decimalSeparator == settings.decimalSeparator &&
                list_[i].shortDatePattern == settings.shortDatePattern)
                return static_cast<int>(i);
        list_.push_back(settings);
        return static_cast<int>(list_.size()) - 1;
    }

    std::vector<FormatSettings> list_;
    QHash<QLocale, int> byLocale_;
};

std::vector<int> uniqueIds(const std::vector<CodeEntry>& codes) {
    std::vector<int> ids;
    for (const CodeEntry& entry : codes)
        if (std::find(ids.begin(), ids.end(), entry.id) == ids.end())
            ids.push_back(entry.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The rows of every language a name can spell, in every script, over every territory (the
// first entry of `territories` is 0, none named). A script's row is kept only where it differs
// from the language's row without a script, a row of the C conventions throughout only where
// the row without a script does not.
std::vector<RowEntry> rowsOf(const std::vector<int>& languages, const std::vector<int>& scripts,
                             const std::vector<int>& territories, ConventionsList& conventions) {
    std::vector<RowEntry> rows;
    for (const int language : languages) {
        std::vector<int> plain;
        for (const int script : scripts) {
            std::vector<int> row;
            for (const int territory : territories)
                row.push_back(conventions.of(QLocale(static_cast<QLocale::Language>(language),
                                                     static_cast<QLocale::Script>(script),
                                                     static_cast<QLocale::Territory>(territory))));
            if (script == QLocale::AnyScript)
                plain = row;
            const bool allC = std::all_of(row.begin(), row.end(), [](int c) { return c == 0; });
            if (script == QLocale::AnyScript ? allC : row == plain)
                continue;
            RowEntry entry{language, script, row.front(), {}};
            for (std::size_t t = 1; t < row.size(); ++t)
                if (row[t] != row.front())
                    entry.territories.emplace_back(territories[t], row[t]);
            rows.push_back(std::move(entry));
        }
    }
    return rows;
}

// A decimal separator as a character literal: any printable ASCII character but the blank.
std::string characterLiteral(char c) {
    if (c == '\'' || c == '\\')
        return std::string("'\\") + c + "'";
    return std::string("'") + c + "'";
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

void writeCodes(std::ofstream& out, const char* name, const std::vector<CodeEntry>& codes) {
    out << "constexpr Code k" << name << "[] = {\n";
    for (const CodeEntry& entry : codes)
        out << "    {" << quoted(entry.code) << ", " << entry.id << "},\n";
    out << "};\n\n";
}

void writeTable(std::ofstream& out, const std::vector<CodeEntry>& languages,
                const std::vector<CodeEntry>& scripts, const std::vector<CodeEntry>& territories,
                const std::vector<FormatSettings>& conventions, const std::vector<RowEntry>& rows) {
    out << "// Written by velmora-localegen from the locale data of Qt " << qVersion()
        << " when the program is built.\n"
        << "#include \"platform/systemlocale/localetable.h\"\n\n"
        << "namespace velmora::localetable {\n\nnamespace {\n\n";
    writeCodes(out, "LanguageCodes", languages);
    writeCodes(out, "ScriptCodes", scripts);
    writeCodes(out, "TerritoryCodes", territories);
    out << "constexpr Conventions kConventions[] = {\n";
    for (const FormatSettings& settings : conventions)
        out << "    {" << characterLiteral(settings.decimalSeparator) << ", "
            << quoted(settings.shortDatePattern) << "},\n";
    out << "};\n\nconstexpr Row kRows[] = {\n";
    std::size_t first = 0;
    for (const RowEntry& row : rows) {
        out << "    {" << row.language << ", " << row.script << ", " << row.conventions << ", "
            << first << ", " << row.territories.size() << "},\n";
        first += row.territories.size();
    }
    out << "};\n\nconstexpr TerritoryConventions kTerritoryConventions[] = {\n";
    for (const RowEntry& row : rows)
        for (const auto& [territory, conventionsIndex] : row.territories)
            out << "    {" << territory << ", " << conventionsIndex << "},\n";
    if (first == 0)
        out << "    {0, 0},\n";
    out << "};\n\n} // namespace\n\n"
        << "const std::span<const Code> languageCodes{kLanguageCodes};\n"
        << "const std::span<const Code> scriptCodes{kScriptCodes};\n"
        << "const std::span<const Code> territoryCodes{kTerritoryCodes};\n"
        << "const std::span<const Conventions> conventions{kConventions};\n"
        << "const std::span<const Row> rows{kRows};\n"
        << "const std::span<const TerritoryConventions> territoryConventions{"
        << "kTerritoryConventions, " << first << "};\n\n"
        << "} // namespace velmora::localetable\n";
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: velmora-localegen OUT.cpp\n");
        return 1;
    }
    // A combination without locale data of its own gives Qt's default locale when built from
    // its parts, but the C locale when read from a name; the table is of names.
    QLocale::setDefault(QLocale::c());

    const std::vector<CodeEntry> languages = languageCodes();
    const std::vector<CodeEntry> scripts = scriptCodes();
    const std::vector<CodeEntry> territories = territoryCodes();
    std::vector<int> territoryIds = uniqueIds(territories);
    territoryIds.insert(territoryIds.begin(), QLocale::AnyTerritory);
    std::vector<int> scriptIds = uniqueIds(scripts); // AnyScript first

    ConventionsList conventions;
    const std::vector<RowEntry> rows =
        rowsOf(uniqueIds(languages), scriptIds, territoryIds, conventions);

    std::ofstream out(argv[1], std::ios::binary);
    writeTable(out, languages, scripts, territories, conventions.all(), rows);
    out.close();
    if (!out) {
        std::fprintf(stderr, "velmora-localegen: cannot write %s\n", argv[1]);
        return 2;
    }
    return 0;
}

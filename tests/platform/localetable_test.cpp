// The table of regional conventions the programs look a locale name up in without Qt, held
// against Qt's own reading of the name.
#include "platform/systemlocale/qtlocale.h"
#include "platform/systemlocale/systemlocale.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cctype>
#include <span>
#include <string>
#include <vector>

namespace velmora {
namespace {

// Every way a name can spell a language: its ISO 639 codes of each kind, and the legacy codes
// Qt still reads.
std::vector<std::string> languageCodesOfQt() {
    std::vector<std::string> codes{"iw", "in", "ji", "jw", "mo", "no", "sh", "tl"};
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language)
        for (const QLocale::LanguageCodeType type : {QLocale::ISO639Part1, QLocale::ISO639Part2B,
                                                     QLocale::ISO639Part2T, QLocale::ISO639Part3}) {
            const QString code =
                QLocale::languageToCode(static_cast<QLocale::Language>(language), type);
            if (!code.isEmpty())
                codes.push_back(code.toStdString());
        }
    return codes;
}

std::vector<std::string> territoryCodesOfQt() {
    std::vector<std::string> codes;
    for (int territory = QLocale::AnyTerritory + 1; territory <= QLocale::LastTerritory;
         ++territory)
        codes.push_back(
            QLocale::territoryToCode(static_cast<QLocale::Territory>(territory)).toStdString());
    return codes;
}

// The names of each locale Qt has data for, in the forms an environment and a user write them:
// with an encoding and a modifier, in other cases, with its script, with a script of another
// case or none Qt knows, and with the unknown script's code.
std::vector<std::string> namesOfLocalesWithData() {
    std::vector<std::string> names;
    for (const QLocale& locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const std::string name = locale.name().toStdString();
        const std::string language = QLocale::languageToCode(locale.language()).toStdString();
        const std::string script = QLocale::scriptToCode(locale.script()).toStdString();
        const std::string territory = QLocale::territoryToCode(locale.territory()).toStdString();
        std::string lower = name, upper = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        for (const std::string& form :
             {name, name + ".UTF-8", name + "@euro", name + ".ISO-8859-15@euro", lower, upper,
              locale.bcp47Name().toStdString(), language + "_" + script,
              language + "-" + script + "-" + territory, language + "_" + script + "_" + territory,
              language + "_" + script + "." + territory, language + "_Zzzz_" + territory,
              language + "_Zzzz", language + "_Qaaa_" + territory, language + "_LATN_" + territory,
              name + "_" + territory})
            names.push_back(form);
    }
    return names;
}

// Names of no locale Qt knows, which give the C conventions.
constexpr const char* kNoLocales[] = {"",  "C",    "POSIX", "C.UTF-8", "c",      "xx",
                                      "e", "1234", "_DE",   "xx_YY",   "und_AT", "d\xc3\xa9_DE"};

// Names that bend the form a name takes: separators, encodings and modifiers, territories
// twice, unknown or in digits.
constexpr const char* kBentNames[] = {
    "de__DE",        "de_",         "de-",        "de.",         "de@euro",
    "de DE",         "de_DE_AT",    "de_AT_DE",   "de_XX",       "de_ZZZ",
    "de_D\xc3\xa9",  "en_US_POSIX", "de_419",     "es_419",      "en_150",
    "en_001",        "de.UTF-8",    "de_DE.utf8", "sr_RS@latin", "uz_UZ@cyrillic",
    "ca_ES@valencia"};

// Names whose script or territory changes which of a language's locales Qt chooses.
constexpr const char* kScriptsAndTerritories[] = {"zh_TW", "zh_Hans_TW", "zh_Hant_CN", "zh_HK",
                                                  "pa_PK", "pa_Arab",    "sr_Latn_ME"};

// The table the programs look a name up in, written from Qt's locale data when they are built,
// answers as Qt's own reading of the name does: every language with every territory, every
// code of a language alone and with a few territories, the names above, and names that are no
// locale at all.
TEST(FormatSettingsForLocaleNameTest, AnswersAsQtReadsTheName) {
    std::vector<std::string> names;
    for (const auto& list :
         {std::span<const char* const>(kNoLocales), std::span<const char* const>(kBentNames),
          std::span<const char* const>(kScriptsAndTerritories)})
        names.insert(names.end(), list.begin(), list.end());
    const std::vector<std::string> territories = territoryCodesOfQt();
    for (const std::string& language : languageCodesOfQt()) {
        names.push_back(language);
        for (const char* territory : {"US", "DE", "CN", "RS", "XX"})
            names.push_back(language + "_" + territory);
    }
    for (int language = QLocale::C + 1; language <= QLocale::LastLanguage; ++language) {
        const std::string code =
            QLocale::languageToCode(static_cast<QLocale::Language>(language)).toStdString();
        if (code.empty())
            continue;
        for (const std::string& territory : territories)
            names.push_back(code + "_" + territory);
    }
    const std::vector<std::string> withData = namesOfLocalesWithData();
    names.insert(names.end(), withData.begin(), withData.end());

    int mismatches = 0;
    for (const std::string& name : names) {
        const FormatSettings table = formatSettingsForLocaleName(name);
        const FormatSettings qt = formatSettingsForLocale(QLocale(QString::fromStdString(name)));
        if (table.decimalSeparator != qt.decimalSeparator ||
            table.shortDatePattern != qt.shortDatePattern) {
            if (++mismatches <= 20)
                ADD_FAILURE() << "'" << name << "': the table gives " << table.decimalSeparator
                              << " " << table.shortDatePattern << ", Qt " << qt.decimalSeparator
                              << " " << qt.shortDatePattern;
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << names.size() << " names";
}

} // namespace
} // namespace velmora

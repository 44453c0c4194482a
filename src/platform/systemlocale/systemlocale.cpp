#include "platform/systemlocale/systemlocale.h"

#include "platform/systemlocale/localetable.h"

#include <algorithm>
#include <optional>
#include <string>
#include <tuple>

namespace velmora {

namespace {

// The codes a locale name spells, as Qt reads them. `named` is false for a name that does not
// start with a language code of two or three characters.
struct NameCodes {
    bool named = false;
    std::string_view language;
    std::string_view script;
    std::string_view territory;
};

bool isCodeCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isCode(std::string_view tag) {
    return !tag.empty() && std::all_of(tag.begin(), tag.end(), isCodeCharacter);
}

std::optional<std::uint16_t> idOfCode(std::span<const localetable::Code> codes,
                                      std::string_view code) {
    const auto found =
        std::lower_bound(codes.begin(), codes.end(), code,
                         [](const localetable::Code& entry, std::string_view sought) {
                             return entry.code < sought;
                         });
    if (found == codes.end() || found->code != code)
        return std::nullopt;
    return found->id;
}

bool isScriptCode(std::string_view tag) {
    return idOfCode(localetable::scriptCodes, tag).has_value();
}

// language[_script][_territory], each code letters and digits, each separator one of _ - . @;
// the first tag that is not a code, and whatever follows the territory (an encoding, a
// modifier), ends the name. A second tag that is no script is the territory.
NameCodes splitLocaleName(std::string_view name) {
    enum class Expect { Language, Script, Territory, Nothing };
    NameCodes codes;
    Expect expect = Expect::Language;
    while (!name.empty() && expect != Expect::Nothing) {
        const std::string_view tag = name.substr(0, name.find_first_of("_-.@"));
        if (!isCode(tag))
            break;
        name.remove_prefix(tag.size());
        const bool separated = !name.empty();
        if (separated)
            name.remove_prefix(1);
        switch (expect) {
        case Expect::Language:
            if (tag.size() != 2 && tag.size() != 3)
                return NameCodes{};
            codes.language = tag;
            expect = separated ? Expect::Script : Expect::Nothing;
            break;
        case Expect::Script:
            if (isScriptCode(tag)) {
                codes.script = tag;
                expect = separated ? Expect::Territory : Expect::Nothing;
                break;
            }
            [[fallthrough]];
        case Expect::Territory:
            codes.territory = tag;
            expect = Expect::Nothing;
            break;
        case Expect::Nothing:
            break;
        }
    }
    codes.named = expect != Expect::Language;
    return codes;
}

std::string withCase(std::string_view code, int (*convert)(int)) {
    std::string converted(code);
    for (char& c : converted)
        c = static_cast<char>(convert(static_cast<unsigned char>(c)));
    return converted;
}

int asciiLower(int c) {
    return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
}

int asciiUpper(int c) {
    return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
}

const localetable::Row* rowOf(std::uint16_t language, std::uint16_t script) {
    const auto key = [](const localetable::Row& row) {
        return std::make_tuple(row.language, row.script);
    };
    const auto found = std::lower_bound(
        localetable::rows.begin(), localetable::rows.end(), std::make_tuple(language, script),
        [&key](const localetable::Row& row, const auto& sought) { return key(row) < sought; });
    if (found == localetable::rows.end() || key(*found) != std::make_tuple(language, script))
        return nullptr;
    return &*found;
}

// The index of the conventions of a language in a script (0: none named) and a territory (0:
// none named or one Qt does not know).
std::uint16_t conventionsOf(std::uint16_t language, std::uint16_t script, std::uint16_t territory) {
    const localetable::Row* row = rowOf(language, script);
    if (row == nullptr && script != 0)
        row = rowOf(language, 0);
    if (row == nullptr)
        return 0;
    const auto territories =
        localetable::territoryConventions.subspan(row->firstTerritory, row->territoryCount);
    const auto found = std::find_if(territories.begin(), territories.end(),
                                    [territory](const localetable::TerritoryConventions& t) {
                                        return t.territory == territory;
                                    });
    return found == territories.end() ? row->conventions : found->conventions;
}

} // namespace

FormatSettings formatSettingsForLocaleName(std::string_view localeName) {
    const NameCodes codes = splitLocaleName(localeName);
    if (!codes.named)
        return cLocaleSettings();
    const std::optional<std::uint16_t> language =
        idOfCode(localetable::languageCodes, withCase(codes.language, asciiLower));
    if (!language)
        return cLocaleSettings();
    const std::uint16_t script = idOfCode(localetable::scriptCodes, codes.script).value_or(0);
    const std::uint16_t territory =
        idOfCode(localetable::territoryCodes, withCase(codes.territory, asciiUpper)).value_or(0);
    const localetable::Conventions& conventions =
        localetable::conventions[conventionsOf(*language, script, territory)];
    return FormatSettings{conventions.decimalSeparator, std::string(conventions.shortDatePattern)};
}

FormatSettings formatSettingsFromEnvironment() {
    FormatSettings settings;
    settings.decimalSeparator =
        formatSettingsForLocaleName(numericLocaleNameFromEnvironment()).decimalSeparator;
    settings.shortDatePattern =
        formatSettingsForLocaleName(timeLocaleNameFromEnvironment()).shortDatePattern;
    return settings;
}

} // namespace velmora

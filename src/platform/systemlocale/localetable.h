// The table velmora-localegen writes from Qt's locale data when the program is built: what the
// codes of a locale name stand for, and the conventions of every combination of language,
// script and territory they can spell.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace velmora::localetable {

// A code of a locale name and the number Qt gives what it stands for; 0 is "any".
struct Code {
    std::string_view code;
    std::uint16_t id;
};

struct Conventions {
    char decimalSeparator;
    std::string_view shortDatePattern;
};

// The conventions of a language written in a script (script 0: the name gives none) in every
// territory: those of `conventions`, but for the territories of `territories`, a run of
// `territoryCount` entries from `firstTerritory`.
struct Row {
    std::uint16_t language;
    std::uint16_t script;
    std::uint16_t conventions;
    std::uint16_t firstTerritory;
    std::uint16_t territoryCount;
};

struct TerritoryConventions {
    std::uint16_t territory;
    std::uint16_t conventions;
};

// Sorted by code: languages in lower case (ISO 639, two or three letters), scripts as written
// (ISO 15924, a capital and three lower-case letters), territories in upper case (ISO 3166
// letters or UN M.49 digits).
extern const std::span<const Code> languageCodes;
extern const std::span<const Code> scriptCodes;
extern const std::span<const Code> territoryCodes;

extern const std::span<const Conventions> conventions; // [0]: the C conventions

// Sorted by language, then script. A language without a row has the C conventions; a script
// without a row, those of the language's row of script 0.
extern const std::span<const Row> rows;

// The territories of each row, sorted by territory within the row.
extern const std::span<const TerritoryConventions> territoryConventions;

} // namespace velmora::localetable

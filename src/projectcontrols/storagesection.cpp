#include "projectcontrols/storagesection.h"

#include "projectcontrols/projectcontrols.h"

#include <algorithm>

namespace velmora {

namespace {

// The key of each basin field and the text it fills.
struct BasinKey {
    std::string_view key;
    std::string PondStorageText::*text;
    int StorageLines::*line;
    StorageField field;
};

constexpr std::array<BasinKey, 4> kBasinKeys{{
    {"bottom", &PondStorageText::bottomElev, &StorageLines::bottom, StorageField::Bottom},
    {"length", &PondStorageText::length, &StorageLines::length, StorageField::Length},
    {"width", &PondStorageText::width, &StorageLines::width, StorageField::Width},
    {"slope", &PondStorageText::sideSlope, &StorageLines::sideSlope, StorageField::SideSlope},
}};

std::string firstWord(const ExtensionLine& line) {
    return line.words.empty() ? std::string() : line.words.front();
}

bool blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

std::string word(const std::string& text, int row, const FormatSettings& settings) {
    try {
        return extensionNumber(text, settings);
    } catch (const ConversionError&) {
        throw EditConversionError(text, kPondStorageName, row);
    }
}

} // namespace

PondStorageText storageOfSection(const ExtensionSection* section) {
    PondStorageText storage;
    if (section == nullptr)
        return storage;
    for (const ExtensionLine& line : section->lines) {
        if (line.key == "type") {
            storage.type = storageTypeOfWord(firstWord(line)).value_or(StorageType::Prism);
        } else if (line.key == "method") {
            storage.method = storageMethodOfWord(firstWord(line)).value_or(StorageMethod::Conic);
        } else if (line.key == "row" && line.words.size() == 2) {
            storage.rows.push_back({line.words[0], line.words[1]});
        } else {
            for (const BasinKey& basin : kBasinKeys)
                if (line.key == basin.key)
                    storage.*basin.text = firstWord(line);
        }
    }
    return storage;
}

std::string extensionNumber(const std::string& text, const FormatSettings& settings) {
    StrToFloat(text, settings); // throws for a text that is not a number
    std::string number;
    for (const char c : text) {
        if (c == ' ' || c == '\t')
            continue;
        number += c == settings.decimalSeparator ? '.' : c;
    }
    return number;
}

std::optional<ExtensionSection> sectionOfStorage(const PondStorageText& storage,
                                                 const FormatSettings& settings) {
    if (storage.type == StorageType::Prism)
        return std::nullopt;
    ExtensionSection section{std::string(kStorageSectionName), {}, 0};
    section.lines.push_back({"type", {std::string(storageTypeWord(storage.type))}, 0});
    if (storage.type == StorageType::ElevationArea)
        section.lines.push_back({"method", {std::string(storageMethodWord(storage.method))}, 0});
    if (usesStorageTable(storage.type)) {
        for (std::size_t i = 0; i < storage.rows.size(); ++i) {
            const StorageRowText& row = storage.rows[i];
            if (blank(row.elevation) && blank(row.value))
                continue;
            const int number = static_cast<int>(i) + 1;
            section.lines.push_back(
                {"row",
                 {word(row.elevation, number, settings), word(row.value, number, settings)},
                 0});
        }
    } else {
        for (const BasinKey& basin : kBasinKeys)
            section.lines.push_back(
                {std::string(basin.key), {word(storage.*basin.text, 0, settings)}, 0});
    }
    return section;
}

int StorageLines::lineOf(const StorageProblem& problem) const {
    int line = 0;
    switch (problem.field) {
    case StorageField::Elevation:
    case StorageField::Value:
        if (problem.row > 0 && static_cast<std::size_t>(problem.row) <= rows.size())
            line = rows[static_cast<std::size_t>(problem.row) - 1];
        break;
    case StorageField::Table:
        line = rows.empty() ? type : rows.front();
        break;
    default:
        for (const BasinKey& basin : kBasinKeys)
            if (basin.field == problem.field)
                line = this->*basin.line;
        break;
    }
    return line > 0 ? line : (type > 0 ? type : section);
}

StorageLines storageLinesOf(const ExtensionSection& section) {
    StorageLines lines;
    lines.section = section.line;
    for (const ExtensionLine& line : section.lines) {
        if (line.key == "type")
            lines.type = line.line;
        else if (line.key == "method")
            lines.method = line.line;
        else if (line.key == "row")
            lines.rows.push_back(line.line);
        for (const BasinKey& basin : kBasinKeys)
            if (line.key == basin.key)
                lines.*basin.line = line.line;
    }
    return lines;
}

} // namespace velmora

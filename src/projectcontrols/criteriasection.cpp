#include "projectcontrols/criteriasection.h"

#include "projectcontrols/projectcontrols.h"

#include <algorithm>

namespace velmora {

namespace {

constexpr std::string_view kSection = "criteria";
constexpr int kSignificantDigits = 15;

std::string trimmedText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::string extensionNumberWord(const std::string& text, const FormatSettings& settings,
                                std::string_view control, int row) {
    double value = 0;
    try {
        value = StrToFloat(text, settings);
    } catch (const ConversionError&) {
        throw EditConversionError(text, control, row);
    }
    std::string word = trimmedText(text);
    std::replace(word.begin(), word.end(), settings.decimalSeparator, '.');
    if (isExtensionNumber(word))
        return word;
    return FloatToStrF(value, ffGeneral, kSignificantDigits, 0, cLocaleSettings());
}

std::optional<ExtensionSection> criteriaSection(const CriteriaControls& criteria,
                                                const FormatSettings& settings) {
    ExtensionSection section;
    section.name = std::string(kSection);
    const auto number = [&](const char* key, const std::string& text, const char* control) {
        if (!text.empty())
            section.lines.push_back({key, {extensionNumberWord(text, settings, control)}, 0});
    };
    number("recovery-hours", criteria.recoveryHours, kRecoveryHoursControl);
    if (criteria.recoveryOf == "half" || criteria.recoveryOf == "full")
        section.lines.push_back({"recovery-of", {criteria.recoveryOf}, 0});
    number("top-of-bank", criteria.topOfBank, kTopOfBankControl);
    number("freeboard", criteria.freeboard, kFreeboardControl);
    if (section.lines.empty())
        return std::nullopt;
    return section;
}

CriteriaControls criteriaFromSection(const ExtensionSection& section) {
    CriteriaControls criteria;
    for (const ExtensionLine& line : section.lines) {
        const std::string word = line.words.empty() ? std::string() : line.words.front();
        if (line.key == "recovery-hours")
            criteria.recoveryHours = word;
        else if (line.key == "recovery-of")
            criteria.recoveryOf = word;
        else if (line.key == "top-of-bank")
            criteria.topOfBank = word;
        else if (line.key == "freeboard")
            criteria.freeboard = word;
    }
    return criteria;
}

} // namespace velmora

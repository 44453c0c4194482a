// The sections after the original layout: what each key may hold, read and written as words.
#include "projectfile/projectfile.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace velmora {

namespace {

// A word the key may start with, and how many numbers follow it.
struct Choice {
    std::string_view word;
    int numbers = 0;
};

// What a key takes: one of its choices and that choice's numbers, or (without choices) a fixed
// count of numbers. A key that repeats holds one row of a list.
struct KeyGrammar {
    std::string_view key;
    std::vector<Choice> choices;
    int numbers = 0;
    bool repeats = false;
};

struct SectionGrammar {
    std::string_view name;
    std::vector<KeyGrammar> keys;
};

const std::vector<SectionGrammar>& grammar() {
    static const std::vector<SectionGrammar> sections{
        {"storage",
         {
             {"type", {{"prism"}, {"elevation-area"}, {"elevation-volume"}, {"basin"}}, 0, false},
             {"method", {{"conic"}, {"average-end-area"}}, 0, false},
             {"row", {}, 2, true},     // elevation (ft), area (ac) or volume (ac-ft)
             {"bottom", {}, 1, false}, // ft
             {"length", {}, 1, false}, // ft
             {"width", {}, 1, false},  // ft
             {"slope", {}, 1, false},  // horizontal per vertical
         }},
        {"outlet",
         {
             {"tailwater", {}, 1, false}, // ft
             {"device",
              {{"rectangular-weir", 4},    // crest, length, coefficient, end contractions
               {"vnotch-weir", 3},         // crest, angle, coefficient
               {"broad-weir", 3},          // crest, length, coefficient
               {"circular-orifice", 3},    // invert, diameter, coefficient
               {"rectangular-orifice", 4}, // invert, width, height, coefficient
               {"circular-riser", 4}},     // crest, diameter, weir and orifice coefficients
              0,
              true},
         }},
        {"criteria",
         {
             {"recovery-hours", {}, 1, false}, // h
             {"recovery-of", {{"half"}, {"full"}}, 0, false},
             {"top-of-bank", {}, 1, false}, // ft
             {"freeboard", {}, 1, false},   // ft
         }},
    };
    return sections;
}

const SectionGrammar* sectionGrammar(std::string_view name) {
    const auto& sections = grammar();
    const auto found = std::find_if(sections.begin(), sections.end(),
                                    [&](const SectionGrammar& s) { return s.name == name; });
    return found == sections.end() ? nullptr : &*found;
}

std::string inQuotes(std::string_view word) {
    return "'" + std::string(word) + "'";
}

std::string choicesText(const std::vector<Choice>& choices) {
    std::string text;
    for (std::size_t i = 0; i < choices.size(); ++i)
        text += std::string(i == 0                    ? ""
                            : i + 1 == choices.size() ? " or "
                                                      : ", ") +
                std::string(choices[i].word);
    return text;
}

std::string countText(int count, const char* what) {
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

} // namespace

bool isExtensionNumber(std::string_view word) {
    if (word.empty() || word.find(',') != std::string_view::npos)
        return false;
    std::string_view digits = word;
    if (digits.front() == '+')
        digits.remove_prefix(1); // from_chars takes a minus but no plus
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, value);
    return !digits.empty() && error == std::errc() && stop == end && std::isfinite(value) &&
           digits.find_first_of("xXpP") == std::string_view::npos;
}

std::optional<std::string> extensionLineProblem(std::string_view section, std::string_view key,
                                                const std::vector<std::string>& words) {
    const SectionGrammar* sectionKeys = sectionGrammar(section);
    if (sectionKeys == nullptr)
        return "the section [" + std::string(section) + "] is not one this program knows";
    const auto found = std::find_if(sectionKeys->keys.begin(), sectionKeys->keys.end(),
                                    [&](const KeyGrammar& k) { return k.key == key; });
    if (found == sectionKeys->keys.end())
        return "the key " + inQuotes(key) + " is not one of the section [" + std::string(section) +
               "]";
    const KeyGrammar& grammarOfKey = *found;
    std::size_t first = 0;
    int numbers = grammarOfKey.numbers;
    if (!grammarOfKey.choices.empty()) {
        const auto choice =
            words.empty() ? grammarOfKey.choices.end()
                          : std::find_if(grammarOfKey.choices.begin(), grammarOfKey.choices.end(),
                                         [&](const Choice& c) { return c.word == words[0]; });
        if (choice == grammarOfKey.choices.end())
            return std::string(key) + " takes " + choicesText(grammarOfKey.choices) +
                   (words.empty() ? std::string() : ", not " + inQuotes(words[0]));
        first = 1;
        numbers = choice->numbers;
    }
    const std::size_t expected = first + static_cast<std::size_t>(numbers);
    if (words.size() != expected) {
        const std::string what = first == 1 ? std::string(key) + " " + words[0] : std::string(key);
        return what + " takes " + countText(numbers, "number") + ", not " +
               std::to_string(words.size() - first);
    }
    for (std::size_t i = first; i < words.size(); ++i)
        if (!isExtensionNumber(words[i]))
            return inQuotes(words[i]) + " is not a number written with a point";
    return std::nullopt;
}

bool extensionKeyRepeats(std::string_view section, std::string_view key) {
    const SectionGrammar* sectionKeys = sectionGrammar(section);
    if (sectionKeys == nullptr)
        return false;
    for (const KeyGrammar& k : sectionKeys->keys)
        if (k.key == key)
            return k.repeats;
    return false;
}

const ExtensionSection* findSection(const std::vector<ExtensionSection>& sections,
                                    std::string_view name) {
    const auto found = std::find_if(sections.begin(), sections.end(),
                                    [&](const ExtensionSection& s) { return s.name == name; });
    return found == sections.end() ? nullptr : &*found;
}

std::string formatExtension(const std::vector<ExtensionSection>& sections) {
    std::string text;
    for (const ExtensionSection& section : sections) {
        text += "[" + section.name + "]\r\n";
        for (const ExtensionLine& line : section.lines) {
            text += line.key;
            for (const std::string& word : line.words)
                text += " " + word;
            text += "\r\n";
        }
    }
    return text;
}

} // namespace velmora

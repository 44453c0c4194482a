// The pond storage between the user's texts and a run's numbers: reading the texts, what is
// wrong with them (said beside the field in the storage window, with its line by velmora-cli
// check, as "CHECK DATA!" by a run), the words a project file and the outputs use, and the
// plan of a storage scaled by one factor (the sizing of the pond).
#pragma once

#include "engine/storagetypes.h"
#include "platform/conversions.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The name failures give the storage, as the main window names its controls: the storage
// window stands for it.
inline constexpr std::string_view kPondStorageName = "PondStorage";

// The input a storage problem concerns.
enum class StorageField {
    Table,     // the table as a whole
    Elevation, // a row's elevation
    Value,     // a row's area or volume
    Bottom,    // the basin's bottom elevation
    Length,    // the basin's bottom length
    Width,     // the basin's bottom width
    SideSlope, // the basin's side slope
};

struct StorageProblem {
    StorageField field = StorageField::Table;
    int row = 0; // the table's row, from 1; 0 for a problem of no one row
    std::string message;
    bool operator==(const StorageProblem&) const = default;
};

// The problem as a line says it: "row 3: the elevation (24.5 ft) is not above row 2's (25
// ft)", or the message alone for no one row.
std::string storageProblemText(const StorageProblem& problem);

// The problem as a failed run says it: "Pond storage row 3: ...", "Pond storage: ...".
std::string storageFailureText(const StorageProblem& problem);

// The texts a type reads, converted. A table row with both cells empty is passed over (a row
// added and left empty); one empty cell is a problem. Every text that is not a number is a
// problem; the definition then holds 0 in its place.
struct StorageReading {
    StorageDefinition definition;
    std::vector<StorageProblem> problems;
    std::vector<int> rowOfEntry; // the text row (from 1) of each of the definition's rows
};

StorageReading readPondStorage(const PondStorageText& text, const FormatSettings& settings);

// What stops a definition from holding water for a pool at `permPoolElev` ft (none: the pool is
// not known, and not checked): too few rows, rows out of order, negative areas, a table or a
// bottom above the pool, a basin with no room. A row goes by its number in `rowNumbers` (a
// reading's rowOfEntry), or by its place in the definition from 1 when there is none. Numbers
// in the messages in the general format of `settings`.
std::vector<StorageProblem> storageProblems(const StorageDefinition& definition,
                                            std::optional<double> permPoolElev,
                                            const FormatSettings& settings,
                                            std::span<const int> rowNumbers = {});

// The words of a project file's [storage] section.
std::string_view storageTypeWord(StorageType type);       // "prism", "elevation-area", ...
std::string_view storageMethodWord(StorageMethod method); // "conic", "average-end-area"
std::optional<StorageType> storageTypeOfWord(std::string_view word);
std::optional<StorageMethod> storageMethodOfWord(std::string_view word);

// Where a storage's description stands.
enum class StorageWording {
    ReportPage,  // after "POND DATA:  STORAGE: ": "ELEV.-AREA TABLE, CONIC (6 ROWS)"
    DesignSheet, // in the design sheet's crowded heading: "6-row elev.-area table"
    CommandLine, // "elevation-area table, conic, 6 rows"
};

// The storage in words, its numbers in the general format of `settings`.
std::string describeStorage(const StorageDefinition& definition, StorageWording wording,
                            const FormatSettings& settings);

// The pond's plan scaled by `factor`: every area of an elevation-area table, every volume of
// an elevation-volume table, a basin's bottom length and width each by sqrt(factor) (keeping
// their ratio). Each scaled number is kept to six significant digits, as Save writes it, so
// that a run of the scaled definition and a run of the file saved from it are the same run.
StorageDefinition scaledPlan(const StorageDefinition& definition, double factor);

// The same on the texts: each number the type reads that converts is replaced by its scaled
// value in the format of `settings`; the elevations stay as typed.
PondStorageText scaledPlanText(const PondStorageText& text, double factor,
                               const FormatSettings& settings);

} // namespace velmora

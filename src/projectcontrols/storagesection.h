// The pond storage between a project file's [storage] section and the storage's texts: Open
// puts the section's words into the texts, Save writes the texts of a storage other than the
// prism as the section.
#pragma once

#include "engine/storagetext.h"
#include "engine/storagetypes.h"
#include "projectfile/projectfile.h"

#include <optional>
#include <string>

namespace velmora {

inline constexpr std::string_view kStorageSectionName = "storage";

// The storage a file's section describes, its numbers as the reader delivered them (with the
// settings' decimal separator); the prism for a file without the section.
PondStorageText storageOfSection(const ExtensionSection* section);

// The section Save writes for the storage, numbers with a point and otherwise as typed; none for
// the prism. Only what the type reads is written; a table row whose two cells are empty is
// left out. Throws EditConversionError (control kPondStorageName, row() the table's row or 0)
// at the first text that does not convert.
std::optional<ExtensionSection> sectionOfStorage(const PondStorageText& storage,
                                                 const FormatSettings& settings);

// A number typed in the settings' format as the extension writes it: blanks dropped, the
// decimal separator a point, digits as typed. Throws ConversionError for a text that does not
// convert.
std::string extensionNumber(const std::string& text, const FormatSettings& settings);

// Where a file's section holds each part of the storage, for messages that name the line.
struct StorageLines {
    int section = 0; // the line "[storage]"
    int type = 0;    // 0: the section has no such line
    int method = 0;
    std::vector<int> rows; // each row line in order
    int bottom = 0;
    int length = 0;
    int width = 0;
    int sideSlope = 0;

    // The line a problem of the storage concerns; the section's line when none is nearer.
    int lineOf(const StorageProblem& problem) const;
};

StorageLines storageLinesOf(const ExtensionSection& section);

} // namespace velmora

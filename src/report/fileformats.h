// The files a report or a plot is written to, told apart by name alone: what velmora-cli checks
// before it starts Qt to draw them.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora {

enum class PaperSize { Letter, A4 };

enum class ReportFormat { Pdf, Png, Svg, Json };

// The format a file name asks for by its extension, .pdf, .png, .svg or .json in any case;
// none for any other name.
std::optional<ReportFormat> reportFormatForPath(const std::filesystem::path& path);

// Letter for the locales of countries that print on US Letter (en_US, en_CA, fr_CA, es_MX,
// en_PH, ...) and for C/POSIX; A4 for every other locale. Encoding and modifier are ignored.
PaperSize paperSizeForLocaleName(std::string_view localeName);

inline constexpr int kMaxPngScale = 8; // device pixels per page pixel

} // namespace velmora

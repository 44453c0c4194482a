#include "report/fileformats.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace velmora {

namespace {

constexpr std::array<std::string_view, 14> kLetterTerritories{
    "US", "CA", "MX", "CL", "CO", "CR", "DO", "GT", "NI", "PA", "PH", "PR", "SV", "VE"};

std::string uppercase(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

} // namespace

std::optional<ReportFormat> reportFormatForPath(const std::filesystem::path& path) {
    const std::string extension = uppercase(path.extension().string());
    if (extension == ".PDF")
        return ReportFormat::Pdf;
    if (extension == ".PNG")
        return ReportFormat::Png;
    if (extension == ".SVG")
        return ReportFormat::Svg;
    if (extension == ".JSON")
        return ReportFormat::Json;
    return std::nullopt;
}

PaperSize paperSizeForLocaleName(std::string_view localeName) {
    const std::string_view name = localeName.substr(0, localeName.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return PaperSize::Letter;
    const auto separator = name.find_first_of("_-");
    if (separator == std::string_view::npos)
        return PaperSize::A4;
    const std::string territory = uppercase(name.substr(separator + 1));
    const bool letter = std::find(kLetterTerritories.begin(), kLetterTerritories.end(),
                                  territory) != kLetterTerritories.end();
    return letter ? PaperSize::Letter : PaperSize::A4;
}

} // namespace velmora

#include "projectcontrols/rainfallimport.h"

#include "engine/intensityattc.h"

#include <cmath>
#include <string>

namespace velmora {

namespace {

constexpr double kDurationScale = 1e4; // four decimals of an hour: 5 minutes is 0.0833 h
constexpr double kDepthScale = 1e3;    // three decimals of an inch, as the file keeps them
constexpr int kIntensityDecimals = 3;  // in/h, as the file keeps them
constexpr int kSignificantDigits = 15;

// To the decimals the grid and the file show; a value too large to scale stays as it is.
double rounded(double value, double scale) {
    const double scaled = value * scale;
    return std::isfinite(scaled) ? std::round(scaled) / scale : value;
}

} // namespace

void fillRainfallGrid(TextGrid& grid, const std::vector<PrecipitationRow>& rows,
                      const FormatSettings& settings) {
    grid.setRowCount(1);
    int row = 1;
    for (const PrecipitationRow& source : rows) {
        grid.setCell(0, row, FloatToStr(rounded(source.hours, kDurationScale), settings));
        for (std::size_t p = 0; p < source.depths.size(); ++p)
            grid.setCell(static_cast<int>(p) + 1, row,
                         FloatToStr(rounded(source.depths[p], kDepthScale), settings));
        ++row;
    }
}

std::array<double, kReturnPeriodCount> fillIntensitiesAtTc(ProjectForm& form,
                                                           const FormatSettings& settings) {
    std::string tcText = form.editText("EditPreTc");
    double tcMinutes = 0;
    try {
        tcMinutes = StrToFloat(tcText, settings);
    } catch (const ConversionError&) {
        throw EditConversionError(std::move(tcText), "EditPreTc");
    }
    const RainfallTable rainfall = captureRainfall(form.rainfallGrid(), settings);
    const std::array<double, kReturnPeriodCount> intensities = intensitiesAtTc(rainfall, tcMinutes);
    form.setIntensityMethod(IntensityMethod::UserSupplied);
    for (int p = 0; p < kReturnPeriodCount; ++p)
        form.setUserIntensity(p, FloatToStrF(intensities[static_cast<std::size_t>(p)], ffFixed,
                                             kSignificantDigits, kIntensityDecimals, settings));
    form.showIntensityGrid(true);
    return intensities;
}

} // namespace velmora

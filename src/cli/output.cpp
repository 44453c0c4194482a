#include "cli/output.h"

#include "engine/outletdevicetext.h"
#include "engine/storagetext.h"
#include "report/reportcolumns.h"
#include "report/reportjson.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iomanip>

namespace velmora {

namespace {

constexpr int kTextColumnWidth = 13;

std::string G(double v, const FormatSettings& s) {
    return FloatToStr(v, s);
}

std::string methodLine(const ResultsRun& run, const FormatSettings& s) {
    return describeOutlet(outletOf(run), OutletWording::CommandLine, s);
}

std::string preDevelopmentLine(const ResultsRun& run, const FormatSettings& s) {
    const DesignInputs& in = run.inputs;
    if (!run.preDevRate)
        return "Pre-development runoff rate: none (no intensity method selected)";
    std::string intensity = in.intensityMethod == IntensityMethod::CityCurves
                                ? "city curves, Tc " + G(in.preTc, s) + " min"
                                : "user intensity " + G(run.eventUserIntensity, s) + " in/hr";
    return "Pre-development runoff rate: " + FloatToStrF(*run.preDevRate, ffFixed, 10, 2, s) +
           " cfs (" + intensity + ")";
}

void printHeadingRow(std::ostream& out, const char* ReportColumn::*heading) {
    for (const ReportColumn& column : kReportColumns)
        out << std::setw(kTextColumnWidth) << column.*heading;
    out << '\n';
}

void writeJsonRow(std::ostream& out, const RoutingRow& row) {
    out << '{';
    bool first = true;
    for (const ReportColumn& column : kReportColumns) {
        out << (first ? "" : ", ") << '"' << column.field
            << "\": " << roundTripNumber(row.*column.member);
        first = false;
    }
    out << ", \"infiltrationVol\": " << roundTripNumber(row.infiltrationVol) << '}';
}

} // namespace

std::string roundTripNumber(double value) {
    if (!std::isfinite(value))
        return "null";
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string outletJsonMember(const ResultsRun& run) {
    const DesignInputs& in = run.inputs;
    if (in.dischargeMethod != DischargeMethod::MultiStageOutlet)
        return {};
    std::string json = ",\n \"outlet\": {\"tailwater\": " +
                       (in.tailwater ? roundTripNumber(*in.tailwater) : std::string("null")) +
                       ", \"devices\": [";
    bool first = true;
    for (const MultiStageDevice& device : in.outletDevices) {
        const DeviceKindEntry& kind = deviceKindEntry(kindOf(device));
        const auto values = fieldValuesOf(device);
        json += std::string(first ? "\n  " : ",\n  ") + "{\"kind\": " + jsonString(kind.word);
        for (const DeviceFieldEntry& field : kind.fields)
            json += ", " + jsonString(field.jsonKey) + ": " +
                    roundTripNumber(values[static_cast<std::size_t>(field.field)].value_or(0.0));
        json += "}";
        first = false;
    }
    return json + "]}";
}

void printRunText(std::ostream& out, const ResultsRun& run, const FormatSettings& s) {
    const DesignInputs& in = run.inputs;
    out << "Velmora    Proj. Date: " << DateToStr(in.projDate, s) << "   Proj. No.: " << in.projNo
        << '\n';
    out << "Design Rainfall Event: " << run.eventLabel << "  Proj. Descr.: " << in.projDescr
        << "\n\n";
    out << "Pre-development:  area " << G(in.preArea, s) << " ac, C " << G(in.preC, s) << ", Tc "
        << G(in.preTc, s) << " min\n";
    out << "Post-development: area " << G(in.postArea, s) << " ac, C " << G(in.postC, s) << '\n';
    if (replacesPondArea(in.storage.type))
        out << "Pond:             storage "
            << describeStorage(in.storage, StorageWording::CommandLine, s);
    else
        out << "Pond:             surface area " << G(in.pondArea, s) << " ac";
    out << ", permanent pool " << G(in.permPoolElev, s) << " ft, percolation " << G(in.permRate, s)
        << " in/hr\n";
    out << preDevelopmentLine(run, s) << '\n';
    out << "Outlet: " << methodLine(run, s) << "\n\n";

    printHeadingRow(out, &ReportColumn::heading1);
    printHeadingRow(out, &ReportColumn::heading2);
    for (const RoutingRow& row : run.routing.event(in.designEvent)) {
        for (const ReportColumn& column : kReportColumns)
            out << std::setw(kTextColumnWidth)
                << FloatToStrF(column.shown(row), ffFixed, column.precision, column.digits, s);
        out << '\n';
    }
    out << '\n';
    out << "Peak Stage(ft) = " << FloatToStrF(run.summary.peakStage, ffFixed, 12, 2, s) << '\n';
    out << "Peak Rate of Outflow(cfs) = " << FloatToStrF(run.summary.peakOutflow, ffFixed, 12, 2, s)
        << '\n';
    out << "Peak Vol. Outflow(ac-ft) = " << FloatToStrF(run.summary.peakVolOut, ffFixed, 12, 4, s)
        << '\n';
    out << "Max. Vol. Storage req'd.(ac-ft) = "
        << FloatToStrF(run.summary.maxStorage, ffFixed, 12, 4, s) << '\n';
}

void printRunCsv(std::ostream& out, const ResultsRun& run) {
    bool first = true;
    for (const ReportColumn& column : kReportColumns) {
        out << (first ? "" : ",") << column.field;
        first = false;
    }
    out << ",infiltrationVol\n";
    for (const RoutingRow& row : run.routing.event(run.inputs.designEvent)) {
        for (const ReportColumn& column : kReportColumns)
            out << roundTripNumber(row.*column.member) << ',';
        out << roundTripNumber(row.infiltrationVol) << '\n';
    }
}

void printRunJson(std::ostream& out, const ResultsRun& run, const std::string& moreMembers) {
    out << "{\"designEvent\": " << run.inputs.designEvent
        << ", \"eventLabel\": " << jsonString(run.eventLabel)
        << ", \"eventExponent\": " << roundTripNumber(run.eventExponent);
    out << ", \"preDevRate\": " << (run.preDevRate ? roundTripNumber(*run.preDevRate) : "null");
    out << ", \"infiltrationRate\": " << roundTripNumber(run.infiltrationRate);
    out << ", \"maxDuration\": " << roundTripNumber(run.maxDuration);
    out << ",\n \"events\": [";
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        out << (p == 0 ? "\n  " : ",\n  ") << "{\"returnPeriod\": " << kReturnPeriodYears[p]
            << ", \"rows\": [";
        bool first = true;
        for (const RoutingRow& row : run.routing.event(p)) {
            out << (first ? "\n   " : ",\n   ");
            writeJsonRow(out, row);
            first = false;
        }
        out << "]}";
    }
    const RoutingSummary& summary = run.summary;
    out << "],\n \"summary\": {\"peakStage\": " << roundTripNumber(summary.peakStage)
        << ", \"peakOutflow\": " << roundTripNumber(summary.peakOutflow)
        << ", \"peakVolOut\": " << roundTripNumber(summary.peakVolOut)
        << ", \"maxStorage\": " << roundTripNumber(summary.maxStorage) << '}' << moreMembers
        << "}\n";
}

std::string storageJsonMember(const ResultsRun& run) {
    const StorageDefinition& d = run.inputs.storage;
    if (!replacesPondArea(d.type))
        return {};
    std::string json = ",\n \"storage\": {\"type\": " + jsonString(storageTypeWord(d.type));
    if (d.type == StorageType::ElevationArea)
        json += ", \"method\": " + jsonString(storageMethodWord(d.method));
    if (usesStorageTable(d.type)) {
        const char* value = d.type == StorageType::ElevationArea ? "area" : "volume";
        json += ", \"rows\": [";
        for (std::size_t i = 0; i < d.rows.size(); ++i)
            json += std::string(i == 0 ? "" : ", ") +
                    "{\"elevation\": " + roundTripNumber(d.rows[i].elevation) + ", \"" + value +
                    "\": " + roundTripNumber(d.rows[i].value) + "}";
        json += "]";
    } else {
        json += ", \"bottom\": " + roundTripNumber(d.bottomElev) +
                ", \"length\": " + roundTripNumber(d.length) +
                ", \"width\": " + roundTripNumber(d.width) +
                ", \"slope\": " + roundTripNumber(d.sideSlope);
    }
    return json + "}";
}

} // namespace velmora

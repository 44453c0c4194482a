#include "cli/plotcommand.h"

#include "report/plotfiles.h"
#include "report/renderers.h"

namespace velmora {

namespace {

ChartEvents chartEventsOf(const PlotRequest& request) {
    return request.returnPeriod ? ChartEvents::one(*request.returnPeriod) : ChartEvents::all();
}

} // namespace

std::string writePlot(const DesignCheck& check, const PlotRequest& request,
                      const FormatSettings& settings) {
    if (!isPlotPath(request.output))
        return "Cannot write the plot to '" + request.output.string() +
               "': the name must end in .pdf, .png or .svg";
    const ChartEvents events = chartEventsOf(request);
    const ReportFormat format = *reportFormatForPath(request.output);
    try {
        if (format == ReportFormat::Pdf)
            writePlotPdf(request.output, check, events, settings,
                         paperSizeForLocaleName(request.localeName), request.rating);
        else if (format == ReportFormat::Png)
            writePlotPng(request.output, check, events, settings, request.rating);
        else
            writePlotSvg(request.output, check, events, settings, request.rating);
    } catch (const RenderError& e) {
        return e.what();
    }
    return {};
}

} // namespace velmora

#include "engine/outletdevicewords.h"

namespace velmora {

namespace {

std::string G(double value, const FormatSettings& settings) {
    return FloatToStr(value, settings);
}

} // namespace

std::string describeDeviceKind(const RectangularWeirDevice& weir, OutletWording wording,
                               const FormatSettings& s) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "Rect. Weir - Crest Elev.(ft):" + G(weir.crestElev, s) +
               "  Length(in):" + G(weir.lengthInches, s) + "  Weir Coeff.:" + G(weir.weirCoef, s) +
               "  End Contr.:" + G(weir.endContractions, s);
    case OutletWording::DesignSheet:
        return "rect. weir " + G(weir.lengthInches, s) + " in long, crest " + G(weir.crestElev, s) +
               " ft";
    case OutletWording::CommandLine:
        break;
    }
    return "Rectangular weir: crest elevation " + G(weir.crestElev, s) + " ft, length " +
           G(weir.lengthInches, s) + " in, weir coefficient " + G(weir.weirCoef, s) +
           ", end contractions " + G(weir.endContractions, s);
}

std::string describeDeviceKind(const VNotchWeirDevice& weir, OutletWording wording,
                               const FormatSettings& s) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "V-Notch Weir - Crest Elev.(ft):" + G(weir.crestElev, s) +
               "  Angle(deg):" + G(weir.angleDegrees, s) + "  Weir Coeff.:" + G(weir.weirCoef, s);
    case OutletWording::DesignSheet:
        return "V-notch weir of " + G(weir.angleDegrees, s) + " deg, crest " +
               G(weir.crestElev, s) + " ft";
    case OutletWording::CommandLine:
        break;
    }
    return "V-notch weir: notch bottom elevation " + G(weir.crestElev, s) + " ft, angle " +
           G(weir.angleDegrees, s) + " deg, weir coefficient " + G(weir.weirCoef, s);
}

std::string describeDeviceKind(const BroadCrestedWeirDevice& weir, OutletWording wording,
                               const FormatSettings& s) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "Broad-Crested Weir - Crest Elev.(ft):" + G(weir.crestElev, s) +
               "  Length(in):" + G(weir.lengthInches, s) + "  Weir Coeff.:" + G(weir.weirCoef, s);
    case OutletWording::DesignSheet:
        return "spillway " + G(weir.lengthInches, s) + " in long, crest " + G(weir.crestElev, s) +
               " ft";
    case OutletWording::CommandLine:
        break;
    }
    return "Broad-crested weir: crest elevation " + G(weir.crestElev, s) + " ft, length " +
           G(weir.lengthInches, s) + " in, weir coefficient " + G(weir.weirCoef, s);
}

std::string describeDeviceKind(const CircularOrificeDevice& orifice, OutletWording wording,
                               const FormatSettings& s) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "Circ. Orifice - Inv. Elev.(ft):" + G(orifice.invertElev, s) +
               "  Orif. Diam.(in):" + G(orifice.diameterInches, s) +
               "  Orif. Coef.:" + G(orifice.orifCoef, s);
    case OutletWording::DesignSheet:
        return "circ. orifice " + G(orifice.diameterInches, s) + " in diameter, invert " +
               G(orifice.invertElev, s) + " ft";
    case OutletWording::CommandLine:
        break;
    }
    return "Circular orifice: invert elevation " + G(orifice.invertElev, s) + " ft, diameter " +
           G(orifice.diameterInches, s) + " in, orifice coefficient " + G(orifice.orifCoef, s);
}

std::string describeDeviceKind(const RectangularOrificeDevice& orifice, OutletWording wording,
                               const FormatSettings& s) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "Rect. Orifice - Inv. Elev.(ft):" + G(orifice.invertElev, s) +
               "  Orif. Width(in):" + G(orifice.widthInches, s) +
               "  Orif. Hgt.(in):" + G(orifice.heightInches, s) +
               "  Orif. Coef.:" + G(orifice.orifCoef, s);
    case OutletWording::DesignSheet:
        return "rect. orifice " + G(orifice.widthInches, s) + " x " + G(orifice.heightInches, s) +
               " in, invert " + G(orifice.invertElev, s) + " ft";
    case OutletWording::CommandLine:
        break;
    }
    return "Rectangular orifice: invert elevation " + G(orifice.invertElev, s) + " ft, width " +
           G(orifice.widthInches, s) + " in, height " + G(orifice.heightInches, s) +
           " in, orifice coefficient " + G(orifice.orifCoef, s);
}

std::string describeDeviceKind(const CircularRiserDevice& riser, OutletWording wording,
                               const FormatSettings& s) {
    switch (wording) {
    case OutletWording::ReportPage:
        return "Circ. Riser - Crest Elev.(ft):" + G(riser.crestElev, s) +
               "  Diam.(in):" + G(riser.diameterInches, s) +
               "  Weir Coeff.:" + G(riser.weirCoef, s) + "  Orif. Coef.:" + G(riser.orifCoef, s);
    case OutletWording::DesignSheet:
        return "riser " + G(riser.diameterInches, s) + " in diameter, crest " +
               G(riser.crestElev, s) + " ft";
    case OutletWording::CommandLine:
        break;
    }
    return "Circular riser: crest elevation " + G(riser.crestElev, s) + " ft, diameter " +
           G(riser.diameterInches, s) + " in, weir coefficient " + G(riser.weirCoef, s) +
           ", orifice coefficient " + G(riser.orifCoef, s);
}

std::string describeMultiStageOutlet(std::size_t count, std::optional<double> tailwater,
                                     OutletWording wording, const FormatSettings& s) {
    const std::string devices = std::to_string(count) + (count == 1 ? " device" : " devices");
    switch (wording) {
    case OutletWording::ReportPage:
        return "Multi-Stage Outlet - " + devices +
               (tailwater ? "    Tailwater(ft): " + G(*tailwater, s) : std::string());
    case OutletWording::DesignSheet:
        return "multi-stage, " + devices +
               (tailwater ? ", tailwater " + G(*tailwater, s) + " ft" : std::string());
    case OutletWording::CommandLine:
        break;
    }
    return "Multi-stage outlet, " + devices +
           (tailwater ? ", tailwater " + G(*tailwater, s) + " ft" : std::string());
}

} // namespace velmora

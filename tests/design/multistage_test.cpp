// The design check of a multi-stage outlet: which device governs each event, the outflow split
// by device, the devices' warnings and the sizing of one device.
#include "design/designcheck.h"
#include "design/deviceflows.h"
#include "design/sizing.h"
#include "designfixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace velmora {
namespace {

const FormatSettings kSettings = cLocaleSettings();

ResultsRun multiStageRun(const MainWindowControls& controls = testing::multiStageRetailPond()) {
    return performResultsRun(controls, testing::smoothDayStorm(), kSettings);
}

// At each event's peak the devices' discharges add up to the peak outflow, and the one that
// discharges the most governs: the low orifice in the frequent storms, larger devices above.
TEST(DeviceFlowsAtPeak, SumToThePeakAndNameTheGoverningDevice) {
    const ResultsRun run = multiStageRun();
    const DesignCheck check = checkDesign(run, std::nullopt, kSettings);
    const auto atPeaks = deviceFlowsAtPeaks(check.routed, check.events);
    std::vector<std::size_t> governing;
    for (std::size_t p = 0; p < atPeaks.size(); ++p) {
        SCOPED_TRACE(p);
        const DeviceFlowsAtPeak& at = atPeaks[p];
        EXPECT_EQ(at.returnPeriod, static_cast<int>(p));
        ASSERT_EQ(at.flows.size(), 3U);
        double sum = 0.0;
        for (double flow : at.flows)
            sum += flow;
        EXPECT_DOUBLE_EQ(sum, check.events[p].peakOutflow);
        ASSERT_TRUE(at.governing);
        for (double flow : at.flows)
            EXPECT_LE(flow, at.flows[*at.governing]);
        governing.push_back(*at.governing);
    }
    EXPECT_EQ(governing.front(), 0U); // the orifice
    EXPECT_GT(governing.back(), 0U);  // the riser or the spillway
}

TEST(DeviceFlowsAtPeak, NoneForAnOutletOfOneMethod) {
    const ResultsRun run =
        performResultsRun(testing::retailPond(), testing::smoothDayStorm(), kSettings);
    const auto atPeaks = deviceFlowsAtPeaks(run, checkEvents(run));
    EXPECT_TRUE(atPeaks[2].flows.empty());
    EXPECT_FALSE(atPeaks[2].governing);
    EXPECT_TRUE(deviceOutflows(run, 2).empty());
}

// Split by device, every step's outflow is the sum of the devices' in the outlet's order.
TEST(DeviceOutflows, SplitEveryStepsOutflow) {
    const ResultsRun run = multiStageRun();
    for (int p = 0; p < kReturnPeriodCount; ++p) {
        const auto split = deviceOutflows(run, p);
        const auto rows = run.routing.event(p);
        ASSERT_EQ(split.size(), 3U);
        for (std::size_t k = 0; k < rows.size(); ++k)
            EXPECT_EQ(split[0][k] + split[1][k] + split[2][k], rows[k].outflow) << p << " " << k;
    }
}

// Each device below the permanent pool is named once; the warning of the single outlet's control
// does not come as well.
TEST(DeviceWarnings, NameEachDeviceBelowThePool) {
    MainWindowControls controls = testing::multiStageRetailPond();
    controls.outletDevices.devices[0].cells[static_cast<std::size_t>(DeviceField::Elevation)] =
        "23.5";
    controls.outletDevices.devices[1].cells[static_cast<std::size_t>(DeviceField::Elevation)] =
        "23.75";
    const DesignCheck check = checkDesign(multiStageRun(controls), std::nullopt, kSettings);
    std::vector<const DesignWarning*> below;
    for (const DesignWarning& warning : check.warnings) {
        EXPECT_NE(warning.code, WarningCode::ControlBelowPool);
        if (warning.code == WarningCode::DeviceBelowPool)
            below.push_back(&warning);
    }
    ASSERT_EQ(below.size(), 2U);
    EXPECT_EQ(below[0]->message, "outlet device 1 (orifice invert at 23.5 ft) lies below the "
                                 "permanent pool (24 ft): it flows even when the pond stores "
                                 "nothing");
    EXPECT_EQ(below[0]->device, 0);
    EXPECT_EQ(below[1]->device, 1);
    EXPECT_STREQ(warningCodeName(WarningCode::DeviceBelowPool), "device-below-pool");
    EXPECT_STREQ(warningCodeName(WarningCode::DeviceAboveStorage), "device-above-storage");

    const DesignCheck clean = checkDesign(multiStageRun(), std::nullopt, kSettings);
    for (const DesignWarning& warning : clean.warnings)
        EXPECT_NE(warning.code, WarningCode::DeviceBelowPool) << warning.message;
}

SizingRequest sizingDevice(std::optional<int> device) {
    SizingRequest request;
    request.device = device;
    return request;
}

// The riser's diameter that just keeps every event at its pre-development rate, the other
// devices as they are.
TEST(Sizing, OneDeviceOfAMultiStageOutlet) {
    const ResultsRun run = multiStageRun();
    const SizingRequest riser = sizingDevice(1);
    EXPECT_EQ(sizedValueOf(run.inputs, run.stageDischarge, riser), 18.0);
    EXPECT_EQ(sizedValueName(run.inputs, run.stageDischarge, riser), "riser diameter of device 2");
    const SizingResult result = sizeDesign(run.inputs, testing::smoothDayStorm(), riser, kSettings);
    ASSERT_TRUE(result.value);
    const auto runAt = [&](double inches) {
        return performResultsRun(withSizedValue(run.inputs, riser, inches),
                                 testing::smoothDayStorm(), kSettings);
    };
    EXPECT_TRUE(meetsTarget(runAt(*result.value), riser));
    EXPECT_FALSE(meetsTarget(runAt(*result.value + 0.01), riser));
    // only the riser changed
    const DesignInputs sized = withSizedValue(run.inputs, riser, 30.0);
    EXPECT_EQ(std::get<CircularRiserDevice>(sized.outletDevices[1]).diameterInches, 30.0);
    EXPECT_EQ(std::get<CircularOrificeDevice>(sized.outletDevices[0]).diameterInches, 8.0);
    EXPECT_EQ(std::get<BroadCrestedWeirDevice>(sized.outletDevices[2]).lengthInches, 120.0);
}

TEST(Sizing, AMultiStageOutletNeedsADeviceWithAnOpening) {
    MainWindowControls controls = testing::multiStageRetailPond();
    controls.outletDevices.devices.push_back(
        testing::deviceRow("vnotch-weir", {"25.5", "90", "2.5"}));
    const ResultsRun run = multiStageRun(controls);
    const auto refusal = [&](std::optional<int> device) {
        try {
            sizeDesign(run.inputs, testing::smoothDayStorm(), sizingDevice(device), kSettings);
        } catch (const SizingError& error) {
            return std::string(error.what());
        }
        return std::string("sized");
    };
    EXPECT_EQ(refusal(std::nullopt),
              "A multi-stage outlet has an opening per device: choose the device to size");
    EXPECT_EQ(refusal(4), "The outlet has no device 5; it has 4");
    EXPECT_EQ(refusal(3), "Device 4 is a V-notch weir, which has no opening to vary");
}

} // namespace
} // namespace velmora

// The discharge methods of the main window's list as data: which outlet fields of the window
// each one reads, and the outlet it builds from them. A method is a row of this table, so
// adding one touches this file, dischargemethods.cpp and outlet.h, not its callers.
#pragma once

#include "engine/controls.h"
#include "engine/inputs.h"
#include "engine/outlet.h"

#include <span>
#include <string>
#include <string_view>

namespace velmora {

// An outlet field of the main window: the control's name, its text in the snapshot, and the
// input a results run reads it into (feet, inches or a coefficient, as the field says).
struct OutletField {
    std::string_view control;
    std::string MainWindowControls::*text;
    double DesignInputs::*value;
};

struct DischargeMethodEntry {
    DischargeMethod method;
    // The fields a results run reads, in the order it reads them: the first that does not
    // convert is the one reported. Fields another method reads stay 0.
    std::span<const OutletField> fields;
    // The outlet of the inputs as read; `table` is the captured stage-discharge table.
    Outlet (*outlet)(const DesignInputs& inputs, const StageDischargeTable& table);
};

// The entry of a (normalised) method.
const DischargeMethodEntry& dischargeMethodEntry(DischargeMethod method);

// The outlet a run routes through: the method's one device, built from the fields read.
Outlet outletFor(const DesignInputs& inputs, const StageDischargeTable& table);

} // namespace velmora

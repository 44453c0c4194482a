#include "engine/inputs.h"

namespace velmora {

DischargeMethod normalisedDischargeMethod(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= kDischargeMethodCount)
        return DischargeMethod::RectangularWeir;
    return static_cast<DischargeMethod>(itemIndex);
}

} // namespace velmora

// libFuzzer target: any bytes through the precipitation frequency table's reader and the
// import that follows it (the rows into the rainfall grid, its capture, the intensities at a
// Tc). A refusal must say why; a crash, a sanitizer report or a fault that
// precipitationCsvFault names is a finding.
#include "fuzz/filepaths.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string fault = velmora::fuzzing::precipitationCsvFault(bytes);
    if (!fault.empty()) {
        std::fprintf(stderr, "precipitationcsv: %s\n", fault.c_str());
        std::abort();
    }
    return 0;
}

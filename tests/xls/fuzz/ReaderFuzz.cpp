#include "xls/Workbook.h"

#include <cstdint>
#include <cstdlib>
#include <span>

// Any input must give a workbook or an xls::Error; an update built from it must pass its own check
// (a failed self-check is a fault of the writer, so it aborts here).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> in(data, size);
    std::string target = "Feuille fuzz θ";
    try {
        const xls::Workbook wb = xls::readWorkbook(in);
        for (std::size_t s = 0; s < wb.sheets.size(); ++s)
            for (const xls::ReadCell& c : wb.sheets[s].cells)
                (void)wb.text(c), (void)wb.format(c);
        if (!wb.sheets.empty() && size % 2 == 0) target = wb.sheets[0].name;
    } catch (const xls::Error&) {
    }
    if (size == 0) return 0;
    xls::SheetData grid(2, 2);
    grid.setText(0, 0, "α", true);
    grid.setNumber(1, 1, -1.5e-12);
    grid.setNumber(1, 0, 0.8609, false, 4); // a FORMAT of ours beside whatever the input holds
    try {
        (void)xls::buildWorkbook(in, target, grid);
    } catch (const xls::Error& e) {
        if (e.kind() == "EVerification") std::abort();
    }
    return 0;
}

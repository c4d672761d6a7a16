#pragma once

#include "xls/Workbook.h"

// Pieces shared by the builder and its self-check; not part of the library's interface.
namespace xls::detail {

// What a grid cell becomes in the sheet: the value a reader must find there.
struct Expected {
    CellKind kind = CellKind::Empty;
    std::u16string text;
    double number = 0.0;
    int decimals = -1; // number format of a Number cell; -1 General
    bool locked = false;
    bool blank = false; // an editable empty cell of a protected sheet (a BLANK record)
};
Expected expectedCell(const Cell& c, bool protectSheet);

struct BuildPlan {
    bool isNew = false;
    bool replaced = false;
    std::size_t target = 0;          // index of our sheet in the result
    std::u16string name;             // our sheet's name as stored
    std::vector<std::int64_t> shift; // per sheet of the result: new offset - old offset (foreign sheets)
};

// Reads the result back and checks it against the workbook it came from and the grid; throws
// xls::Error (EVerification) on any difference.
void verifyBuilt(std::span<const std::uint8_t> bytes, const Workbook& before, const BuildPlan& plan,
                 const SheetData& data);

} // namespace xls::detail

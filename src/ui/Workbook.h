#pragma once

#include <stdexcept>
#include <string>

namespace ui {

class StringGrid;

/** A failure to write a workbook; the target file is left as it was. */
class WorkbookError : public std::runtime_error {
  public:
    enum class Kind {
        FileAccess,      ///< cannot open, create or replace the file (locked by another program, rights)
        InvalidWorkbook, ///< the existing file is not a workbook whose other sheets can be kept
        SheetName,       ///< the sheet name cannot be stored
        Write,           ///< the writing itself failed (disk full …)
    };

    /** message: in French, for the user. */
    WorkbookError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    Kind kind() const { return kind_; }
    /** Name of the error's type as shown after "Nature Erreur:" ("ErreurAccesFichier" …). */
    const char* typeName() const;

  private:
    Kind kind_;
};

/** A writer of workbooks in the legacy binary .xls format. */
class Workbook {
  public:
    virtual ~Workbook() = default;

    /**
     * Writes every cell of the grid, fixed ones included, as displayed into the sheet `sheetName`
     * of the workbook at `path`: the file is created when missing; an existing workbook keeps its
     * other sheets and a sheet of that name is cleared and rewritten. Throws WorkbookError.
     */
    virtual void writeGrid(const StringGrid& grid, const std::string& path, const std::string& sheetName) = 0;
};

} // namespace ui

#pragma once

#include "export/ExcelTransfer.h"
#include "pages/Results.h"
#include "ui/StringGrid.h"

#include <string>
#include <vector>

namespace ui {
class Button;
class Control;
class StringGrid;
} // namespace ui

namespace pages {

/** Controls of a page under the caption of the group that holds them on screen ("" for none). */
struct PageGroup {
    std::string caption;
    std::vector<ui::Control*> controls;
};

/** An export button of a page and what it sends to a workbook. */
struct PageExport {
    ui::Button* button = nullptr;
    xport::GridExport grid;
};

/**
 * What every tab page answers, so that a capability that concerns all pages (studies, copy on click,
 * the export buttons, the note, the command line) is written once and loops over them.
 */
class Page {
  public:
    Page() = default;
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;
    virtual ~Page() = default;

    /** The tab's name in the window's page control ("ONGLETFOURIER"), the key of its study. */
    virtual std::string name() const = 0;
    /** The tab's full caption. */
    virtual std::string caption() const = 0;
    /** The values the user gives, in the order a study gives them back: a choice before the grid it
     *  shapes. */
    virtual std::vector<ui::Control*> inputs() = 0;
    /** The grids of its results, in reading order. */
    virtual std::vector<ui::StringGrid*> resultGrids() = 0;
    /** The grids whose selection a click copies: the results, and the input grids worth copying. */
    virtual std::vector<ui::StringGrid*> copyGrids() { return resultGrids(); }
    /** Whether its results come from the inputs shown, and if not what changed. */
    virtual const Results& results() const = 0;
    /** Its export buttons, each with its grid and sheet. */
    virtual std::vector<PageExport> exports() { return {}; }
    /** Its inputs as the page shows them, grouped (fields, choices, input grids and the drawings of
     *  them), for an account of the page on paper: the calculation note. */
    virtual std::vector<PageGroup> shownInputs() { return {{"", inputs()}}; }
    /** Its results as the page shows them, grouped: grids, result fields, reports and drawings. */
    virtual std::vector<PageGroup> shownResults() {
        std::vector<PageGroup> out;
        for (ui::StringGrid* g : resultGrids())
            out.push_back({"", {g}});
        return out;
    }
    /** Computes the results from the inputs shown, as its button does (messages included). */
    virtual void compute() = 0;
};

} // namespace pages

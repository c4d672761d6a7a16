#pragma once

#include "app/TForm1.h"

#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "ui/NumberText.h"
#include "ui/Quoted.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app::test {

/** The decimal separator is pinned before the window writes its first number. */
struct CommaSeparator {
    CommaSeparator() { ui::setDecimalSeparator(','); }
};

/** A freshly started window with recording dialogs and clipboard. */
class FormTest : public ::testing::Test {
  protected:
    CommaSeparator comma;
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    TForm1 form{dialogs, clipboard};

    std::vector<std::string> warnings() const { return dialogs.textsOf(ui::FakeDialogs::Kind::Warning); }
    std::vector<std::string> errors() const { return dialogs.textsOf(ui::FakeDialogs::Kind::Error); }
};

/** Cells of a grid that show something no number may show. */
inline std::vector<std::string> nonFiniteCells(const ui::StringGrid& g) {
    std::vector<std::string> bad;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            const std::string& t = g.cell(c, r);
            for (const char* word : {"nan", "NaN", "NAN", "inf", "INF", "Inf"})
                if (t.find(word) != std::string::npos)
                    bad.push_back(g.name() + "(" + std::to_string(c) + ", " + std::to_string(r) + ") = " + t);
        }
    return bad;
}

} // namespace app::test

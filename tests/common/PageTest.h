#pragma once

#include "TestFiles.h"

#include "app/TForm1.h"
#include "ui/Fakes.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/Views.h"
// Qt's keyword macros (emit) after the models' headers
#include "QtTestApplication.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace testfiles {

/**
 * A tab page of a started program in French, shown offscreen: the form with fake dialogs and
 * clipboard, and the page's widgets found by their names.
 */
class PageTest : public ::testing::Test {
  protected:
    PageTest() {
        testing_qt::application();
        ui::qt::applyLocale(QLocale(QLocale::French));
        form = std::make_unique<app::TForm1>(dialogs, clipboard);
    }

    /** Shows a page laid out on its own; the test owns it. */
    void showPage(QWidget* laidOut) {
        owned_.reset(laidOut);
        page = laidOut;
        page->show();
    }

    template <class View> View* view(const char* name) const {
        View* v = page->findChild<View*>(QString::fromLatin1(name));
        EXPECT_NE(v, nullptr) << name;
        return v;
    }
    /** The text cell (col, row) of a grid shows. */
    QString shown(const char* grid, int col, int row) const {
        const QAbstractItemModel* m = view<ui::qt::GridView>(grid)->model();
        return m->data(m->index(row, col)).toString();
    }

    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    ui::qt::Services services{dialogs, clipboard};
    std::unique_ptr<app::TForm1> form;
    QWidget* page = nullptr;

  private:
    // gone before the form whose controls it shows
    std::unique_ptr<QWidget> owned_;
};

} // namespace testfiles

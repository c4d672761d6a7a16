/*
 * Builds the window from the form's window and tabs, then fills each listed tab, found by name,
 * with the widget its layout function returns. The help tab's notes are read from a text resource.
 */
#include "OrvanelWindow.h"

#include "Pages.h"

#include "app/TForm1.h"

#include <QFile>

#include <functional>

namespace ui::qt {

HelpNotes::HelpNotes()
    : BOXNOTES("BOXNOTES", "INFORMATIONS DIVERSES POUR UNE UTILISATION CORRECTE DU LOGICIEL"),
      MemoNotes("MemoNotes") {
    // When the resource cannot be opened the notes stay empty; the memo's other settings apply
    // either way.
    QFile text(QStringLiteral(":/aide.txt"));
    if (text.open(QIODevice::ReadOnly)) MemoNotes.setText(text.readAll().toStdString());
    MemoNotes.setReadOnly(true);
    MemoNotes.setWordWrap(true);
    MemoNotes.setScrollBars(ScrollBars::Vertical);
    MemoNotes.setColor(colors::InfoTip);
    MemoNotes.setFont(Font{"Tahoma", 10});
}

OrvanelWindow::OrvanelWindow(app::TForm1& form, Services& services)
    : view_(form.Form1, form.ONGLETS, services) {
    struct Page {
        const char* name;
        std::function<QWidget*()> layout;
    };
    // pages not listed show their caption over an empty page until their layout is written
    const Page pages[] = {
        {"ONGLETPRINCIPAL", [&] { return layoutMainPage(form, services); }},
        {"ONGLETTABLE", [&] { return layoutTablePage(form, services); }},
        {"ONGLETFOURIER", [&] { return layoutFourierPage(form.ONGLETFOURIER, services); }},
        {"ONGLETAIDE", [&] { return layoutHelpPage(notes_.BOXNOTES, notes_.MemoNotes, services); }},
    };
    // The lambdas capture by reference, which holds because each is called once, in table order,
    // in this loop before the constructor returns.
    for (const Page& p : pages)
        view_.setPageContent(p.name, p.layout());
}

} // namespace ui::qt

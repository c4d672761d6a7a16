#include "shell/OrvanelWindow.h"

#include "shell/Pages.h"
#include "shell/StudyMenu.h"

#include "app/TForm1.h"

#include <QApplication>
#include <QCursor>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>

#include <functional>
#include <string>
#include <vector>

namespace shell {

using namespace ui::qt;

OrvanelWindow::OrvanelWindow(app::TForm1& form, Services& services)
    : form_(form), executor_(services.dialogs), axlesExecutor_(services.dialogs),
      edgeBeamsExecutor_(services.dialogs),
      view_(form.Form1, form.ONGLETS, services) {
    executor_.setWindow(&view_);
    form.setExecutor(&executor_);
    axlesExecutor_.setWindow(&view_);
    form.ONGLETDIFFUSION.setExecutor(&axlesExecutor_);
    edgeBeamsExecutor_.setWindow(&view_);
    form.ONGLETRIVES.setExecutor(&edgeBeamsExecutor_);
    struct Page {
        const char* name;
        std::function<QWidget*()> layout;
    };
    app::TForm1* f = &form;
    Services* s = &services;
    // pages not listed show their caption over an empty page until their layout is written; each
    // page is laid out when it is first shown, so that start-up lays out the page on screen only
    const Page pages[] = {
        {"ONGLETPRINCIPAL", [f, s] { return layoutMainPage(*f, *s); }},
        {"ONGLETTABLE", [f, s] { return layoutTablePage(*f, *s); }},
        {"ONGLETFOURIER", [f, s] { return layoutFourierPage(f->ONGLETFOURIER, *s); }},
        {"ONGLETRIVES", [f, s] { return layoutEdgeBeamsPage(f->ONGLETRIVES, *s); }},
        {"ONGLETDALLE", [f, s] { return layoutSkewSlabPage(f->ONGLETDALLE, *s); }},
        {"ONGLETDIFFUSION", [f, s] { return layoutAxlesPage(f->ONGLETDIFFUSION, *s); }},
        {"ONGLETRIGIDITES", [f, s] { return layoutRigiditesPage(f->ONGLETRIGIDITES, *s); }},
        {"ONGLETAIDE", [f, s] { return layoutHelpPage(*f, *s); }},
    };
    for (const Page& p : pages)
        view_.setPageLayout(p.name, p.layout);

    // F1: the help tab at the section of the control under the pointer (or with the focus)
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &view_);
    f1->setContext(Qt::WindowShortcut);
    QObject::connect(f1, &QShortcut::activated, &view_, [this, &form] { showHelp(form); });
    addStudyMenu(view_, form, services);
}

OrvanelWindow::~OrvanelWindow() {
    form_.setExecutor(nullptr);
    form_.ONGLETDIFFUSION.setExecutor(nullptr);
    form_.ONGLETRIVES.setExecutor(nullptr);
}

void OrvanelWindow::showHelp(app::TForm1& form) {
    QWidget* w = QApplication::widgetAt(QCursor::pos());
    if (!w || w->window() != &view_) w = QApplication::focusWidget();
    std::vector<std::string> names;
    for (; w && w != &view_; w = w->parentWidget())
        if (!w->objectName().isEmpty()) names.push_back(w->objectName().toStdString());
    const int active = form.ONGLETS.activeIndex();
    const std::string page = form.ONGLETS.pages().at(static_cast<std::size_t>(active)).name;
    const int line = form.AideF1(names, page);
    auto* notes = view_.findChild<QPlainTextEdit*>(QStringLiteral("MemoNotes"));
    if (!notes) return;
    // the section's heading at the top of the notes
    notes->setTextCursor(QTextCursor(notes->document()->findBlockByNumber(line)));
    notes->verticalScrollBar()->setValue(notes->verticalScrollBar()->maximum());
    notes->ensureCursorVisible();
}

} // namespace shell

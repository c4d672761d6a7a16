#include "OrvanelWindow.h"

#include "Pages.h"
#include "StudyMenu.h"

#include "app/TForm1.h"

#include <functional>

namespace shell {

using namespace ui::qt;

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
        {"ONGLETRIVES", [&] { return layoutEdgeBeamsPage(form.ONGLETRIVES, services); }},
        {"ONGLETDALLE", [&] { return layoutSkewSlabPage(form.ONGLETDALLE, services); }},
        {"ONGLETDIFFUSION", [&] { return layoutAxlesPage(form.ONGLETDIFFUSION, services); }},
        {"ONGLETRIGIDITES", [&] { return layoutRigiditesPage(form.ONGLETRIGIDITES, services); }},
        {"ONGLETAIDE", [&] { return layoutHelpPage(form, services); }},
    };
    for (const Page& p : pages)
        view_.setPageContent(p.name, p.layout());
    addStudyMenu(view_, form, services);
}

} // namespace shell

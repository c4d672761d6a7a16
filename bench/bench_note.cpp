// The calculation note of a study with every tab in use (the axles with the millimetre rule, the 21
// influence-line pages), in CPU time, beside the sum of the pages' own computations in the same run:
// the recalculation of a study opened, each page's button, and the print job's 21 pages into a PDF.
#include "app/TForm1.h"
#include "note/CalculationNote.h"
#include "print/InfluenceJob.h"
#include "shell/NoteOutput.h"
#include "ui/Fakes.h"
#include "ui/Locale.h"
#include "ui/qt/PrinterSurface.h"

#include <QApplication>
#include <QDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>

namespace {

double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double bestSeconds(int rounds, const std::function<void()>& f) {
    double best = 1e300;
    for (int i = 0; i < rounds; ++i) {
        const double t0 = cpuSeconds();
        f();
        best = std::min(best, cpuSeconds() - t0);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ui::setDecimalSeparator(',');
    ui::FakeDialogs dialogs;
    ui::FakeClipboard clipboard;
    // every tab in use: θ, α and the millimetre rule on the main tab, an input changed on each page
    std::string study;
    {
        app::TForm1 form(dialogs, clipboard);
        form.CoefTheta.setText("0,8");
        form.CoefAlpha.setText("0,3");
        form.TCHEB.setChecked(false);
        form.ONGLETFOURIER.PORTEE.setText("25");
        form.ONGLETRIVES.We.setText("1");
        form.ONGLETRIGIDITES.GEOM.setCell(1, 3, "1,2");
        form.ONGLETDALLE.PORTEEDAL.setText("18");
        form.ONGLETDIFFUSION.NatES.setItemIndex(1);
        study = form.studyText();
    }
    const std::string folder = QDir::tempPath().toStdString() + "/orvanel-bench-note";
    std::filesystem::create_directories(folder);
    const std::string pdf = folder + "/note.pdf";
    const std::string pages = folder + "/lignes.pdf";

    // the pages' own work: the study opened (the recalculation), each page's button, the 21 pages
    const auto own = [&] {
        app::TForm1 form(dialogs, clipboard);
        form.openStudyText(study, "pont.orv");
        form.ONGLETFOURIER.BtnFourier.click();
        form.ONGLETRIVES.BtnCALCPOUTRESRIVES.click();
        form.ONGLETRIGIDITES.BtnRIGIDITES.click();
        form.ONGLETDALLE.BtnDALLE.click();
        form.ONGLETDIFFUSION.BtnEffetCONVOI.click();
        auto surface = ui::qt::PrinterSurface::pdf(QString::fromStdString(pages));
        dialogs.printerAnswer = std::shared_ptr<ui::Surface>(std::move(surface));
        form.BtnInfluence.click();
        dialogs.printerAnswer.reset();
    };
    note::Choice choice;
    for (const char* n : note::kSectionNames)
        choice.sections.emplace_back(n);
    const auto whole = [&] {
        const note::CalculationNote n(study, "pont.orv", "bench", choice);
        shell::writeNotePdf(n, pdf, shell::Paper::A4);
    };
    own();
    whole();
    const double ownSeconds = bestSeconds(5, own);
    const double noteSeconds = bestSeconds(5, whole);
    std::printf("Calculation note, every tab in use (axles with the millimetre rule, 21 influence-line pages), "
                "CPU time, best of 5\n");
    std::printf("  the pages' own computations (study opened, each button, the 21 pages into a PDF): %.0f ms\n",
                ownSeconds * 1e3);
    std::printf("  the note (computed on its own window, laid out, PDF with outline): %.0f ms = %.2f × the pages' "
                "own (goal: at most 2 s)\n",
                noteSeconds * 1e3, noteSeconds / ownSeconds);
    std::printf("  size of the note: %.0f KB (goal: under 2 MB)\n",
                static_cast<double>(std::filesystem::file_size(pdf)) / 1024);
    std::filesystem::remove_all(folder);
    return 0;
}

/*
 * Prints the form's influence-line studies to PDF files and checks the files with the pdfinfo and
 * pdftotext tools, run through a shell pipe. The PrintPdf fixture sets the comma separator and a
 * day/month/year date, collects message-box texts in `messages`, and answers the printer set-up
 * with a PDF surface on `pdf` in the fixture's `orientation`. A test can change either of those
 * before clicking a button. The tests check page counts, headings, document properties,
 * interruption, file rights, the drawing thread, page ranges, the preview and the kept printer.
 * Tests outside the fixture check the surface's geometry and font metrics and how QPrinter
 * settings become a page selection.
 */
#include "app/Fibres.h"
#include "app/TForm1.h"
#include "ui/Locale.h"
#include "ui/NumberText.h"
#include "ui/qt/PrintPreview.h"
#include "ui/qt/PrinterSurface.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"

#include "../common/QtTestApplication.h"

#include "ui/qt/PdfInfo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <vector>

namespace {

using testing_qt::application;

/** Standard output of a shell command. */
std::string run(const std::string& command) {
    // Collects the command's whole standard output in 4096-byte blocks until fread returns 0; an
    // empty string comes back when popen fails, so the callers' searches then find nothing.
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

int pdfPages(const QString& path) {
    // stoi skips the blanks after the six characters of "Pages:" and reads the count; -1 comes
    // back when the line is absent, as for a missing file whose error went to /dev/null.
    const std::string info = run("pdfinfo '" + path.toStdString() + "' 2>/dev/null");
    const auto at = info.find("Pages:");
    if (at == std::string::npos) return -1;
    return std::stoi(info.substr(at + 6));
}

std::string pageText(const QString& path, int page) {
    const std::string p = std::to_string(page);
    // -f and -l are both set to the same page, so the text of that one page is written to standard
    // output by the "-" target.
    return run("pdftotext -f " + p + " -l " + p + " '" + path.toStdString() + "' - 2>/dev/null");
}

struct PrintPdf : ::testing::Test {
    // Declared first, so application, decimal separator and date format are set before the
    // dialogs, clipboard and form below are constructed.
    struct Setup {
        Setup() {
            application();
            ui::setDecimalSeparator(',');
            ui::setDateFormat({ui::DateOrder::DayMonthYear, '/'});
        }
    } setup;
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("lignes.pdf"));
    // Read by the set-up lambda each time it runs, so a test can switch to landscape before
    // clicking.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<std::string> messages;
    ui::qt::QtDialogs dialogs;
    ui::qt::QtClipboard clipboard;
    // The dialogs and clipboard are declared above the form, so they are built before it and
    // destroyed after it.
    app::TForm1 form{dialogs, clipboard};
    int setups = 0;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dialogs.setMessagePresenter(
            [this](QMessageBox& box) { messages.push_back(box.text().toStdString()); });
        // the user chooses a PDF file in the set-up
        dialogs.setPrinterSetup([this](QWidget*) -> std::unique_ptr<ui::Surface> {
            // Counts the set-ups, so a test can tell whether printing got as far as asking for a
            // printer.
            ++setups;
            return ui::qt::PrinterSurface::pdf(pdf, orientation);
        });
        // A non-zero theta; with 0 the form refuses to print, as
        // NoThetaOrCancelledSetUpWritesNoFile shows.
        form.CoefTheta.setValue(0.5);
    }
};

TEST_F(PrintPdf, AllFibresGiveTwentyOnePagesWithTheirHeadings) {
    form.BtnInfluence.click();
    // gtest evaluates the streamed message only when the expectation fails, that is when messages
    // holds at least one entry, so front() is never called on an empty vector.
    EXPECT_TRUE(messages.empty()) << messages.front();
    ASSERT_EQ(pdfPages(pdf), 21);
    const double b = form.param.b;
    const std::string today = ui::shortDate(ui::today());
    // Page n carries fibre n, whose Y is b times app::fibre[n] written as the program writes
    // numbers; the last two checks pin page 1 to -5 and page 21 to 5.
    for (int page = 1; page <= 21; ++page) {
        SCOPED_TRACE(page);
        const std::string text = pageText(pdf, page);
        EXPECT_NE(text.find("COURBE D'INFLUENCE DU COEFFICIENT K DE REPARTITION TRANSVERSALE"),
                  std::string::npos);
        EXPECT_NE(text.find("Tablier: 10m - Chaussée: 7m - Coefficients extrêmes:"), std::string::npos)
            << text;
        EXPECT_NE(text.find("alpha α = 1 - Theta θ1 = 0,5 (harmonique m = 1) - Poisson ν = 0"),
                  std::string::npos);
        EXPECT_NE(text.find(today), std::string::npos);
        // generalText uses the comma set by Setup, as the page's text does.
        const std::string fibre = ui::generalText(b * app::fibre[page]);
        EXPECT_NE(text.find("EXAMEN DE LA FIBRE TRANSVERSALE Y = " + fibre + "m"), std::string::npos)
            << fibre;
    }
    EXPECT_NE(pageText(pdf, 1).find("Y = -5m"), std::string::npos);
    EXPECT_NE(pageText(pdf, 21).find("Y = 5m"), std::string::npos);
}

/** The value of one field of pdfinfo's report ("Title", "Author" …), blanks around it removed. */
std::string pdfInfoField(const QString& path, const std::string& field) {
    const std::string info = run("pdfinfo '" + path.toStdString() + "' 2>/dev/null");
    const auto at = info.find("\n" + field + ":");
    // A field on pdfinfo's first line has no newline before it, so the start of the report is
    // checked too; when neither form is found the value is empty.
    if (at == std::string::npos && info.rfind(field + ":", 0) != 0) return {};
    // Takes the text from just after the field's colon to the end of its line; when the field is
    // on the first line, the search from 0 finds that line's colon.
    const auto from = info.find(':', at == std::string::npos ? 0 : at) + 1;
    std::string value = info.substr(from, info.find('\n', from) - from);
    // Only the leading blanks are removed, since pdfinfo pads each value out to a column.
    const auto first = value.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : value.substr(first);
}

TEST_F(PrintPdf, TheFileSaysItsTitleAuthorAndCreator) {
    form.BtnInfluence.click();
    ASSERT_EQ(pdfPages(pdf), 21);
    EXPECT_EQ(pdfInfoField(pdf, "Title"),
              "Nouvelle étude - Lignes d'influence du coefficient K, 21 fibres, y = -5 à 5 m");
    EXPECT_EQ(pdfInfoField(pdf, "Author"), ui::qt::userFullName().toStdString());
    // The author must also be non-empty, so an empty user name cannot pass by matching an empty
    // field.
    EXPECT_FALSE(pdfInfoField(pdf, "Author").empty());
    EXPECT_EQ(pdfInfoField(pdf, "Creator"), QCoreApplication::applicationName().toStdString());
    // the file stays readable whole after its properties were added
    EXPECT_NE(pageText(pdf, 21).find("Y = 5m"), std::string::npos);
}

TEST_F(PrintPdf, InterrompreLeavesTheFileAsItWas) {
    {
        QFile before(pdf);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("ancien");
    }
    // The box is cancelled as soon as it is presented, so the work is told to stop early and the
    // file written before must stay as it was.
    dialogs.setProgressPresenter([](QProgressDialog& box) { box.cancel(); });
    form.BtnInfluence.click();
    EXPECT_TRUE(messages.empty());
    QFile after(pdf);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("ancien"));
    // Hidden files are listed as well, so a dot-file left from an unfinished write would also fail
    // the check.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("lignes.pdf")})
        << "nothing half-written left beside it";
}

TEST_F(PrintPdf, AReadOnlyFileIsRefusedAndANewOneGetsTheRightsOfAnyNewFile) {
    {
        QFile before(pdf);
        ASSERT_TRUE(before.open(QIODevice::WriteOnly));
        before.write("ancien");
    }
    // Only read rights, for owner, user, group and others, so the file can't be opened for writing
    // and the print must be refused with a message.
    QFile::setPermissions(pdf, QFileDevice::ReadOwner | QFileDevice::ReadUser | QFileDevice::ReadGroup |
                                   QFileDevice::ReadOther);
    form.BtnCourbeFibrePart.click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("lecture seule"), std::string::npos) << messages[0];
    QFile after(pdf);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), QByteArray("ancien"));

    // drawn in a file of its own first, the new file still gets what the user's umask gives
    messages.clear();
    // The set-up lambda reads `pdf` when it runs, so the second click writes the new file.
    pdf = dir.filePath(QStringLiteral("neuf.pdf"));
    form.BtnCourbeFibrePart.click();
    EXPECT_TRUE(messages.empty());
    // umask can only be read by setting it, so the mask is restored at once; with a mask of 022
    // the new file must get 0666 & ~022, that is 0644.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(pdf.toStdString().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST_F(PrintPdf, PagesAreDrawnApartFromTheWindowWhoseEventsGoOn) {
    std::mutex mutex;
    std::set<std::thread::id> threads;
    // The coefficients are computed by gmb::CoefGMB as before, but each call records its thread;
    // the mutex guards the set in case calls come from several threads.
    form.courbes.setCoefSource([&](const gmb::ParamGMB& p, double y, double e, std::uint8_t k) {
        const std::lock_guard<std::mutex> lock(mutex);
        threads.insert(std::this_thread::get_id());
        return gmb::CoefGMB(p, y, e, k);
    });
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    // A zero-interval timer fires on each pass of the event loop, so ticks rise only if the test
    // thread's loop runs while the pages are drawn.
    timer.start(0);
    form.BtnInfluence.click();
    timer.stop();
    // The empty source goes back into the form so that later code uses its own coefficients.
    form.courbes.setCoefSource({});
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(pdfPages(pdf), 21);
    ASSERT_EQ(threads.size(), 1u);
    // Exactly one thread computed every coefficient, and it is not the test's thread.
    EXPECT_NE(*threads.begin(), std::this_thread::get_id());
    EXPECT_GT(ticks, 0) << "the window's events went on while the pages were drawn";
}

TEST_F(PrintPdf, ParticularFibreGivesOnePageEvenOutsideTheSlab) {
    form.Leq.setValue(8); // b = 4 on the 10 m deck
    // Y = 4.5 lies beyond b = 4, outside the slab, and must still give one page.
    form.Fibrey.setValue(4.5);
    // Read by the set-up lambda at the click, so this job is landscape.
    orientation = QPageLayout::Landscape;
    form.BtnCourbeFibrePart.click();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(pdfPages(pdf), 1);
    EXPECT_NE(pageText(pdf, 1).find("EXAMEN DE LA FIBRE TRANSVERSALE Y = 4,5m"), std::string::npos);
}

TEST_F(PrintPdf, NoThetaOrCancelledSetUpWritesNoFile) {
    // With theta 0 the print is refused before any set-up: setups stays 0, no file appears, and
    // one message gives the reason.
    form.CoefTheta.setValue(0);
    form.BtnInfluence.click();
    EXPECT_EQ(setups, 0);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(messages.size(), 1u) << "refused with the reason the tables are not current";
    messages.clear();

    form.CoefTheta.setValue(0.5);
    // A set-up that returns null acts as a cancelled dialog: nothing is written and no message is
    // shown.
    dialogs.setPrinterSetup([this](QWidget*) -> std::unique_ptr<ui::Surface> {
        ++setups;
        return nullptr;
    });
    form.BtnInfluence.click();
    EXPECT_EQ(setups, 1);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrintPdf, UnwritableFileIsReportedNotCrashed) {
    // The folder "absent" is never created, so the file can't be opened and the failure must come
    // back as one message.
    pdf = dir.filePath(QStringLiteral("absent/lignes.pdf"));
    form.BtnCourbeFibrePart.click();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Impossible d'écrire le fichier"), std::string::npos) << messages[0];
}

TEST_F(PrintPdf, QtPrintDialogCancelledPrintsNothing) {
    // A separate QtDialogs with no set-up of its own, so printerSetup shows Qt's print dialog,
    // which the timer rejects from inside its modal loop.
    ui::qt::QtDialogs real;
    real.setMessagePresenter([this](QMessageBox& box) { messages.push_back(box.text().toStdString()); });
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        shown = dialog != nullptr;
        if (dialog) dialog->reject();
    });
    // A rejected dialog gives no surface and no message.
    EXPECT_EQ(real.printerSetup(), nullptr);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(messages.empty());
}

TEST(PrinterSurface, PdfPageGeometryAndArialMetrics) {
    application();
    QTemporaryDir dir;
    struct Case {
        QPageLayout::Orientation orientation;
        int width, height;
    } const cases[] = {{QPageLayout::Portrait, 4960, 7016}, {QPageLayout::Landscape, 7016, 4960}};
    for (const Case& t : cases) {
        auto s = ui::qt::PrinterSurface::pdf(dir.filePath(QStringLiteral("g.pdf")), t.orientation);
        EXPECT_EQ(s->dpiX(), 600);
        EXPECT_EQ(s->dpiY(), 600);
        // A4 to a pixel or two: Qt keeps its sizes in whole points
        EXPECT_NEAR(s->pageWidth(), t.width, 2);
        EXPECT_NEAR(s->pageHeight(), t.height, 2);
        // the page layout's margins are the printable area's: nothing on the sheet's outer border
        const QMargins m = s->printer().pageLayout().marginsPixels(600);
        EXPECT_GT(m.left(), 0);
        EXPECT_GT(m.top(), 0);
        EXPECT_EQ(s->offsetX(), m.left());
        EXPECT_EQ(s->offsetY(), m.top());
        EXPECT_EQ(s->printableWidth(), s->pageWidth() - m.left() - m.right());
        EXPECT_EQ(s->printableHeight(), s->pageHeight() - m.top() - m.bottom());
    }
    // Arial's advances: digits 0.556 em, comma 0.278 em; 7 pt at 600 dpi is an em of 58.3 pixels.
    // A face of other metrics (DejaVu Sans: digits 0.636 em) would move every centred label.
    auto s = ui::qt::PrinterSurface::pdf(dir.filePath(QStringLiteral("m.pdf")));
    s->beginDoc();
    s->setFont("Arial", 7);
    // Seven digits and a comma give 7 × 0.556 + 0.278 = 4.17 em, and 4.17 × 58.33 is about 243
    // pixels, with 6 pixels allowed.
    EXPECT_NEAR(s->textWidth("0,123456"), (7 * 0.556 + 0.278) * 7 * 600 / 72.0, 6);
    // 1.15 em at 58.33 pixels per em is about 67 pixels.
    EXPECT_NEAR(s->textHeight("0,123456"), 1.15 * 7 * 600 / 72.0, 6);
    s->endDoc();
}

} // namespace

// selectionOf turns QPrinter's range, copies, collation and page order into a ui::PageSelection;
// all pages give the default selection, and a range gives {from, to}.
TEST(PrinterSurface, TheDialogsRangeCopiesAndOrderReachTheJob) {
    application();
    struct Case {
        const char* what;
        bool range;
        int from, to, copies;
        bool collate, lastFirst;
        ui::PageSelection expected;
    } const cases[] = {
        {"all pages", false, 0, 0, 1, true, false, {}},
        {"pages 2 to 3", true, 2, 3, 1, true, false, {2, 3}},
        // a PDF file makes no copies itself: the program draws them
        {"three copies, uncollated, last first", false, 0, 0, 3, false, true, {0, 0, 3, false, true}},
    };
    QTemporaryDir dir;
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        // The printer is set up as a print dialog would leave it: PDF output, then range, copies,
        // collation and order.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("s.pdf")));
        printer.setPrintRange(t.range ? QPrinter::PageRange : QPrinter::AllPages);
        printer.setFromTo(t.from, t.to);
        printer.setCopyCount(t.copies);
        printer.setCollateCopies(t.collate);
        printer.setPageOrder(t.lastFirst ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        EXPECT_EQ(ui::qt::selectionOf(printer), t.expected);
    }
}

TEST(PrinterSurface, ThePrinterAndItsOrientationAreKeptBetweenJobs) {
    application();
    QTemporaryDir dir;
    ui::qt::QtDialogs real;
    // printer() gives the same shared QPrinter each time, so the landscape set on it before the
    // jobs must hold in both of them.
    const std::shared_ptr<QPrinter> kept = real.printer();
    kept->setOutputFormat(QPrinter::PdfFormat);
    kept->setOutputFileName(dir.filePath(QStringLiteral("garde.pdf")));
    kept->setPageOrientation(QPageLayout::Landscape);
    for (int job = 1; job <= 2; ++job) {
        SCOPED_TRACE(job);
        int minPage = -1, maxPage = -1;
        // The zero timer fires inside the dialog's modal loop, reads the pages it offers and
        // accepts.
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                minPage = dialog->minPage();
                maxPage = dialog->maxPage();
                dialog->accept();
            }
        });
        // printerSetupFor(21) announces 21 pages, so the dialog must offer pages 1 to 21.
        std::unique_ptr<ui::Surface> surface = real.printerSetupFor(21);
        ASSERT_NE(surface, nullptr);
        EXPECT_EQ(minPage, 1);
        EXPECT_EQ(maxPage, 21);
        EXPECT_EQ(real.printer(), kept);
        EXPECT_GT(surface->pageWidth(), surface->pageHeight()) << "landscape as chosen before";
    }
}

TEST(PrintPreviewPrinter, ItsOrientationServesThePrintFromItOnlyIntoTheSetUpsFile) {
    application();
    ui::setDecimalSeparator(',');
    QTemporaryDir dir;
    std::vector<std::string> messages;
    ui::qt::QtDialogs real;
    real.setMessagePresenter([&](QMessageBox& box) { messages.push_back(box.text().toStdString()); });
    const std::shared_ptr<QPrinter> kept = real.printer();
    const QString file = dir.filePath(QStringLiteral("apercu.pdf"));
    kept->setOutputFormat(QPrinter::PdfFormat);
    kept->setOutputFileName(file);
    kept->setPageOrientation(QPageLayout::Portrait);
    ui::qt::QtClipboard clipboard;
    app::TForm1 form{real, clipboard};
    form.CoefTheta.setValue(0.5);
    // The preview is turned to landscape, and returning true stands for the "Imprimer…" choice,
    // after which the print dialog opens and the timer accepts it.
    real.setPreviewPresenter([](QDialog& d) {
        dynamic_cast<ui::qt::PrintPreview&>(d).preview().setLandscapeOrientation();
        return true; // "Imprimer…"
    });
    QString fileInDialog;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
            fileInDialog = dialog->printer()->outputFileName();
            dialog->accept();
        }
    });
    form.BtnApercuFibrePart.click();
    EXPECT_TRUE(messages.empty());
    // The print dialog is set to the file of the kept printer, so the print goes only into that
    // file.
    EXPECT_EQ(fileInDialog, file);
    ASSERT_EQ(pdfPages(file), 1);
    // A4 in points, landscape as previewed
    EXPECT_NE(run("pdfinfo '" + file.toStdString() + "'").find("842 x 595"), std::string::npos);
    // The landscape chosen in the preview applies only to this print; the kept printer stays
    // portrait for later jobs.
    EXPECT_EQ(kept->pageLayout().orientation(), QPageLayout::Portrait) << "later jobs keep their orientation";
    EXPECT_EQ(kept->outputFileName(), file);
}

TEST_F(PrintPdf, ThePreviewDrawsThePagesOfTheJob) {
    form.CoefTheta.setValue(0.5);
    int pages = -1;
    // updatePreview makes the preview draw its pages before pageCount is read; returning false
    // closes it without printing, so setups stays 0.
    dialogs.setPreviewPresenter([&](QDialog& d) {
        auto& preview = dynamic_cast<ui::qt::PrintPreview&>(d);
        preview.preview().updatePreview();
        pages = preview.pageCount();
        return false;
    });
    form.BtnApercuInfluence.click();
    EXPECT_EQ(pages, 21);
    EXPECT_EQ(setups, 0) << "closing the preview prints nothing";
    EXPECT_TRUE(messages.empty());
}

TEST_F(PrintPdf, PagesTwoToThreeOfTheDialogGiveATwoPageFile) {
    dialogs.setPrinterSetup([this](QWidget*) -> std::unique_ptr<ui::Surface> {
        ++setups;
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(2, 3);
        // The surface is given the selection read from the printer, pages 2 to 3, so only those
        // two pages are written.
        return std::make_unique<ui::qt::PrinterSurface>(printer, ui::qt::selectionOf(*printer));
    });
    form.BtnInfluence.click();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(pdfPages(pdf), 2);
    // Pages 2 and 3 of the 21 are the fibres at Y = -4 m and Y = -3.75 m.
    EXPECT_NE(pageText(pdf, 1).find("Y = -4m"), std::string::npos);
    EXPECT_NE(pageText(pdf, 2).find("Y = -3,75m"), std::string::npos);
}

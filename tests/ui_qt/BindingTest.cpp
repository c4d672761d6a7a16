// Each view against a bare model: what the model holds is what the widget shows, and what the
// user does reaches the model's events.
#include "ui/Dispatch.h"
#include "ui/Faults.h"
#include "ui/PageControl.h"
#include "ui/Surface.h"
#include "ui/Window.h"
#include "ui/qt/QtClipboard.h"
#include "ui/qt/QtDialogs.h"
#include "ui/qt/UserLocale.h"
#include "ui/qt/Views.h"
#include "ui/qt/WindowView.h"
// Qt's keyword macros (emit) after the models' headers
#include "../common/QtTestApplication.h"

#include <QBuffer>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

using namespace ui;
using namespace ui::qt;

namespace {

// The fixture applies the French locale, so numbers show with a comma. It also replaces the
// message presenter, so each box is recorded with its icon and text instead of being shown
// modally.
struct Views : ::testing::Test {
    Views() {
        applyLocale(QLocale(QLocale::French));
        dialogs.setMessagePresenter([this](QMessageBox& box) { boxes.push_back({box.icon(), box.text()}); });
    }
    /** The view shown in its own window; declared after its model, it lets go of the model first. */
    template <class V> std::unique_ptr<V> place(V* view) {
        view->show();
        return std::unique_ptr<V>(view);
    }

    // Members are initialised in declaration order, so this line creates the QApplication before
    // the dialogs, the clipboard or any view.
    QApplication& app = testing_qt::application(); // before any widget
    QtDialogs dialogs;
    QtClipboard clipboard;
    // Every view gets the same dialogs and clipboard through this bundle, so faults and warnings
    // from any view end up in boxes.
    Services services{dialogs, clipboard};
    std::vector<std::pair<QMessageBox::Icon, QString>> boxes;
};

} // namespace

// setPageContent puts the widget into the named page's tab. For a name that is not a page it
// throws std::invalid_argument and deletes the widget it was given.
TEST_F(Views, APageContentGoesIntoItsTabAndAnUnknownPageIsRefused) {
    Window window("Form1", "ORVANEL");
    PageControl pages("PageControl1");
    pages.addPage("TabSheet1", "Calcul");
    WindowView view(window, pages, services);

    // The widget has no parent; the view takes it over as the page content.
    auto* content = new QWidget;
    view.setPageContent("TabSheet1", content);
    EXPECT_EQ(view.pageContent("TabSheet1"), content);

    QPointer<QWidget> stray = new QWidget;
    EXPECT_THROW(view.setPageContent("TabSheet9", stray), std::invalid_argument);
    EXPECT_TRUE(stray.isNull()); // deleted, not leaked
    EXPECT_EQ(view.pageContent("TabSheet1"), content);
}

// setPageLayout registers a factory for a page. The factory of the current page runs at once. Any
// other page is built when its tab becomes current, by the user or by setActiveIndex, when
// pageContent asks for it, or in layOutAllPages. Each page is built at most once.
TEST_F(Views, APageIsLaidOutOnceWhenFirstShownWhoeverShowsIt) {
    Window window("Form1", "ORVANEL");
    PageControl pages("PageControl1");
    pages.addPage("TabSheet1", "Calcul");
    pages.addPage("TabSheet2", "Table");
    pages.addPage("TabSheet3", "Aide");
    pages.addPage("TabSheet4", "Notes");
    WindowView view(window, pages, services);
    std::map<std::string, int> laidOut;
    auto layout = [&](const std::string& name) {
        // laidOut is captured by reference and name by value, because the factory runs later,
        // after layout has returned and its parameter is gone.
        view.setPageLayout(name, [&laidOut, name] {
            ++laidOut[name];
            auto* w = new QWidget;
            w->setObjectName(QString::fromStdString(name) + "_laid");
            return w;
        });
    };
    for (const char* name : {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"})
        layout(name);
    EXPECT_THROW(layout("TabSheet9"), std::invalid_argument);
    // the page on screen at once, the others when they show
    EXPECT_EQ(laidOut, (std::map<std::string, int>{{"TabSheet1", 1}}));

    // A tab change made in the widget reaches the model's activeIndex as well as laying out the
    // page.
    view.tabs()->setCurrentIndex(1); // the user's click
    EXPECT_EQ(laidOut["TabSheet2"], 1);
    EXPECT_EQ(pages.activeIndex(), 1);
    pages.setActiveIndex(2); // the program's choice
    EXPECT_EQ(laidOut["TabSheet3"], 1);
    // Asking for the content of a page that has not been shown builds it there and then.
    EXPECT_EQ(view.pageContent("TabSheet4")->objectName(), "TabSheet4_laid"); // asked for
    view.tabs()->setCurrentIndex(0);
    view.tabs()->setCurrentIndex(1);
    // Every page is already built, so neither the tab switches nor layOutAllPages runs any factory
    // again.
    view.layOutAllPages();
    EXPECT_EQ(laidOut, (std::map<std::string, int>{
                           {"TabSheet1", 1}, {"TabSheet2", 1}, {"TabSheet3", 1}, {"TabSheet4", 1}}));
}

// Each setter on the model shows at once in the view. The value is shown with three decimals and a
// comma, and label and suffix go to their own widgets.
TEST_F(Views, ANumericFieldShowsWhatItsModelHolds) {
    NumEdit m("Largeur", NumEdit::Kind::Real, 3);
    auto v = place(viewOf(m, services));
    QLineEdit* edit = v->lineEdit();

    m.setLabel("Tablier réel");
    m.setSuffix("m");
    m.setValue(12.5);
    EXPECT_EQ(edit->text(), "12,500");
    EXPECT_EQ(v->labelWidget()->text(), "Tablier réel");
    EXPECT_EQ(v->suffixWidget()->text(), "m");

    m.setColor(colors::Red);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::red));
    m.setColor(colors::Window);
    // Setting the model back to Window restores the edit's normal base colour, not a literal copy
    // of that colour.
    EXPECT_NE(edit->palette().color(QPalette::Base), QColor(Qt::red)) << "back to the normal colour";

    m.setBold(true);
    m.setFontColor(colors::Blue);
    EXPECT_TRUE(edit->font().bold());
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::blue));

    m.setReadOnly(true);
    EXPECT_TRUE(edit->isReadOnly());
    m.setEnabled(false);
    EXPECT_FALSE(v->isEnabled());
    m.setVisible(false);
    EXPECT_TRUE(v->isHidden());
    m.setVisible(true);
    EXPECT_FALSE(v->isHidden());
    // The hint's CRLF line break shows as a plain newline in the tooltip.
    m.setHint("Largeur réelle\r\ndu tablier");
    EXPECT_TRUE(v->toolTip().contains("Largeur réelle\ndu tablier"));
}

// Every key press updates the model and runs onChange with the text so far, not only the finished
// value.
TEST_F(Views, EachKeystrokeIsAChangeOfTheModel) {
    NumEdit m("CoefTheta", NumEdit::Kind::Real, 5);
    std::vector<std::string> seen;
    m.onChange = [&] { seen.push_back(m.text()); };
    auto v = place(viewOf(m, services));
    v->lineEdit()->setFocus();
    QTest::keyClicks(v->lineEdit(), "0,5");
    EXPECT_EQ(seen, (std::vector<std::string>{"0", "0,", "0,5"}));
}

// Typing must not make the page or the field ask for a new layout. The text turns red while the
// value is above the maximum, 57 against 56, and returns to normal when back in range.
TEST_F(Views, AKeystrokeLaysOutNothingAgainAndShowsAValueOutOfRangeInRed) {
    // the field on a page laid out by a layout, as the window has it
    NumEdit m("CoefTheta", NumEdit::Kind::Real, 5);
    m.setSuffix("m");
    m.setMinValue(0);
    m.setMaxValue(56);
    QWidget page;
    auto* layout = new QVBoxLayout(&page);
    auto* v = viewOf(m, services);
    layout->addWidget(v);
    page.show();
    // Pending events of the first show are handled before the filter is installed, so their layout
    // requests are not counted.
    QCoreApplication::processEvents();
    struct LayoutRequests : QObject {
        int count = 0;
        // The filter only counts; returning false lets every event through unchanged.
        bool eventFilter(QObject*, QEvent* e) override {
            count += e->type() == QEvent::LayoutRequest;
            return false;
        }
    } requests;
    page.installEventFilter(&requests);
    v->installEventFilter(&requests);
    v->lineEdit()->setFocus();

    QTest::keyClicks(v->lineEdit(), "5");
    QCoreApplication::processEvents();
    EXPECT_EQ(requests.count, 0);
    EXPECT_NE(v->lineEdit()->palette().color(QPalette::Text), QColor(Qt::red));
    QTest::keyClicks(v->lineEdit(), "7");
    QCoreApplication::processEvents();
    EXPECT_EQ(v->lineEdit()->palette().color(QPalette::Text), QColor(Qt::red)) << "57 is above 56";
    QTest::keyClick(v->lineEdit(), Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_NE(v->lineEdit()->palette().color(QPalette::Text), QColor(Qt::red)) << "5 again";
    EXPECT_EQ(requests.count, 0);
}

// onChange replaces any text other than 0 with 0. The edit ends up showing what the model holds
// after the keystroke is handled, not what was typed.
TEST_F(Views, AHandlerThatWritesItsOwnFieldBackIsShownOnceTypingIsHandled) {
    // a corrected value: the handler rewrites the field the user is typing in
    NumEdit m("NPoutres", NumEdit::Kind::Integer);
    m.onChange = [&] {
        if (m.text() != "0") m.setValue(0);
    };
    auto v = place(viewOf(m, services));
    v->lineEdit()->setFocus();
    QTest::keyClicks(v->lineEdit(), "4");
    EXPECT_EQ(v->lineEdit()->text(), "0");
    EXPECT_EQ(m.text(), "0");
}

// A fault in onChange shows one Critical box with faultText of the fault, and the typed text
// stays. The button handler throws on every click, and each click still runs and adds a box: three
// boxes in all.
TEST_F(Views, AFaultInAHandlerIsShownInTheErrorBoxAndEndsOnlyThatHandler) {
    NumEdit m("Entraxe", NumEdit::Kind::Real, 3);
    m.onChange = [] { throw ArithmeticFault(ArithmeticFault::Kind::DivisionByZero); };
    Button b("BtnCalcul", "CALCUL");
    int clicks = 0;
    b.onClick = [&] {
        ++clicks;
        throw std::runtime_error("grille vide");
    };
    auto field = place(viewOf(m, services));
    auto button = place(viewOf(b, services));

    QTest::keyClicks(field->lineEdit(), "3");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, QMessageBox::Critical);
    EXPECT_EQ(boxes[0].second.toStdString(),
              faultText(ArithmeticFault(ArithmeticFault::Kind::DivisionByZero)));
    EXPECT_EQ(field->lineEdit()->text(), "3") << "what was typed stays";

    QTest::mouseClick(button.get(), Qt::LeftButton);
    QTest::mouseClick(button.get(), Qt::LeftButton);
    EXPECT_EQ(clicks, 2) << "the program goes on after a fault";
    EXPECT_EQ(boxes.size(), 3u);
}

TEST_F(Views, AFocusedButtonIsPressedByEnterReturnAndSpace) {
    Button b("BtnDALLE", "CALCUL");
    int clicks = 0;
    b.onClick = [&] { ++clicks; };
    auto button = place(viewOf(b, services));
    button->setFocus();
    // Return, Enter and Space on the focused button must each produce exactly one click.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        const int before = clicks;
        QTest::keyClick(button.get(), key);
        EXPECT_EQ(clicks, before + 1) << "key " << key;
    }
}

// Warnings raised between keystrokeBegins and keystrokeEnds are held. valueComplete shows each
// distinct text once, in the order it was first raised.
TEST_F(Views, WarningsHeldWhileTypingAreShownOncePerCause) {
    dialogs.keystrokeBegins();
    dialogs.warning("ATTENTION camion");
    dialogs.warning("ATTENTION camion");
    dialogs.warning("autre cause");
    dialogs.keystrokeEnds();
    EXPECT_TRUE(boxes.empty());
    dialogs.valueComplete();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].second, "ATTENTION camion");
    EXPECT_EQ(boxes[1].second, "autre cause");
}

// Warnings raised while a click or a grid commit is handled are held until it ends, then shown
// once per text. An error is shown at once, and the warnings held before it follow.
TEST_F(Views, TheWarningsOfOneEventComeWhenItEndsOncePerCause) {
    // a click whose recalculation runs twice, then a cell left whose check warns twice
    Button b("BtnCalcul", "CALCUL");
    // It starts at 99 so the check below fails if the handler never runs.
    std::size_t boxesDuringClick = 99;
    b.onClick = [&] {
        dialogs.warning("ATTENTION camion");
        dialogs.warning("autre cause");
        dialogs.warning("ATTENTION camion");
        boxesDuringClick = boxes.size();
    };
    StringGrid g("TES", 2, 3);
    g.setEditable(true);
    g.onValidateCell = [&](int, int, std::string&, bool& valid) {
        dialogs.warning("ATTENTION camion");
        dialogs.warning("ATTENTION camion");
        valid = true;
    };
    auto button = place(viewOf(b, services));
    auto grid = place(viewOf(g, services));

    QTest::mouseClick(button.get(), Qt::LeftButton);
    EXPECT_EQ(boxesDuringClick, 0u) << "no box between the handlers of one click";
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].second, "ATTENTION camion");
    EXPECT_EQ(boxes[1].second, "autre cause");

    boxes.clear();
    // The commit goes through the Qt model's setData, as an editor would, which runs
    // onValidateCell and its two identical warnings.
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(1, 1), QStringLiteral("5"), Qt::EditRole));
    EXPECT_EQ(g.cell(1, 1), "5");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].second, "ATTENTION camion");

    // errors are never held: a fault is said at once, the warnings before it after
    boxes.clear();
    b.onClick = [&] {
        dialogs.warning("ATTENTION camion");
        throw std::runtime_error("grille vide");
    };
    QTest::mouseClick(button.get(), Qt::LeftButton);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].first, QMessageBox::Critical);
    EXPECT_EQ(boxes[1].second, "ATTENTION camion");
}

// Checks that a column widens to its widest text, a bold heading included, while a column whose
// texts fit keeps its width. A long text with empty cells to its right spans over them instead of
// widening its column. Text written later widens the column again.
TEST_F(Views, AGridColumnWidensToItsWidestTextWhichKeepsTheGridsSize) {
    StringGrid g("K", 3, 2);
    g.setDefaultColWidth(64);
    g.setCell(1, 0, "Larg.TABLIER");
    g.setCellFontStyle(1, 0, CellFontStyle{.bold = true});
    g.setCell(2, 1, "1");
    auto v = place(viewOf(g, services));
    QFont bold = v->font();
    bold.setBold(true);
    const int text = QFontMetrics(bold).horizontalAdvance(QStringLiteral("Larg.TABLIER"));
    // The font is made bold here because the heading cell's style is bold, and that is the width
    // it needs.
    EXPECT_GT(v->columnWidth(1), text) << "the heading shows whole at the grid's size";
    EXPECT_EQ(v->columnWidth(2), 64) << "a column whose texts fit keeps its width";
    // a long text with empty cells to its right runs over them, its column kept
    StringGrid row("TabFourier", 5, 2);
    row.setDefaultColWidth(60);
    row.setCell(1, 1, "Charge ponctuelle Q");
    auto r = place(viewOf(row, services));
    EXPECT_EQ(r->columnWidth(1), 60);
    // The span keeps the column at 60 while the cell's visual rectangle is still wider than its
    // text.
    EXPECT_GT(r->columnSpan(1, 1), 1);
    EXPECT_GT(r->visualRect(r->model()->index(1, 1)).width(),
              QFontMetrics(r->font()).horizontalAdvance(QStringLiteral("Charge ponctuelle Q")));
    // a longer text written later widens its column again
    g.setCell(2, 1, "0,123456789012345");
    EXPECT_GT(v->columnWidth(2),
              QFontMetrics(v->font()).horizontalAdvance(QStringLiteral("0,123456789012345")));
}

// The view takes column widths, row heights, texts, colours, font styles and alignment from the
// model. Fixed cells become grey, non-selectable headings. The view sizes itself to show the whole
// grid unless a height is given.
TEST_F(Views, AGridViewTakesTheModelsSizesColoursAndStyles) {
    StringGrid g("T1", 4, 5);
    g.setFixedCols(1);
    g.setFixedRows(2);
    g.setDefaultColWidth(84);
    g.setDefaultRowHeight(22);
    g.setRowHeight(0, 19);
    g.setColWidth(3, 40);
    g.setCell(2, 3, "1,2345");
    g.setCellColor(2, 3, colors::Cream);
    g.setCellFontStyle(2, 3, CellFontStyle{.bold = true, .italic = true, .underline = true});
    g.setCellAlignment(2, 3, Align::Right);
    auto v = place(viewOf(g, services));
    QAbstractItemModel* model = v->model();

    EXPECT_EQ(v->columnWidth(0), 84);
    EXPECT_EQ(v->columnWidth(3), 40);
    EXPECT_EQ(v->rowHeight(0), 19);
    EXPECT_EQ(v->rowHeight(1), 22);
    // Four columns, three at the default 84 and one at 40, plus the frame on both sides, give the
    // view's width.
    EXPECT_EQ(v->width(), 3 * 84 + 40 + 2 * v->frameWidth()) << "the whole grid shows without scrolling";

    // Qt's index takes row then column, so index(3, 2) is the grid's cell (2, 3).
    const QModelIndex cell = model->index(3, 2);
    EXPECT_EQ(cell.data().toString(), "1,2345");
    // The test pins the exact colours that Cream and the heading colour map to.
    EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xFF, 0xFB, 0xF0));
    const QFont font = cell.data(Qt::FontRole).value<QFont>();
    EXPECT_TRUE(font.bold() && font.italic() && font.underline());
    EXPECT_TRUE(cell.data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);

    // fixed cells are the headings: grey and not selectable
    const QModelIndex heading = model->index(0, 2);
    EXPECT_EQ(heading.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_FALSE(heading.flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(cell.flags() & Qt::ItemIsSelectable);
    // The grid was never made editable, so even a non-fixed cell lacks ItemIsEditable.
    EXPECT_FALSE(cell.flags() & Qt::ItemIsEditable) << "the grid is not editable";

    // a grid that grows shows the new rows, with what was written there before
    g.setCell(1, 6, "plus bas");
    // Cell (1, 6) was written while the grid had 5 rows. Growing to 8 shows it, because the model
    // kept it.
    g.setRowCount(8);
    EXPECT_EQ(model->rowCount(), 8);
    EXPECT_EQ(model->index(6, 1).data().toString(), "plus bas");

    // a grid stated much smaller than its cells scrolls inside
    g.setHeight(100);
    EXPECT_EQ(v->height(), 100);
    EXPECT_EQ(v->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// Row 3 is locked by onCanEditCell. Typing there changes no cell, reaches no validation and does
// not move the current index to another row by keyboard search.
TEST_F(Views, TypingOnACellThatCannotBeEditedChangesNoCell) {
    StringGrid g("TabFibres", 2, 14);
    g.setEditable(true);
    for (int row = 1; row < 14; ++row)
        g.setCell(1, row, row == 11 ? "0,0000" : "-1,0000");
    g.onCanEditCell = [](int, int row, bool& canEdit) { canEdit = row != 3; }; // a locked beam row
    int commits = 0;
    g.onValidateCell = [&](int, int, std::string&, bool&) { ++commits; };
    auto v = place(viewOf(g, services));
    v->setFocus();
    v->setCurrentIndex(v->model()->index(3, 1));

    QTest::keyClicks(v.get(), "0,62");
    QTest::keyClick(v.get(), Qt::Key_Return);
    EXPECT_EQ(v->currentIndex().row(), 3) << "no jump to the row whose text starts with what was typed";
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(g.cell(1, 11), "0,0000");
    EXPECT_EQ(g.cell(1, 3), "-1,0000");
}

// With 5 items in 2 columns, the first column takes 3 rows (items 0 to 2) and the second takes
// items 3 and 4.
TEST_F(Views, ARadioGroupFillsItsColumnsTopToBottom) {
    RadioGroup m("Coef", "CHOIX TABLE GMB", {"K", "μ", "τ", "ε", "Σ"}, 0);
    m.setColumns(2);
    int clicks = 0;
    m.onClick = [&] { ++clicks; };
    auto v = place(viewOf(m, services));
    auto* grid = qobject_cast<QGridLayout*>(v->layout());
    ASSERT_NE(grid, nullptr);
    struct Place {
        int item, row, col;
    };
    for (const Place p : {Place{0, 0, 0}, Place{2, 2, 0}, Place{3, 0, 1}, Place{4, 1, 1}}) {
        int row = -1, col = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(v->button(p.item)), &row, &col, &rs, &cs);
        EXPECT_EQ(row, p.row) << p.item;
        EXPECT_EQ(col, p.col) << p.item;
    }
    EXPECT_EQ(v->title(), "CHOIX TABLE GMB");

    // Clicking a button sets the model's itemIndex and runs onClick once.
    v->button(3)->click();
    EXPECT_EQ(m.itemIndex(), 3);
    EXPECT_EQ(clicks, 1);
    m.setItemText(3, "υ tranchant");
    EXPECT_EQ(v->button(3)->text(), "υ tranchant");
    // An itemIndex of -1 leaves every button unchecked.
    m.setItemIndex(-1);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(v->button(i)->isChecked()) << i;
}

// The toggle's text is its on or off caption. A mouse click or Space flips the model, and the view
// keeps its space in the layout when hidden.
TEST_F(Views, AToggleSwitchesOnAClickAndKeepsItsPlaceWhenHidden) {
    Toggle m("BasculV", "V Droite", "V Gauche", true);
    int clicks = 0;
    m.onClick = [&] { ++clicks; };
    auto v = place(viewOf(m, services));
    EXPECT_EQ(v->text(), "V Droite");
    QTest::mouseClick(v.get(), Qt::LeftButton);
    EXPECT_FALSE(m.on());
    EXPECT_EQ(v->text(), "V Gauche");
    EXPECT_EQ(clicks, 1);
    QTest::keyClick(v.get(), Qt::Key_Space);
    EXPECT_TRUE(m.on()) << "the keyboard switches it too";
    EXPECT_TRUE(v->sizePolicy().retainSizeWhenHidden());
}

TEST_F(Views, ASpinEditShowsTheValueItsModelKeeps) {
    SpinEdit m("Precision", SpinEdit::Kind::Integer);
    m.setMinValue(0);
    m.setMaxValue(7);
    m.setValue(4);
    auto v = place(viewOf(m, services));
    EXPECT_EQ(v->spinBox()->value(), 4);
    // A step in the spin box reaches the model, 4 to 5. Lowering the maximum to 3 then pulls the
    // model's value in, and the box follows.
    v->spinBox()->stepBy(1);
    EXPECT_EQ(m.value(), 5);
    m.setMaxValue(3);
    EXPECT_EQ(v->spinBox()->value(), 3) << "a new limit pulls the value in";

    SpinEdit r("EcartBordure", SpinEdit::Kind::Real, 2);
    r.setValue(0.25);
    auto rv = place(viewOf(r, services));
    // A Real spin edit with 2 decimals shows 0.25 as 0,25 under the French locale.
    EXPECT_EQ(rv->spinBox()->text(), "0,25");
}

TEST_F(Views, AnEditableMemoGivesWhatIsTypedToItsModel) {
    Memo m("Notes");
    // The model's CRLF appears as a plain newline in the widget. Typing at the end is appended to
    // the model's last line.
    m.setText("ligne 1\r\nligne 2");
    auto v = place(viewOf(m, services));
    EXPECT_EQ(v->toPlainText(), "ligne 1\nligne 2");
    v->moveCursor(QTextCursor::End);
    QTest::keyClicks(v.get(), " !");
    EXPECT_EQ(m.lines().back(), "ligne 2 !");
    m.setReadOnly(true);
    EXPECT_TRUE(v->isReadOnly());
}

TEST_F(Views, APictureShowsThePngItsModelRead) {
    // A small image is encoded as PNG in memory, so the test needs no file on disk.
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");

    Picture m("ImageFourier");
    auto v = place(viewOf(m, services));
    EXPECT_TRUE(v->pixmap().isNull());
    // setImage shows the decoded picture at its own 40 by 20 size, and clear empties the view
    // again.
    m.setImage(Image{Image::Kind::Png, {}, "Fourier0.png", {bytes.begin(), bytes.end()}});
    EXPECT_EQ(v->pixmap().size(), QSize(40, 20));
    m.clear();
    EXPECT_TRUE(v->pixmap().isNull());
}

// viewOfControl chooses the view class from the model's type and names the view after the model. A
// Window is not a control on a page, so it gets nullptr.
TEST_F(Views, AControlOfAnyKindGetsItsOwnView) {
    NumEdit num("a");
    SpinEdit spin("b");
    CheckBox check("c");
    RadioGroup radio("d");
    Toggle toggle("e");
    Button button("f");
    StringGrid grid("g");
    GroupBox box("h");
    Label label("i");
    Memo memo("j");
    Picture picture("k");
    struct Case {
        Control* model;
        const char* viewClass;
    };
    const Case cases[] = {{&num, "ui::qt::NumEditView"},    {&spin, "ui::qt::SpinEditView"},
                          {&check, "ui::qt::CheckBoxView"}, {&radio, "ui::qt::RadioGroupView"},
                          {&toggle, "ui::qt::ToggleView"},  {&button, "ui::qt::ButtonView"},
                          {&grid, "ui::qt::GridView"},      {&box, "ui::qt::GroupBoxView"},
                          {&label, "ui::qt::LabelView"},    {&memo, "ui::qt::MemoView"},
                          {&picture, "ui::qt::PictureView"}};
    for (const Case& c : cases) {
        // The view has no parent, so the unique_ptr deletes it at the end of each iteration.
        std::unique_ptr<QWidget> view(viewOfControl(*c.model, services));
        ASSERT_NE(view, nullptr) << c.model->name();
        EXPECT_STREQ(view->metaObject()->className(), c.viewClass);
        EXPECT_EQ(view->objectName().toStdString(), c.model->name());
    }
    Window window("Form1");
    EXPECT_EQ(viewOfControl(window, services), nullptr) << "the window is not a control on a page";
}

// The page's plotter draws on the widget's own surface, at the widget's size, again after redraw();
// a fault of the drawing code is said in the area, never in a box raised from inside a paint.
TEST_F(Views, ADrawingPaintsThroughItsModelOnTheWidgetsSurface) {
    // onPaint gets a Surface whose printable size is the widget's 200 by 120, and grab() makes it
    // paint.
    Drawing m("Courbes");
    m.setWidth(200);
    m.setHeight(120);
    int paints = 0;
    int width = 0, height = 0;
    m.onPaint = [&](Surface& s) {
        ++paints;
        width = s.printableWidth();
        height = s.printableHeight();
        s.setPen(Pen{colors::Red, 3});
        s.line(0, 0, s.printableWidth(), s.printableHeight());
    };
    auto v = place(viewOf(m, services));
    v->resize(200, 120);
    const QImage shot = v->grab().toImage();
    // At least one paint is required, not exactly one, since both showing and grabbing may paint.
    EXPECT_GE(paints, 1);
    EXPECT_EQ(width, 200);
    EXPECT_EQ(height, 120);
    // The line runs corner to corner, so it passes through the centre (100, 60). Point (100, 10)
    // lies off the line and shows the white background.
    EXPECT_EQ(shot.pixelColor(100, 60).red(), 255);
    EXPECT_EQ(shot.pixelColor(100, 10), QColor(Qt::white));

    // A paint handler that throws must raise no message box; the drawing code's fault is shown in
    // the area instead.
    m.onPaint = [](Surface&) { throw std::runtime_error("hors domaine"); };
    m.redraw();
    v->grab();
    EXPECT_TRUE(boxes.empty());
}

/*
 * Builds a calculation note from a study's text. It opens the study in a private copy of the main
 * form, whose message boxes are captured into said_ and whose clipboard is blank. Then, for each
 * chosen section in tab order, it turns what that tab shows into note blocks: fields, tables,
 * memos, figures, and framed refusals or warnings. The principal section is read from the form's
 * inputs, grids and influence-line jobs. Every other tab has its computation pressed, and its
 * results are kept only if a result control's revision moved. said_ is cleared before each step,
 * so the messages it holds belong to that step.
 */
#include "note/CalculationNote.h"

#include "app/Study.h"
#include "app/TForm1.h"
#include "loads/AxlesTab.h"
#include "pages/Page.h"
#include "print/InfluenceJob.h"
#include "ui/Clipboard.h"
#include "ui/Dialogs.h"
#include "ui/WindowlessDialogs.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>

namespace note {

namespace {

// the sections in the order of the tabs: the name the command line takes, the tab's page name
struct SectionTab {
    const char* name;
    const char* tab;
};
// The order must match kSectionNames. The static_assert below stops the build on any mismatch in
// name, order or count.
constexpr SectionTab kTabs[] = {
    {"principal", "ONGLETPRINCIPAL"}, {"fourier", "ONGLETFOURIER"}, {"rives", "ONGLETRIVES"},
    {"rigidites", "ONGLETRIGIDITES"}, {"dalle", "ONGLETDALLE"},     {"essieux", "ONGLETDIFFUSION"},
};

// the note's sections and the dialog's boxes follow the tabs
static_assert([] {
    for (std::size_t i = 0; i < kSectionNames.size(); ++i)
        if (std::string_view(kTabs[i].name) != kSectionNames[i]) return false;
    return std::size(kTabs) == kSectionNames.size();
}());

// A linear search of kTabs. An unknown name throws invalid_argument with a message listing the
// accepted names, so callers can use it to validate a name as well as to look up its tab.
const char* tabOf(const std::string& name) {
    for (const SectionTab& t : kTabs)
        if (name == t.name) return t.tab;
    throw std::invalid_argument("section inconnue « " + name + " » (sections : principal, fourier, rives, "
                                "rigidites, dalle, essieux)");
}

// One row of the inputs as the user sees the control: its label, what it shows, its unit.
std::optional<Fields::Row> rowOf(const ui::Control& c) {
    // Hidden controls give no row. Each kind below falls back to the control's name when it has no
    // label or caption.
    if (!c.visible()) return std::nullopt;
    if (auto* e = dynamic_cast<const ui::NumEdit*>(&c))
        return Fields::Row{e->label().empty() ? e->name() : e->label(), e->text(), e->suffix()};
    if (auto* s = dynamic_cast<const ui::SpinEdit*>(&c))
        return Fields::Row{s->label().empty() ? s->name() : s->label(), s->text(), ""};
    if (auto* b = dynamic_cast<const ui::CheckBox*>(&c))
        return Fields::Row{b->caption().empty() ? b->name() : b->caption(), b->checked() ? "oui" : "non", ""};
    // A toggle has no label of its own. Its row is labelled with both captions, "off / on", and
    // its value is the caption currently shown.
    if (auto* t = dynamic_cast<const ui::Toggle*>(&c))
        return Fields::Row{t->offCaption() + " / " + t->onCaption(), t->caption(), ""};
    if (auto* r = dynamic_cast<const ui::RadioGroup*>(&c))
        return Fields::Row{r->caption().empty() ? r->name() : r->caption(), r->selectedText(), ""};
    // Any other kind of control gives no row.
    return std::nullopt;
}

// The caption is kept even when no row survives; callers drop blocks whose rows are empty.
Fields fieldsOf(const std::string& caption, const std::vector<const ui::Control*>& controls) {
    Fields f{caption, {}};
    for (const ui::Control* c : controls)
        if (const auto row = rowOf(*c)) f.rows.push_back(*row);
    return f;
}

// A grid as shown: its cells without the columns it hides (no width) and without the empty rows at
// its end, its fixed rows and columns as headings.
Table tableOf(const std::string& caption, const ui::StringGrid& g, int headingRows = -1, int headingCols = -1) {
    Table t;
    t.caption = caption;
    std::vector<int> cols;
    // Zero-width columns are hidden, so they are left out of every row.
    for (int c = 0; c < g.colCount(); ++c)
        if (g.colWidth(c) > 0) cols.push_back(c);
    int lastRow = g.rowCount() - 1;
    auto emptyRow = [&](int r) {
        return std::all_of(cols.begin(), cols.end(), [&](int c) { return g.cell(c, r).empty(); });
    };
    // Trailing empty rows are trimmed, but never into the fixed rows. For example, 10 rows with 1
    // fixed and rows 7–9 empty give lastRow 6.
    while (lastRow >= g.fixedRows() && emptyRow(lastRow))
        --lastRow;
    for (int r = 0; r <= lastRow; ++r) {
        // Zero-height rows are hidden and skipped.
        if (g.rowHeight(r) <= 0) continue;
        std::vector<std::string> row;
        for (const int c : cols)
            row.push_back(g.cell(c, r));
        t.cells.push_back(std::move(row));
    }
    // the first column names the rows of every block, whether the grid fixes it or not
    t.headingRows = headingRows >= 0 ? headingRows : g.fixedRows();
    // a last row holding only a text (what the values are of, as the Fourier table names its load)
    // is a line under the table, not a cell that would widen its column
    const auto hasLetter = [](const std::string& text) {
        // Bytes at or above 0x80 count as letters, so accented UTF-8 text qualifies.
        return std::any_of(text.begin(), text.end(), [](char ch) {
            return std::isalpha(static_cast<unsigned char>(ch)) || static_cast<unsigned char>(ch) >= 0x80;
        });
    };
    // At least headingRows + 1 rows are kept. A last row counts as a note only when its first cell
    // is empty, exactly one cell is filled, and that cell has a letter. For example, {"", "Charge
    // A", ""} becomes a note. Notes are inserted at the front, so they keep the grid's order.
    while (static_cast<int>(t.cells.size()) > t.headingRows + 1) {
        const std::vector<std::string>& last = t.cells.back();
        const auto filled = std::count_if(last.begin(), last.end(), [](const std::string& c) { return !c.empty(); });
        if (filled != 1 || !last.front().empty()) break;
        const auto text = std::find_if(last.begin(), last.end(), [](const std::string& c) { return !c.empty(); });
        if (!hasLetter(*text)) break;
        t.notes.insert(t.notes.begin(), *text);
        t.cells.pop_back();
    }
    // Without an explicit value, the count is the visible fixed columns, with a minimum of 1. So a
    // grid with no fixed column still gets its first column as a heading.
    t.headingCols = headingCols >= 0 ? headingCols
                                     : std::max<int>(1, static_cast<int>(std::count_if(
                                                            cols.begin(), cols.end(), [&](int c) { return c < g.fixedCols(); })));
    return t;
}

Memo memoOf(const std::string& caption, const ui::Memo& m) {
    return Memo{caption, m.lines()};
}

// The painter keeps only a pointer, so the drawing must still exist whenever the figure is
// painted.
Figure figureOf(const std::string& caption, const ui::Drawing& d, double heightMm) {
    const ui::Drawing* drawing = &d;
    return Figure{caption, heightMm, [drawing](ui::Surface& s) { drawing->paint(s); }};
}

// Messages are joined with "\n". Each "\r\n" then loses its '\r', so "a\r\nb" becomes "a\nb". The
// search restarts at i, which now holds the '\n'.
std::string joined(const std::vector<std::string>& said) {
    std::string out;
    for (const std::string& s : said) {
        if (!out.empty()) out += "\n";
        out += s;
    }
    for (std::size_t i = 0; (i = out.find("\r\n", i)) != std::string::npos;)
        out.erase(i, 1);
    return out;
}

} // namespace

/** The copy's message boxes: what the pages say is kept for the note, nothing is shown. */
class CalculationNote::Capture : public ui::WindowlessDialogs {
  public:
    // Holds a reference, so the vector passed in must outlive this object. Every kind of message
    // lands in the same list.
    explicit Capture(std::vector<std::string>& said) : said_(said) {}
    void warning(const std::string& text) override { said_.push_back(text); }
    void error(const std::string& text) override { said_.push_back(text); }
    void information(const std::string& text) override { said_.push_back(text); }

  private:
    std::vector<std::string>& said_;
};

// The copy's clipboard, of the no-clipboard kind.
struct CalculationNote::Blank : ui::NoClipboard {};

// A fresh form, whose dialogs answer Cancel, supplies the default study. Each tab's page is
// compared with the fresh one at the same index by snapshot. Names come out in kSectionNames
// order, once for each matching page that differs.
std::vector<std::string> changedSections(app::TForm1& form) {
    ui::WindowlessDialogs quiet(ui::Dialogs::Answer::Cancel);
    ui::NoClipboard nowhere;
    app::TForm1 fresh(quiet, nowhere);
    const std::vector<app::StudyPage> shown = form.studyPages();
    const std::vector<app::StudyPage> start = fresh.studyPages();
    std::vector<std::string> out;
    for (const char* name : kSectionNames) {
        const std::string tab = tabOf(name);
        for (std::size_t i = 0; i < shown.size() && i < start.size(); ++i)
            if (shown[i].name == tab && app::study::snapshot({shown[i]}) != app::study::snapshot({start[i]}))
                out.push_back(name);
    }
    return out;
}

// The caption shown on the section's tab in the form's tab control.
std::string sectionCaption(app::TForm1& form, const std::string& name) {
    const std::string tab = tabOf(name);
    return form.ONGLETS.pages()[static_cast<std::size_t>(form.ONGLETS.indexOf(tab))].caption;
}

CalculationNote::CalculationNote(const std::string& studyText, const std::string& fileName,
                                 const std::string& version, const Choice& choice,
                                 const std::function<bool(int, int)>& progress)
    : dialogs_(std::make_unique<Capture>(said_)), clipboard_(std::make_unique<Blank>()) {
    // Every requested name is validated before the copy is built, so an unknown section fails with
    // no work done.
    for (const std::string& name : choice.sections)
        tabOf(name);
    copy_ = std::make_unique<app::TForm1>(*dialogs_, *clipboard_);
    copy_->setProgramVersion(version);
    try {
        // A study that cannot be opened is rethrown as runtime_error with the same message.
        copy_->openStudyText(studyText, fileName);
    } catch (const app::StudyError& e) {
        throw std::runtime_error(e.what());
    }
    // Messages raised while opening would otherwise appear as the first section's warnings.
    said_.clear();

    const app::StudyProperties& p = copy_->properties();
    Identity& id = doc_.identity;
    id.version = version;
    id.subject = "Coefficients de répartition transversale — méthode de Guyon-Massonnet-Barès (GMB)";
    id.fileName = fileName;
    id.noteDate = app::todayText();
    id.ouvrage = p.ouvrage;
    id.affaire = p.affaire;
    id.auteur = p.auteur;
    id.verificateur = p.verificateur;
    id.indice = p.indice;
    id.date = p.date;
    id.commentaire = p.commentaire;

    // Sections follow the tab order whatever order the choice lists them in. A name repeated in
    // the choice is still laid out once.
    std::vector<std::string> chosen;
    for (const SectionTab& t : kTabs)
        if (std::find(choice.sections.begin(), choice.sections.end(), t.name) != choice.sections.end())
            chosen.push_back(t.name);
    int done = 0;
    const int total = static_cast<int>(chosen.size());
    // the axles' computations report as they go: "Interrompre" is heard inside them too
    struct Listening {
        loads::AxlesTab& tab;
        // Clears the callback on every exit, including a throw. Otherwise it would keep references
        // to done and total after the constructor returns.
        ~Listening() { tab.onProgress = nullptr; }
    } listening{copy_->ONGLETDIFFUSION};
    // Inside the axles' computations, progress reports the section count rather than the axles'
    // own counts.
    if (progress) listening.tab.onProgress = [&](int, int) { return progress(done, total); };
    for (const std::string& name : chosen) {
        // Progress is checked before each section and once after the last. With 3 sections it sees
        // (0,3), (1,3), (2,3) and (3,3). A false answer throws Interrupted.
        if (progress && !progress(done, total)) throw Interrupted{};
        said_.clear();
        if (name == "principal") {
            principal(choice);
        } else {
            for (pages::Page* page : copy_->pages())
                if (page->name() == tabOf(name)) pageSection(*page, choice);
        }
        ++done;
    }
    if (progress && !progress(done, total)) throw Interrupted{};
}

CalculationNote::~CalculationNote() = default;

// For example, ouvrage "Pont A" with indice "B" gives the title "Note de calcul — Pont A (indice
// B)". The subject stands in when affaire is empty.
PdfInfo CalculationNote::info() const {
    const Identity& id = doc_.identity;
    std::string title = "Note de calcul";
    if (!id.ouvrage.empty()) title += " — " + id.ouvrage;
    if (!id.indice.empty()) title += " (indice " + id.indice + ")";
    return {title, id.auteur, id.affaire.empty() ? id.subject : id.affaire,
            id.program + " version " + id.version};
}

// An empty message is replaced by a generic one. Each refusal is also recorded in refusals_ under
// the section's title.
void CalculationNote::refuse(Section& section, const std::string& message) {
    const std::string text = message.empty() ? std::string("Le calcul n'a pas abouti avec ces données.") : message;
    section.blocks.push_back(Subheading{"Résultats"});
    section.blocks.push_back(Framed{Framed::Kind::Refusal, "Calcul refusé : aucun résultat pour ces données", text});
    refusals_.push_back({section.title, text});
}

// Adds a block only when the last computation said something; all its messages share one frame.
void CalculationNote::warnings(Section& section) {
    if (said_.empty()) return;
    section.blocks.push_back(Framed{Framed::Kind::Warning, "Avertissement du calcul", joined(said_)});
}

void CalculationNote::principal(const Choice& choice) {
    app::TForm1& f = *copy_;
    Section s{sectionCaption(f, "principal"), {}};
    s.blocks.push_back(Subheading{"Données"});
    for (const app::ControlGroup& g : f.inputGroups()) {
        Fields fields = fieldsOf(g.box->caption(), {g.controls.begin(), g.controls.end()});
        if (!fields.rows.empty()) s.blocks.push_back(std::move(fields));
    }
    // The fibre grid is listed only while it is enabled.
    if (f.TabFibres.enabled()) s.blocks.push_back(tableOf("Fibres des valeurs particulières (m)", f.TabFibres));

    // A non-empty calculation state is a refusal, and so is θ1 = 0. Either way the section ends
    // after its inputs.
    std::string refusal = f.EtatCalcul.caption();
    if (refusal.empty() && f.CoefTheta.value() == 0)
        refusal = "L'entretoisement θ1 est nul : les coefficients GMB ne sont pas calculés.";
    if (!refusal.empty()) {
        refuse(s, refusal);
        doc_.sections.push_back(std::move(s));
        return;
    }
    if (choice.tableK) {
        s.blocks.push_back(Subheading{"Table des coefficients"});
        // the grid's first row names its parameters beside their values: a line above the table,
        // which then has the positions' two heading rows and the fibres' column
        Table k = tableOf(f.BOXTABLE.caption(), f.K, 3, 1);
        // In the first row, cell 0 and odd columns are labels and even columns are values. For
        // example, {"Paramètres","θ","0,8","α","0,2"} gives "Paramètres ; θ = 0,8 ; α = 0,2".
        if (!k.cells.empty()) {
            std::string parameters;
            const std::vector<std::string>& row = k.cells.front();
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (row[c].empty()) continue;
                const bool label = c % 2 == 1 || c == 0;
                parameters += (parameters.empty() ? "" : label ? " ; " : " = ") + row[c];
            }
            // Once the parameter row is removed, three heading rows become two.
            k.cells.erase(k.cells.begin());
            k.headingRows = 2;
            s.blocks.push_back(Text{parameters, false});
        }
        s.blocks.push_back(std::move(k));
    }
    if (choice.valeursT1) {
        s.blocks.push_back(Subheading{"Valeurs particulières"});
        s.blocks.push_back(tableOf(f.BOXTABPART.caption(), f.T1));
    }
    // Standard fibres come first, then the studied fibre, each only when chosen.
    for (const bool particuliere : {false, true}) {
        if (particuliere ? !choice.ligneParticuliere : !choice.lignesStandard) continue;
        const print::InfluenceJob job = f.ONGLETPRINCIPAL.influenceJob(particuliere);
        s.blocks.push_back(Subheading{particuliere ? "Ligne d'influence de la fibre étudiée"
                                                   : "Lignes d'influence des fibres standards"});
        // A refused job gets a framed reason instead of pages, and the loop moves on to the next
        // kind.
        if (const std::string why = print::influenceRefusal(f.param, job); !why.empty()) {
            s.blocks.push_back(Framed{Framed::Kind::Refusal, "Lignes d'influence non tracées", why});
            continue;
        }
        app::TForm1* form = &f;
        // One page per fibre. The painter copies the job and keeps a pointer to the form, which
        // copy_ owns. Each page sets up influence drawing, then draws fibre i.
        s.blocks.push_back(OwnPages{static_cast<int>(job.fibres.size()), [form, job](ui::Surface& body, int i) {
                                        print::beginInfluencePages(form->courbes, form->param, body);
                                        print::influencePage(form->courbes, form->param, job,
                                                             static_cast<std::size_t>(i));
                                    }});
    }
    doc_.sections.push_back(std::move(s));
}

// Consecutive plain controls gather into one fields block. Any grid, memo or drawing flushes that
// block first, so the blocks keep the group's order.
void CalculationNote::shown(Section& section, const pages::PageGroup& group) {
    // the fields of a group in one block, its grids, reports and drawings each in its own
    Fields fields{group.caption, {}};
    auto flush = [&] {
        if (!fields.rows.empty()) section.blocks.push_back(fields);
        fields.rows.clear();
    };
    for (const ui::Control* c : group.controls) {
        if (!c->visible()) continue;
        if (auto* g = dynamic_cast<const ui::StringGrid*>(c)) {
            flush();
            // a grid with its headings alone (nothing computed into it) says nothing
            Table t = tableOf(group.caption.empty() ? g->name() : group.caption, *g);
            // Kept only with more rows than heading rows.
            if (static_cast<int>(t.cells.size()) > t.headingRows) section.blocks.push_back(std::move(t));
        } else if (auto* m = dynamic_cast<const ui::Memo*>(c)) {
            flush();
            section.blocks.push_back(memoOf(group.caption, *m));
        } else if (auto* d = dynamic_cast<const ui::Drawing*>(c)) {
            flush();
            // the page's proportions when it sets them, on the note's width (about 170 mm)
            const double height =
                d->width() > 0 && d->height() > 0 ? std::clamp(170.0 * d->height() / d->width(), 50.0, 110.0) : 85.0;
            section.blocks.push_back(figureOf(group.caption, *d, height));
        } else if (const auto row = rowOf(*c)) {
            fields.rows.push_back(*row);
        }
    }
    flush();
}

void CalculationNote::envelope(Section& section) {
    loads::AxlesTab& axles = copy_->ONGLETDIFFUSION;
    said_.clear();
    // guarded wraps the click in a callable, which is invoked at once.
    copy_->guarded([&axles] { axles.BtnEnveloppeClick(); })();
    // If the envelope did not become current, the refusal is the captured messages, or the tab's
    // own refusal text when nothing was said. It is recorded under the section and box captions.
    if (!axles.envelopeCurrent()) {
        const std::string text = said_.empty() ? axles.envelopeRefusal() : joined(said_);
        section.blocks.push_back(
            Framed{Framed::Kind::Refusal, "Position la plus défavorable : aucun résultat pour ces données", text});
        refusals_.push_back({section.title + " — " + axles.BoxEnveloppe.caption(), text});
    } else if (!said_.empty()) {
        section.blocks.push_back(Framed{Framed::Kind::Warning, "Avertissement : " + axles.BoxEnveloppe.caption(),
                                        joined(said_)});
    }
}

// Each result control's revision is recorded before compute. The page counts as computed only if
// one of them changed afterwards.
void CalculationNote::pageSection(pages::Page& page, const Choice& choice) {
    Section s{page.caption(), {}};
    s.blocks.push_back(Subheading{"Données"});
    for (const pages::PageGroup& g : page.shownInputs())
        shown(s, g);
    // pressed as the user presses the page's button; its results are those it then shows
    std::vector<std::pair<const ui::Control*, std::uint64_t>> before;
    for (const pages::PageGroup& g : page.shownResults())
        for (const ui::Control* c : g.controls)
            before.emplace_back(c, c->revision());
    said_.clear();
    copy_->guarded([&page] { page.compute(); })();
    const bool computed = std::any_of(before.begin(), before.end(),
                                      [](const auto& b) { return b.first->revision() != b.second; });
    if (!computed) {
        // With no captured message, refuse falls back to its generic text.
        refuse(s, joined(said_));
    } else {
        s.blocks.push_back(Subheading{"Résultats"});
        warnings(s);
        // pressed after the coefficients, as the user presses it; its grid and its report are then
        // among what the page shows
        if (choice.enveloppe && &page == &copy_->ONGLETDIFFUSION) envelope(s);
        for (const pages::PageGroup& g : page.shownResults())
            shown(s, g);
    }
    doc_.sections.push_back(std::move(s));
}

} // namespace note

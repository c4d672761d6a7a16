// The axles tab's most unfavourable position: the envelope over every admissible position, its grid,
// its report, the influence of the position on one fibre, and placing the load set there.
#include "loads/AxlesTab.h"

#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>

namespace loads {

namespace {

// Labels of the three search limits, in the same order as the items of LimitesEnveloppe; the
// report indexes them by that item index, clamped to 0..2.
constexpr const char* kLimitTexts[] = {"Chaussée", "Entre garde-corps", "Limites saisies"};
// Names of the five coefficients, in the order of FiveCoefficients and of the envelope's max, min,
// atMax and atMin arrays; they head the grid and the sheet and name the report's lines.
constexpr const char* kCoefNames[5] = {"K", "μ", "τ", "ε tranchant", "Σ React.Appui"};

/** The coefficient the envelope grid shows: the chart's choice, K for all of them. */
int shownCoefficient(const ui::RadioGroup& CourbeConvoi) {
    // Item 0 of CourbeConvoi is "Toutes", so subtracting one maps items 1..5 to coefficients 0..4;
    // "Toutes" gives -1 and, like an unselected group, falls back to K.
    const int c = CourbeConvoi.itemIndex() - 1;
    return c >= 0 && c < 5 ? c : 0;
}

} // namespace

// Gives the interval the search must keep the footprints inside: the carriageway, the space
// between the parapets, or the two typed limits. Each refusal has already warned, and nullopt
// tells the caller to examine nothing.
std::optional<std::pair<double, double>> AxlesTab::envelopeLimits(double btab) {
    switch (LimitesEnveloppe.itemIndex()) {
    case 0:
        return std::pair{view_.deck.BCHAUSG, view_.deck.BCHAUSD};
    case 1:
        return std::pair{view_.deck.XGCG, view_.deck.XGCD};
    case 2: {
        const auto lo = ui::tryParse(LimiteGauche.text());
        const auto hi = ui::tryParse(LimiteDroite.text());
        if (!lo || !hi) {
            dialogs_.warning("Les limites saisies de la recherche doivent être des nombres (m).\r\n"
                             "Aucune position n'a été examinée.");
            return std::nullopt;
        }
        // Typed limits must lie on the deck and be strictly ordered; writing the test as !(lo <
        // hi) also refuses NaN. For example, with btab = 5, a left limit of -6 is refused.
        if (*lo < -btab || *hi > btab || !(*lo < *hi)) {
            dialogs_.warning(ui::format("Les limites saisies [%.3f .. %.3f] m doivent être rangées de gauche à "
                                        "droite sur le tablier [%.3f .. %.3f] m.\r\nAucune position n'a été "
                                        "examinée.",
                                        *lo, *hi, -btab, btab));
            return std::nullopt;
        }
        return std::pair{*lo, *hi};
    }
    // No item chosen (item index -1).
    default:
        dialogs_.warning("Choisir les limites de la recherche de la position la plus défavorable.");
        return std::nullopt;
    }
}

// Snapshot of everything an envelope depends on. It is compared with == against the snapshot taken
// at computation time to tell whether a stored envelope still matches what is shown.
AxlesTab::EnvelopeInputs AxlesTab::envelopeInputs() const {
    EnvelopeInputs in;
    in.kind = NatES.itemIndex();
    in.lanes = static_cast<int>(Nes.intValue());
    in.limits = LimitesEnveloppe.itemIndex();
    // the position e is what the search varies
    for (int r = 0; r < TES.rowCount(); ++r)
        if (r != RowE) in.texts.push_back(TES.cell(1, r));
    // The raw texts are kept rather than parsed values, so retyping a field (for example "2" as
    // "2.0") counts as a change.
    for (const ui::NumEdit* f : {&LimiteGauche, &LimiteDroite, &PasEnveloppe})
        in.texts.push_back(f->text());
    const gmb::ParamGMB& p = view_.param;
    const pages::DeckGeometry& d = view_.deck;
    // Engine parameters and deck edges, with the integer and flag members stored as doubles
    // alongside the lengths, so that a change on the main tab also makes the envelope stale.
    in.engine = {p.Ltab,    p.btab,    p.LDal,  p.b,    p.XEncG,   p.XEncD,   p.poisson,
                 p.alpha,   p.Theta,   double(p.m), double(p.SATTLER), double(p.TRANCHANTPOUTRE),
                 double(p.VyeGauche), d.XGCG, d.XGCD, d.BCHAUSG, d.BCHAUSD};
    in.tcheb = view_.TCHEB.checked();
    in.tangent = view_.TANGENTE.checked();
    return in;
}

// Current only when an envelope exists and nothing it read has changed since it was computed.
bool AxlesTab::envelopeCurrent() const {
    return envelope_.has_value() && envelopeInputs() == envelopeFrom_;
}

// An empty string allows the envelope export and "Placer le convoi ici"; otherwise it is the
// message explaining why they are refused.
std::string AxlesTab::envelopeRefusal() const {
    if (!envelope_)
        return "Aucune position la plus défavorable n'a été calculée : appuyer sur « POSITION LA PLUS "
               "DEFAVORABLE ».";
    if (!envelopeCurrent())
        return "Les données ont changé depuis le calcul de la position la plus défavorable : appuyer de "
               "nouveau sur « POSITION LA PLUS DEFAVORABLE ».";
    return {};
}

std::string AxlesTab::envelopeSheetName() const {
    // The name follows the computed envelope's kind and lanes when there is one, else the current
    // choices. Kind 1 on 2 lanes gives "Essieu arrière Bc 12t  2 voies enveloppe", with two blanks
    // because the item text ends in one.
    const int k = envelope_ ? envelopeRequest_.kind : NatES.itemIndex();
    const int n = envelope_ ? envelopeRequest_.lanes : static_cast<int>(Nes.intValue());
    const std::string kind = k >= 0 && k < kKindCount ? kKindTexts[k] : "";
    return kind + " " + ui::intText(n) + " voie" + (n > 1 ? "s" : "") + " enveloppe";
}

// Two exports: the coefficient grid TabEs, and the envelope sheet whose name and refusal are asked
// for through callbacks when the export runs.
std::vector<pages::PageExport> AxlesTab::exports() {
    // the envelope is exported only while its inputs are those shown
    xport::GridExport envelope{&envelopeSheet_, [this] { return envelopeSheetName(); },
                               "ENVELOPPE DES COEFFICIENTS GMB DU CONVOI",
                               "Transfert de l'enveloppe des coefficients GMB du convoi dans une feuille XLS",
                               [this] { return envelopeRefusal(); }};
    return {{&BtnExcelCONVOI, xport::exportConvoi(TabEs, NatES)}, {&BtnExcelEnveloppe, std::move(envelope)}};
}

// Does nothing when no envelope and no envelope curve are shown. Otherwise it blanks the grid from
// row 1 (keeping the headers), the sheet, and the chart's envelope and influence curves.
void AxlesTab::clearEnvelope() {
    if (!envelope_ && !chart_.envelope) return;
    envelope_.reset();
    {
        ui::UpdateGuard batch(TabEnveloppe);
        for (int r = 1; r < TabEnveloppe.rowCount(); ++r)
            for (int c = 0; c < TabEnveloppe.colCount(); ++c)
                TabEnveloppe.setCell(c, r, "");
    }
    envelopeSheet_.clearCells();
    chart_.envelope = false;
    chart_.influenceE.clear();
    chart_.influence.clear();
    GrapheConvoi.redraw();
}

// Everything is validated in order (request, limits, step, positions) before any search starts.
// Each failure warns and returns with nothing shown changed.
void AxlesTab::BtnEnveloppeClick() {
    const std::optional<Request> r = readRequest();
    if (!r) return;
    const auto limits = envelopeLimits(r->param.btab);
    if (!limits) return;
    const auto step = ui::tryParse(PasEnveloppe.text());
    // The step must parse and lie inside PasEnveloppe's range, which the constructor sets to
    // 0.001..0.5 m.
    if (!step || PasEnveloppe.outOfRange()) {
        dialogs_.warning("Le pas de déplacement doit être compris " + PasEnveloppe.rangeText() +
                         " m.\r\nAucune position n'a été examinée.");
        return;
    }
    const auto [lo, hi] = *limits;
    // pos.e lists the positions to examine. It is empty when the load set is wider than the
    // limits, and pos.excess then says by how much.
    const EnvelopePositions pos = envelopePositions(r->in, r->family, r->lanes, lo, hi, *step);
    if (pos.e.empty()) {
        dialogs_.warning(ui::format("Le convoi est plus large que les limites choisies [%.3f .. %.3f] m de "
                                    "%.3f m : aucune position n'est admissible.\r\nAucune position n'a été "
                                    "examinée.",
                                    lo, hi, pos.excess));
        return;
    }
    // Taken before the run, so that a change made while it runs can be recognised when its result
    // arrives.
    const EnvelopeInputs from = envelopeInputs();
    // Without an executor the search runs here. A false answer from onProgress makes run() return
    // nothing, and nothing is shown.
    if (!executor_) {
        const AxleEnvelopeSearch search(r->param, r->in, r->family, r->lanes, r->deck, r->y, pos.e, r->tcheb);
        std::optional<AxleEnvelope> env = search.run(onProgress);
        if (env) showEnvelope(std::move(*env), *r, from, lo, hi, *step);
        return;
    }
    // apart from the window: what is shown stays whole until this run shows, and stays so when it is
    // interrupted or superseded (a newer click, or a change of what it reads)
    envelopeRunFrom_ = from;
    envelopeRun_.start(
        *executor_, "Recherche de la position la plus défavorable du convoi…",
        [this, r = *r, e = pos.e, from, lo, hi, step = *step](ui::Progress& progress) -> ui::Executor::Show {
            const AxleEnvelopeSearch search(r.param, r.in, r.family, r.lanes, r.deck, r.y, e, r.tcheb);
            std::optional<AxleEnvelope> env =
                search.run([&](int done, int total) { return progress.step(done, total); });
            return [this, env = std::move(env), r, from, lo, hi, step] {
                // the engine state it read may have changed without an event of this page
                if (!env || !(envelopeInputs() == from)) return;
                showEnvelope(*env, r, from, lo, hi, step);
            };
        });
}

// A non-finite envelope is refused whole. Otherwise the envelope, its inputs and its request are
// stored; showInfluence, the sheet name and envelopeCurrent rely on them. The report is appended
// to the memo without clearing it, then the sheet and the grid are filled.
void AxlesTab::showEnvelope(AxleEnvelope env, const Request& r, const EnvelopeInputs& from, double lo, double hi,
                            double step) {
    if (!env.finite) {
        dialogs_.error("Les coefficients GMB de ce chargement ne peuvent pas être évalués (valeur non "
                       "finie).\r\nAucun résultat n'a été modifié.");
        return;
    }

    envelope_ = std::move(env);
    envelopeFrom_ = from;
    envelopeRequest_ = r;
    const std::vector<std::string> lines = envelopeReport(*envelope_, lo, hi, step);
    {
        ui::UpdateGuard batch(MemoConvoi);
        for (const std::string& line : lines)
            MemoConvoi.add(line);
    }
    // the workbook's sheet: the five coefficients side by side
    {
        ui::UpdateGuard batch(envelopeSheet_);
        // 21 columns = the fibre column plus 4 per coefficient (max, e at max, min, e at min); the
        // two header rows come before the kFibres fibre rows.
        envelopeSheet_.setColCount(21);
        envelopeSheet_.setRowCount(kFibres + 2);
        envelopeSheet_.setCell(0, 0, "");
        envelopeSheet_.setCell(0, 1, "Fibres y");
        const char* heads[4] = {"max", "e au max", "min", "e au min"};
        for (int c = 0; c < 5; ++c)
            for (int h = 0; h < 4; ++h) {
                // Coefficient c, heading h goes to column 1 + 4c + h, so τ (c = 2) has its max in
                // column 9 and that max's e in column 10. The coefficient's name heads only its
                // max column.
                envelopeSheet_.setCell(1 + 4 * c + h, 0, h == 0 ? std::string(kCoefNames[c]) : std::string());
                envelopeSheet_.setCell(1 + 4 * c + h, 1, heads[h]);
            }
        for (int f = 0; f < kFibres; ++f) {
            envelopeSheet_.setCell(0, f + 2, ui::formatFloat("%.5f", envelope_->y[f]));
            for (int c = 0; c < 5; ++c) {
                envelopeSheet_.setCell(1 + 4 * c, f + 2, ui::formatFloat("%.8f", envelope_->max[c][f]));
                // atMax holds an index into env.e, so the cell shows the position e that produced
                // the maximum.
                envelopeSheet_.setCell(2 + 4 * c, f + 2,
                                       ui::formatFloat("%.3f", envelope_->e[envelope_->atMax[c][f]]));
                envelopeSheet_.setCell(3 + 4 * c, f + 2, ui::formatFloat("%.8f", envelope_->min[c][f]));
                envelopeSheet_.setCell(4 + 4 * c, f + 2,
                                       ui::formatFloat("%.3f", envelope_->e[envelope_->atMin[c][f]]));
            }
        }
    }
    fillEnvelopeGrid();
}

// The grid shows only the coefficient chosen under "Courbes tracées". The same arrays feed the
// chart's envelope, and the influence curve is then rebuilt for that coefficient.
void AxlesTab::fillEnvelopeGrid() {
    if (!envelope_) return;
    const int c = shownCoefficient(CourbeConvoi);
    ui::UpdateGuard batch(TabEnveloppe);
    TabEnveloppe.setCell(1, 0, std::string(kCoefNames[c]) + " max");
    TabEnveloppe.setCell(3, 0, std::string(kCoefNames[c]) + " min");
    for (int f = 0; f < kFibres; ++f) {
        TabEnveloppe.setCell(0, f + 1, ui::formatFloat("%.5f", envelope_->y[f]));
        TabEnveloppe.setCell(1, f + 1, ui::formatFloat("%.8f", envelope_->max[c][f]));
        TabEnveloppe.setCell(2, f + 1, ui::formatFloat("%.3f", envelope_->e[envelope_->atMax[c][f]]));
        TabEnveloppe.setCell(3, f + 1, ui::formatFloat("%.8f", envelope_->min[c][f]));
        TabEnveloppe.setCell(4, f + 1, ui::formatFloat("%.3f", envelope_->e[envelope_->atMin[c][f]]));
    }
    chart_.envelope = true;
    chart_.envelopeCoef = c;
    chart_.envelopeY = envelope_->y;
    chart_.envelopeMax = envelope_->max[c];
    chart_.envelopeMin = envelope_->min[c];
    showInfluence();
}

// Index of the envelope fibre nearest the typed abscissa. Unparsable text counts as 0 (the deck
// axis), and min_element keeps the first of two equally near fibres. Returns -1 when there is no
// envelope.
int AxlesTab::examinedFibre() const {
    if (!envelope_ || envelope_->y.empty()) return -1;
    const auto y = ui::tryParse(FibreExaminee.text());
    const double want = y ? *y : 0;
    const auto& ys = envelope_->y;
    const auto it = std::min_element(ys.begin(), ys.end(), [&](double a, double b) {
        return std::abs(a - want) < std::abs(b - want);
    });
    return static_cast<int>(it - ys.begin());
}

void AxlesTab::showInfluence() {
    // The old influence curve is cleared first, so a stale or missing envelope redraws with no
    // influence curve rather than an old one.
    chart_.influenceE.clear();
    chart_.influence.clear();
    chart_.worst = -1;
    const int f = examinedFibre();
    if (f < 0 || !envelopeCurrent()) {
        GrapheConvoi.redraw();
        return;
    }
    const Request& r = envelopeRequest_;
    const int c = shownCoefficient(CourbeConvoi);
    // the influence of the position on the examined fibre: one fibre, every position
    const AxleEnvelopeSearch one(r.param, r.in, r.family, r.lanes, r.deck, {envelope_->y[f]}, envelope_->e,
                                 r.tcheb);
    std::vector<double> v(envelope_->e.size());
    one.values(0, 1, static_cast<std::uint8_t>(c), v);
    chart_.influenceE = envelope_->e;
    chart_.influence = std::move(v);
    chart_.examinedY = envelope_->y[f];
    chart_.worst = envelope_->atMax[c][f];
    // The load set is laid out again at the worst position of the examined fibre, so the chart can
    // draw where it stands.
    AxleInput at = r.in;
    at.e = envelope_->e[chart_.worst];
    chart_.worstLayout = layoutAxles(at, r.family, r.lanes, r.deck);
    GrapheConvoi.redraw();
}

void AxlesTab::FibreExamineeChange() {
    showInfluence();
}

// The pixel is mapped to a deck abscissa through the frame saved from the last on-screen paint; a
// click outside the deck does nothing.
void AxlesTab::GrapheConvoiClick(int x, int y) {
    if (!chart_.envelope || !envelope_ || envelope_->y.empty()) return;
    const std::optional<double> at = shownFrame_.deckAt(x, y);
    if (!at) return;
    // the nearest fibre, as the field would choose it from the abscissa
    const auto& ys = envelope_->y;
    const auto it = std::min_element(ys.begin(), ys.end(),
                                     [&](double a, double b) { return std::abs(a - *at) < std::abs(b - *at); });
    FibreExaminee.setValue(*it);
}

// Needs a current envelope. Because row e is left out of envelopeInputs, writing the worst
// position into it keeps the envelope current; the coefficients are then recomputed at that
// position.
void AxlesTab::BtnPlacerConvoiClick() {
    if (const std::string why = envelopeRefusal(); !why.empty()) {
        dialogs_.warning(why);
        return;
    }
    const int f = examinedFibre();
    const int c = shownCoefficient(CourbeConvoi);
    TES.setFloat(1, RowE, envelope_->e[envelope_->atMax[c][f]]);
    BtnEffetCONVOIClick();
}

// e is never empty here, since BtnEnveloppeClick refuses an empty position list, so front() and
// back() are valid.
std::vector<std::string> AxlesTab::envelopeReport(const AxleEnvelope& env, double lo, double hi,
                                                  double step) const {
    using ui::format;
    std::vector<std::string> r;
    r.push_back("***** POSITION TRANSVERSALE LA PLUS DEFAVORABLE DU CONVOI");
    r.push_back(format("Limites des empreintes (%s) : [%.3fm .. %.3fm] - pas de déplacement %.3fm",
                       kLimitTexts[std::clamp(LimitesEnveloppe.itemIndex(), 0, 2)], lo, hi, step));
    r.push_back(format("Positions e examinées : %d, de %.3fm à %.3fm", static_cast<int>(env.e.size()),
                       env.e.front(), env.e.back()));
    for (int c = 0; c < 5; ++c) {
        const auto& mx = env.max[c];
        // The fibre with the largest maximum over the deck; on ties max_element keeps the first.
        const std::size_t f = static_cast<std::size_t>(std::max_element(mx.begin(), mx.end()) - mx.begin());
        r.push_back(format("%s maximal : %.8f à la fibre y = %.5fm pour e = %.3fm", kCoefNames[c], mx[f], env.y[f],
                           env.e[env.atMax[c][f]]));
    }
    // the beams of the main tab, when set
    const std::vector<double> beams = beamAxes ? beamAxes() : std::vector<double>{};
    // Each beam axis reported by beamAxes is matched to its nearest fibre, where the maximum of K
    // and its position are given.
    for (std::size_t i = 0; i < beams.size(); ++i) {
        const auto it = std::min_element(env.y.begin(), env.y.end(), [&](double a, double b) {
            return std::abs(a - beams[i]) < std::abs(b - beams[i]);
        });
        const std::size_t f = static_cast<std::size_t>(it - env.y.begin());
        r.push_back(format("Poutre %d (y = %.3fm, fibre %.5fm) : K max %.8f pour e = %.3fm", static_cast<int>(i + 1),
                           beams[i], env.y[f], env.max[0][f], env.e[env.atMax[0][f]]));
    }
    return r;
}

} // namespace loads

#include "app/MainTab.h"

#include "app/Fibres.h"

#include "ui/Faults.h"
#include "ui/Locale.h"
#include "ui/NumberText.h"
#include "ui/Quoted.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <cstdint>
#include <string>
#include <vector>

namespace app {

namespace {

const char* const kTruckWarning = "ATTENTION\r\n1 camion du convoi hors chaussée !";

const char* const kHintThetaOutside = "Coefficient d'entretoisement hors du domaine de calcul:\r\n"
                                      "θ = m × θ1 doit être compris entre 0,00001 et 56\r\n"
                                      "(ou nul, ou négatif pour des coefficients nuls).";

// Below this θ the closed forms lose their digits to cancellation (and give nan below about 1e-9);
// it is the smallest θ1 the field shows with its 5 decimals.
constexpr double kThetaMin = 1e-5;

std::string valueFormat(const ui::SpinEdit& precision) {
    return ui::fixedFormat(precision.intValue());
}

/** Clears the flag however the pass ends, an arithmetic fault included. */
class RunningFlag {
  public:
    explicit RunningFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~RunningFlag() { flag_ = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

  private:
    bool& flag_;
};

} // namespace

namespace {

ui::ArithmeticFault faultNaming(const ui::ArithmeticFault& fault, const std::string& which) {
    return ui::ArithmeticFault(fault.kind(), std::string(fault.what()) +
                                                 "\r\nLes tableaux gardent les résultats du dernier calcul "
                                                 "complet : corrigez " +
                                                 which + ".");
}

std::string faultSubject(const ui::Control* Sender) {
    const auto* field = dynamic_cast<const ui::NumEdit*>(Sender);
    return field ? ui::quoted(field->label()) : std::string("la dernière donnée modifiée");
}

} // namespace

void MainTab::CALCUL(const ui::Control* Sender) {
    if (calculHeld_) return;
    if (calculRunning_) {
        // a field corrected by the running pass: it starts again with the corrected value
        calculRestart_ = true;
        return;
    }
    // a newer input supersedes a run still under way: it stops and its result will be dropped
    calculRun_.supersede();
    std::optional<CalculJob> job;
    bool apart = false;
    struct Tables {
        ui::StringGrid::Contents k, t1, fibres;
    };
    Tables read;
    // what the other pages read stays as the last complete run left it when this one is refused
    const EngineState engine{param, deck, printSettings};
    {
        RunningFlag running(calculRunning_);
        // the views repaint the grids once, when the run ends
        ui::UpdateGuard kBatch(K);
        ui::UpdateGuard t1Batch(T1);
        ui::UpdateGuard fibresBatch(TabFibres);
        // a pass that fails puts back the tables of the last complete run, never a mix of two runs
        const Tables before{K.contents(), T1.contents(), TabFibres.contents()};
        notes_.clear();
        try {
            do {
                calculRestart_ = false;
                job = calculPass(Sender);
            } while (calculRestart_);
            showNotes();
            apart = job && executor_ && !calculSynchronous_ && job->large();
            tablesCurrent_ = false;
            if (job && !apart) {
                showTables(computeTables(*job));
                tablesCurrent_ = true;
            }
        } catch (const ui::ArithmeticFault& fault) {
            K.restore(before.k);
            T1.restore(before.t1);
            TabFibres.restore(before.fibres);
            restoreEngine(engine);
            const ui::ArithmeticFault named = faultNaming(fault, faultSubject(Sender));
            passEnded(false, "Tableaux non recalculés : " + std::string(named.what()));
            throw named;
        }
        if (!job) {
            restoreEngine(engine);
            // ν belongs to the slab alone: the rigidities tab computes with it while θ1 is still
            // unknown (it is how θ is found), so a valid ν is kept whatever else refused the pass
            if (!CoefPoisson.outOfRange()) param.poisson = CoefPoisson.value();
            if (onPoissonRead) onPoissonRead();
        }
        if (apart) {
            // the headings of the new run wait with its values: until then the tables stay whole
            read = {K.contents(), T1.contents(), TabFibres.contents()};
            K.restore(before.k);
            T1.restore(before.t1);
            TabFibres.restore(before.fibres);
            EtatCalcul.setCaption(kCalculEnCours);
        }
    }
    const std::vector<std::string> notes = notes_;
    passEnded(job && !apart);
    if (!apart) return;
    auto work = [this, job = std::move(*job), read = std::move(read), engine, notes,
                 which = faultSubject(Sender)](ui::Progress& progress) -> ui::Executor::Show {
        // apart from the window: plain data only
        CalculTexts texts = computeTables(job, &progress);
        if (progress.stopped())
            return [this, engine] {
                guarded([&] {
                    // "Interrompre": the tables and the engine state stay those of the last complete run
                    restoreEngine(engine);
                    EtatCalcul.setCaption(kCalculInterrompu);
                    passEnded(false);
                })();
            };
        return [this, texts = std::move(texts), read, engine, notes, which] {
            guarded([&] {
                if (texts.fault) {
                    restoreEngine(engine);
                    EtatCalcul.setCaption("Tableaux non recalculés : corrigez " + which + ".");
                    passEnded(false);
                    throw faultNaming(*texts.fault, which);
                }
                ui::UpdateGuard kBatch(K);
                ui::UpdateGuard t1Batch(T1);
                ui::UpdateGuard fibresBatch(TabFibres);
                K.restore(read.k);
                T1.restore(read.t1);
                TabFibres.restore(read.fibres);
                showTables(texts);
                tablesCurrent_ = true;
                EtatCalcul.setCaption("");
                notes_ = notes;
                showNotes();
                passEnded(true);
            })();
        };
    };
    calculRun_.start(*executor_, kCalculProgression, std::move(work));
}

void MainTab::passEnded(bool shown, std::string reason) {
    if (shown) {
        results_.computed();
    } else {
        if (reason.empty()) reason = EtatCalcul.caption();
        if (reason.empty()) reason = "Tableaux non recalculés : l'entretoisement θ1 est nul.";
        results_.outdated(reason);
    }
    // the other pages' results go stale only when what they read changed
    const std::string key = sharedKey();
    if (shown && key != publishedKey_) {
        publishedKey_ = key;
        ++state_.generation;
    }
    state_.current = shown || (!publishedKey_.empty() && key == publishedKey_ && reason != kCalculEnCours);
    state_.reason = state_.current ? std::string() : reason;
    state_.changed.emit();
}

std::string MainTab::sharedKey() const {
    std::string key;
    for (const ui::NumEdit* f : {&CoefTheta, &CoefPoisson, &CoefAlpha, &Largeur, &Leq, &LTG, &LTD, &GCG, &GCD,
                                 &EncG, &EncD, &eGauche, &eDROITE, &Entraxe, &NPoutres})
        key += f->text() + '\n';
    for (const ui::CheckBox* c : {&TCHEB, &SATTLERALPHA, &TANGENTE})
        key += c->checked() ? "1" : "0";
    for (const ui::Toggle* t : {&BasculENTRETOISES, &BasculV})
        key += t->on() ? "1" : "0";
    key += ui::intText(Coef.itemIndex()) + ' ' + ui::intText(Harmonique.itemIndex()) + ' ' +
           ui::intText(Precision.intValue());
    return key;
}

void MainTab::note(const std::string& text) {
    if (std::find(notes_.begin(), notes_.end(), text) == notes_.end()) notes_.push_back(text);
}

void MainTab::showNotes() {
    // after the reason the tables were not recalculated, if any, on the same line
    std::string caption = EtatCalcul.caption();
    for (const std::string& n : notes_)
        caption += (caption.empty() ? "" : " — ") + n;
    EtatCalcul.setCaption(caption);
}

void MainTab::restoreEngine(const EngineState& engine) {
    param = engine.param;
    deck = engine.deck;
    printSettings = engine.print;
    if (onPoissonRead) onPoissonRead();
}

bool MainTab::inputsWithinLimits(std::initializer_list<ui::NumEdit*> fields) {
    for (ui::NumEdit* f : fields) {
        if (!f->outOfRange()) continue;
        EtatCalcul.setCaption("Tableaux non recalculés : " + ui::quoted(f->label()) + " = " + f->text() +
                              " est hors limites ; saisissez une valeur " + f->rangeText() + ".");
        return false;
    }
    return true;
}

std::optional<MainTab::CalculJob> MainTab::calculPass(const ui::Control* Sender) {
    // read and check: a step that refuses the input ends the pass and the tables keep what they showed
    EtatCalcul.setCaption("");
    // the fibre grid opens with the box, also when the pass is refused further on: the user may type
    // fibres while correcting another value
    TabFibres.setEnabled(!Ystandards.checked());
    // a value the program replaced when the user left its field is said under the tables
    if (const auto* field = dynamic_cast<const ui::NumEdit*>(Sender); field && !field->correction().empty())
        note(field->correction());
    // beams only on a deck that is not a slab, from the start as after any change of α
    BoxPoutres.setEnabled(CoefAlpha.value() != 1);
    // limits that do not depend on the deck first, before anything is read (the slab of a beam deck is
    // worked out from the beams below, then checked)
    followDeckLimits();
    if (!inputsWithinLimits({&CoefTheta, &CoefPoisson, &CoefAlpha, &Largeur, &NPoutres, &EncG, &EncD, &GCG, &GCD,
                             &EntraxeConvoi}))
        return std::nullopt;
    if (!readSlab()) return std::nullopt;
    if (!readBeams()) return std::nullopt;
    if (!readLoadedZone()) return std::nullopt;
    // then the limits the deck just set
    if (!inputsWithinLimits({&Leq, &LTG, &LTD, &Entraxe, &Fibrey, &excentrement, &eGauche, &eDROITE}))
        return std::nullopt;
    const std::uint8_t coef = readCoefficient();

    // fill
    const Trucks trucks = placeTrucks();
    updateTabFibres(Sender);
    const gmb::ParamGMB& p = param;
    const double y = Fibrey.value();
    const double e = excentrement.value();
    if (y < -p.btab || y > p.btab || e < -p.btab || e > p.btab) {
        EtatCalcul.setCaption(
            "Tableaux non recalculés : la fibre y et l'excentrement e doivent rester sur le "
            "tablier.");
        return std::nullopt;
    }
    fillT1Headings(trucks);
    fillKHeadings(y, CoefTheta.value());
    noteFibresOutsideSlab(y);
    return prepareTables(y, e, trucks, coef);
}

bool MainTab::readSlab() {
    gmb::ParamGMB& p = param;
    p.poisson = CoefPoisson.value();
    if (onPoissonRead) onPoissonRead();
    // the harmonic chosen enters θ here, so that a refused pass keeps the m of the values shown
    static constexpr std::uint8_t harmonics[] = {1, 3, 5, 7, 9};
    const int item = Harmonique.itemIndex();
    p.m = item >= 0 && item < 5 ? harmonics[item] : 1;

    // a θ the engine cannot evaluate in double precision is refused like a bad width
    const double theta1 = CoefTheta.value();
    const double theta = p.m * theta1;
    const bool thetaOutside = (theta > 0 && theta < kThetaMin) || theta > gmb::ThetaMax;
    // red background, the value in white to stay legible
    CoefTheta.setColor(thetaOutside ? ui::colors::Red : ui::colors::Window);
    CoefTheta.setFontColor(thetaOutside ? ui::colors::White : ui::colors::Red);
    CoefTheta.setHint(thetaOutside ? kHintThetaOutside : kHintTheta);
    if (thetaOutside)
        EtatCalcul.setCaption("Tableaux non recalculés : θ = m × θ1 = " + ui::generalText(theta) +
                              " est hors du domaine de calcul ; θ doit être compris entre 0,00001 et 56.");
    if (theta1 == 0 && !thetaOutside)
        EtatCalcul.setCaption(ui::isBlank(CoefTheta.text())
                                  ? "Tableaux non recalculés : l'entretoisement θ1 est vide ; saisissez θ1."
                                  : "Tableaux non recalculés : l'entretoisement θ1 est nul ; saisissez θ1.");
    if (theta1 == 0 || thetaOutside) return false;

    p.Theta = theta;
    p.alpha = CoefAlpha.value();
    p.Ltab = Largeur.value();
    p.LDal = Leq.value();
    p.Intrados = p.Ltab - EncG.value() - EncD.value();
    p.btab = p.Ltab / 2;
    p.b = p.LDal / 2;
    p.XEncG = EncG.value() - p.btab;
    p.XEncD = p.btab - EncD.value();
    // the tangent lines come from this pass's deck only, never from an earlier one
    p.PenteG = p.OrdG = p.PenteD = p.OrdD = 0;
    // the slab between the cantilever roots must have a width: beyond, the roots cross and the
    // tangent rule has no slab to start from
    const bool overlap = p.Intrados <= 0;
    EncG.setColor(overlap ? ui::colors::Red : ui::colors::Window);
    EncD.setColor(overlap ? ui::colors::Red : ui::colors::Window);
    if (overlap) {
        EtatCalcul.setCaption("Tableaux non recalculés : les encorbellements se rejoignent ou se chevauchent "
                              "(ENCORB G. + ENCORB D. = " +
                              ui::generalText(EncG.value() + EncD.value()) +
                              " m, au moins la largeur du tablier réel " + ui::generalText(p.Ltab) +
                              " m) ; réduisez-les.");
        return false;
    }

    LTG.setMaxValue(2 * p.b / 3);
    LTD.setMaxValue(2 * p.b / 3);
    Fibrey.setMinValue(-p.btab);
    Fibrey.setMaxValue(p.btab);

    // a slab deck has no beams
    if (p.alpha == 1) {
        if (NPoutres.intValue() != 0)
            note("Pont dalle (α = 1) : le nombre de poutres " + NPoutres.text() + " est remis à 0.");
        NPoutres.setValue(0);
        if (calculRestart_) return false;
    }
    return true;
}

void MainTab::noteFibresOutsideSlab(double y) {
    const gmb::ParamGMB& p = param;
    // the coefficients of a fibre beyond the equivalent slab come from its formulas carried past their
    // edge: kept (an edge beam of a deck with cantilevers lies there), and said
    std::string outside;
    const auto check = [&](double fibreY, const std::string& shown) {
        if (std::abs(fibreY) > p.b * (1 + 1e-12)) outside += (outside.empty() ? "" : ", ") + shown;
    };
    for (int r = 2; r <= kFibres + 1; ++r)
        check(T1.getFloat(0, r), T1.cell(0, r));
    check(y, Fibrey.text());
    if (!outside.empty())
        note("Fibre(s) y = " + outside + " m hors de la dalle équivalente (±" + ui::generalText(p.b) +
             " m) : coefficients extrapolés, à considérer avec prudence.");
}

bool MainTab::readBeams() {
    gmb::ParamGMB& p = param;
    // the spacing as shown: its maximum is the very condition checked below, so it must not be
    // pulled silently inside it
    const double b0 = ui::parseOr0(Entraxe.text());
    const auto Poutres = static_cast<std::uint8_t>(NPoutres.intValue());
    printSettings.b0 = b0;
    printSettings.Poutres = Poutres;
    // no upper limit for a slab deck or a single beam
    Entraxe.setMaxValue(Poutres >= 2 ? p.Ltab / (Poutres - 1) : 0);

    if (Poutres != 0) {
        Entraxe.setHint("Largeur dalle equival active:" + ui::generalText(p.LDal) + "m\r\n" +
                        "entraxe conforme théorie GMB:" + ui::generalText(p.LDal / Poutres) + "m");
        // the slab of a beam deck is always the number of beams times the spacing
        p.LDal = Poutres * b0;
        Leq.setValue(p.LDal);
        if (calculRestart_) return false;
        Largeur.setColor(ui::colors::Red);
        if ((Poutres - 1) * b0 > p.Ltab) {
            EtatCalcul.setCaption("Tableaux non recalculés : les poutres de rive sont plus écartées que la "
                                  "largeur du tablier réel ((n − 1) × entraxe = " +
                                  ui::intText(Poutres - 1) + " × " + Entraxe.text() + " = " +
                                  ui::generalText((Poutres - 1) * b0) + " m > " + ui::generalText(p.Ltab) +
                                  " m).");
            return false;
        }
    }
    // without beams nothing can be wrong with the width: no red left from a refused beam deck
    Largeur.setColor(ui::colors::Window);
    printSettings.DessinPoutres = CheckDessinPoutres.checked();
    return true;
}

bool MainTab::readLoadedZone() {
    const gmb::ParamGMB& p = param;
    eGauche.setMinValue(-p.btab);
    eGauche.setMaxValue(p.btab);
    eDROITE.setMinValue(-p.btab);
    eDROITE.setMaxValue(p.btab);
    if (eGauche.value() >= eDROITE.value()) {
        eGauche.setColor(ui::colors::Red);
        eDROITE.setColor(ui::colors::Red);
        EtatCalcul.setCaption("Tableaux non recalculés : la limite gauche de la charge répartie doit être à "
                              "gauche de sa limite droite.");
        return false;
    }
    eGauche.setColor(ui::colors::Window);
    eDROITE.setColor(ui::colors::Window);

    excentrement.setMinValue(-p.btab);
    excentrement.setMaxValue(p.btab);
    return true;
}

std::uint8_t MainTab::readCoefficient() {
    gmb::ParamGMB& p = param;
    p.SATTLER = SATTLERALPHA.checked();
    p.ENCORBTANGENTE = TANGENTE.checked();

    deck.BCHAUSG = LTG.value() - p.btab;
    deck.BCHAUSD = p.btab - LTD.value();
    deck.XGCG = GCG.value() - p.btab;
    deck.XGCD = p.btab - GCD.value();
    deck.EG = eGauche.value();
    deck.ED = eDROITE.value();

    std::array<std::string, 5>& SYMB = printSettings.SYMB;
    SYMB[3] = BasculENTRETOISES.on() ? "υ" : "ε";
    SYMB[4] = BasculENTRETOISES.on() ? "χ" : "Σ";
    Coef.setItemText(3, SYMB[3] + " tranchant");
    Coef.setItemText(4, SYMB[4] + " React.Appui");

    const int coef = Coef.itemIndex() < 0 ? 0 : Coef.itemIndex();
    const std::string title =
        coef == 4 && BasculENTRETOISES.on() ? (BasculV.on() ? "V Droite" : "V Gauche") : "TABLE GMB";
    K.setCell(0, 0, title);
    T1.setCell(0, 0, title);
    const std::string heading = SYMB[coef] + " (y \\ e)";
    K.setCell(0, 1, heading);
    TabFibres.setCell(1, 0, heading);
    T1.setCell(0, 1, heading);

    BasculENTRETOISES.setVisible(coef > 2);
    p.TRANCHANTPOUTRE = !BasculENTRETOISES.on();
    BasculV.setVisible(BasculENTRETOISES.visible() && !p.TRANCHANTPOUTRE);
    p.VyeGauche = !BasculV.on();
    return static_cast<std::uint8_t>(coef);
}

MainTab::CalculJob MainTab::prepareTables(double y, double e, const Trucks& trucks, std::uint8_t Coef8) {
    gmb::ParamGMB& p = param;
    CalculJob job;
    job.coef = Coef8;
    job.tcheb = TCHEB.checked();
    // the separator travels with the job: a run apart from the window reads no setting of it
    job.format = ui::FloatFormat(valueFormat(Precision), ui::decimalSeparator());
    job.computed = p.Theta > 0 && p.b > 0;
    if (job.computed) {
        constexpr int rows = kFibres + 1;
        // the 21 standard fibres, then the particular one; T1's fibres as displayed in its column 0,
        // rounded to the decimals they were written with
        for (int r = 1; r <= rows; ++r) {
            const bool particular = r == rows;
            job.kRows[r - 1] = particular ? y : p.b * fibre[r];
            job.t1Rows[r - 1] = particular ? y : T1.getFloat(0, r + 1);
        }
        for (int c = 1; c <= kFibres; ++c)
            job.kColumns[c - 1] = p.b * fibre[c];
        job.positions = t1Positions(e, p.btab, trucks);
        job.zones = t1Zones();
    }
    job.param = p;
    // the set keeps the tangent lines of the particular fibre, as a pass fibre by fibre left it (the
    // batches prepare each fibre's lines themselves, on their copy)
    if (job.computed && p.ENCORBTANGENTE) gmb::ContexteGMB(p).TangentesFibre(y, Coef8).poserDans(p);
    return job;
}

bool MainTab::CalculJob::large() const {
    // Millimetre trapezoids cost one sample per millimetre of loaded zone and fibre; the standard
    // 10 m deck loads about 20 m of zones (a few milliseconds). Past 50 m a run may outlast a frame.
    constexpr double kApartZoneLength = 50;
    if (!computed || tcheb) return false;
    double length = 0;
    for (const gmb::ContexteGMB::Zone& z : zones)
        if (z.b > z.a) length += z.b - z.a;
    return length > kApartZoneLength;
}

MainTab::CalculTexts MainTab::computeTables(const CalculJob& job, ui::Progress* progress) {
    constexpr int rows = kFibres + 1;
    CalculTexts texts;
    texts.k.resize(rows * kFibres);
    texts.t1.resize(rows * kT1LastColumn);
    try {
        if (!job.computed) {
            // no bracing: zeros in the value format
            for (std::string& t : texts.k)
                job.format.formatTo(0, t);
            for (std::string& t : texts.t1)
                t = "0";
            return texts;
        }
        // the slab's constants once; the batches prepare each fibre's tangent lines themselves and
        // share the sample positions of the zones between the rows
        const gmb::ContexteGMB ctx(job.param);
        std::vector<double> k(rows * kFibres), points(rows * kT1Points), means(rows * kT1Zones);
        ctx.Grille(job.kRows, job.kColumns, job.coef, k);
        ctx.Grille(job.t1Rows, job.positions, job.coef, points);
        // the zone means (the long part, by the millimetre rule) a few fibres at a time, so that the
        // window shows how far it is and "Interrompre" stops it before anything is written
        constexpr int kSlice = 4;
        const std::span<const double> t1Rows(job.t1Rows);
        for (int first = 0; first < rows; first += kSlice) {
            const int count = std::min(kSlice, rows - first);
            ctx.Zones(t1Rows.subspan(first, count), job.zones, job.coef, job.tcheb,
                      std::span<double>(means).subspan(first * kT1Zones, count * kT1Zones));
            if (progress && !progress->step(first + count, rows)) return texts;
        }
        // written as the grids would write them: a value that cannot be shown is a fault here
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kFibres; ++c)
                job.format.formatTo(k[r * kFibres + c], texts.k[r * kFibres + c]);
            for (int c = 0; c < kT1Points; ++c)
                job.format.formatTo(points[r * kT1Points + c], texts.t1[r * kT1LastColumn + c]);
            for (int z = 0; z < kT1Zones; ++z)
                job.format.formatTo(means[r * kT1Zones + z], texts.t1[r * kT1LastColumn + kT1Points + z]);
        }
    } catch (const ui::ArithmeticFault& fault) {
        texts.fault = fault;
    }
    return texts;
}

void MainTab::showTables(const CalculTexts& texts) {
    if (texts.fault) throw *texts.fault;
    for (int r = 0; r <= kFibres; ++r) {
        for (int c = 0; c < kFibres; ++c)
            K.setCell(c + 1, r + 3, texts.k[r * kFibres + c]);
        for (int c = 0; c < kT1LastColumn; ++c)
            T1.setCell(c + 1, r + 2, texts.t1[r * kT1LastColumn + c]);
    }
}

MainTab::Trucks MainTab::truckWheels() const {
    Trucks t;
    t.P1 = deck.BCHAUSG + EcartBordure.value();
    t.P2 = t.P1 + EntraxeConvoi.value();
    t.P3 = t.P2 + EcartCamions.value();
    t.P4 = t.P3 + EntraxeConvoi.value();
    return t;
}

MainTab::Trucks MainTab::placeTrucks() {
    const Trucks t = truckWheels();
    if (deck.BCHAUSG > t.P1 || t.P4 > deck.BCHAUSD) dialogs_.warning(kTruckWarning);
    return t;
}

void MainTab::updateTabFibres(const ui::Control* Sender) {
    const gmb::ParamGMB& p = param;
    for (int n = 1; n <= kFibres; ++n)
        if (ui::isBlank(TabFibres.cell(1, n + 1))) TabFibres.setFloat(1, n + 1, p.b * fibre[n]);
    if (Sender == &Ystandards) {
        if (Ystandards.checked())
            for (int n = 1; n <= kFibres; ++n)
                TabFibres.setFloat(1, n + 1, p.b * fibre[n]);
    }

    const bool beams = p.alpha != 1;
    BoxPoutres.setEnabled(beams);
    const bool automatic = beams && CheckAbsPoutre.checked();
    const int Poutres = printSettings.Poutres;
    if (automatic) {
        TabFibres.setFloat(1, 2, -p.btab);
        // beam k lies b0/2 inside the left edge of the equivalent slab, then every b0
        for (int k = 1; k <= Poutres && k + 2 <= kFibres + 1; ++k)
            TabFibres.setFloat(1, k + 2, -p.b - printSettings.b0 / 2 + k * printSettings.b0);
    }
    // cream marks exactly the rows filled automatically, also after the beam count shrinks
    for (int k = 1; k + 2 <= kFibres + 1; ++k)
        TabFibres.setCellColor(1, k + 2, automatic && k <= Poutres ? ui::colors::Cream : ui::colors::White);
}

void MainTab::fillT1Headings(const Trucks& t) {
    const gmb::ParamGMB& p = param;
    // numbers here take the format of the previous run
    T1.setCell(0, 1, K.cell(0, 1));
    for (int r = 1; r <= kFibres; ++r) {
        double fib = p.b * fibre[r];
        if (!Ystandards.checked()) {
            const std::optional<double> v = TabFibres.tryGetFloat(1, r + 1);
            // a fibre outside the real deck, or not a number, gives way to the standard one
            if (v && -p.btab <= *v && *v <= p.btab) fib = *v;
        }
        T1.setFloat(0, r + 1, fib);
    }
    T1.setCell(0, 23, "y " + Fibrey.text() + "m");

    fillT1Loads(excentrement.value(), p.btab, t, true);

    T1.setFloatFormat(valueFormat(Precision));
}

void MainTab::fillKHeadings(double y, double theta1) {
    const gmb::ParamGMB& p = param;
    K.setCell(2, 0, ui::generalText(p.poisson));
    K.setCell(4, 0, ui::generalText(p.alpha));
    K.setCell(6, 0, ui::generalText(p.Theta));
    K.setCell(8, 0, Largeur.text() + "m");
    K.setCell(10, 0, Leq.text() + "m");
    K.setCell(12, 0, EncG.text() + "m");
    K.setCell(14, 0, EncD.text() + "m");
    K.setCell(16, 0, ui::generalText(p.Intrados) + "m");
    // the particular fibre and θ1 take the format of the previous run
    K.setFloat(0, 24, y);
    K.setCell(18, 0, ui::intText(p.m));
    // θ = θ1 until another harmonic is chosen
    if (p.m != 1 || K.cell(5, 0) != "Theta θ") K.setCell(5, 0, "Theta θ" + ui::intText(p.m));
    K.setFloat(20, 0, theta1);
    K.setCell(21, 0, p.SATTLER ? "α SATTTLER" : "α GUYON");

    K.setFloatFormat("%.4fm");
    for (int c = 1; c <= kFibres; ++c)
        K.setFloat(c, 2, p.b * fibre[c]);
    K.setFloatFormat(valueFormat(Precision));
}

std::array<double, MainTab::kT1Points> MainTab::t1Positions(double e, double btab, const Trucks& t) const {
    return {e,    -btab, param.XEncG,  deck.XGCG, deck.BCHAUSG, t.P1, t.P2,
            t.P3, t.P4,  deck.BCHAUSD, deck.XGCD, param.XEncD,  btab};
}

std::array<gmb::ContexteGMB::Zone, MainTab::kT1Zones> MainTab::t1Zones() const {
    // footways, carriageway, its halves either side of the axis, the user's distributed load
    return {{{deck.XGCG, deck.BCHAUSG},
             {deck.BCHAUSG, deck.BCHAUSD},
             {deck.BCHAUSG, 0},
             {0, deck.BCHAUSD},
             {deck.BCHAUSD, deck.XGCD},
             {deck.EG, deck.ED}}};
}

void MainTab::fillT1Loads(double e, double btab, const Trucks& t, bool computed) {
    const std::array<double, kT1Points> positions = t1Positions(e, btab, t);
    for (int c = 1; c <= kT1Points; ++c)
        T1.setFloat(c, 1, positions[c - 1]);

    // rows 0 and 1 of a zone column: its two ends, as the position row shows them; the halves meet at
    // the axis, written as a range until the first run
    const auto at = [this](int c) { return T1.cell(c, 1); };
    const std::string axisEnd = computed ? "0,00m]" : "..0m]";
    const std::string axisStart = computed ? "[0,00m" : "[0m..";
    const std::string rightHalfEnd = at(10) + (computed ? "m]" : "m");
    const std::string ends[kT1Zones][2] = {
        {"[" + at(4) + "m", at(5) + "m]"},   {"[" + at(5) + "m", at(10) + "m]"},
        {"[" + at(5) + "m", axisEnd},        {axisStart, rightHalfEnd},
        {"[" + at(10) + "m", at(11) + "m]"}, {"[" + eGauche.text() + "m", eDROITE.text() + "m]"}};
    for (int z = 0; z < kT1Zones; ++z) {
        T1.setCell(kT1Points + 1 + z, 0, ends[z][0]);
        T1.setCell(kT1Points + 1 + z, 1, ends[z][1]);
    }
}

} // namespace app

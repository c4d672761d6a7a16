#include "print/InfluenceJob.h"

#include "ui/NumberText.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace print {

namespace {

// CoefGMB is defined for 0 < θ ≤ ThetaMax and b > 0; a recalculation stopped on a bad input
// can leave the engine without them while the θ1 field already holds a value
bool coefficientsDefinis(const gmb::ParamGMB& p) {
    return std::isfinite(p.Theta) && p.Theta > 0 && p.Theta <= gmb::ThetaMax && std::isfinite(p.b) &&
           p.b > 0 && std::isfinite(p.btab) && p.alpha >= 0 && p.alpha <= 1;
}

// The pages `numeros` on `surface`, one document; false when `progress` asked to stop before the
// end. A document interrupted or failed is dropped whole (no file is left half-written); the
// failure then goes on.
bool pages(CourbesGuyon& courbes, gmb::ParamGMB& engine, ui::Surface& surface, const InfluenceJob& job,
           const std::vector<int>& numeros, const ui::Dialogs::Progress& progress, int& imprimees) {
    surface.beginDoc();
    try {
        beginInfluencePages(courbes, engine, surface);
        for (const int n : numeros) {
            if (!progress(imprimees)) {
                surface.abortDoc();
                return false;
            }
            if (imprimees > 0) surface.newPage();
            influencePage(courbes, engine, job, static_cast<std::size_t>(n - 1));
            ++imprimees;
        }
    } catch (...) {
        surface.abortDoc();
        throw;
    }
    surface.endDoc();
    return true;
}

// One document on `surface`: the pages the surface's selection asks for. Drawn apart from the
// window when `apart` (the printer's job, with its progress box), on copies of the engine set and of
// the module, which the window may change meanwhile; what the job leaves (the last fibre's tangents,
// the last page's layout) is then copied back. Returns the pages printed, 0 when interrupted.
int document(CourbesGuyon& courbes, gmb::ParamGMB& engine, ui::Surface& surface, const InfluenceJob& job,
             ui::Dialogs& dialogs, bool apart) {
    const std::vector<int> numeros =
        pagesToPrint(static_cast<int>(job.fibres.size()), surface.pageSelection());
    if (numeros.empty()) return 0;
    surface.setDocumentInfo(documentInfo(job, courbes.settings()));
    int imprimees = 0;
    if (!apart) {
        pages(
            courbes, engine, surface, job, numeros, [](int) { return true; }, imprimees);
        return imprimees;
    }
    gmb::ParamGMB copie = engine;
    const PrintSettings settings = courbes.settings();
    CourbesGuyon c(copie, settings);
    c.setCoefSource(courbes.coefSource());
    bool complet = false;
    dialogs.runLong("Impression des lignes d'influence", static_cast<int>(numeros.size()),
                    [&](const ui::Dialogs::Progress& progress) {
                        complet = pages(c, copie, surface, job, numeros, progress, imprimees);
                    });
    engine.PenteG = copie.PenteG;
    engine.OrdG = copie.OrdG;
    engine.PenteD = copie.PenteD;
    engine.OrdD = copie.OrdD;
    courbes.geo = c.geo;
    courbes.fenetre = c.fenetre;
    courbes.ligne = c.ligne;
    return complet ? imprimees : 0;
}

} // namespace

std::string influenceRefusal(const gmb::ParamGMB& engine, const InfluenceJob& job) {
    if (job.CoefTheta < 0) return kThetaNegatifMessage;
    if (!coefficientsDefinis(engine)) return kSansCoefficientsMessage;
    return {};
}

void beginInfluencePages(CourbesGuyon& courbes, const gmb::ParamGMB& engine, ui::Surface& surface) {
    courbes.InitPrint(surface);
    // the larger half-width rounded up to 0.1 m on each side of the axis
    courbes.fenetre.setX(CourbesGuyon::ArrondiVAL(true, engine.btab > engine.b ? engine.btab : engine.b, 10));
}

// the window and the tangents of fibre i, then its page
void influencePage(CourbesGuyon& courbes, gmb::ParamGMB& engine, const InfluenceJob& job, std::size_t i) {
    // the slab's constants once for the page's thousands of samples, the AVX registers cleared
    // after the previous page's drawing
    const CourbesGuyon::EngineScope scope(courbes);
    const bool sansEncorbellement = engine.XEncG == -engine.btab && engine.XEncD == engine.btab;
    const double y = job.fibres[i];
    if (!sansEncorbellement) scope.contexte().TangentesFibre(y, job.Coef).poserDans(engine);
    courbes.PrintFibre({job.alpha, job.theta, job.poisson, job.Coef, y, engine.Ltab, engine.LDal, job.EncG,
                        job.EncD, job.GCG, job.LTG, job.LTD, job.GCD, job.Commentaire});
}

ui::DocumentInfo documentInfo(const InfluenceJob& job, const PrintSettings& settings) {
    const std::string symbole = settings.SYMB.at(job.Coef);
    std::string fibres;
    if (job.fibres.size() == 1) {
        fibres = "fibre y = " + ui::generalText(job.fibres.front()) + " m";
    } else if (!job.fibres.empty()) {
        const auto [lo, hi] = std::minmax_element(job.fibres.begin(), job.fibres.end());
        fibres = ui::intText(static_cast<long long>(job.fibres.size())) +
                 " fibres, y = " + ui::generalText(*lo) + " à " + ui::generalText(*hi) + " m";
    }
    ui::DocumentInfo info;
    info.title = (job.etude.empty() ? std::string() : job.etude + " - ") +
                 "Lignes d'influence du coefficient " + symbole +
                 (fibres.empty() ? std::string() : ", " + fibres);
    info.suggestedFile = job.fichierPropose;
    return info;
}

std::vector<int> pagesToPrint(int count, const ui::PageSelection& selection) {
    const int from = selection.from > 0 ? selection.from : 1;
    const int to = selection.to > 0 && selection.to < count ? selection.to : count;
    std::vector<int> ordre;
    for (int n = from; n <= to; ++n)
        ordre.push_back(n);
    if (selection.lastFirst) std::reverse(ordre.begin(), ordre.end());
    const int copies = selection.copies > 1 ? selection.copies : 1;
    std::vector<int> out;
    if (selection.collate) {
        for (int c = 0; c < copies; ++c)
            out.insert(out.end(), ordre.begin(), ordre.end());
    } else {
        for (const int n : ordre)
            out.insert(out.end(), static_cast<std::size_t>(copies), n);
    }
    return out;
}

int printInfluenceLines(CourbesGuyon& courbes, gmb::ParamGMB& engine, ui::Dialogs& dialogs,
                        const InfluenceJob& job) {
    if (&courbes.engine() != &engine)
        throw std::logic_error("printInfluenceLines: les courbes ne lisent pas ce jeu de paramètres");
    if (job.CoefTheta == 0 || job.fibres.empty()) return 0;
    if (const std::string motif = influenceRefusal(engine, job); !motif.empty()) {
        dialogs.warning(motif);
        return 0;
    }
    const std::unique_ptr<ui::Surface> surface =
        dialogs.printerSetupFor(static_cast<int>(job.fibres.size()), documentInfo(job, courbes.settings()));
    if (!surface) return 0;
    return document(courbes, engine, *surface, job, dialogs, true);
}

int previewInfluenceLines(CourbesGuyon& courbes, gmb::ParamGMB& engine, ui::Dialogs& dialogs,
                          const InfluenceJob& job) {
    if (&courbes.engine() != &engine)
        throw std::logic_error("previewInfluenceLines: les courbes ne lisent pas ce jeu de paramètres");
    if (job.CoefTheta == 0 || job.fibres.empty()) return 0;
    if (const std::string motif = influenceRefusal(engine, job); !motif.empty()) {
        dialogs.warning(motif);
        return 0;
    }
    // the preview's surface asks for every page once, and draws them where the preview widget wants
    const bool imprimer =
        dialogs.printPreview(static_cast<int>(job.fibres.size()), [&](ui::Surface& surface) {
            document(courbes, engine, surface, job, dialogs, false);
        });
    if (!imprimer) return 0;
    return printInfluenceLines(courbes, engine, dialogs, job);
}

} // namespace print

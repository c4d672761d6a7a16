#include "print/InfluenceJob.h"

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

void pages(CourbesGuyon& courbes, gmb::ParamGMB& engine, ui::Surface& surface, const InfluenceJob& job,
           int& imprimees) {
    courbes.InitPrint(surface);
    // the larger half-width rounded up to 0.1 m on each side of the axis
    courbes.XMax = CourbesGuyon::ArrondiVAL(true, engine.btab > engine.b ? engine.btab : engine.b, 10);
    courbes.XMin = -courbes.XMax;
    courbes.LX = courbes.XMax - courbes.XMin;

    const bool sansEncorbellement = engine.XEncG == -engine.btab && engine.XEncD == engine.btab;
    for (std::size_t i = 0; i < job.fibres.size(); ++i) {
        if (i > 0) surface.newPage();
        // the slab's constants once for the page's thousands of samples, the AVX registers cleared
        // after the previous page's drawing
        const CourbesGuyon::EngineScope scope(courbes);
        const double y = job.fibres[i];
        if (!sansEncorbellement) scope.contexte().CalculTangentes(engine, y, job.Coef);
        courbes.PrintFibre(job.alpha, job.theta, job.poisson, job.Coef, y, engine.Ltab, engine.LDal, job.EncG,
                           job.EncD, job.GCG, job.LTG, job.LTD, job.GCD, job.Commentaire);
        ++imprimees;
    }
}

} // namespace

int printInfluenceLines(CourbesGuyon& courbes, gmb::ParamGMB& engine, ui::Dialogs& dialogs,
                        const InfluenceJob& job) {
    if (&courbes.engine() != &engine)
        throw std::logic_error("printInfluenceLines: les courbes ne lisent pas ce jeu de paramètres");
    if (job.CoefTheta == 0 || job.fibres.empty()) return 0;
    if (!coefficientsDefinis(engine)) {
        dialogs.warning(kSansCoefficientsMessage);
        return 0;
    }
    const std::unique_ptr<ui::Surface> surface = dialogs.printerSetup();
    if (!surface) return 0;

    int imprimees = 0;
    surface->beginDoc();
    try {
        pages(courbes, engine, *surface, job, imprimees);
    } catch (...) {
        surface->endDoc();
        throw;
    }
    surface->endDoc();
    return imprimees;
}

} // namespace print

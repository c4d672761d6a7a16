/*
 * Builds the influence-line print job from this tab's controls and sends it to printing or to the
 * preview. The button pressed decides which fibres go in the job. The Fibre-part buttons give only
 * the fibre typed in Fibrey; the others give every fibre position scaled by param.b. The job is
 * rebuilt on each click, so it always reflects the controls as they stand at that moment.
 */
#include "app/MainTab.h"

#include "app/Fibres.h"

#include "print/InfluenceJob.h"

namespace app {

void MainTab::BtnInfluenceClick(const ui::Control* Sender) {
    print::printInfluenceLines(courbes, param, dialogs_, influenceJob(Sender == &BtnCourbeFibrePart));
}

void MainTab::BtnApercuClick(const ui::Control* Sender) {
    print::previewInfluenceLines(courbes, param, dialogs_, influenceJob(Sender == &BtnApercuFibrePart));
}

print::InfluenceJob MainTab::influenceJob(bool fibreSeule) const {
    print::InfluenceJob job;
    job.CoefTheta = CoefTheta.value();
    // With no item selected, itemIndex() is negative and the coefficient falls back to index 0
    // instead of wrapping round in the uint8_t cast.
    job.Coef = static_cast<std::uint8_t>(Coef.itemIndex() < 0 ? 0 : Coef.itemIndex());
    if (fibreSeule) {
        job.fibres = {Fibrey.value()};
    } else {
        // Fibres are numbered from 1 to kFibres inclusive. Each one is scaled by param.b, so with
        // kFibres = 9 the job gets nine values.
        for (int i = 1; i <= kFibres; ++i)
            job.fibres.push_back(param.b * fibre[i]);
    }
    // α, θ of the harmonic and ν as the table's first row shows them
    job.alpha = K.cell(4, 0);
    job.theta = K.cell(6, 0);
    job.poisson = K.cell(2, 0);
    job.EncG = EncG.value();
    job.EncD = EncD.value();
    job.GCG = GCG.value();
    job.GCD = GCD.value();
    job.LTG = LTG.value();
    job.LTD = LTD.value();
    job.Commentaire = CommentairesGraphe.checked();
    return job;
}

} // namespace app

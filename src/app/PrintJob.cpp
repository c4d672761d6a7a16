#include "app/TForm1.h"

#include "app/Fibres.h"

#include "print/InfluenceJob.h"

namespace app {

void TForm1::BtnInfluenceClick(const ui::Control* Sender) {
    print::InfluenceJob job;
    job.CoefTheta = CoefTheta.value();
    job.Coef = static_cast<std::uint8_t>(Coef.itemIndex() < 0 ? 0 : Coef.itemIndex());
    if (Sender == &BtnCourbeFibrePart) {
        job.fibres = {Fibrey.value()};
    } else {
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
    print::printInfluenceLines(courbes, param, dialogs_, job);
}

} // namespace app

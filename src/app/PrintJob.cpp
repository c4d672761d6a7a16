#include "app/MainTab.h"

#include "app/Fibres.h"

#include "print/InfluenceJob.h"

#include <filesystem>
#include <system_error>

namespace app {

bool MainTab::mayPrint() {
    const std::string refused = results_.refusal("Impression refusée");
    if (refused.empty()) return true;
    dialogs_.warning(refused);
    return false;
}

void MainTab::BtnInfluenceClick(const ui::Control* Sender) {
    if (!mayPrint()) return;
    print::printInfluenceLines(courbes, param, dialogs_, influenceJob(Sender == &BtnCourbeFibrePart));
}

void MainTab::BtnApercuClick(const ui::Control* Sender) {
    if (!mayPrint()) return;
    print::previewInfluenceLines(courbes, param, dialogs_, influenceJob(Sender == &BtnApercuFibrePart));
}

print::InfluenceJob MainTab::influenceJob(bool fibreSeule) const {
    print::InfluenceJob job;
    job.CoefTheta = CoefTheta.value();
    job.Coef = static_cast<std::uint8_t>(Coef.itemIndex() < 0 ? 0 : Coef.itemIndex());
    if (fibreSeule) {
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
    // the document is named after the study; a PDF is proposed beside it
    const std::filesystem::path etude(studyPath ? studyPath() : std::string());
    std::error_code ec;
    const std::filesystem::path dossier =
        etude.empty() ? std::filesystem::current_path(ec) : etude.parent_path();
    job.etude = etude.empty() ? std::string("Nouvelle étude") : etude.filename().string();
    job.fichierPropose =
        (dossier / ((etude.empty() ? std::string() : etude.stem().string() + "-") + "lignes-influence.pdf"))
            .string();
    return job;
}

} // namespace app

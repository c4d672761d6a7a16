// The free functions of the engine: one value, one zone, the tangent lines, each through a context.
#include "engine/CalculCoefsGUYON.h"

#include "engine/ClosedForms.h"

namespace gmb {

double CoefGMB(const ParamGMB& p, double y, double e, std::uint8_t Coef) {
    // the tangent line needs nothing of the context
    double line;
    if (detail::beyondRoot(p, e, line)) return line;
    return ContexteGMB(p, ContexteGMB::OneCall{Coef}).CoefGMB(y, e, Coef);
}

double CalculZone(const ParamGMB& p, double a, double b, double y, std::uint8_t Coef, bool MethodeTcheb) {
    return ContexteGMB(p).CalculZone(a, b, y, Coef, MethodeTcheb);
}

void Droite(double Xa, double Ya, double Xb, double Yb, double& Pente, double& OrdOrigine) {
    Pente = (Yb - Ya) / (Xb - Xa);
    OrdOrigine = Ya - Pente * Xa;
}

double Extrapol(double X, double Pente, double OrdOrigine) {
    return Pente * X + OrdOrigine;
}

void CalculTangentes(ParamGMB& p, double y, std::uint8_t Coef) {
    ContexteGMB(p).TangentesFibre(y, Coef).poserDans(p);
}

} // namespace gmb

#!/usr/bin/python3
"""High-precision reference of the GMB coefficients (50 digits, python3-mpmath).

A direct transcription of the closed forms for alpha = 0 and alpha = 1 and of the
interpolation in alpha, written independently of the C++ engine so that rounding in the
engine (shared exponentials, series for small arguments, evaluation order) can be checked.
The support reaction of the cross-beams at alpha = 1 is Q_y + dM_xy/dx: the cross-beam
shear plus the torsion bracket divided by (1 - nu).

Inputs are taken as the exact doubles the engine sees; branch tests (y against e, |y| = b,
|y| + |e| <= 3b/4, the Sattler thresholds) are made on those doubles, as the engine does.

    /usr/bin/python3 tests/engine/reference_gmb.py > tests/engine/gmb_reference.csv

Regenerates the fixture read by the C++ test; not run by the test suite.
"""

import sys

from mpmath import mp, mpf, sinh, cosh, sin, cos, exp, sqrt, pi

mp.dps = 50


class Params:
    def __init__(self, theta, alpha, nu, b, sattler=False, tranchant=False, vye=False):
        self.theta = theta
        self.alpha = alpha
        self.nu = nu
        self.b = b
        self.sattler = sattler
        self.tranchant = tranchant
        self.vye = vye


def gmb0(p, y, e, coef):
    """Solution for alpha = 0 (no torsional stiffness)."""
    if coef == 2:
        return mpf(0)
    th, b = mpf(p.theta), mpf(p.b)
    lam = th * pi / b / sqrt(2)
    zeta = 2 * b * lam
    den = sinh(zeta) ** 2 - sin(zeta) ** 2
    if coef == 0:
        s = -1 if y >= e else 1
    else:
        s = -1 if y > e else 1
        if y == e and p.vye and coef in (3, 4):
            s = -1
    q0 = lam * (b + s * mpf(y))
    q1 = lam * (b + s * mpf(e))
    q2 = lam * (b - s * mpf(e))
    a = sinh(zeta) * cos(q1) * cosh(q2) - sin(zeta) * cosh(q1) * cos(q2)
    f3 = sin(q1) * cosh(q2) - cos(q1) * sinh(q2)
    f4 = sinh(q1) * cos(q2) - cosh(q1) * sin(q2)
    h = f3 * sinh(zeta) + f4 * sin(zeta)
    c0, s0, ch0, sh0 = cos(q0), sin(q0), cosh(q0), sinh(q0)
    if coef == 0:
        return zeta * (2 * ch0 * c0 * a + (ch0 * s0 + sh0 * c0) * h) / den
    if coef == 1:
        return (2 * sh0 * s0 * a + (ch0 * s0 - sh0 * c0) * h) / (zeta * den)
    if coef in (3, 4):
        if p.tranchant:
            return th * (2 * ch0 * c0 * a + (ch0 * s0 + sh0 * c0) * h) / (sqrt(2) * den)
        if e == y and abs(y) == p.b:
            return mpf(1)
        return s * ((ch0 * s0 + sh0 * c0) * a + sh0 * s0 * h) / den
    return mpf(0)


def gmb1(p, y, e, coef):
    """Solution for alpha = 1 (isotropic slab)."""
    th, b, nu = mpf(p.theta), mpf(p.b), mpf(p.nu)
    beta = pi * mpf(y) / b
    psi = pi * mpf(e) / b
    khi = pi - abs(beta - psi)
    sg = th * pi
    S, C = sinh(sg), cosh(sg)
    sC = sg * C
    T = (1 - nu) * sC - (1 + nu) * S
    tk = th * khi

    def RK(u):
        t = th * u
        return T * cosh(t) - (1 - nu) * t * S * sinh(t)

    def QK(u):
        t = th * u
        return (2 * S + (1 - nu) * sC) * sinh(t) - (1 - nu) * t * S * cosh(t)

    def HMu(u):
        return RK(u) - 2 * S * cosh(th * u)

    def LMu(u):
        return QK(u) - 2 * S * sinh(th * u)

    def Ftau1(u):
        t = th * u
        return (sC - S) * cosh(t) - t * S * sinh(t)

    def Ftau2(u):
        t = th * u
        return (sC + S) * cosh(t) - t * S * sinh(t)

    def Gtau1(u):
        t = th * u
        return (sC + 2 * S) * sinh(t) - t * S * cosh(t)

    def Gtau2(u):
        t = th * u
        return (sC - 2 * S) * sinh(t) - t * S * cosh(t)

    Nm = (3 + nu) * S * C - (1 - nu) * sg
    Np = (3 + nu) * S * C + (1 - nu) * sg
    Dm = 3 * S * C - sg
    Dp = 3 * S * C + sg
    tb = th * beta
    # y > e is beta > psi; the load just left of the fibre takes the other side
    side = -1 if y > e else 1
    side_v = -side if (y == e and p.vye) else side

    if coef == 0:
        return sg / (2 * S**2) * (cosh(tk) * (sC + S) - tk * S * sinh(tk)
                                  + RK(beta) * RK(psi) / ((1 - nu) * Nm)
                                  + QK(beta) * QK(psi) / ((1 - nu) * Np))
    if coef == 1:
        return -1 / (4 * sg * S**2) * (T * cosh(tk) - (1 - nu) * tk * sinh(tk) * S
                                       + RK(psi) * HMu(beta) / Nm + QK(psi) * LMu(beta) / Np)

    def tau_bracket():
        s = 1 if e >= y else -1
        return (s * (sC * sinh(tk) - tk * S * cosh(tk))
                + Ftau1(psi) * Gtau2(beta) / Dm + Gtau1(psi) * Ftau2(beta) / Dp)

    if coef == 2:
        return (1 - nu) / (4 * S**2) * tau_bracket()

    T0, T1 = 2 * S * cosh(tb), 2 * S * sinh(tb)

    def cross_shear():
        A = side_v * 2 * S * sinh(tk)
        return 1 / (4 * S**2) * (A + T1 * Ftau1(psi) / Dm + T0 * Gtau1(psi) / Dp)

    if coef == 3:
        if p.tranchant:
            return th / (4 * S**2) * (2 * S * cosh(tk) + T0 * Ftau1(psi) / Dm + T1 * Gtau1(psi) / Dp)
        if abs(y) == p.b:
            return mpf(1) if y == e else mpf(0)
        return cross_shear()
    if coef == 4:
        if p.tranchant:
            M1 = tb * S
            P1 = ((5 * S - sC) * cosh(tb) + M1 * sinh(tb)) * Ftau1(psi)
            P2 = ((2 * S - sC) * sinh(tb) + M1 * cosh(tb)) * Gtau1(psi)
            return th / (4 * S**2) * ((3 * S - sC) * cosh(tk) + tk * S * sinh(tk) + P1 / Dm + P2 / Dp)
        if abs(y) == p.b:
            return mpf(1) if y == e else mpf(0)
        # Q_y + dM_xy/dx: shear plus the torsion bracket without its (1 - nu)
        return cross_shear() + tau_bracket() / (4 * S**2)
    return mpf(0)


def gmb1_reaction_as_written(p, y, e):
    """Cross-beam support reaction at alpha = 1 in its original form (Q_y - dM_xy/dx)."""
    th, b = mpf(p.theta), mpf(p.b)
    beta, psi = pi * mpf(y) / b, pi * mpf(e) / b
    khi = pi - abs(beta - psi)
    sg = th * pi
    S, C = sinh(sg), cosh(sg)
    sC = sg * C
    Dm, Dp = 3 * S * C - sg, 3 * S * C + sg
    tb, tp, tk = th * beta, th * psi, th * khi
    M1, M2 = tb * S, tp * S
    A = (sC - 2 * S) * sinh(tk) - tk * S * cosh(tk)
    if y > e:
        A = -A
    if y == e and p.vye:
        A = -A
    P1 = ((sC - 4 * S) * sinh(tb) - M1 * cosh(tb)) * ((sC - S) * cosh(tp) - M2 * sinh(tp))
    P2 = ((sC - S) * cosh(tb) - M1 * sinh(tb)) * ((sC + 2 * S) * sinh(tp) - M2 * cosh(tp))
    return -1 / (4 * S**2) * (A + P1 / Dm + P2 / Dp)


def sattler_weight(p):
    a = mpf(p.alpha)
    if p.theta <= 0.1:
        return a ** mpf(0.05)
    if p.theta <= 1:
        return a ** (1 - exp((mpf(0.065) - mpf(p.theta)) / mpf(0.663)))
    return sqrt(a)


def coef_gmb(p, y, e, coef):
    if p.alpha == 1:
        return gmb1(p, y, e, coef)
    if p.alpha == 0:
        return gmb0(p, y, e, coef)
    a = mpf(p.alpha)
    if coef == 2:
        return gmb1(p, y, e, coef) * sqrt(a)
    g0, g1 = gmb0(p, y, e, coef), gmb1(p, y, e, coef)
    if coef in (0, 1):
        w = sattler_weight(p) if p.sattler else sqrt(a)
        return g0 + (g1 - g0) * w
    if coef in (3, 4):
        w = a if abs(y) + abs(e) <= 3 * p.b / 4 else sqrt(a)
        return g0 + (g1 - g0) * w
    return mpf(0)


THETAS = [0.05, 0.1, 0.35, 0.75, 1.0, 1.6, 2.8, 4.5]
ALPHAS = [0.0, 0.25, 0.5, 1.0]
NUS = [0.0, 0.15, 0.3]
HALF_WIDTHS = [1.0, 5.25, 3.7, 6.125]

# (y/b, e/b): equal positions, the edges, and positions spread over the slab
POINTS = [
    (0.0, 0.0), (0.25, -0.5), (1.0, 1.0), (-1.0, 0.3), (0.6, 0.6), (-0.85, -0.85),
    (1.0, -1.0), (-0.4, 0.9), (0.75, 0.0), (-1.0, -1.0), (0.3, 0.45), (0.95, -0.2),
    (-0.6, 0.15), (0.1, 1.0), (0.5, 0.25), (-0.2, -0.7), (1.0, 0.4), (0.85, 0.9),
]


def variants(alpha):
    """(coef, sattler, tranchant, vye) worth distinguishing at this alpha."""
    interpolated = 0 < alpha < 1
    out = []
    for coef in (0, 1):
        out.append((coef, False, False, False))
        if interpolated:
            out.append((coef, True, False, False))
    out.append((2, False, False, False))
    for coef in (3, 4):
        out.append((coef, False, True, False))
        out.append((coef, False, False, False))
        out.append((coef, False, False, True))
    return out


def rows():
    k = 0
    for theta in THETAS:
        for alpha in ALPHAS:
            for nu in NUS:
                b = HALF_WIDTHS[k % len(HALF_WIDTHS)]
                for coef, sattler, tranchant, vye in variants(alpha):
                    p = Params(theta, alpha, nu, b, sattler, tranchant, vye)
                    picks = [POINTS[(k + i * 7) % len(POINTS)] for i in range(3)]
                    if coef in (3, 4) and not tranchant:
                        picks.append((0.45, 0.45) if k % 2 else (1.0, 1.0))
                    k += 1
                    for fy, fe in picks:
                        y, e = fy * b, fe * b
                        yield (theta, alpha, nu, b, int(sattler), int(tranchant), int(vye), coef, y, e,
                               coef_gmb(p, y, e, coef))


def main():
    out = sys.stdout
    out.write("theta,alpha,nu,b,sattler,tranchant,vye,coef,y,e,value\n")
    for r in rows():
        fields = [repr(float(x)) if isinstance(x, float) else str(x) for x in r[:-1]]
        fields.append(mp.nstr(r[-1], 22))
        out.write(",".join(fields) + "\n")


if __name__ == "__main__":
    main()

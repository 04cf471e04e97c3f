#include "numeric/FourValueRule.h"
#include "numeric/FaultGuard.h"
#include "platform/FloatFaults.h"
#include <cmath>

namespace {

Extended RoundAbsRatio(Extended num, Extended den)
{
    return static_cast<Extended>(RoundToInt64(std::fabs(num / den)));
}

// Step 1 of V1, V2, V3 and V4: with xi, xf and h all given, n follows from them.
void CountFromEnds(FourValues& v)
{
    if (v.xi != 0 && v.xf != 0 && v.h != 0) v.n = RoundAbsRatio(v.xf - v.xi, v.h) + 1;
}

// Makes the two ends agree with m steps of h: xf is recomputed from xi,
// except when only xf was given (xi = 0, xf <> 0), where xi is recomputed.
// The tolerance h/1024 is signed, so a negative step always recomputes.
void FitEnds(FourValues& v, Extended m)
{
    if (v.xi != 0 || v.xi == v.xf) {
        if (std::fabs(v.xf - (v.xi + m * v.h)) > v.h / 1024) v.xf = v.xi + m * v.h;
    } else {
        if (std::fabs(v.xi - (v.xf - m * v.h)) > v.h / 1024) v.xi = v.xf - m * v.h;
    }
}

// Step 7 of V1: the step follows from the ends unless it already agrees.
void FitStep(FourValues& v)
{
    if (v.n != 1) {
        Extended q = (v.xf - v.xi) / (v.n - 1);
        if (std::fabs(v.h - q) > q / 1024) v.h = q;
    } else {
        v.h = 0;
    }
}

// Runs a completion as one guarded step: faults raised by its arithmetic
// throw when it ends.
template <typename F>
bool Guarded(F&& f)
{
    return faultguard::Region(std::forward<F>(f));
}

bool CompleteV2V4(FourValues& v)
{
    CountFromEnds(v);
    if (v.h != 0) {
        if (v.n > 1) {
            if (v.xi == 0 && v.xi != v.xf) v.xi = v.xf - v.h * (v.n - 1);
            else v.xf = v.xi + v.h * (v.n - 1);
        } else {
            v.n = RoundAbsRatio(v.xf - v.xi, v.h) + 1;
        }
    } else {
        // Overwritten below, but its fault (n = 1 with no step) must still
        // end the run: settling keeps the division from being dropped.
        v.h = faultguard::Settle((v.xf - v.xi) / (v.n - 1));
    }
    if (v.n < 2) v.n = 2;
    v.h = (v.xf - v.xi) / (v.n - 1);
    return true;
}

}  // namespace

bool FourValueRuleV1(FourValues& v, bool recount)
{
    return Guarded([&] {
        if (!((v.n != 0 || v.h != 0) && (v.xf != v.xi || v.h != 0 || v.n == 1) && v.n >= 0))
            return false;
        if (recount) CountFromEnds(v);
        if (v.n < 1 && v.h != 0) v.n = RoundAbsRatio(v.xf - v.xi, v.h) + 1;
        if (v.h == 0 && v.n != 1) v.h = (v.xf - v.xi) / (v.n - 1);
        if (v.n == 1) v.h = 0;
        if (v.h == 0) v.n = 1;
        FitEnds(v, v.n - 1);
        FitStep(v);
        return true;
    });
}

bool FourValueRuleV3(FourValues& v)
{
    return Guarded([&] {
        if (!((v.n >= 2 || v.h != 0) && (v.xf != v.xi || v.h != 0) && v.n >= 0)) return false;
        CountFromEnds(v);
        if (v.n < 2) v.n = RoundAbsRatio(v.xf - v.xi, v.h) + 1;
        if (v.h == 0) v.h = (v.xf - v.xi) / (v.n - 1);
        FitEnds(v, v.n - 1);
        if (v.n < 2) v.n = 2;
        FitStep(v);
        return true;
    });
}

bool FourValueRuleV3g(FourValues& v, bool recount)
{
    return Guarded([&] {
        if (!((v.n >= 1 || v.h != 0) && (v.xf != v.xi || v.h != 0) && v.n >= 0)) return false;
        if (recount && v.xi != 0 && v.xf != 0 && v.h != 0) v.n = RoundAbsRatio(v.xf - v.xi, v.h);
        if (v.n < 1) v.n = RoundAbsRatio(v.xf - v.xi, v.h);
        if (v.h == 0) v.h = (v.xf - v.xi) / v.n;
        FitEnds(v, v.n);
        if (v.n < 1) v.n = 1;
        v.h = (v.xf - v.xi) / v.n;
        return true;
    });
}

bool FourValueRuleV2(FourValues& v)
{
    return Guarded([&] {
        if (!(v.h > 0 || v.n > 1)) return false;
        return CompleteV2V4(v);
    });
}

bool FourValueRuleV4(FourValues& v)
{
    return Guarded([&] {
        if (!(v.h != 0 || v.n >= 1)) return false;
        return CompleteV2V4(v);
    });
}

const std::string& FourValueMessage(FourValueAxis axis)
{
    static const std::string texts[] = {
        "Dos quatro valores:\n\rXinicial(Xi), Xfinal(Xf), Número de Pontos(n) e Passo(h)\n\r"
        "pelo menos três valores devem estar preenchido.\n\r"
        "O quarto valor o sistema calcula usando: Xf = Xi + (n-1).h",
        "Dos quatro valores:\n\rXinicial(Xi), Xfinal(Xf), Número de Pontos(nx) e Passo(hx)\n\r"
        "pelo menos três valores devem estar preenchido.\n\r"
        "O quarto valor o sistema calcula usando: Xf = Xi + (nx-1).hx",
        "Dos quatro valores:\n\rYinicial(Yi), Yfinal(Yf), Número de Pontos(ny) e Passo(hy)\n\r"
        "pelo menos três valores devem estar preenchido.\n\r"
        "O quarto valor o sistema calcula usando: Yf = Yi + (ny-1).hy",
        "Dos quatro valores:\n\rZinicial(Zi), Zfinal(Zf), Número de Pontos(nz) e Passo(hz)\n\r"
        "pelo menos três valores devem estar preenchido.\n\r"
        "O quarto valor o sistema calcula usando: Zf = Zi + (nz-1).hz",
        "Dos quatro valores:\n\rXinicial(Xi), Xfinal(Xf), Número de Sub-intervalos(N) e Passo(h)\n\r"
        "pelo menos três valores devem estar preenchido.\n\r"
        "O quarto valor o sistema calcula usando: Xf = Xi + N . h",
        "Dos quatro valores:\n\rXinicial(Xi), Xfinal(Xf), Número de Sub-intervalos(Nx) e Passo(hx)\n\r"
        "pelo menos três valores devem estar preenchido.\n\r"
        "O quarto valor o sistema calcula usando: Xf = Xi + Nx . hx",
    };
    return texts[static_cast<int>(axis)];
}

bool ApplyFourValueRule(FourValueVariant variant, FourValues& v)
{
    switch (variant) {
    case FourValueVariant::V1: return FourValueRuleV1(v);
    case FourValueVariant::V1KeepCount: return FourValueRuleV1(v, false);
    case FourValueVariant::V2: return FourValueRuleV2(v);
    case FourValueVariant::V3: return FourValueRuleV3(v);
    case FourValueVariant::V3g: return FourValueRuleV3g(v, true);
    case FourValueVariant::V3gKeepCount: return FourValueRuleV3g(v, false);
    case FourValueVariant::V4: return FourValueRuleV4(v);
    }
    return false;
}

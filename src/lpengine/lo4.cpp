#include "lpengine/lo4.h"

#include "platform/NumberText.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr Extended kRangeZero = 1e-11L;  // a column of this range cannot move
constexpr Extended kTie = 1e-9L;          // ratio tie tolerance
constexpr Extended kSmallPivot = 1e-6L;   // below it a candidate is rejected
// How far ahead a loop over the columns asks for their records, and for
// their entries.
constexpr int32_t kRecordsAhead = 16;
constexpr int32_t kEntriesAhead = 8;

// A name padded with blanks and cut to exactly 11 characters.
std::string Name11(const std::string& s)
{
    return CompletaDireita(s, 11, ' ').substr(0, 11);
}

// Exponent form: a sign position (blank or "-"), one digit, ".", the other
// significant digits, "E", the exponent's sign and four exponent digits.
std::string ExponentText(Extended x, int significant)
{
    char buf[80];
    int len = ExtendedToExpText(x, significant - 1, buf, sizeof buf);
    std::string s(1, x < 0 ? '-' : ' ');
    int i = buf[0] == '-' ? 1 : 0;
    std::string digits;
    int exp = 0;
    for (; i < len && buf[i] != 'e'; ++i)
        if (buf[i] != '.') digits += buf[i];
    if (i < len) exp = std::atoi(buf + i + 1);
    s += digits[0];
    s += '.';
    s += digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E%c%04d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    return s + e;
}

// Integer part (toward zero) of the decimal logarithm of |x|.
int DecimalMagnitude(Extended x)
{
    return static_cast<int>(std::trunc(Logaritmo10(std::fabs(x))));
}

// Fixed text with that many decimals in the width; with a negative count
// the exponent form with width - 8 significant digits.
std::string FixedOrExponent(Extended x, int width, int decimals)
{
    if (decimals >= 0) return RealFixo(x, width, decimals);
    return CompletaEsquerda(ExponentText(x, width - 8), width, ' ');
}

}  // namespace

Extended tlp4::LimiteDescida(int8_t state, Extended lower)
{
    return state == -1 ? -1e20L : lower;
}

Extended tlp4::LimiteSubida(int8_t state, Extended upper, Extended lower)
{
    if (state == -1) return upper < 1e20L ? upper : lower;
    if (state == 1) return 1e20L;
    return upper;
}

// ---------------------------------------------------------------- ratio test

void tlp4::TesteRazao(int32_t j)
{
    const Coluna& entering = Col(j);
    int32_t m = RowCount();
    int dir = entering.EstadoBase == 1 ? -1 : 1;
    TipoPasso = dir == -1 ? 4 : 3;
    Pivo = 1;
    Passo = entering.Superior - entering.Inferior;
    LinhaSai = 0;
    Extended largestPivot = 0;
    const Extended* alpha = VetorColuna.Data();
    const Extended* x = SolucaoBasica.Data();
    for (int32_t i = 1; i <= m - 1; ++i) {
        if (IsZero(alpha[i])) continue;
        Extended a = alpha[i];
        if (!(std::fabs(a) > kRangeZero)) continue;
        const Coluna& b = Col(i);
        if (b.Tipo >= kFreeRowLogical) continue;
        Extended limit;
        int kind;
        if (dir * a > 0) {
            limit = LimiteDescida(b.EstadoBase, b.Inferior);
            kind = 1;
        } else {
            limit = LimiteSubida(b.EstadoBase, b.Superior, b.Inferior);
            kind = 2;
        }
        Extended ratio = (x[i] - limit) * dir / a;
        Extended r = std::fabs(ratio);
        if (std::fabs(r - Passo) < kTie) {
            if (std::fabs(a) > largestPivot) {
                LinhaSai = i;
                TipoPasso = kind;
                largestPivot = std::fabs(a);
            }
        } else if (r < Passo + kTie) {
            Passo = r;
            LinhaSai = i;
            TipoPasso = kind;
            largestPivot = std::fabs(a);
        }
    }
    if (Passo > 1e20L) {
        TipoPasso = dir == -1 ? 4 : 3;
        Pivo = 1;
        bool infinite = dir == -1 ? entering.Inferior < -1e20L : entering.Superior > 1e20L;
        if (infinite) {
            Console.EscreveLinha(EngineText("Variável ") + entering.Nome.Str() + EngineText(" é ilimitada !"));
            Ilimitado = true;
            TipoPasso = 5;
        }
    }
    if (LinhaSai > 0) Pivo = std::fabs(alpha[LinhaSai]);
}

// ---------------------------------------------------------------- pivot step

namespace {

// x[i] := x[i] - step * alpha[i] for i = 1 ... m. A zero alpha[i] leaves
// x[i] as it is but for one sign: -0 less a product -0 is +0.
void Update(Extended* x, const Extended* alpha, int32_t m, Extended step)
{
    if (!std::isfinite(step)) {
        for (int32_t i = 1; i <= m; ++i) x[i] = x[i] - step * alpha[i];
        return;
    }
    const bool negativeStep = std::signbit(step);
    for (int32_t i = 1; i <= m; ++i) {
        if (IsZero(alpha[i])) {
            if (IsZero(x[i]) && SignBit(x[i]) && SignBit(alpha[i]) != negativeStep) x[i] = 0;
            continue;
        }
        x[i] = x[i] - step * alpha[i];
    }
}

}  // namespace

bool tlp4::RecontaInviabilidades()
{
    SomaInviabilidades = 0;
    bool changed = false;
    for (int32_t k = NumInviaveis; k >= 1; --k) {
        if (k > kRecordsAhead) Prefetch(ListaInviaveis[static_cast<std::size_t>(k - 1 - kRecordsAhead)]);
        int32_t i = ListaInviaveis[static_cast<std::size_t>(k - 1)];
        Coluna& b = Col(i);
        Extended x = SolucaoBasica[i];
        if (x - b.Superior > kRangeZero) {
            SomaInviabilidades = SomaInviabilidades + (x - b.Superior);
        } else if (b.Inferior - x > kRangeZero) {
            SomaInviabilidades = SomaInviabilidades + (b.Inferior - x);
        } else {
            b.EstadoBase = 0;
            ListaInviaveis[static_cast<std::size_t>(k - 1)] = ListaInviaveis[static_cast<std::size_t>(NumInviaveis - 1)];
            --NumInviaveis;
            changed = true;
        }
    }
    if (SomaInviabilidades < ToleranciaViabilidade) {
        for (int32_t k = 0; k < NumInviaveis; ++k) Col(ListaInviaveis[static_cast<std::size_t>(k)]).EstadoBase = 0;
        SomaInviabilidades = 0;
        NumInviaveis = 0;
    }
    return changed;
}

bool tlp4::ExecutaPasso(int32_t j)
{
    int32_t m = RowCount();
    int32_t r = LinhaSai;
    Extended* x = SolucaoBasica.Data();
    const Extended* alpha = VetorColuna.Data();
    if (TipoPasso == 1 || TipoPasso == 2) {
        ++IteracoesDesdeInversao;
        Coluna& b = Col(r);
        Extended limit;
        if (TipoPasso == 1) {
            limit = LimiteDescida(b.EstadoBase, b.Inferior);
            b.EstadoBase = -1;
        } else {
            limit = LimiteSubida(b.EstadoBase, b.Superior, b.Inferior);
            b.EstadoBase = b.Superior > 1e20L ? -1 : 1;
        }
        Extended delta = x[r] - limit;
        if (std::fabs(delta) < kRangeZero) {
            x[r] = 0;
        } else {
            Extended theta = delta / alpha[r];
            Update(x, alpha, m, theta);
            x[r] = theta;
        }
        const Coluna& entering = Col(j);
        x[r] = x[r] + (entering.EstadoBase == 1 ? entering.Superior : entering.Inferior);
        ValorObjetivo = -x[m];
        AcrescentaEta(VetorColuna, r, 1, m);
        TrocaColunas(j, r);
        Coluna& newBasic = Col(r);
        newBasic.EstadoBase = 0;
        newBasic.CustoReduzido = 0;
        if (newBasic.Tipo == kFreeStructural) {
            newBasic.Inferior = -kNoBound;
            newBasic.Superior = kNoBound;
        }
    } else if (TipoPasso == 3 || TipoPasso == 4) {
        Coluna& c = Col(j);
        Extended delta;
        if (TipoPasso == 3) {
            delta = c.Superior - c.Inferior;
            c.EstadoBase = 1;
        } else {
            delta = c.Inferior - c.Superior;
            c.EstadoBase = -1;
        }
        Update(x, alpha, m, delta);
        ValorObjetivo = -x[m];
    }
    if (Pivo < kSmallPivot) {
        // A forced small pivot: every basic column is examined again.
        NumInviaveis = 0;
        for (int32_t i = 1; i <= m - 1; ++i)
            if (Col(i).Tipo < kFreeRowLogical) ListaInviaveis[static_cast<std::size_t>(NumInviaveis++)] = i;
    }
    bool changed = RecontaInviabilidades();
    if (changed || TipoPasso < 3) CalculaPrecos();
    if (SomaInviabilidades < bestSum_ - kTie) {
        bestSum_ = SomaInviabilidades;
        bestObjective_ = ValorObjetivo;
        lastProgress_ = NumIteracoes;
    } else if ((Maximizar && ValorObjetivo > bestObjective_ + kTie) ||
               (!Maximizar && ValorObjetivo < bestObjective_ - kTie)) {
        bestObjective_ = ValorObjetivo;
        lastProgress_ = NumIteracoes;
    }
    if (IterLog > 0) EscreveLinhaLog();
    // Reinversion by the work done since the last one against the work that
    // one took: after 50 updates at least, once the updates' work exceeds
    // three inversions (cheap inversions often, dear ones rarely).
    WorkDone += 2 * static_cast<int64_t>(m);
    if ((IteracoesDesdeInversao >= 50 && WorkDone - WorkAtInversion > 3 * InversionWork) ||
        ArquivoEta.Quantidade >= ArquivoEta.Capacidade) {
        if (IterLog == 0 && !Silencioso) EscreveLinhaLog();
        if (!Reinverte()) return false;
        Candidatos = 0;
    }
    return true;
}

// ---------------------------------------------------------------- iteration log

void tlp4::FormataDJ(Extended dj)
{
    int a = dj == 0 ? -1 : DecimalMagnitude(dj);
    int decimals = a > 0 ? 7 - a : 7;
    if (decimals >= 0) LinhaLog = RealFixo(dj, 10, decimals);
    else LinhaLog = ExponentText(dj, 2);
}

void tlp4::EscreveLinhaLog()
{
    if (LinhaLog.size() < 50) {
        int dO = ValorObjetivo == 0 ? 0 : std::max(0, DecimalMagnitude(ValorObjetivo));
        int dI = SomaInviabilidades == 0 ? 0 : std::max(0, DecimalMagnitude(SomaInviabilidades));
        if (TipoPasso == 1 || TipoPasso == 2) {
            LinhaLog += " " + Name11(Col(LinhaSai).Nome.Str()) + Name11(Col(ColunaEntra).Nome.Str());
        } else if (TipoPasso == 3 || TipoPasso == 4) {
            LinhaLog += " " + Name11(Col(ColunaEntra).Nome.Str()) + Name11(TipoPasso == 3 ? "to upper" : "to lower");
        }
        LinhaLog += FixedOrExponent(ValorObjetivo, 14, 11 - dO);
        LinhaLog += FixedOrExponent(SomaInviabilidades, 14, 11 - dI);
        LinhaLog += InteiroLargura(NumIteracoes, 6);
        LinhaLog += RealFixo(Dono.Relogio() - InicioTempo + TempoSolucao, 8, 1);
        LinhaLog += InteiroLargura(NumInversoes, 4);
        if (LinhaLog.size() > 90) LinhaLog.resize(90);
    }
    if (IterLog > 0) {
        if (NumIteracoes % IterLog == 0) Console.EscreveLinha(LinhaLog);
    } else if (!Silencioso) {
        Console.EscreveLinha(LinhaLog);
    }
}

// ---------------------------------------------------------------- pricing

int32_t tlp4::MontaJanela(int32_t start)
{
    Candidatos = 0;
    int32_t limit = WindowSize();
    int32_t j = start;
    for (; j <= Ultima && Candidatos < limit; ++j) {
        Prefetch(j + kRecordsAhead);
        PrefetchEntries(j + kEntriesAhead);
        Coluna& c = Col(j);
        if (c.Superior - c.Inferior <= kRangeZero) continue;
        CalculaCustoReduzido(j);
        if (c.CustoReduzido < LimiarDJ) {
            TrocaColunas(j, start + Candidatos);
            ++Candidatos;
        }
    }
    NivelAceitacao = 0;
    HistoricoDJ.fill(0);
    if (Candidatos > 0) {
        OrdenaColunas(start, start + Candidatos - 1);
        int32_t k = MinInteiro(10, Candidatos);
        for (int32_t i = 1; i <= k; ++i) {
            const Coluna& c = Col(start + i - 1);
            if (c.Elegivel) {
                HistoricoDJ[static_cast<std::size_t>(i)] = c.CustoReduzido;
                NivelAceitacao = NivelAceitacao + HistoricoDJ[static_cast<std::size_t>(i)] / k;
            }
        }
    }
    return j;
}

// ---------------------------------------------------------------- the run

tlp4::Next tlp4::TryCandidate(int32_t j)
{
    DispersaColuna(j, VetorColuna);
    Ftran(VetorColuna, 1, ArquivoEta.Quantidade);
    FormataDJ(Col(j).CustoReduzido);
    TesteRazao(j);
    ++NumIteracoes;
    if (Pivo >= kSmallPivot) {
        for (std::size_t i = 1; i < 10; ++i) HistoricoDJ[i] = HistoricoDJ[i + 1];
        // A column without entries counts as one entry.
        HistoricoDJ[10] = Col(j).CustoReduzido / MaxInteiro(1, Col(j).NumEntradas);
        if (++pivotsSinceRehabilitation_ > 50) {
            if (hadRejection_)
                for (int32_t k = 1; k <= Ultima; ++k) Col(k).Elegivel = 1;
            pivotsSinceRehabilitation_ = 0;
            hadRejection_ = false;
        }
        NivelAceitacao = 0;
        for (std::size_t i = 1; i <= 10; ++i) NivelAceitacao = NivelAceitacao + 0.95L * HistoricoDJ[i] / 10;
        if (!ExecutaPasso(j)) return Next::Fail;
        passWithoutPivot_ = false;
        Rejeitados.clear();
        if (Ilimitado) return Next::Return;
        return Next::Go;
    }
    Col(j).Elegivel = 0;
    if (!Silencioso) appendmemo(Dono, ".");
    Rejeitados.push_back(j);
    hadRejection_ = true;
    return Next::Go;
}

tlp4::Next tlp4::PeriodicStep()
{
    if (NumIteracoes % 10 != 0) return Next::Go;
    // In 64 bits: the counter may have wrapped since the last progress.
    if (int64_t{NumIteracoes} - lastProgress_ > 2 * int64_t{WindowSize()}) {
        ++stalls_;
        lastProgress_ = NumIteracoes;
    }
    if (stalls_ > 2) {
        if (stallRounds_ > 5 && LimiarDJ > -1) {
            LimiarDJ = 10 * LimiarDJ;
            return Next::NewPass;
        }
        if (stallRounds_ > 10) {
            Console.EscreveLinha(EngineText("Problema Numérico. A solução pode não estar correta."));
            ProblemaNumerico = true;
            if (EstadoEps != 0) {
                PerturbaRHS(0);
                return Next::NewPass;
            }
            return Next::Finish;
        }
        ++stallRounds_;
        if (EstadoEps == 0 || EstadoEps == 1) {
            PerturbaRHS(2);
            bestSum_ = SomaInviabilidades;
            bestObjective_ = ValorObjetivo;
            lastProgress_ = NumIteracoes;
        } else {
            PerturbaRHS(0);
        }
        stalls_ = 0;
        return Next::NewPass;
    }
    if (NumIteracoes > 2000000000) NumIteracoes = -2000000000;
    if (ContaNos > 2000000000) ContaNos = -2000000000;
    Console.ProcessaMensagens();
    if (Erro) {
        addmemo(Dono, EngineText("Solução cancelada."));
        return Next::Return;
    }
    return Next::Go;
}

tlp4::Next tlp4::ClosingChecks()
{
    int32_t m = RowCount();
    bool changed = false;
    if (HaColunasLivres) {
        for (int32_t j = m + 1; j <= Ultima; ++j) {
            Coluna& c = Col(j);
            if (c.Tipo != kFreeStructural || !(c.Inferior > -1e8L)) continue;
            c.Inferior = c.Inferior == 0 ? -100 : -100 * std::fabs(c.Inferior);
            changed = true;
        }
    }
    for (int32_t j = 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        if (!c.Elegivel) {
            c.Elegivel = 1;
            changed = true;
        }
    }
    // Only once the rule above has nothing left to do.
    if (!changed) changed = LiftStandInBounds();
    if (!changed) return Next::Finish;
    CalculaSolucaoBasica();  // the infeasibilities are counted with it
    // The costs of the basic columns follow their new feasibility.
    CalculaPrecos();
    return Next::NewPass;
}

bool tlp4::LiftStandInBounds()
{
    // Every lift moves its column off a bound it cannot come back to but by a
    // new basis: a run needs few of them, and a run that asks for more than
    // this share is going round.
    const int64_t share = 4 * int64_t{Ultima} + 100;
    const int32_t m = RowCount();
    bool lifted = false;
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        // What the column's side gives: a free column moves off its
        // stand-in only where the objective improves that way (it may rest
        // anywhere when nothing improves); a column at a lower bound that
        // counts as unbounded below is no answer at all.
        bool lift = false;
        if (c.Tipo == kFreeStructural) {
            const bool standIn = c.EstadoBase == 1 ? c.Superior < kNoBound : c.Inferior <= -1e8L && c.Inferior > -kNoBound;
            if (!standIn) continue;
            CalculaCustoReduzido(j);
            // The reduced cost of the side it rests on: positive when the
            // objective improves beyond that bound.
            lift = c.CustoReduzido > -LimiarDJ;
        } else {
            lift = c.EstadoBase != 1 && c.Inferior < -1e20L && c.Superior <= 1e20L;
        }
        if (!lift) continue;
        if (standInLifts_ >= share) {
            InaccurateAt = "coluna " + c.Nome.Str();
            ProblemaNumerico = true;
            return false;
        }
        ++standInLifts_;
        lifted = true;
        if (c.Tipo != kFreeStructural) {
            // At its upper bound, a bound of the model's own.
            c.EstadoBase = 1;
        } else if (c.EstadoBase == 1) {
            // Where it stands, with nothing above it.
            c.Inferior = c.Superior;
            c.Superior = kNoBound;
            c.EstadoBase = -1;
        } else {
            // Where it stands, with nothing below it.
            c.Superior = c.Inferior;
            c.Inferior = -kNoBound;
            c.EstadoBase = 1;
        }
    }
    return lifted;
}

bool tlp4::MoveOffBoundsOfNoLimit()
{
    const int32_t m = RowCount();
    bool moved = false;
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        const bool atUpper = c.EstadoBase == 1;
        if (c.Tipo == kFreeStructural) {
            // Left at an infinite bound by a basis restored under other
            // bounds: back on the side a free column starts on.
            if (std::fabs(atUpper ? c.Superior : c.Inferior) < kNoBound) continue;
            c.Inferior = 0;
            c.Superior = kNoBound;
            c.EstadoBase = -1;
            moved = true;
        } else if (atUpper ? c.Superior > 1e20L && c.Inferior >= -1e20L : c.Inferior < -1e20L && c.Superior <= 1e20L) {
            // A bound beyond 1e20 counts as none (the "MI" value among them):
            // the column rests at its other bound, which the model has.
            c.EstadoBase = atUpper ? -1 : 1;
            moved = true;
        }
    }
    return moved;
}

tlp4::Next tlp4::EndOfPass()
{
    if (!Rejeitados.empty()) {
        Extended best = 0;
        int32_t chosen = 0;
        for (int32_t j : std::vector<int32_t>(Rejeitados)) {
            DispersaColuna(j, VetorColuna);
            Ftran(VetorColuna, 1, ArquivoEta.Quantidade);
            TesteRazao(j);
            if (Pivo > best) {
                best = Pivo;
                chosen = j;
                if (!Silencioso)
                    Console.EscreveLinha("Problema no Pivo: Melhor Pivo " + Col(j).Nome.Str() + " " + RealCompacto(Pivo));
            }
        }
        if (best > 0) {
            ColunaEntra = chosen;
            CalculaCustoReduzido(chosen);
            DispersaColuna(chosen, VetorColuna);
            Ftran(VetorColuna, 1, ArquivoEta.Quantidade);
            FormataDJ(Col(chosen).CustoReduzido);
            TesteRazao(chosen);
            if (!ExecutaPasso(chosen)) return Next::Fail;
            if (Ilimitado) return Next::Return;
            return Next::NewPass;
        }
        if (IteracoesDesdeInversao > 3) {
            if (!Reinverte()) return Next::Fail;
            Candidatos = 0;
            return Next::NewPass;
        }
        Console.EscreveLinha(EngineText("Problema Numérico: Iterações paradas. A solução pode não estar correta."));
        ProblemaNumerico = true;
        return Next::Finish;
    }
    if (EstadoEps != 0) {
        PerturbaRHS(0);
        return Next::NewPass;
    }
    if (IteracoesDesdeInversao > 1 && (NumInviaveis > 0 || MenorPivo < kSmallPivot)) {
        if (!Reinverte()) return Next::Fail;
        Candidatos = 0;
        return Next::NewPass;
    }
    return ClosingChecks();
}

tlp4::Next tlp4::CheckFinalPoint()
{
    // At most so many fresh inverses for one run's end.
    constexpr int32_t kCheckReinversions = 3;
    if (Erro || Ilimitado || NumInviaveis > 0 || !InaccurateAt.empty()) return Next::Finish;
    const int32_t at = PointViolation();
    if (at == 0) return Next::Finish;
    // The rounding of the updates since the last inversion: a fresh inverse
    // gives the point anew, and the run goes on from it. A point that fails
    // straight after one is refined against the rows; failing still, it is
    // no optimum.
    const bool fresh = checkReinversions_ > 0 && NumIteracoes == iterationsAtCheck_;
    if (!fresh && checkReinversions_ < kCheckReinversions) {
        ++checkReinversions_;
        iterationsAtCheck_ = NumIteracoes;
        if (!Reinverte()) return Next::Fail;
        Candidatos = 0;
        return Next::NewPass;
    }
    if (KeepRefinedPoint()) return Next::Finish;
    InaccurateAt = at > 0 ? "linha " + Linhas[at].Nome.Str() : "coluna " + Col(-at).Nome.Str();
    ProblemaNumerico = true;
    return Next::Finish;
}

bool tlp4::KeepRefinedPoint()
{
    const std::vector<Extended> before = SolucaoBasica.Itens;
    const Extended objective = ValorObjetivo;
    auto restore = [&] {
        SolucaoBasica.Itens = before;
        ValorObjetivo = objective;
        VerificaViabilidade();
        CalculaPrecos();
        return false;
    };
    RefineBasicSolution(kRefinementSteps);
    if (PointViolation() != 0) return restore();
    VerificaViabilidade();
    if (NumInviaveis > 0) return restore();
    const int32_t m = RowCount();
    // Each row's largest entry, and its largest term a * x at the point
    // (with 1 and its right-hand side), as the check measures it.
    std::vector<Extended> entryScale(static_cast<std::size_t>(m) + 1, 1), termScale(entryScale);
    for (const EntradaEsparsa& e : Col(0))
        termScale[static_cast<std::size_t>(e.Linha)] = MaxReal(1, std::fabs(e.Valor));
    auto value = [&](const Coluna& c, int32_t j) {
        return j <= m ? SolucaoBasica[j] : c.EstadoBase == 1 ? Extended(c.Superior) : Extended(c.Inferior);
    };
    for (int32_t j = 1; j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        const Extended x = value(c, j);
        for (const EntradaEsparsa& e : c) {
            const auto r = static_cast<std::size_t>(e.Linha);
            entryScale[r] = MaxReal(entryScale[r], std::fabs(e.Valor));
            termScale[r] = MaxReal(termScale[r], std::fabs(e.Valor * x));
        }
    }
    // The columns the user reads are the structural ones: each held inside
    // its bounds (an excess the check allows, times an entry of 1e15, may be
    // a unit of a row), every row must still keep its logical column within
    // its bounds, to the row's tolerance.
    auto logical = [](const Coluna& c) {
        return c.Tipo >= kSlack && c.Tipo <= kFreeRowLogical && c.NumEntradas == 1;
    };
    std::vector<Extended> shift(static_cast<std::size_t>(m) + 1, 0);
    bool clamped = false;
    for (int32_t j = 1; j <= m; ++j) {
        const Coluna& c = Col(j);
        if (logical(c)) continue;
        const Extended x = SolucaoBasica[j];
        const Extended lower = c.Inferior, upper = c.Superior;
        const Extended inside = lower > -kNoBound && x < lower ? lower : upper < kNoBound && x > upper ? upper : x;
        if (inside == x) continue;
        clamped = true;
        for (const EntradaEsparsa& e : c)
            shift[static_cast<std::size_t>(e.Linha)] = shift[static_cast<std::size_t>(e.Linha)] + e.Valor * (inside - x);
    }
    for (int32_t j = 1; clamped && j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        if (!logical(c)) continue;
        const EntradaEsparsa& e = c.Entradas[0];
        const auto r = static_cast<std::size_t>(e.Linha);
        if (shift[r] == 0) continue;
        const Extended s = value(c, j) - shift[r] / e.Valor;
        const Extended tolerance = 1e-9L * termScale[r];
        if ((c.Inferior > -kNoBound && s < c.Inferior - tolerance) || (c.Superior < kNoBound && s > c.Superior + tolerance))
            return restore();
    }
    // No column may price out at the refined prices, each reduced cost
    // measured as if every row were divided by its largest entry (and the
    // column by its largest entry then): a row of huge entries makes the
    // reduced costs of its columns tiny, however much a step along them
    // would gain.
    CalculaPrecos();
    RefinePrices(kRefinementSteps);
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        if (c.Superior - c.Inferior <= kRangeZero) continue;
        CalculaCustoReduzido(j);
        Extended scale = 0;
        for (const EntradaEsparsa& e : c)
            if (e.Linha != m) scale = MaxReal(scale, std::fabs(e.Valor) / entryScale[static_cast<std::size_t>(e.Linha)]);
        const Extended dj = scale > 0 ? c.CustoReduzido / scale : Extended(c.CustoReduzido);
        if (dj < LimiarDJ) return restore();
    }
    // Every later basic solution of this model is refined as well, so that
    // the search and the reports see the point kept.
    RefinesBasicSolution = true;
    return true;
}

void tlp4::Finish(bool updateActivities)
{
    if (IterLog == 0 && !Silencioso) EscreveLinhaLog();
    VerificaViabilidade();
    CalculaPrecos();
    // The reports price the columns at the prices of the point kept.
    if (RefinesBasicSolution) RefinePrices(kRefinementSteps);
    if (!Silencioso) {
        if (Erro) {
            // A stopped run is no solution, whatever the pricing says.
            Console.EscreveLinha(EngineText("Solução cancelada."));
        } else if (!InaccurateAt.empty()) {
            Console.EscreveLinha(EngineText("Solução não achada com precisão: ") + InaccurateAt +
                                 EngineText(" não satisfeita"));
        } else {
            std::string t = NumInviaveis > 0 ? EngineText("Problema não tem solução") : EngineText("Solução Ótima");
            t += " DJ-MIN=" + RealCompacto(LimiarDJ) + " ";
            if (NumInviaveis > 0)
                t += " nINF=" + InteiroTexto(NumInviaveis) + " INF=" + RealCompacto(SomaInviabilidades);
            else
                t += " " + RealFixo(ValorObjetivo, 14, 6);
            Console.EscreveLinha(t);
        }
        Console.EscreveLinha("Tempo gasto " + FormataTempo(Dono.Relogio() - InicioTempo + TempoSolucao));
        if (Erro) Console.EscreveLinha(EngineText("Não Terminado."));
    }
    if (updateActivities) AtualizaValores();
}

bool tlp4::ExecutaSimplex(bool updateActivities)
{
    if (!ModeloCarregado) return true;
    OperationScope scope(*this);
    int32_t m = RowCount();
    CalculaPrecos();
    LimiarDJ = -1e-7L;
    NivelAceitacao = 0;
    hadRejection_ = false;
    pivotsSinceRehabilitation_ = 0;
    lastProgress_ = NumIteracoes;
    bestSum_ = 1e20L;
    bestObjective_ = Maximizar ? -1e21L : 1e21L;
    stalls_ = 0;
    stallRounds_ = 0;
    checkReinversions_ = 0;
    iterationsAtCheck_ = 0;
    standInLifts_ = 0;
    InaccurateAt.clear();
    LinhaLog.clear();
    LinhaSai = ColunaEntra = TipoPasso = 0;
    Passo = 0;
    if (MoveOffBoundsOfNoLimit()) {
        CalculaSolucaoBasica();
        CalculaPrecos();
    }
    // A column whose bounds cross makes the problem infeasible whatever the
    // basis: the run ends at once with its closing lines.
    if (HasCrossedBounds()) {
        Finish(updateActivities);
        return true;
    }

    for (;;) {
        passWithoutPivot_ = true;
        Rejeitados.clear();
        Next next = Next::Go;
        int32_t start = m + 1;
        while (start <= Ultima && next == Next::Go) {
            int32_t following = MontaJanela(start);
            if (Candidatos > 0) {
                if (start == m + 1 && Candidatos < 10 && SomaInviabilidades > 1e-5L &&
                    Col(start).CustoReduzido > -10) {
                    if (EstadoEps != 0) {
                        PerturbaRHS(0);
                        next = Next::NewPass;
                        break;
                    }
                    if (Silencioso) {
                        next = ClosingChecks();
                        break;
                    }
                }
                for (int32_t j = start; j <= start + Candidatos - 1 && next == Next::Go; ++j) {
                    Prefetch(j + kRecordsAhead);
                    PrefetchEntries(j + kEntriesAhead);
                    Coluna& c = Col(j);
                    if (c.Superior - c.Inferior <= kRangeZero) continue;
                    CalculaCustoReduzido(j);
                    ColunaEntra = j;
                    if (c.CustoReduzido < LimiarDJ && c.CustoReduzido < 0.95L * NivelAceitacao) next = TryCandidate(j);
                    if (next == Next::Go) next = PeriodicStep();
                }
            }
            start = following;
        }
        if (next == Next::Go) {
            if (!passWithoutPivot_ && !Erro) continue;
            if (Erro) return true;
            next = EndOfPass();
        }
        if (next == Next::Finish) next = CheckFinalPoint();
        switch (next) {
        case Next::Fail: return false;
        case Next::Return: return true;
        case Next::Finish: Finish(updateActivities); return true;
        default: break;  // a new pass
        }
    }
}

/*
 * Carries out the operations the window asks for: end a load, choose the sense, solve, report. The
 * load and the sense prepare the model through PreparaModelo, and the sense then rebuilds the
 * costs that Resolve works with. These steps open an OperationScope before their work, so a false
 * result travels up to the outermost scope, which releases the model if that was requested. They
 * share the flags and counters that tlp1 holds, from which EscreveEstado writes its report.
 */
#include "lpengine/go_lp.h"

bool tlp6::ConcluiCarga()
{
    if (!ModeloCarregado) return true;
    OperationScope scope(*this);
    if (!PreparaModelo()) return false;
    // True from PreparaModelo does not promise a model, so the flag is tested again before
    // anything is reported.
    if (!ModeloCarregado) return true;
    Console.EscreveLinha("");
    Console.EscreveLinha("Tempo de Carga : " + RealFixo(Dono.Relogio() - InicioTempo, 0, 2) + " s");
    EscreveEstado();
    return true;
}

bool tlp6::SetSense(bool maximise)
{
    if (!ModeloCarregado) return true;
    OperationScope scope(*this);
    if (!Preparado) {
        if (!PreparaModelo()) return false;
        if (!ModeloCarregado) return true;
    }
    // Must be set before PreparaCustos, which takes the sign of the costs from it: a coefficient 3
    // costs 3 when maximising and -3 when minimising.
    Maximizar = maximise;
    Ilimitado = false;
    PreparaCustos();
    return true;
}

bool tlp6::Maximiza() { return SetSense(true); }

bool tlp6::Minimiza() { return SetSense(false); }

bool tlp6::Resolve()
{
    if (!ModeloCarregado) return true;
    OperationScope scope(*this);
    // Inversions made for listings do not count: 3 inversions with 2 of them from listings still
    // lead to the crash basis.
    if (NumInversoes - ListingInversions == 1 && !BaseCrash()) return false;
    InicioTempo = Dono.Relogio();
    Erro = false;
    if (!ExecutaSimplex(true)) return false;
    // Copied before the integer search, so that both describe the simplex alone.
    SimplexCancelled = Erro;
    SimplexInaccurateAt = InaccurateAt;
    if (!Erro) {
        if (NumInviaveis > 0) {
            EscreveVetoresInatingiveis();
        } else {
            SalvaBase(true);
            if (!Ilimitado && InaccurateAt.empty() && !BranchAndBound()) return false;
        }
    }
    TempoSolucao = TempoSolucao + (Dono.Relogio() - InicioTempo);
    return true;
}

void tlp6::EscreveEstado()
{
    int32_t m = RowCount();
    if (m > 0) ValorObjetivo = -SolucaoBasica[m];
    auto line = [&](const std::string& s) { addmemo(Dono, s); };
    line(EngineText("Processamento da Solução"));
    line("");
    line(EngineText(Maximizar ? "Maximização" : "Minimização"));
    line(EngineText("Nome da Função Objetivo : ") + NomeObjetivo);
    // The first case that holds is the one reported, so an unlimited model is never listed as
    // infeasible or optimal.
    if (Ilimitado)
        line("Sem Limite");
    else if (NumInviaveis > 0)
        line(EngineText("Inatingível ninf=") + InteiroTexto(NumInviaveis) + EngineText(" Somas dos itens inatingíveis=") +
             RealCompactoLongo(SomaInviabilidades));
    else if (Candidatos > 0)
        line(EngineText("Atingível   OBJF=") + RealFixo(ValorObjetivo, 14, 10));
    else
        line(EngineText("Ótimo    OBJF=") + RealFixo(ValorObjetivo, 14, 10));
    if (EstadoEps != 0) line(EngineText("Matriz contém EPSILON perturbação na RHS ") + RealCompacto(Eps));
    line(EngineText("Matriz invertida contém ") + InteiroTexto(ArquivoEta.Quantidade) + " ETHA-Vetores com " +
         InteiroTexto(ArquivoEta.TotalEntradas) + " entradas");
    int32_t integers = 0, binaries = 0, semi = 0;
    for (int32_t j = 1; j <= Ultima; ++j) {
        const Coluna& c = Col(j);
        if (c.Integralidade == 1) {
            // Together the two tests demand the bounds 0 and 1; an integer column fixed at 1 has
            // difference 0 and counts as a plain integer.
            if (c.Superior == 1 && c.Superior - c.Inferior == 1) ++binaries;
            else ++integers;
        } else if (c.Integralidade == 2) {
            ++semi;
        }
    }
    line("Inteira=" + InteiroTexto(integers) + EngineText(" Binária=") + InteiroTexto(binaries));
    line("Semi=" + InteiroTexto(semi));
    line(EngineText("Número de Inversões : ") + InteiroTexto(NumInversoes));
    line(EngineText("Última inversão necessária ") + RealCompacto(DuracaoInversao) + " s");
    line("");
}

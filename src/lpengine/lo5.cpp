/*
 * Runs the integer search as a series of dives, each starting from a node whose bounds and basis
 * are in force. In a dive the branching choice pushes child levels onto Caminho, each child is
 * solved from its parent's basis, the best one is followed and its sibling goes to ListaEspera.
 * Bound changes are records in one shared list, so levels and waiting nodes hold only record
 * numbers, and whoever leaves a node must undo its records before freeing them. Bounds have to be
 * set before a saved basis is restored and solved. Integral points tighten the cutoff, which
 * prunes the waiting list and later children. A stop travels through Erro and is cleaned up at the
 * end of the dive.
 */
#include "lpengine/lo5.h"

#include <climits>
#include <cmath>

namespace {

constexpr Extended kOpen = 1e10L;  // a pseudo-cost not estimated yet

}  // namespace

tlp5::~tlp5() = default;

// ---------------------------------------------------------------- integrality

void tlp5::CopiaValoresBasicos()
{
    int32_t m = RowCount();
    // Only positions 1 to m - 1 are refreshed; values of columns at other positions stay as they
    // were until AtualizaValores runs.
    for (int32_t i = 1; i <= m - 1; ++i) Col(i).Valor = SolucaoBasica[i];
}

// Type 1 accepts a value within CriterioInteiro of the nearest integer. Type 2 accepts a value
// near 0, or at or above 1 - t, and leaves the upper limit to the column's bounds. Other types
// pass.
bool tlp5::Satisfied(const Coluna& c) const
{
    Extended x = c.Valor;
    Extended t = CriterioInteiro;
    if (c.Integralidade == 1) return std::fabs(x - std::nearbyint(x)) <= t;
    if (c.Integralidade == 2) return std::fabs(x) <= t || x >= 1 - t;
    return true;
}

int32_t tlp5::ViolatedSet(std::vector<int32_t>& members, int32_t& first, int32_t& last)
{
    for (int32_t s = 1; s <= ConjuntosSOS.Quantidade; ++s) {
        const ConjuntoSOS& set = ConjuntosSOS[s];
        int32_t k = set.Quantidade;
        members.assign(static_cast<std::size_t>(k) + 1, 0);
        // Starting with first = k and last = 0 makes a set without nonzero members give a negative
        // difference, so it counts as satisfied.
        first = k;
        last = 0;
        for (int32_t i = 1; i <= k; ++i) {
            // Members are columns since the preparation: looked up only, so
            // no column is added in the middle of the search.
            int32_t j = LocalizaColuna(set.Membros[i - 1].Str(), kLookupOnly);
            members[static_cast<std::size_t>(i)] = j;
            if (j >= 1 && std::fabs(Col(j).Valor) > 1e-5L) {
                first = MinInteiro(first, i);
                last = MaxInteiro(last, i);
            }
        }
        // Up to two neighbouring nonzero members are allowed. Nonzeros at 2 and 3 give a
        // difference of 1 and pass; nonzeros at 2 and 4 give 2 and violate the set.
        if (last - first > 1) return s;
    }
    return 0;
}

bool tlp5::SolucaoInteiraViavel()
{
    CopiaValoresBasicos();
    int32_t m = RowCount();
    for (int32_t i = 1; i <= m - 1; ++i)
        if (!Satisfied(Col(i))) return false;
    if (ConjuntosSOS.Quantidade > 0) {
        // Set members may sit at nonbasic positions, which CopiaValoresBasicos does not touch, so
        // the values are brought up to date before the sets are tested.
        AtualizaValores();
        std::vector<int32_t> members;
        int32_t a, b;
        if (ViolatedSet(members, a, b) != 0) return false;
    }
    return true;
}

// Multiplies the pseudo-cost by 100.1 and keeps the result between 1000 and 1e14. A cost of 2
// becomes 1000, since 200.2 is under the floor, and a second infeasible branch raises it to
// 100100. The ceiling stops repeated failures from growing it without limit.
Extended tlp5::InfeasibilityPenalty(Extended p)
{
    return MinReal(MaxReal(p * 100.1L, 1000), 1e14L);
}

// Estimates the cost per unit of moving basic column i up or down from one dual ratio test. The
// row of the inverse, multiplied into each nonbasic column, gives that column's entry in the row
// of i; the smallest ratio of reduced cost to entry in each direction is the estimate. Ratios are
// floored at 1e-5, and a direction that no column limits stays at kOpen.
void tlp5::EstimaPseudoCustos(int32_t i, Extended& high, Extended& low)
{
    LinhaDaInversa(i);
    const Extended* rho = VetorPrecos.Data();
    high = kOpen;
    low = kOpen;
    int32_t m = RowCount();
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        if (j % 10 == 0) {
            Console.ProcessaMensagens();
            if (Erro) return;  // stopped: the caller drops the estimate
        }
        const Coluna& c = Col(j);
        Extended alpha = 0;
        for (const EntradaEsparsa& e : c) alpha = alpha + e.Valor * rho[e.Linha];
        if (c.EstadoBase == 1) alpha = -alpha;
        // Entries this small would give huge or undefined ratios, so the column is taken as not
        // touching the row.
        if (std::fabs(alpha) <= 1e-11L) continue;
        if (c.EstadoBase * alpha > 0) high = MinReal(high, MaxReal(c.CustoReduzido / alpha, 1e-5L));
        else low = MinReal(low, MaxReal(-c.CustoReduzido / alpha, 1e-5L));
    }
}

void tlp5::CriaFilhos(int32_t i, int32_t fractional)
{
    FractionalCount = fractional;
    Coluna& c = Col(i);
    if (Satisfied(c)) return;
    Extended x = c.Valor;
    Extended low, high;
    int32_t highValue, lowValue;
    if (c.Integralidade == 1) {
        Extended f = std::floor(x);
        low = (x - f) * c.PseudoCustoBaixo;
        high = (f + 1 - x) * c.PseudoCustoCima;
        highValue = static_cast<int32_t>(f) + 1;
        lowValue = static_cast<int32_t>(f);
    } else {
        low = x * c.PseudoCustoBaixo;
        high = (1 - x) * c.PseudoCustoCima;
        highValue = 1;
        lowValue = 0;
    }
    // Records name the column by its hash slot and not its position, because positions change with
    // the basis; TabelaHash gives the current position when a record is applied or undone.
    int32_t slot = c.PosicaoHash;
    Extended lower = c.Inferior, upper = c.Superior;
    // The child of the smaller estimated degradation goes second, deeper.
    if (high > low) {
        NovoNivel(slot, highValue, x, false, lower);
        NovoNivel(slot, lowValue, x, true, upper);
    } else {
        NovoNivel(slot, lowValue, x, true, upper);
        NovoNivel(slot, highValue, x, false, lower);
    }
}

// Pushes the children of one branching decision and returns 2, or returns 0 when nothing was found
// to branch on. Fractional columns come before sets. A 0 proves integrality only if Erro is not
// set, since a stop ends the scan early.
int32_t tlp5::EscolheRamificacao()
{
    FractionalCount = 0;
    CopiaValoresBasicos();
    // The distance from this node's objective to the cutoff. A branch whose estimated degradation
    // exceeds it is expected to be cut off.
    Extended g = Maximizar ? ValorObjetivo - Ramificacao.CorteInferior : Ramificacao.CorteSuperior - ValorObjetivo;
    struct Candidate {
        Extended best = -1;
        int32_t pos = 0;
        void Offer(Extended v, int32_t i)
        {
            if (v > best) {
                best = v;
                pos = i;
            }
        }
    } decisive, score, weak;
    int32_t m = RowCount();
    int32_t fractional = 0;
    for (int32_t i = 1; i <= m - 1; ++i) {
        // A stop ends the choice among the columns looked at so far: the
        // search leaves after it.
        if (Erro) break;
        Coluna& c = Col(i);
        if (c.Integralidade == 0 || Satisfied(c)) continue;
        bool estimated = false;
        // The comparison with kOpen is exact because the constant is stored unchanged. The
        // estimate serves this choice only and is reset to kOpen below, so that it is not mistaken
        // for a cost learned from a solved branch.
        if (Ramificacao.AvaliaPseudoCustos && c.PseudoCustoCima == kOpen && c.PseudoCustoBaixo == kOpen) {
            Extended high, low;
            EstimaPseudoCustos(i, high, low);
            c.PseudoCustoCima = high;
            c.PseudoCustoBaixo = low;
            estimated = true;
        }
        ++fractional;
        Extended x = c.Valor, down, up;
        if (c.Integralidade == 1) {
            Extended f = std::floor(x);
            down = (x - f) * c.PseudoCustoBaixo;
            up = (f + 1 - x) * c.PseudoCustoCima;
        } else {
            down = x * c.PseudoCustoBaixo;
            up = (1 - x) * c.PseudoCustoCima;
        }
        Extended s = down, l = up;
        if (up < down) {
            s = up;
            l = down;
        }
        // The smaller degradation s weighs more than the larger l, which favours columns where
        // both children move the objective. With s = 2 and l = 3 an integer column scores 2 * 2 *
        // 3 = 12 and a type 2 column 16 * 3 = 48.
        Extended value = c.Integralidade == 1 ? s * s * l : s * s * s * s * l;
        // With almost no degradation on one side the product says little, so these columns are
        // ranked apart by their larger side and used only as a last resort.
        if (s < 1e-5L) weak.Offer(l, i);
        else score.Offer(value, i);
        // One child is expected to be cut off here, so the node in effect gets a single successor;
        // among such columns the one with the largest smaller degradation wins.
        if (l > g) decisive.Offer(s, i);
        if (estimated) {
            c.PseudoCustoCima = kOpen;
            c.PseudoCustoBaixo = kOpen;
        }
    }
    if (fractional > 0) {
        int32_t pos = decisive.best > 0 ? decisive.pos : score.best > 0 ? score.pos : weak.pos;
        if (pos != 0) {
            CriaFilhos(pos, fractional);
            return 2;
        }
    }
    if (ConjuntosSOS.Quantidade > 0) {
        AtualizaValores();
        std::vector<int32_t> members;
        int32_t firstMember, last;
        int32_t s = ViolatedSet(members, firstMember, last);
        if (s != 0) {
            FractionalCount = 2;
            int32_t k = ConjuntosSOS[s].Quantidade;
            // A violated set has last - first of at least 2, so mid lies strictly between them.
            // With first 2 and last 5, mid is 3: one child fixes members 1 and 2 at zero, the
            // other members 4 to k. Each excludes the current point, while any two neighbouring
            // members remain allowed in at least one child.
            int32_t mid = (firstMember + last) / 2;
            auto child = [&](int32_t from, int32_t to) {
                bool first = true;
                for (int32_t i = from; i <= to; ++i) {
                    int32_t j = members[static_cast<std::size_t>(i)];
                    if (j < 1) continue;
                    const Coluna& c = Col(j);
                    // The first member found opens the level and the others add their records to
                    // it, so one child is one level however many columns it fixes.
                    if (first) NovoNivel(c.PosicaoHash, 0, c.Valor, true, c.Superior);
                    else AdicionaLimiteNivel(c.PosicaoHash, 0, true, c.Superior);
                    first = false;
                }
            };
            child(1, mid - 1);
            child(mid + 1, k);
            return 2;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- the tree

void tlp5::NovoNivel(int32_t column, int32_t fresh, Extended before, bool upper, Extended previous)
{
    MudancaLimite r;
    r.PosicaoHash = column;
    r.NovoLimite = fresh;
    r.LimiteAnterior = previous;
    r.NoSuperior = upper ? 1 : 0;
    // The record first: a full bound list leaves the path as it was.
    int32_t n = Ramificacao.Bounds.AcrescentaUnico(r);
    ++Depth;
    ++ContaNos;
    if (PathCapacity < Depth) {
        // Slot 0 stays unused, hence one slot more than the capacity.
        PathCapacity += 1000;
        Caminho.resize(static_cast<std::size_t>(PathCapacity) + 1);
    }
    auto level = std::make_unique<NivelRamo>();
    level->ValueBefore = before;
    level->Records.push_back(n);
    Caminho[static_cast<std::size_t>(Depth)] = std::move(level);
}

void tlp5::AdicionaLimiteNivel(int32_t column, int32_t fresh, bool upper, Extended previous)
{
    MudancaLimite r;
    r.PosicaoHash = column;
    r.NovoLimite = fresh;
    r.LimiteAnterior = previous;
    r.NoSuperior = upper ? 1 : 0;
    Caminho[static_cast<std::size_t>(Depth)]->Records.push_back(Ramificacao.Bounds.AcrescentaUnico(r));
}

void tlp5::AplicaLimites(const std::vector<int32_t>& records)
{
    for (int32_t n : records) {
        MudancaLimite r = Ramificacao.Bounds.Le(n);
        Coluna& c = Col(TabelaHash[r.PosicaoHash]);
        if (r.NoSuperior) c.Superior = r.NovoLimite;
        else c.Inferior = r.NovoLimite;
    }
}

void tlp5::DesfazLimites(const std::vector<int32_t>& records)
{
    // Undoing runs backwards because a column may have several records. If an upper bound went
    // from 5 to 3 and then to 2, the reverse order writes 3 and then 5; the forward order would
    // end at 3.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        MudancaLimite r = Ramificacao.Bounds.Le(*it);
        Coluna& c = Col(TabelaHash[r.PosicaoHash]);
        if (r.NoSuperior) c.Superior = r.LimiteAnterior;
        else c.Inferior = r.LimiteAnterior;
    }
}

void tlp5::LiberaRegistros(std::vector<int32_t>& records)
{
    // Clearing alone keeps the vector's capacity; the second call asks for the memory back.
    records.clear();
    records.shrink_to_fit();
}

void tlp5::LiberaNivel(int32_t k)
{
    auto& slot = Caminho[static_cast<std::size_t>(k)];
    if (!slot) return;
    LiberaBaseGuardada(slot->Base);
    slot.reset();
}

// Closes the gap of level k: the levels above it move down one place.
void tlp5::RemoveLevel(int32_t k)
{
    for (int32_t i = k; i < Depth; ++i)
        Caminho[static_cast<std::size_t>(i)] = std::move(Caminho[static_cast<std::size_t>(i + 1)]);
    Caminho[static_cast<std::size_t>(Depth)].reset();
    --Depth;
}

// Turns level k into a waiting node that stands on its own: the records of the dive's start node,
// those of levels 1 to p, then its own. Siblings between p and k are left out because they are
// alternatives, not ancestors. The basis is moved out and the slot left empty, so the caller must
// call RemoveLevel(k) next.
void tlp5::CriaNoEspera(int32_t p, int32_t k)
{
    NoEspera node;
    NivelRamo& level = *Caminho[static_cast<std::size_t>(k)];
    node.Level.Records = root_;
    for (int32_t i = 1; i <= p; ++i) {
        const auto& r = Caminho[static_cast<std::size_t>(i)]->Records;
        node.Level.Records.insert(node.Level.Records.end(), r.begin(), r.end());
    }
    node.Level.Records.insert(node.Level.Records.end(), level.Records.begin(), level.Records.end());
    node.Level.ValueBefore = level.ValueBefore;
    node.Level.Objective = level.Objective;
    node.Level.Base = std::move(level.Base);
    LiberaBaseGuardada(level.Base);
    Caminho[static_cast<std::size_t>(k)].reset();

    Extended b = node.Level.Objective;
    auto better = [&](Extended x, Extended y) { return Maximizar ? x >= y : x <= y; };  // x at least as good as y
    if (ListaEspera.empty()) {
        ListaEspera.push_back(std::move(node));
        return;
    }
    Extended bh = ListaEspera.front().Level.Objective;
    Extended bt = ListaEspera.back().Level.Objective;
    // A node within 1e-5 of the head goes in front of it, so the newest of equals comes first and
    // the list is sorted only up to that tolerance.
    if (std::fabs(bh - b) < 1e-5L || better(b, bh)) {
        ListaEspera.push_front(std::move(node));
    } else if (better(bt, b)) {
        ListaEspera.push_back(std::move(node));
    } else {
        // When minimizing with 10, 12 and 15 waiting, 13 passes 10 and 12 and is inserted before
        // 15.
        auto it = ListaEspera.begin();
        while (it != ListaEspera.end() && !better(b, it->Level.Objective)) ++it;
        ListaEspera.insert(it, std::move(node));
    }
}

bool tlp5::EscolheNoEspera(NoEspera& node)
{
    if (ListaEspera.empty()) return false;
    auto head = ListaEspera.begin();
    Extended bh = head->Level.Objective;
    auto chosen = head;
    // After more than 10000 new nodes the head is taken whatever its depth. The subtraction is
    // done in 64 bits so that it cannot overflow.
    if (int64_t{ContaNos} - HeadTakenAtCount > 10000) {
        HeadTakenAtCount = ContaNos;
    } else {
        std::size_t fewest = 32000;
        auto it = head;
        for (bool first = true; it != ListaEspera.end(); ++it, first = false) {
            // Only nodes within 0.001 of the head's objective compete, and the one with the fewest
            // records, the shallowest, wins. The list is sorted, so the first node outside that
            // margin ends the scan.
            if (!first && !(std::fabs(it->Level.Objective - bh) < 0.001L)) break;
            if (it->Level.Records.size() < fewest) {
                fewest = it->Level.Records.size();
                chosen = it;
            }
        }
    }
    node = std::move(*chosen);
    ListaEspera.erase(chosen);
    return true;
}

// Drops nodes from the back, where the worst objectives are, and stops at the first one that still
// meets the cutoff; this relies on the order CriaNoEspera keeps.
void tlp5::PodaEspera()
{
    int32_t pruned = 0;
    while (!ListaEspera.empty()) {
        Extended b = ListaEspera.back().Level.Objective;
        if (Maximizar ? b >= Ramificacao.CorteInferior : b <= Ramificacao.CorteSuperior) break;
        ListaEspera.pop_back();
        ++pruned;
    }
    if (pruned > 0) Console.EscreveLinha(InteiroTexto(pruned) + " NODES CUT");
}

void tlp5::LiberaBusca()
{
    for (int32_t k = Depth; k >= 1; --k) {
        // The records must be undone before LiberaNivel destroys them and before the shared bound
        // list is released below, as undoing reads both.
        if (Caminho[static_cast<std::size_t>(k)]) DesfazLimites(Caminho[static_cast<std::size_t>(k)]->Records);
        LiberaNivel(k);
    }
    Depth = 0;
    ListaEspera.clear();
    Ramificacao.Bounds.Libera();
    if (UsaPseudoCustos) EscrevePseudoCustos();
}

// ---------------------------------------------------------------- nodes

void tlp5::CompoeLinhaNo(int32_t fractional, const std::string& name, int32_t fresh, bool upper, Extended before)
{
    if (IterLog < 0) return;
    LinhaConsole = InteiroLargura(fractional, 4) + " " + CompletaDireita(name, 12, ' ') + InteiroLargura(fresh, 4) + " " +
                   (upper ? "U" : "L") + " " + RealFixo(before, 10, 5);
}

// Applies the level's bounds and solves its LP. Mode 1 goes on from the basis in place, which must
// be the parent's; mode 2 first restores the basis saved with the level. False means the restore
// or the simplex failed, and the search has to return at once.
bool tlp5::ResolveNivel(int32_t j, int mode)
{
    NivelRamo& level = *Caminho[static_cast<std::size_t>(j)];
    for (int32_t n : level.Records) {
        MudancaLimite r = Ramificacao.Bounds.Le(n);
        Coluna& c = Col(TabelaHash[r.PosicaoHash]);
        if (r.NoSuperior) c.Superior = r.NovoLimite;
        else c.Inferior = r.NovoLimite;
        // Each record overwrites LinhaConsole, so a level with several records logs the last one.
        CompoeLinhaNo(FractionalCount, c.Nome.Str(), r.NovoLimite, r.NoSuperior != 0, level.ValueBefore);
    }
    if (mode == 2 && !RestauraBaseGuardada(level.Base, level.Objective)) return false;
    CalculaSolucaoBasica();
    // One pump per node, so that a search of nodes that need no simplex
    // iteration can be stopped too.
    Console.ProcessaMensagens();
    if (!Erro && !ExecutaSimplex(false)) return false;
    RayIsNoAnswer();
    // An infeasible or inaccurate node gets the worst possible objective, so it cannot rank ahead
    // of a properly solved one.
    level.Objective = NumInviaveis > 0 || !InaccurateAt.empty() ? (Maximizar ? -1e30L : 1e30L) : ValorObjetivo;
    return true;
}

void tlp5::RayIsNoAnswer()
{
    // The search narrows the bounds of an LP whose simplex ended at its
    // optimum, which no ray leaves: a ray the simplex finds under them is
    // the arithmetic's, and the node's point proves nothing.
    if (!Ilimitado) return;
    Ilimitado = false;
    InaccurateAt = "coluna " + Col(ColunaEntra).Nome.Str();
    ProblemaNumerico = true;
}

// The comparison is strict: a node exactly at the cutoff stays open.
bool tlp5::NoCortado() const
{
    // A point that failed the final check is no optimum of the node.
    if (NumInviaveis > 0 || !InaccurateAt.empty()) return true;
    return Maximizar ? ValorObjetivo < Ramificacao.CorteInferior : ValorObjetivo > Ramificacao.CorteSuperior;
}

void tlp5::RegistraSolucaoInteira()
{
    Console.Alerta();
    // The cutoff is set CriterioInteiro beyond the new objective, so later nodes must improve by
    // at least that much. When maximizing with an objective of 100 and a criterion of 0.001, a
    // node at 100.0005 is cut.
    if (Maximizar) Ramificacao.CorteInferior = MaxReal(ValorObjetivo + CriterioInteiro, Ramificacao.CorteInferior);
    else Ramificacao.CorteSuperior = MinReal(ValorObjetivo - CriterioInteiro, Ramificacao.CorteSuperior);
    AtualizaValores();
    // An integral node needs no children; marking it cut makes the dive loop remove its level like
    // any other closed node.
    Cortado = true;
    ReducedCostsForReport();
    Ramificacao.TemSolucaoInteira = 1;
    for (int32_t j = 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        // Later nodes overwrite Valor and CustoReduzido, so the solution is copied now, after the
        // reduced costs have been prepared.
        c.ValorInteiro = c.Valor;
        c.CustoReduzidoInteiro = c.CustoReduzido;
    }
    IntegerObjective = ValorObjetivo;
    PodaEspera();
    Console.EscreveLinha(EngineText("Solução Inteira Achada"));
}

// ---------------------------------------------------------------- the search

bool tlp5::BranchAndBound()
{
    if (!ModeloCarregado) return true;
    OperationScope scope(*this);
    if (IterLog < 0) IterLog = 0;  // a negative log level acts as 0
    const int32_t a = TabelaParametros.ParametroInteiro("SUCH-TIEFE");
    int32_t D = 10 * a;
    int32_t notedCount = 0, notedDepth = 1;
    BaseGuardada rootBase;
    ContaNos = 0;
    Console.CabecalhoNos();
    Extended A = 1;
    int32_t k = 0;
    HeadTakenAtCount = 0;
    int32_t restartCount = 0;
    bool rounded = false;
    for (int32_t j = 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        if (c.Integralidade != 1) continue;
        // Branching values are 32-bit integers: a column beyond that range
        // is refused like one without a bound.
        if (c.Superior > 1e20L || c.Superior > INT32_MAX) {
            MostraMensagem(Dono, EngineText("Variável Inteira ") + c.Nome.Str() + EngineText(" sem limite superior"));
            return true;
        }
        // Rounding inwards loses no integer point: an upper bound of 4.7 becomes 4 and a lower
        // bound of 1.2 becomes 2.
        if (c.Superior != std::nearbyint(c.Superior)) {
            c.Superior = std::floor(c.Superior);
            rounded = true;
        }
        if (c.Inferior < -1e20L || c.Inferior < INT32_MIN) {
            MostraMensagem(Dono, EngineText("Variável Inteira ") + c.Nome.Str() + EngineText(" sem limite inferior"));
            return true;
        }
        if (c.Inferior != std::nearbyint(c.Inferior)) {
            c.Inferior = std::ceil(c.Inferior);
            rounded = true;
        }
    }
    if (UsaPseudoCustos) LePseudoCustos();
    Depth = 0;
    Silencioso = true;
    PrimeirasObservacoes = 0;
    // Rounded bounds change the LP: it is solved again under them before the
    // search starts from it (its basis is the root basis).
    if (rounded) {
        CalculaSolucaoBasica();
        if (!ExecutaSimplex(false)) return false;
        RayIsNoAnswer();
    }
    GuardaBase(rootBase);
    bool noRoot = NumInviaveis > 0;
    // The LP optimum limits what any integer solution can reach, so it becomes one cutoff. The
    // other is the tighter of its present value and the user's objective limit.
    if (Maximizar) {
        Ramificacao.CorteSuperior = ValorObjetivo;
        Ramificacao.CorteInferior = MaxReal(Ramificacao.CorteInferior, LimiteObjetivoInferior);
    } else {
        Ramificacao.CorteInferior = ValorObjetivo;
        Ramificacao.CorteSuperior = MinReal(Ramificacao.CorteSuperior, LimiteObjetivoSuperior);
    }
    root_.clear();
    bool listFull = false;
    const Extended crit = CriterioInteiro;

    for (; !noRoot;) {
        // ---- one dive
        Extended S = ValorObjetivo;
        for (;;) {
            if (Depth == 0) S = ValorObjetivo;
            Extended B = ValorObjetivo;
            int32_t p = Depth;
            int32_t children;
            try {
                children = EscolheRamificacao();
            } catch (const ELpBoundListFull&) {
                listFull = true;
                // Setting Erro sends a full bound list down the same cleanup path as a stop;
                // listFull only selects the message at the end.
                Erro = true;
                break;
            }
            if (children == 0) {
                // A stop cuts the choice short: no column was found
                // fractional, which does not make the point integral.
                if (InaccurateAt.empty() && !Erro) RegistraSolucaoInteira();
                break;
            }
            BaseGuardada& parentBase = p == 0 ? rootBase : Caminho[static_cast<std::size_t>(p)]->Base;
            ObjetivoPai = p == 0 ? ValorObjetivo : Caminho[static_cast<std::size_t>(p)]->Objective;
            bool lastKept = false;
            int32_t j = p + 1;
            // A stop leaves the children unsolved: the dive ends at once.
            while (j <= Depth && !Erro) {
                if (!ResolveNivel(j, 1)) return false;
                Cortado = NoCortado();
                if (!Cortado && SolucaoInteiraViavel()) RegistraSolucaoInteira();
                NivelRamo& level = *Caminho[static_cast<std::size_t>(j)];
                // A pseudo-cost belongs to one column and one direction, so a level with several
                // records, as sets produce, teaches nothing. A record on the upper bound is a down
                // branch and updates PseudoCustoBaixo.
                if (level.Records.size() == 1) {
                    MudancaLimite r = Ramificacao.Bounds.Le(level.Records[0]);
                    Coluna& c = Col(TabelaHash[r.PosicaoHash]);
                    PackedExtended& pc = r.NoSuperior ? c.PseudoCustoBaixo : c.PseudoCustoCima;
                    if (NumInviaveis > 0) {
                        pc = InfeasibilityPenalty(pc);
                        Console.EscreveLinha(LinhaConsole + EngineText(" Sem Solução(Inatingível)"));
                    } else if (!InaccurateAt.empty()) {
                        Console.EscreveLinha(LinhaConsole + EngineText(" Sem precisão: ") + InaccurateAt);
                    } else if (UsaPseudoCustos) {
                        Extended updated = pc;
                        AtualizaPseudoCusto(updated, level.ValueBefore, r.NovoLimite);
                        pc = updated;
                    }
                }
                std::string tail = InteiroLargura(static_cast<int32_t>(root_.size()), 4) + InteiroLargura(j, 4) + " " +
                                   RealFixo(ValorObjetivo, 14, 6);
                if (Cortado) {
                    if (NumInviaveis == 0) Console.EscreveLinha(LinhaConsole + tail + "  CUTOFF");
                    DesfazLimites(level.Records);
                    if (!RestauraBaseGuardada(parentBase, ObjetivoPai)) return false;
                    // RemoveLevel moves the next sibling into slot j, so j is not advanced in this
                    // branch.
                    LiberaNivel(j);
                    RemoveLevel(j);
                    lastKept = false;
                } else {
                    GuardaBase(level.Base);
                    Console.EscreveLinha(LinhaConsole + tail);
                    // The parent's bounds and basis are needed only if another sibling follows.
                    // The last surviving child stays in place, and the dive continues from it.
                    if (j < Depth) {
                        DesfazLimites(level.Records);
                        if (!RestauraBaseGuardada(parentBase, ObjetivoPai)) return false;
                    }
                    ++j;
                    lastKept = true;
                }
            }
            if (Erro || Depth == p) break;  // stopped, or no child survived
            k = MinInteiro(1000, k + 1);
            // A running mean of the objective change per level, with k capped at 1000 so that
            // recent levels keep some weight. With k = 2, a mean of 4 and a change of 1 give (1 +
            // 4) / 2 = 2.5.
            A = (std::fabs(ValorObjetivo - B) + (k - 1) * A) / k;
            // If the last child was cut, the parent's state is in place, so the survivor now at
            // Depth is solved again from its saved basis.
            if (!lastKept && !ResolveNivel(Depth, 2)) return false;
            Extended best = Caminho[static_cast<std::size_t>(Depth)]->Objective;
            bool replaced = false;
            for (int32_t i = Depth - 1; i >= p + 1; --i) {
                Extended oi = Caminho[static_cast<std::size_t>(i)]->Objective;
                // An earlier sibling replaces the current one only if it is better by more than or
                // exactly the criterion; near ties keep the child already in place and save a
                // restore.
                bool better = Maximizar ? oi - crit >= best : oi + crit <= best;
                if (!better) {
                    CriaNoEspera(p, i);
                    RemoveLevel(i);
                } else {
                    if (!replaced) {
                        // The deepest child is in force at this point, so its bounds are undone
                        // and the parent restored before it joins the waiting list.
                        DesfazLimites(Caminho[static_cast<std::size_t>(Depth)]->Records);
                        if (!RestauraBaseGuardada(parentBase, ObjetivoPai)) return false;
                        replaced = true;
                    }
                    best = oi;
                    CriaNoEspera(p, Depth);
                    RemoveLevel(Depth);
                }
            }
            // The children have their own bases by now. For p = 0 the parent basis is rootBase,
            // which is released after the dive.
            if (p > 0) LiberaBaseGuardada(Caminho[static_cast<std::size_t>(p)]->Base);
            if (replaced) {
                ++NumInversoes;  // the restore inverts anew
                if (!ResolveNivel(Depth, 2)) return false;
            }
            // The dive goes on while it is no deeper than D and the objective has moved from its
            // start by no more than D average steps. Otherwise the current node joins the waiting
            // list and the search picks its next node there.
            if (Depth <= D && A * D >= std::fabs(ValorObjetivo - S)) continue;
            DesfazLimites(Caminho[static_cast<std::size_t>(Depth)]->Records);
            CriaNoEspera(p, Depth);
            RemoveLevel(Depth);
            break;
        }

        // ---- end of the dive
        if (D == 10 * a && std::fabs(ValorObjetivo - S) > 1e-5L) {
            D = a;
            notedCount = ContaNos;
            notedDepth = Depth;
        } else if (int64_t{ContaNos} - notedCount > 5 * int64_t{notedDepth}) {
            D = 10 * a;
        }
        // Levels are undone from the deepest up, and the start node's own records after them.
        // After a stop some levels may never have been applied; undoing them just writes back the
        // bounds their parent had.
        for (int32_t i = Depth; i >= 1; --i) {
            DesfazLimites(Caminho[static_cast<std::size_t>(i)]->Records);
            LiberaNivel(i);
        }
        Depth = 0;
        LiberaBaseGuardada(rootBase);
        DesfazLimites(root_);
        LiberaRegistros(root_);
        if (Erro) {
            LiberaBusca();
            break;
        }
        if (Reinicio && PrimeirasObservacoes >= 21 && int64_t{ContaNos} - restartCount >= 3001) {
            // A restart drops the tree and the waiting nodes and begins again from a loaded basis
            // with the model's bounds, as root_ has just been emptied.
            if (UsaPseudoCustos) EscrevePseudoCustos();
            PrimeirasObservacoes = 0;
            restartCount = ContaNos;
            LiberaBusca();
            if (!CarregaBase(Titulo)) return false;
            continue;
        }
        NoEspera node;
        if (!EscolheNoEspera(node)) break;
        // The waiting node becomes the start of the next dive. Its records are applied to the
        // model's own bounds, which the cleanup above has put back, and only then is its basis
        // restored.
        rootBase = std::move(node.Level.Base);
        root_ = std::move(node.Level.Records);
        AplicaLimites(root_);
        ++NumInversoes;
        if (!RestauraBaseGuardada(rootBase, node.Level.Objective)) return false;
    }

    // ---- finish
    std::string time = "Tempo Gasto " + FormataTempo(Dono.Relogio() - InicioTempo + TempoSolucao) + " s";
    if (Ramificacao.TemSolucaoInteira) {
        Console.EscreveLinha(EngineText("Solução Inteira achada: Pesquisa dos nós ") + InteiroTexto(ContaNos));
    } else {
        Console.EscreveLinha(EngineText("Solução inteira é inatingível"));
        Console.EscreveLinha(EngineText("Iterações terminadas: Pesquisa dos nós ") + InteiroTexto(ContaNos));
    }
    Console.EscreveLinha(time);
    if (listFull) MostraMensagem(Dono, EngineText("Lista de limites cheia. Pesquisa interrompida."));
    else if (Erro) MostraMensagem(Dono, EngineText("Otimização Cancelada"));
    if (UsaPseudoCustos) EscrevePseudoCustos();
    Silencioso = false;
    LiberaBaseGuardada(rootBase);
    // The dives have undone their bound records, so this recomputes the basic solution under the
    // bounds the search started with.
    CalculaSolucaoBasica();
    Ramificacao.Bounds.Libera();
    Caminho.clear();
    PathCapacity = 0;
    return true;
}

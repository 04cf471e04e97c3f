#include "lpengine/lo2.h"

#include <cmath>
#include <cstring>

namespace {

constexpr Extended kBoundSlack = 1e-11L;

}  // namespace

// ---------------------------------------------------------------- preparation

void tlp2::ExpandeConjuntosSOS2()
{
    // The sets are copied first: a refused row clears the model, sets included.
    struct Set {
        std::string name;
        std::vector<std::string> members;
    };
    std::vector<Set> sets;
    for (int32_t k = 1; k <= ConjuntosSOS.Quantidade; ++k) {
        Set s;
        s.name = ConjuntosSOS[k].Nome.Str();
        for (int32_t i = 0; i < ConjuntosSOS[k].Quantidade; ++i) s.members.push_back(ConjuntosSOS[k].Membros[i].Str());
        sets.push_back(std::move(s));
    }
    for (const Set& s : sets) {
        std::string row = CutName(std::string(1, '\x02') + s.name);
        (void)DefineLinha(row, 'E');
        for (const std::string& member : s.members) {
            DefineCoeficiente(row, member, 1);
            DefineLimite(member, "UP", 1);
        }
        DefineRHS(row, 1);
    }
}

void tlp2::VerificaLimites()
{
    bool reported = false;
    for (int32_t j = 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        if (c.Inferior > c.Superior + kBoundSlack) {
            Console.EscreveLinha("Vetor : " + CompletaDireita(c.Nome.Str(), 14, ' ') + RealFixo(c.Inferior, 14, 10) +
                                 RealFixo(c.Superior, 14, 10) + " **");
            reported = true;
        } else {
            c.Inferior = MinReal(c.Inferior, c.Superior);
        }
    }
    if (reported) Console.EscreveLinha(EngineText("Modelo é inatingível"));
}

void tlp2::DimensionaArquivoEta()
{
    ArquivoEta.Inicia(MinInteiro(8 * Linhas.Quantidade, 1250000));
}

bool tlp2::PreparaModelo()
{
    OperationScope scope(*this);
    ExpandeConjuntosSOS2();
    for (int32_t j = 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        if (c.Tipo != kStructural) continue;
        if (c.Inferior == -kNoBound) {
            c.Inferior = 0;
        } else if (c.Inferior < -1e20L && c.Superior > 1e20L) {
            // Without a limit on either side (bounds at or past the
            // infinity): a free column, as "FR" makes it.
            c.Tipo = kFreeStructural;
            HaColunasLivres = true;
        }
    }
    EstadoEps = 0;
    VerificaLimites();
    if (!ModeloCarregado) return true;
    int32_t m = Linhas.Quantidade;
    if (static_cast<int64_t>(Ultima) + m > kMaxColumns)
        throw ELpEngineError(EngineText("Erro Fatal\n\rMáxima coluna deve ser maior."));
    auto hasBlank = [](const ShortName& n) { return std::memchr(n.Data(), ' ', static_cast<std::size_t>(n.Length())) != nullptr; };
    for (int32_t j = 1; j <= Ultima; ++j)
        if (hasBlank(Col(j).Nome)) MostraMensagem(Dono, "Var " + Col(j).Nome.Str() + " Has Spaces");

    // A right-hand side whose magnitude reaches the infinity leaves its row
    // without a limit on that side, and so without any (a range is measured
    // from it): the row is free, and its right-hand side goes.
    for (int32_t i = 1; i <= m; ++i) {
        Linha& row = Linhas[i];
        if (row.Tipo == 2 || !(std::fabs(EntryOf(i, 0)) >= kNoBound)) continue;
        row.Tipo = 2;
        AtribuiCoeficiente(i, 0, 0);
    }

    // One logical column per row, named like the row.
    bool renamed = false;
    for (int32_t i = 1; i <= m; ++i) {
        Linha& row = Linhas[i];
        uint8_t kind;
        switch (row.Tipo) {
        case 2: kind = kFreeRowLogical; break;
        case -1: kind = kSlack; break;
        case 1: kind = kSurplus; break;
        case 0: kind = kEqualLogical; break;
        default: continue;
        }
        int32_t before = Ultima;
        int32_t c = LocalizaColuna(row.Nome.Str(), kind);
        if (Ultima == before) {
            // A column bears the row's name: the row takes the byte 255 in front.
            if (row.Tipo == 2 && row.Nome.Str() == NomeObjetivo) NomeObjetivo = CutName("\xff" + NomeObjetivo);
            // Renamed rows are found by walking the table until it is rebuilt below.
            Linhas.Finder.Lose();
            row.Nome.Assign(CutName("\xff" + row.Nome.Str()));
            renamed = true;
            before = Ultima;
            c = LocalizaColuna(row.Nome.Str(), kind);
            if (Ultima == before) {
                // The new name again names a column: no logical column can be made.
                MostraMensagem(Dono, EngineText("Linha ") + row.Nome.Str() + EngineText(" JÁ DEFINIDA"));
                Erro = true;
                RequestRelease();
                return false;
            }
        }
        AtribuiCoeficiente(i, c, row.Tipo == 1 ? -1 : 1);
        Coluna& logical = Col(c);
        if (row.Tipo == 2) {
            logical.Inferior = -kNoBound;
        } else if (row.Tipo == 0) {
            logical.Superior = 0;
        } else {
            // A range at or past the infinity leaves the far side without a limit.
            Extended r = EntryOf(i, -1);
            if (r != 0) logical.Superior = UpperBoundOf(r);
        }
    }
    // A row name with a blank gives its logical column a name with a blank:
    // the same box as for the structural columns above.
    for (int32_t i = 1; i <= m; ++i)
        if (hasBlank(Linhas[i].Nome)) MostraMensagem(Dono, "Var " + Linhas[i].Nome.Str() + " Has Spaces");
    if (renamed) {
        RefazTabela();
        RefazTabelaLinhas();
    }

    // The logical columns (the last m, in row order) take the basis positions.
    for (int32_t j = 1; j <= m; ++j) TrocaColunas(j, Ultima - m + j);

    // Free rows last, the objective row the very last: the exchanges one
    // by one from the last row down, made on the row order first and then
    // on the model in one pass.
    std::vector<int32_t> order(static_cast<std::size_t>(m) + 1);  // the row now at each position
    for (int32_t k = 0; k <= m; ++k) order[static_cast<std::size_t>(k)] = k;
    auto at = [&](int32_t k) -> int32_t& { return order[static_cast<std::size_t>(k)]; };
    int32_t a = m;
    for (int32_t k = m; k >= 1; --k) {
        if (Linhas[at(k)].Tipo == 2) {
            std::swap(at(k), at(a));
            --a;
        }
    }
    auto renumber = [&] {
        std::vector<int32_t> newNumbers(static_cast<std::size_t>(m) + 1, 0);
        bool moved = false;
        for (int32_t k = 1; k <= m; ++k) {
            newNumbers[static_cast<std::size_t>(at(k))] = k;
            moved = moved || at(k) != k;
        }
        if (moved) RenumberRows(newNumbers);
        return newNumbers;
    };
    const int32_t obj = LocalizaLinha(Linhas, NomeObjetivo);
    if (obj == 0) {
        renumber();
        throw ELpEngineError(EngineText("Linha ") + NomeObjetivo + EngineText(" não definida. "));
    }
    for (int32_t k = 1; k <= m; ++k) {
        if (at(k) == obj) {
            std::swap(at(k), at(m));
            break;
        }
    }
    renumber();

    SetStartStates();
    VetorPrecos.Inicia(m);
    VetorColuna.Inicia(m);
    SolucaoBasica.Inicia(m);
    PerturbaRHS(1);
    DimensionaArquivoEta();
    ListaInviaveis.assign(static_cast<std::size_t>(m) + 1, 0);
    if (!Reinverte()) return false;
    Preparado = true;
    Pricing = TabelaParametros.ParametroInteiro("PRICING");
    return true;
}

// ---------------------------------------------------------------- basis text

void tlp2::SalvaBase(bool anota)
{
    if (!ModeloCarregado) return;
    PageFile f;
    AssignFileMemo(f, Dono, TextPage::Memo8);
    RewriteMemo(f);
    if (anota) {
        Console.EscreveLinha("Salva Base ");
        Console.EscreveLinha("");
    }
    WritelnMemo(f, Titulo);
    std::string buffer;
    auto record = [&](const char* tag, const Coluna& c) {
        buffer += tag;
        buffer += c.Nome.Str();
        if (buffer.size() > 200) {
            WritelnMemo(f, buffer);
            buffer.clear();
        }
    };
    int32_t m = Linhas.Quantidade;
    for (int32_t j = 1; j <= m; ++j)
        if (Col(j).Tipo != kFreeRowLogical) record(" X ", Col(j));
    for (int32_t j = m + 1; j <= Ultima; ++j)
        if (Col(j).EstadoBase == 1) record(" U ", Col(j));
    if (!buffer.empty()) WritelnMemo(f, buffer);
    WritelnMemo(f, "ENDATA");
}

bool tlp2::CarregaBase(const std::string& nome)
{
    if (!ModeloCarregado) return true;
    OperationScope scope(*this);
    PageFile f;
    AssignFileMemo(f, Dono, TextPage::Memo8);
    PerturbaRHS(0);
    std::size_t dot = nome.find('.');
    Console.EscreveLinha("Carregando BASE " + (dot == std::string::npos ? std::string() : nome.substr(0, dot + 1)) +
                         "BSS");
    Console.EscreveLinha("");
    for (int32_t j = 1; j <= Ultima; ++j) Col(j).EstadoBase = -1;

    // The columns that are always basic (free rows' logicals, free columns)
    // to the front, the others behind them in their order.
    std::vector<Coluna*> front, back;
    for (int32_t i = 1; i <= Ultima; ++i) {
        Coluna* col = Colunas[static_cast<std::size_t>(i) + 1];
        (col->Tipo == kFreeRowLogical || col->Tipo == kFreeStructural ? front : back).push_back(col);
    }
    int32_t r = static_cast<int32_t>(front.size());
    int32_t k = 1;
    for (auto* part : {&front, &back}) {
        for (Coluna* col : *part) {
            TabelaHash[col->PosicaoHash] = k;
            Colunas[static_cast<std::size_t>(k) + 1] = col;
            ++k;
        }
    }
    for (int32_t i = 1; i <= r; ++i) Col(i).EstadoBase = 0;
    NumIteracoes = 0;

    int32_t lines = f.LineCount();
    for (int32_t n = 1; n <= lines - 2; ++n) {
        std::string line = Clip255(f.Line(n));
        if (line.empty() || line[0] != ' ') continue;
        line = TiraBrancosEsquerda(line);
        while (!line.empty()) {
            std::string tag = SeparaPalavra(line, ' ');
            std::string name = SeparaPalavra(line, ' ');
            if (tag == "X") {
                int32_t c = LocalizaColuna(name, kLookupOnly);
                if (c > r) Col(c).EstadoBase = 0;
            } else if (tag == "U") {
                int32_t c = LocalizaColuna(name, kLookupOnly);
                if (c > 0 && Col(c).Superior < 1e20L) Col(c).EstadoBase = 1;
            }
        }
    }

    // Basic columns to the front.
    for (int32_t j = Ultima; r < j;) {
        if (Col(j).EstadoBase == 0) {
            ++r;
            TrocaColunas(j, r);
        } else {
            --j;
        }
    }
    int32_t m = Linhas.Quantidade;
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        if (c.EstadoBase == 1 && c.Superior > 1e10L) c.EstadoBase = -1;
        else if (c.Inferior < -1e10L) c.EstadoBase = 1;
    }
    for (int32_t j = m + 1; j <= Ultima; ++j) {
        Coluna& c = Col(j);
        if (c.Tipo != kFreeStructural) continue;
        if (c.EstadoBase == -1) {
            c.Superior = kNoBound;  // its nonnegative side
            c.Inferior = 0;
        } else {
            c.Inferior = -kNoBound;  // its nonpositive side
            c.Superior = 0;
        }
    }
    if (!Reinverte()) return false;
    if (NumInviaveis > 0) PerturbaRHS(1);
    return true;
}

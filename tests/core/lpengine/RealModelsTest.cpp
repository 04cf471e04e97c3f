// The basis machinery on public test models: preparation, reinversion of
// the slack basis, of crash bases and of bases with many structural columns,
// and the basis text round trip. The models are read by a plain word reader
// of these tests (not the engine's readers) from the repository's test data.
#include "EngineFixture.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>

#ifndef QZ_LP_MODELS_DIR
#define QZ_LP_MODELS_DIR ""
#endif

namespace {

namespace fs = std::filesystem;

fs::path ModelsDir()
{
    if (const char* env = std::getenv("QZ_LP_MODELS")) return env;
    return QZ_LP_MODELS_DIR;
}

std::vector<std::string> GzLines(const fs::path& file)
{
    std::vector<std::string> lines;
    gzFile f = gzopen(file.string().c_str(), "rb");
    if (!f) return lines;
    char buf[4096];
    while (gzgets(f, buf, sizeof buf)) {
        std::string l = buf;
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
        lines.push_back(l);
    }
    gzclose(f);
    return lines;
}

// Rows, coefficients, right-hand sides, ranges and the common bounds of an
// MPS text whose names hold no blanks.
bool LoadModel(tlp2& lp, const fs::path& file)
{
    std::vector<std::string> lines = GzLines(file);
    if (lines.empty()) return false;
    lp.ModeloCarregado = true;
    std::string section;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '*') continue;
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string s; in >> s;) w.push_back(s);
        if (line[0] != ' ') {
            section = w[0];
            continue;
        }
        if (section == "ROWS") {
            if (!lp.DefineLinha(w[1], w[0][0])) return false;
            if (w[0] == "N" && lp.NomeObjetivo.empty()) lp.NomeObjetivo = w[1];
        } else if (section == "COLUMNS") {
            if (w.size() > 1 && w[1] == "'MARKER'") continue;
            for (std::size_t i = 1; i + 1 < w.size(); i += 2)
                lp.AtribuiCoeficiente(LocalizaLinha(lp.Linhas, w[i]), lp.LocalizaColuna(w[0], 0), std::stold(w[i + 1]));
        } else if (section == "RHS") {
            for (std::size_t i = 1; i + 1 < w.size(); i += 2) lp.DefineRHS(w[i], std::stold(w[i + 1]));
        } else if (section == "RANGES") {
            for (std::size_t i = 1; i + 1 < w.size(); i += 2)
                lp.DefineRange(LocalizaLinha(lp.Linhas, w[i]), std::stold(w[i + 1]));
        } else if (section == "BOUNDS") {
            Extended v = w.size() > 3 ? std::stold(w[3]) : 0;
            if (w[0] == "PL") continue;
            lp.DefineLimite(w[2], w[0], v);
        }
    }
    lp.PreparaCustos();
    return true;
}

class RealModels : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        file_ = ModelsDir() / "lp" / (std::string(GetParam()) + ".mps.gz");
        ASSERT_TRUE(fs::exists(file_)) << "model not found: " << file_ << " (QZ_LP_MODELS names another folder)";
    }
    fs::path file_;
};

// The largest deviation of B^-1 B from the identity, relative to each
// column's largest coefficient.
Extended InverseError(tlp2& lp)
{
    Extended worst = 0;
    for (int32_t i = 1; i <= lp.RowCount(); ++i) {
        lp.DispersaColuna(i, lp.VetorColuna);
        Extended scale = 1;
        for (const EntradaEsparsa& x : lp.Col(i)) scale = std::max(scale, std::fabs(x.Valor));
        lp.Ftran(lp.VetorColuna, 1, lp.ArquivoEta.Quantidade);
        for (int32_t r = 1; r <= lp.RowCount(); ++r)
            worst = std::max(worst, std::fabs(lp.VetorColuna[r] - (r == i ? 1 : 0)) / scale);
    }
    return worst;
}

TEST_P(RealModels, SlackCrashAndMixedBasesInvertExactly)
{
    EngineOn<tlp2> e;
    tlp2& lp = *e.lp;
    ASSERT_TRUE(LoadModel(lp, file_));
    ASSERT_TRUE(lp.PreparaModelo());
    const int32_t m = lp.RowCount();
    EXPECT_EQ(LocalizaLinha(lp.Linhas, lp.NomeObjetivo), m);
    EXPECT_LT(InverseError(lp), 1e-15L);

    // The crash basis puts structural columns in.
    parameter& t = lp.TabelaParametros;
    t.Parametros[static_cast<std::size_t>(t.IndiceParametro("CRASH") - 1)].Valor = 1;
    ASSERT_TRUE(lp.BaseCrash());
    int structural = 0;
    for (int32_t i = 1; i <= m; ++i)
        if (lp.Col(i).Tipo == kStructural || lp.Col(i).Tipo == kFreeStructural) ++structural;
    EXPECT_GT(structural, 0);
    EXPECT_LT(InverseError(lp), 1e-12L);

    // Bases with structural columns swapped in at random; singular ones are repaired.
    std::mt19937 gen(2024);
    for (int round = 0; round < 3; ++round) {
        std::uniform_int_distribution<int32_t> nonbasic(m + 1, lp.Ultima), position(1, m - 1);
        for (int k = 0; k < m / 3; ++k) lp.TrocaColunas(nonbasic(gen), position(gen));
        ASSERT_TRUE(lp.Reinverte());
        EXPECT_LT(InverseError(lp), 1e-9L) << round;
        for (int32_t c = 1; c <= lp.Ultima; ++c)
            ASSERT_EQ(lp.LocalizaColuna(lp.Col(c).Nome.Str(), kLookupOnly), c);
    }

    // The basis text brings the same basis back.
    std::set<std::string> basic;
    for (int32_t i = 1; i <= m; ++i) basic.insert(lp.Col(i).Nome.Str());
    lp.SalvaBase(false);
    for (int32_t i = 1; i <= m; ++i) lp.TrocaColunas(i, lp.LocalizaColuna(lp.Linhas[i].Nome.Str(), kLookupOnly));
    ASSERT_TRUE(lp.CarregaBase(file_.filename().string()));
    // The same basis comes back, unless a free column was left out of it:
    // a load makes free columns basic, and the reinversion then repairs the
    // basis as it must.
    std::set<std::string> loaded;
    for (int32_t i = 1; i <= m; ++i) loaded.insert(lp.Col(i).Nome.Str());
    bool freeLeftOut = false;
    for (int32_t c = 1; c <= lp.Ultima; ++c)
        if (lp.Col(c).Tipo >= kFreeRowLogical && !basic.count(lp.Col(c).Nome.Str())) freeLeftOut = true;
    if (!freeLeftOut) {
        EXPECT_EQ(loaded, basic);
    }
    EXPECT_LT(InverseError(lp), 1e-9L);
}

INSTANTIATE_TEST_SUITE_P(Models, RealModels,
                         testing::Values("agg", "boeing2", "bore3d", "brandy", "capri", "lotfi", "recipe", "sc205",
                                         "scagr7", "scsd1", "vtpbase"));

}  // namespace

// An engine on an in-memory host holding the default parameter text.
#pragma once
#include "lpengine/MemoryHost.h"
#include "lpengine/lo1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

// The default parameter text with one value changed ("KEY=VALUE").
inline std::vector<std::string> ParametersWith(const std::string& key, const std::string& value)
{
    std::vector<std::string> text = DefaultParameterText();
    for (std::string& line : text) {
        std::size_t eq = line.find('=');
        if (eq != std::string::npos && line.compare(2, eq - 2, key) == 0) {
            std::size_t end = line.find(' ', eq);
            line = line.substr(0, eq + 1) + value + (end == std::string::npos ? "" : line.substr(end));
        }
    }
    return text;
}

// Source lines (UTF-8) as the pages hold them (Windows-1252).
inline std::vector<std::string> PageLines(const std::vector<std::string>& utf8)
{
    std::vector<std::string> page;
    for (const std::string& l : utf8) page.push_back(EngineText(l.c_str()));
    return page;
}

template <typename Engine>
struct EngineOn {
    MemoryHost host;
    std::unique_ptr<Engine> lp;
    explicit EngineOn(std::vector<std::string> parameters = DefaultParameterText())
    {
        host.SetPage(TextPage::Memo6, parameters);
        lp = std::make_unique<Engine>(host);
    }
};

class Tlp1Test : public testing::Test {
protected:
    EngineOn<tlp1> e;
    MemoryHost& host = e.host;
    tlp1& lp = *e.lp;
};

#include "lpengine/lo2.h"

// Builds small models on a tlp2 engine: rows by letter, coefficients by a
// table, then preparation; helpers to put columns into the basis.
class PreparedTest : public testing::Test {
protected:
    EngineOn<tlp2> e;
    MemoryHost& host = e.host;
    tlp2& lp = *e.lp;

    void Rows(std::initializer_list<std::pair<const char*, char>> rows, const char* objective)
    {
        lp.ModeloCarregado = true;
        for (auto& r : rows) ASSERT_TRUE(lp.DefineLinha(r.first, r.second));
        lp.NomeObjetivo = objective;
    }
    void Set(const char* row, const char* column, Extended v) { lp.DefineCoeficiente(row, column, v); }
    void Prepare() { ASSERT_TRUE(lp.PreparaModelo()); }
    int32_t Index(const std::string& name) { return lp.LocalizaColuna(name, kLookupOnly); }
    // Puts the named column into basis position i (its column goes out).
    void Enter(const std::string& name, int32_t i) { lp.TrocaColunas(Index(name), i); }
    // True when the inverse maps every basic column to its unit vector.
    ::testing::AssertionResult InverseIsExact(Extended tol = 1e-15L)
    {
        int32_t m = lp.RowCount();
        for (int32_t i = 1; i <= m; ++i) {
            lp.DispersaColuna(i, lp.VetorColuna);
            Extended scale = 0;
            for (const EntradaEsparsa& x : lp.Col(i)) scale = std::max(scale, std::fabs(x.Valor));
            lp.Ftran(lp.VetorColuna, 1, lp.ArquivoEta.Quantidade);
            for (int32_t r = 1; r <= m; ++r) {
                Extended want = r == i ? 1 : 0;
                if (std::fabs(lp.VetorColuna[r] - want) > tol * std::max<Extended>(1, scale))
                    return ::testing::AssertionFailure()
                           << "column " << lp.Col(i).Nome.Str() << " at " << i << ", row " << r << ": "
                           << static_cast<double>(lp.VetorColuna[r]);
            }
        }
        return ::testing::AssertionSuccess();
    }
};

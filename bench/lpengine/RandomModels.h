// Random sparse models in fixed-field MPSX, the same on every machine: a
// fixed seed drives a generator of our own (splitmix64), so each size always
// gives the same text, the same iterations and the same answers.
//
// A model of m rows and n columns: nine rows in ten "L" with right-hand
// sides of 50 to 500, the others "G" with 1 to 10 (so the slack basis starts
// infeasible); each column has an objective coefficient of 1 to 20 and
// entries of 0.5 to 9.5 in four distinct rows; one column in five has an
// upper bound of 1 to 50. All entries are positive, so the model is feasible
// and bounded when maximised.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace randommodels {

class Generator {
public:
    explicit Generator(uint64_t seed) : state_(seed) {}
    uint64_t Next()
    {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // Uniform in 0 ... n - 1 (the bias of the modulo is of no matter here).
    uint32_t Below(uint32_t n) { return static_cast<uint32_t>(Next() % n); }

private:
    uint64_t state_;
};

constexpr int kEntriesPerColumn = 4;

inline std::string Numbered(char letter, int i)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%07d", letter, i);
    return buf;
}

// A fixed-field record: the name fields from columns 5, 15 and 40, the
// values from 25 and 50.
inline std::string Record(const std::string& kind, const std::string& a, const std::string& b, const std::string& v,
                          const std::string& c = "", const std::string& w = "")
{
    std::string s = " " + kind;
    s.resize(4, ' ');
    s += a;
    s.resize(14, ' ');
    s += b;
    s.resize(24, ' ');
    s += v;
    if (!c.empty()) {
        s.resize(39, ' ');
        s += c;
        s.resize(49, ' ');
        s += w;
    }
    return s;
}

inline std::string Value(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// The text of the model of m rows and n columns drawn from the seed.
inline std::vector<std::string> MpsText(int m, int n, uint64_t seed = 20240611)
{
    Generator g(seed);
    std::vector<std::string> t;
    t.reserve(static_cast<std::size_t>(m) * 2 + static_cast<std::size_t>(n) * 3 + 16);
    t.push_back("NAME          ALEATORIO");
    t.push_back("ROWS");
    t.push_back(" N  OBJ");
    std::vector<char> kind(static_cast<std::size_t>(m) + 1);
    for (int i = 1; i <= m; ++i) {
        kind[static_cast<std::size_t>(i)] = g.Below(10) == 0 ? 'G' : 'L';
        t.push_back(std::string(" ") + kind[static_cast<std::size_t>(i)] + "  " + Numbered('R', i));
    }
    t.push_back("COLUMNS");
    std::vector<int> rows;
    std::vector<double> upper;
    for (int j = 1; j <= n; ++j) {
        const std::string name = Numbered('C', j);
        rows.clear();
        while (static_cast<int>(rows.size()) < kEntriesPerColumn) {
            int r = 1 + static_cast<int>(g.Below(static_cast<uint32_t>(m)));
            bool seen = false;
            for (int x : rows) seen = seen || x == r;
            if (!seen) rows.push_back(r);
        }
        std::vector<std::string> pairs;
        pairs.push_back("OBJ");
        pairs.push_back(Value(1 + g.Below(20)));
        for (int r : rows) {
            pairs.push_back(Numbered('R', r));
            pairs.push_back(Value(0.5 + g.Below(9001) / 1000.0));
        }
        for (std::size_t p = 0; p < pairs.size(); p += 4)
            t.push_back(p + 2 < pairs.size() ? Record("", name, pairs[p], pairs[p + 1], pairs[p + 2], pairs[p + 3])
                                             : Record("", name, pairs[p], pairs[p + 1]));
        upper.push_back(g.Below(5) == 0 ? 1 + g.Below(50) : 0);
    }
    t.push_back("RHS");
    for (int i = 1; i <= m; ++i) {
        double b = kind[static_cast<std::size_t>(i)] == 'G' ? 1 + g.Below(10) : 50 + g.Below(451);
        t.push_back(Record("", "RHS", Numbered('R', i), Value(b)));
    }
    t.push_back("BOUNDS");
    for (int j = 1; j <= n; ++j)
        if (upper[static_cast<std::size_t>(j) - 1] > 0)
            t.push_back(Record("UP", "BND", Numbered('C', j), Value(upper[static_cast<std::size_t>(j) - 1])));
    t.push_back("ENDATA");
    return t;
}

}  // namespace randommodels

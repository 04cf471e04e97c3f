// An exact check of small linear programs for the simplex tests: rationals
// with 128-bit parts and the best vertex found by trying every choice of
// active rows, with the rays of the region for unboundedness.
#pragma once
#include "methods/programming/TableauSimplex.h"

#include <functional>
#include <utility>
#include <vector>

namespace exactlp {

using programming::LinearProgram;
using K = programming::ConstraintKind;
inline constexpr K LE = K::LessEqual, GE = K::GreaterEqual, EQ = K::Equal;

// Rationals with 128-bit parts: the small integer models below stay far from
// their range.
struct Q {
    __int128 p = 0, q = 1;
    Q() = default;
    Q(long long v) : p(v) {}
    Q(__int128 a, __int128 b)
    {
        if (b < 0) a = -a, b = -b;
        __int128 g = Gcd(a < 0 ? -a : a, b);
        if (g == 0) g = 1;
        p = a / g;
        q = b / g;
    }
    static __int128 Gcd(__int128 a, __int128 b)
    {
        while (b != 0) {
            const __int128 t = a % b;
            a = b;
            b = t;
        }
        return a;
    }
    friend Q operator+(Q a, Q b) { return Q(a.p * b.q + b.p * a.q, a.q * b.q); }
    friend Q operator-(Q a, Q b) { return Q(a.p * b.q - b.p * a.q, a.q * b.q); }
    friend Q operator*(Q a, Q b) { return Q(a.p * b.p, a.q * b.q); }
    friend Q operator/(Q a, Q b) { return Q(a.p * b.q, a.q * b.p); }
    friend bool operator<(Q a, Q b) { return a.p * b.q < b.p * a.q; }
    friend bool operator==(Q a, Q b) { return a.p == b.p && a.q == b.q; }
    bool Zero() const { return p == 0; }
    double D() const { return static_cast<double>(p) / static_cast<double>(q); }
};

struct Row {
    std::vector<Q> a;
    K kind;
    Q b;
};

inline bool Holds(const Row& r, const std::vector<Q>& x)
{
    Q s;
    for (size_t j = 0; j < x.size(); ++j) s = s + r.a[j] * x[j];
    if (r.kind == EQ) return s == r.b;
    if (r.kind == LE) return !(r.b < s);
    return !(s < r.b);
}

// The best value of c.x over the vertices of {rows}, all in dimension n, or
// false when there is none. A vertex: n linearly independent rows active.
inline bool BestVertex(const std::vector<Row>& rows, const std::vector<Q>& c, Q& best)
{
    const int n = static_cast<int>(c.size()), r = static_cast<int>(rows.size());
    bool found = false;
    std::vector<int> pick(static_cast<size_t>(n));
    std::function<void(int, int)> choose = [&](int start, int depth) {
        if (depth == n) {
            std::vector<std::vector<Q>> m(static_cast<size_t>(n), std::vector<Q>(static_cast<size_t>(n + 1)));
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) m[i][j] = rows[pick[i]].a[j];
                m[i][n] = rows[pick[i]].b;
            }
            for (int col = 0; col < n; ++col) {
                int piv = -1;
                for (int i = col; i < n; ++i)
                    if (!m[i][col].Zero()) {
                        piv = i;
                        break;
                    }
                if (piv < 0) return;  // dependent rows
                std::swap(m[col], m[piv]);
                for (int i = 0; i < n; ++i) {
                    if (i == col || m[i][col].Zero()) continue;
                    const Q f = m[i][col] / m[col][col];
                    for (int j = col; j <= n; ++j) m[i][j] = m[i][j] - f * m[col][j];
                }
            }
            std::vector<Q> x(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) x[i] = m[i][n] / m[i][i];
            for (const Row& row : rows)
                if (!Holds(row, x)) return;
            Q v;
            for (int j = 0; j < n; ++j) v = v + c[j] * x[j];
            if (!found || best < v) best = v;
            found = true;
            return;
        }
        for (int i = start; i < r; ++i) {
            pick[depth] = i;
            choose(i + 1, depth + 1);
        }
    };
    choose(0, 0);
    return found;
}

// The exact verdict of max c.x (minimisation: of -c.x) under the model's
// rows and x >= 0: -1 infeasible, 1 unbounded, 0 with the optimum.
inline int ExactVerdict(const LinearProgram& p, const std::vector<std::vector<long long>>& a,
                 const std::vector<long long>& b, const std::vector<long long>& c, Q& optimum)
{
    const int n = p.Variables, m = p.Constraints;
    std::vector<Q> cost(static_cast<size_t>(n));
    for (int j = 0; j < n; ++j) cost[j] = Q(p.Minimise ? -c[j] : c[j]);
    std::vector<Row> rows, cone;
    for (int i = 0; i < m; ++i) {
        Row r{{}, p.Kinds[i], Q(b[i])}, h{{}, p.Kinds[i], Q(0)};
        for (int j = 0; j < n; ++j) r.a.push_back(Q(a[i][j])), h.a.push_back(Q(a[i][j]));
        rows.push_back(r);
        cone.push_back(h);
    }
    for (int j = 0; j < n; ++j) {
        Row r{std::vector<Q>(static_cast<size_t>(n)), GE, Q(0)};
        r.a[j] = Q(1);
        rows.push_back(r);
        cone.push_back(r);
    }
    // The rays of the region: the cone's points with coordinates adding up to 1.
    cone.push_back(Row{std::vector<Q>(static_cast<size_t>(n), Q(1)), EQ, Q(1)});
    Q best;
    if (!BestVertex(rows, cost, best)) return -1;
    Q ray;
    if (BestVertex(cone, cost, ray) && Q(0) < ray) return 1;
    optimum = p.Minimise ? Q(0) - best : best;
    return 0;
}

}  // namespace exactlp

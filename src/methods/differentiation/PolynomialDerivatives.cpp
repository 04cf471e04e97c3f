#include "methods/differentiation/PolynomialDerivatives.h"
#include "numeric/FaultGuard.h"
#include "numeric/NumberFormat.h"

Extended LagrangeValue(int n, const tvet& X, const tvet& Y, Extended u)
{
    faultguard::Begin();
    Extended P = 0;
    for (int r = 1; r <= n; ++r) {
        Extended L = 1;
        for (int j = 1; j <= n; ++j)
            if (j != r) L = ((u - X[j]) * L) / (X[r] - X[j]);
        P = L * Y[r] + P;
    }
    faultguard::Check();
    return P;
}

Extended formulad(int n, const tvet& X, Extended x, const tvet& Y)
{
    faultguard::Begin();
    Extended soma = 0;
    for (int i = 1; i <= n; ++i) {
        Extended S = 0;
        for (int k = 1; k <= n; ++k) {
            if (k == i) continue;
            Extended p = 1;
            for (int j = 1; j <= n; ++j)
                if (j != i && j != k) p = (x - X[j]) * p;
            S = S + p;
        }
        Extended Q = 1;
        for (int j = 1; j <= n; ++j)
            if (j != i) Q = (X[i] - X[j]) * Q;
        soma = (Y[i] * S) / Q + soma;
    }
    faultguard::Check();
    return soma;
}

void Calderiv(int n, const tvet& X, const tvet& Y, tvet& D)
{
    for (int i = 1; i <= n; ++i) D[i] = formulad(n, X, X[i], Y);
}

std::pair<int, int> LastEqualAbscissas(int n, const tvet& X)
{
    std::pair<int, int> par{0, 0};
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (X[i] == X[j]) par = {i, j};
    return par;
}

std::string TextoPolinomio(const std::string& texto, int n, const tvet& a)
{
    std::string t = texto;
    bool escrito = false;
    for (int j = 1; j <= n; ++j) {
        if (a[j] == 0) continue;
        const std::string numero = FormataNumero(a[j]);
        if (escrito) {
            if (a[j] > 0) t += "  +";
            else {
                const size_t p = numero.find_first_not_of(' ');
                if (p == std::string::npos || numero[p] != '-') t += "  +";
                t += "  ";
            }
        }
        if (j == 1) t += numero;
        else if (a[j] != 1) t += numero + "*";
        if (j == 2) t += "X";
        else if (j >= 3) t += "X^" + std::to_string(j - 1);
        escrito = true;
    }
    return t;
}

void TabelaDifDivididas(tmat& T, int n)
{
    faultguard::Begin();
    for (int r = 0; r < n; ++r)
        for (int c = 2; c <= n; ++c) T[r][c] = 0;
    for (int c = 2; c <= n; ++c)
        for (int i = 0; i <= n - c; ++i)
            T[i][c] = (T[i + 1][c - 1] - T[i][c - 1]) / (T[i + c - 1][0] - T[i][0]);
    faultguard::Check();
}

std::pair<int, int> LastUnorderedAbscissas(int n, const tmat& T)
{
    std::pair<int, int> par{0, 0};
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (T[i - 1][0] >= T[j - 1][0]) par = {i, j};
    return par;
}

Extended NewtonValue(const tmat& T, int b, int m, Extended u)
{
    faultguard::Begin();
    Extended P = 0;
    for (int s = 0; s <= m; ++s) {
        Extended produto = 1;
        for (int i = 0; i < s; ++i) produto = (u - T[b - 1 + i][0]) * produto;
        P = produto * T[b - 1][s + 1] + P;
    }
    faultguard::Check();
    return P;
}

Extended DerivadaNewton(const tmat& T, int b, int m, Extended x)
{
    faultguard::Begin();
    Extended S = 0;
    for (int s = 0; s <= m; ++s) {
        Extended P = 0;
        for (int j = 0; j < s; ++j) {
            Extended p = 1;
            for (int i = 0; i < s; ++i)
                if (i != j) p = (x - T[b - 1 + i][0]) * p;
            P = P + p;
        }
        S = P * T[b - 1][s + 1] + S;
    }
    faultguard::Check();
    return S;
}

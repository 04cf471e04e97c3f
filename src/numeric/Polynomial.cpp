/*
 * Folds coefficients from the highest down: {1, 2, 3} at 2 runs 3, 8, 17.
 */
#include "numeric/Polynomial.h"
#include <cstddef>

Extended ValorPolinomio(const tPol& a, Extended x)
{
    Extended p = a.back();
    for (size_t k = a.size() - 1; k-- > 0;) p = p * x + a[k];
    return p;
}

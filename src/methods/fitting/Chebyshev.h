// The Chebyshev approximation of a function given piecewise by sentences
// (ranges with a formula each): the sentence that holds a point, the
// coefficients from the function at the Chebyshev nodes of [A, B], their
// conversion to power coefficients in y on [-1, 1] and then in x on [A, B],
// the polynomial's line of text and the check of the sentence limits.
//
// The coefficient arrays are indexed from 1, as the window's grid rows are:
// element 0 is not used, c[j] belongs to T_(j-1) and d[i] to x^(i-1).
#pragma once
#include "numeric/RunControl.h"
#include "platform/Extended.h"
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fitting {

// One sentence of the piecewise function: its formula's index in the
// caller's evaluator, its text and its range.
struct Sentence {
    int Indice = 0;
    std::string Formula;
    Extended LimiteInferior = 0;
    Extended LimiteSuperior = 0;
};

// The runs below pump after every node of the sampling and after every
// kRunCadence terms of the other loops, the search for a sentence after
// every 65536 sentences it passes; a stop at any of them leaves by
// RunStopped.

// The sentence (index into a non-empty list) that evaluates x: the first,
// in order, whose range holds x, the first one also every x below its upper
// limit and the last one every x above its lower limit (a limit shared by
// two sentences belongs to the earlier one); the first one for an x in a
// gap between two sentences.
std::size_t SentenceOf(const std::vector<Sentence>& sentences, Extended x, RunControl& run = UnwatchedRun());

// f(x): the formula of SentenceOf(x) evaluated at x by `evaluate(index, x)`
// (the caller's parser with its variable bound to x).
Extended FuncaoSentencas(const std::vector<Sentence>& sentences, Extended x,
                         const std::function<Extended(int index, Extended x)>& evaluate,
                         RunControl& run = UnwatchedRun());

// c[1..N] from f at the N nodes x_k = cos(pi (k - 1/2) / N)·(B - A)/2 +
// (A + B)/2, k = 1..N (from near B to near A): c[j] = 2/N · sum of f(x_k)
// cos((j - 1) pi (k - 1/2) / N). `c` gets N + 1 elements. Faults of the
// arithmetic throw.
void AjusteChebyshev(std::vector<Extended>& c, int64_t N, Extended A, Extended B,
                     const std::function<Extended(Extended)>& f, RunControl& run = UnwatchedRun());

// d[1..N], the power coefficients in y on [-1, 1] of sum c[j] T_(j-1)(y)
// - c[1]/2, by the recurrence of the Chebyshev polynomials. `d` gets N + 1
// elements.
void ChebParaPolinomio(const std::vector<Extended>& c, std::vector<Extended>& d, int64_t N,
                       RunControl& run = UnwatchedRun());

// d rewritten in place as the power coefficients in x on [A, B], with
// y = (2x - (A + B)) / (B - A). A = B faults with a division by zero.
void DeslocaPolinomio(std::vector<Extended>& d, int64_t N, Extended A, Extended B,
                      RunControl& run = UnwatchedRun());

// "O polinômio de Chebyshev é : " and the non-zero terms: the constant,
// then "X" and "X^k" with their coefficient and "*" (none for a coefficient
// exactly 1), "  +" before a positive term, "  " before a negative one
// (with "  +" first when its text does not start with "-").
std::string MontaTextoPolinomio(const std::vector<Extended>& d, int64_t N,
                                const std::function<std::string(Extended)>& number);

// The cells of one sentence row's limits, as typed.
struct TextLimits {
    std::string Inferior;
    std::string Superior;
};

// The check made on leaving the sentence grid: the first message that
// applies, or an empty text. `sentences` is m, `lines` the rows 1..m
// (rows the grid does not have read as empty cells).
std::string CheckSentences(int64_t sentences, const std::vector<TextLimits>& lines, Extended A, Extended B);

}  // namespace fitting

// Brown's derivative-free method for a system of n non-linear equations
// F(x) = 0. Each iteration linearises the equations one after the other with
// forward-difference derivatives; equation k eliminates its free variable of
// largest derivative (the later one on equal magnitudes), which the later
// equations see through substitution; the last equation gives its variable
// directly and back substitution recovers the others.
//
// The method ends with code 0 (relative change below the precision, every
// |F| within the tolerance, or stagnation), 1 (the iteration limit passed) or
// 2 (a linearised equation has no usable derivative). With the protocol on,
// each iteration's lines go to the line sink as they are made. Faults of the
// arithmetic and of the functions pass through as exceptions.
#pragma once
#include "platform/Extended.h"
#include <functional>
#include <string>
#include <vector>

namespace brown {

// The tolerance on derivatives, pivots and function values.
constexpr Extended kTolerance = 5.42101e-18L;

// F(k + 1) at the current point (the vector the caller lends to the method).
using Function = std::function<Extended(int k)>;
using LineSink = std::function<void(const std::string&)>;

// The method's working matrices hold n·n values: a system of more than
// 10,000,000 of them is refused with "O sistema não comporta mais de
// 10.000.000 de coeficientes." (an Exception) before anything is made.
void RefuseOversizedSystem(long long n);

struct BrownResult {
    int Code = 1;              // 0 solution, 1 too many iterations, 2 singular
    long long Iteration = 0;   // the iteration that ended the method (M + 1 after M)
};

// Runs the method from `start` with at most `iterMax` iterations and the
// precision `precision` (below 5.42101e-20 it becomes 4.336808e-19). `current`
// is the current point: F reads it, and it holds the last iterate at the end.
BrownResult BrownMethod(std::vector<Extended>& current, const std::vector<Extended>& start, bool protocol,
                        long long iterMax, Extended precision, const Function& f, const LineSink& line);

} // namespace brown

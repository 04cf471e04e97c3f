// The out-of-line interpreter of a fuzzing build lives here (RunInterpret.h).
#define QZ_INTERPRET_BODY
#include "parser/RunProgram.h"
#include "parser/ExprOperations.h"
#include "parser/ExprRoutines.h"
#include "parser/RunInterpret.h"
#include "numeric/ExtendedMath.h"
#include "platform/Exceptions.h"
#include <cmath>
#include <cstring>
#include <map>
#include <typeinfo>

namespace R = ExprRoutines;

namespace RunSteps {

const Extended kNoRegister = 0;

int CallRoutine(TExprNode* node, std::exception_ptr& caught)
{
    try {
        node->ExprFunc(node);
        return rsDone;
    } catch (const EMathError&) {
        caught = std::current_exception();
    } catch (const EIntError&) {
        caught = std::current_exception();
    }
    return rsCaught;
}

}

namespace {

using namespace RunSteps;

TArith ArithOf(TExprFunc f)
{
    if (f == &R::Add) return aAdd;
    if (f == &R::Subtract) return aSub;
    if (f == &R::Multiply) return aMul;
    if (f == &R::Divide) return aDiv;
    return aNone;
}

TUnary UnaryKindOf(TExprFunc f)
{
    if (f == &R::Negate) return uNeg;
    if (f == &R::Abs) return uAbs;
    if (f == &R::Sqrt) return uSqrt;
    if (f == &R::Sqr || f == &R::IntPowSquare) return uSqr;
    if (f == &R::IntPowCube) return uCube;
    if (f == &R::IntPowFourth) return uFourth;
    if (f == &R::UnaryPlus) return uPlus;
    return uNone;
}

TCompareKind CompareOf(TExprFunc f)
{
    if (f == &R::Greater) return cGreater;
    if (f == &R::GreaterEqual) return cGreaterEqual;
    if (f == &R::LessEqual) return cLessEqual;
    if (f == &R::Less) return cLess;
    if (f == &R::NotEqual) return cNotEqual;
    if (f == &R::Equal) return cEqual;
    return cNone;
}

// Routines of the maths words that raise a fault flag only with an infinite
// or not-a-number value (their domain, their poles, overflow), all in the
// 80-bit unit and in integers: a finite value from finite arguments means
// that the routine raised no fault.
bool FaultsShowInResult(TExprFunc f)
{
    static const TExprFunc kShowing[] = {
        &R::Sin,    &R::Cos,     &R::Tan,     &R::ArcSin,  &R::ArcCos,  &R::ArcTan,     &R::ArcTan2,
        &R::Sinh,   &R::Cosh,    &R::Tanh,    &R::ArcSinh, &R::ArcCosh, &R::ArcTanh,    &R::Exp,
        &R::Ln,     &R::Log10,   &R::LogN,    &R::IntPowConst,
    };
    for (TExprFunc g : kShowing)
        if (f == g) return true;
    return false;
}

// The maths routine that the word's routine applies to its one argument,
// called by the program directly (it raises no exception), or null.
TMathRoutine MathRoutineOf(TExprFunc f)
{
    namespace M = ExtendedMath;
    static const struct {
        TExprFunc Word;
        TMathRoutine Routine;
    } kRoutines[] = {
        {&R::Sin, &M::Sin},       {&R::Cos, &M::Cos},         {&R::Tan, &M::Tan},         {&R::ArcSin, &M::ArcSin},
        {&R::ArcCos, &M::ArcCos}, {&R::ArcTan, &M::ArcTan},   {&R::Sinh, &M::Sinh},       {&R::Cosh, &M::Cosh},
        {&R::Tanh, &M::Tanh},     {&R::ArcSinh, &M::ArcSinh}, {&R::ArcCosh, &M::ArcCosh}, {&R::ArcTanh, &M::ArcTanh},
        {&R::Exp, &M::Exp},       {&R::Ln, &M::Ln},           {&R::Log10, &M::Log10},
    };
    for (const auto& r : kRoutines)
        if (r.Word == f) return r.Routine;
    return nullptr;
}

// What a node does, as far as the program is concerned.
struct TShape {
    enum { Copy, Arith, Unary, Compare, If, Max, Min, Call } Kind = Call;
    int Op = 0;     // the TArith, TUnary or TCompareKind
    int Arity = 0;  // arguments the program hands over itself
};

TShape ShapeOf(const TExprNode& n)
{
    TShape s;
    const TExprFunc f = n.ExprFunc;
    if (f == &ExprCopyValue) {
        s.Kind = TShape::Copy;
        s.Arity = 1;
    } else if (int a = ArithOf(f); a != aNone) {
        s.Kind = TShape::Arith;
        s.Op = a;
        s.Arity = 2;
    } else if (int u = UnaryKindOf(f); u != uNone) {
        s.Kind = TShape::Unary;
        s.Op = u;
        s.Arity = 1;
    } else if (int c = CompareOf(f); c != cNone) {
        s.Kind = TShape::Compare;
        s.Op = c;
        s.Arity = 2;
    } else if (f == &R::If) {
        s.Kind = TShape::If;
        s.Arity = 3;
    } else if (f == &R::Max) {
        s.Kind = TShape::Max;
        s.Arity = 2;
    } else if (f == &R::Min) {
        s.Kind = TShape::Min;
        s.Arity = 2;
    } else {
        s.Kind = TShape::Call;
        s.Arity = n.ExprWord ? n.ExprWord->NFunctionArg() : 0;
        if (s.Arity > MaxArg) s.Arity = MaxArg;
    }
    return s;
}

// An operand that no step computes: the register x, a constant, or a value
// in memory.
struct TLeaf {
    int Kind = sM;  // sX, sK or sM
    double K = 0;
    const Extended* P = nullptr;
};

// Writes the steps of a tree of nodes.
class TGenerator {
public:
    TGenerator(TExprNode* nodes, size_t n, std::vector<TRunStep>& steps) : FNodes(nodes), FSteps(steps)
    {
        FShape.resize(n);
        FProducer.assign(n * MaxArg, -1);
        const char* base = reinterpret_cast<const char*>(&nodes[0].Res);
        for (size_t i = 0; i < n; ++i) {
            const TExprNode& node = nodes[i];
            FShape[i] = ShapeOf(node);
            for (int a = 0; a < FShape[i].Arity; ++a) {
                if (node.ArgWords[a] || !node.Args[a]) continue;
                std::ptrdiff_t offset = reinterpret_cast<const char*>(node.Args[a]) - base;
                if (offset < 0 || offset % static_cast<std::ptrdiff_t>(sizeof(TExprNode)) != 0) continue;
                size_t k = static_cast<size_t>(offset / static_cast<std::ptrdiff_t>(sizeof(TExprNode)));
                if (k < i) FProducer[i * MaxArg + static_cast<size_t>(a)] = static_cast<int>(k);
            }
        }
        // The variable read most often goes into the register.
        std::map<const Extended*, int> reads;
        for (size_t i = 0; i < n; ++i)
            for (int a = 0; a < FShape[i].Arity; ++a)
                if (Producer(i, a) < 0 && IsVariable(i, a)) ++reads[nodes[i].Args[a]];
        int most = 0;
        for (const auto& [p, count] : reads)
            if (count > most) {
                most = count;
                Register = p;
            }
        // Which "if" takes its condition as a truth from a comparison (kept
        // in the machine's truth register t, not in a running value): those
        // whose other arguments do not set t themselves.
        FTestIf.assign(n, 0);
        FSetsTest.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            bool sets = false;
            for (int a = 0; a < FShape[i].Arity; ++a)
                if (int p = Producer(i, a); p >= 0 && FSetsTest[static_cast<size_t>(p)]) sets = true;
            if (FShape[i].Kind == TShape::If) {
                const int c = Producer(i, 0);
                bool clear = c >= 0 && FShape[static_cast<size_t>(c)].Kind == TShape::Compare;
                for (int a = 1; a < 3 && clear; ++a)
                    if (int p = Producer(i, a); p >= 0 && FSetsTest[static_cast<size_t>(p)]) clear = false;
                if (clear) FTestIf[i] = 1;
                sets = sets || clear;
            }
            FSetsTest[i] = sets ? 1 : 0;
        }
        RegisterOnly = Register != nullptr;
        for (size_t i = 0; i < n; ++i)
            if (FShape[i].Kind == TShape::Call)
                for (int a = 0; a < FShape[i].Arity; ++a)
                    if (nodes[i].Args[a] == Register) RegisterOnly = false;
    }

    const Extended* Register = nullptr;
    bool RegisterOnly = false;
    bool Calls = false;

    // Steps that leave node k's value in register d; the other register
    // holds a value still needed when busy is set.
    void Generate(int k, int d, bool busy)
    {
        const size_t i = static_cast<size_t>(k);
        const TShape& sh = FShape[i];
        switch (sh.Kind) {
        case TShape::Copy:
            LoadLeaf(d, Leaf(i, 0));
            return;
        case TShape::Arith:
            Arith(k, d, busy);
            return;
        case TShape::Unary:
            if (Producer(i, 0) >= 0 && sh.Op != uPlus && LeafPair(Producer(i, 0))) {
                // The unary operation of a sum, difference, product or
                // quotient of two leaves, in one step.
                const size_t j = static_cast<size_t>(Producer(i, 0));
                TLeaf a = Leaf(j, 0), b = Leaf(j, 1);
                Emit(UnaryPair(d, sh.Op, FShape[j].Op, a.Kind, b.Kind), a, b);
            } else if (Producer(i, 0) >= 0) {
                Generate(Producer(i, 0), d, busy);
                if (sh.Op != uPlus) Emit(RunSteps::Unary(d, sh.Op));
            } else if (sh.Op == uPlus) {
                LoadLeaf(d, Leaf(i, 0));
            } else {
                TLeaf l = Leaf(i, 0);
                Emit(RunSteps::UnaryOf(d, sh.Op, l.Kind), l);
            }
            return;
        case TShape::If:
            if (!busy && ChainLevel(i) && Producer(i, 2) >= 0 && ChainLevel(static_cast<size_t>(Producer(i, 2)))) {
                ElseChain(k, d);
                return;
            }
            if (FTestIf[i]) {
                TestIf(k, d, busy);
                return;
            }
            Selection(k, d, busy);
            return;
        case TShape::Max:
        case TShape::Min: {
            TRunStep step;
            const int args[2] = {0, 1};
            Place(i, args, 2, d, busy, step);
            step.Code = static_cast<uint16_t>(MaxMin(d, sh.Kind == TShape::Min, step.Source[0], step.Source[1]));
            FSteps.push_back(step);
            return;
        }
        case TShape::Compare:
            Selection(k, d, busy);
            return;
        case TShape::Call:
            if (TMathRoutine routine = sh.Arity == 1 ? MathRoutineOf(FNodes[i].ExprFunc) : nullptr) {
                // The maths routine of the word, on its argument in d.
                if (int p = Producer(i, 0); p >= 0) Generate(p, d, busy);
                else LoadLeaf(d, Leaf(i, 0));
                TRunStep step;
                step.Code = static_cast<uint16_t>(RunSteps::MathCall(d));
                step.Routine = routine;
                FSteps.push_back(step);
                Calls = true;
                return;
            }
            // A routine reads its arguments from the slots of the nodes that
            // computed them.
            for (int a = 0; a < sh.Arity; ++a) {
                int p = Producer(i, a);
                if (p < 0) continue;
                Generate(p, d, busy);
                StoreTo(d, p);
            }
            {
                TRunStep step;
                step.Code = static_cast<uint16_t>(RunSteps::Call(d));
                step.Node = &FNodes[i];
                if (sh.Arity >= 1 && sh.Arity <= 2 && FaultsShowInResult(FNodes[i].ExprFunc)) {
                    // Its arguments are watched: an infinity or NaN there
                    // may give an ordinary value.
                    step.Code = static_cast<uint16_t>(RunSteps::CheckedCall(d));
                    step.Source[0] = static_cast<uint8_t>(sh.Arity);
                    for (int a = 0; a < sh.Arity; ++a) step.P[a] = FNodes[i].Args[a];
                }
                FSteps.push_back(step);
                Calls = true;
            }
            return;
        }
    }

private:
    TExprNode* FNodes;
    std::vector<TRunStep>& FSteps;
    std::vector<TShape> FShape;
    std::vector<int> FProducer;
    std::vector<char> FTestIf, FSetsTest;

    int Producer(size_t i, int a) const { return FProducer[i * MaxArg + static_cast<size_t>(a)]; }

    bool IsConstant(size_t i, int a) const
    {
        const TExprWord* w = FNodes[i].ArgWords[a];
        auto c = dynamic_cast<const TExtendedConstant*>(w);
        return c && typeid(*w) != typeid(TGeneratedVariable) && FNodes[i].Args[a] == &c->Value;
    }

    bool IsVariable(size_t i, int a) const { return FNodes[i].Args[a] && !IsConstant(i, a); }

    TLeaf Leaf(size_t i, int a) const
    {
        TLeaf l;
        const Extended* p = FNodes[i].Args[a];
        l.P = p;
        if (p && p == Register) {
            l.Kind = sX;
        } else if (IsConstant(i, a)) {
            // A constant read as a double where that is exactly its value;
            // only finite ones (the interpreter tests no constant for an
            // infinity or NaN).
            const Extended v = *p;
            const double dv = static_cast<double>(v);
            if (static_cast<Extended>(dv) == v && std::isfinite(v)) {
                l.Kind = sK;
                l.K = dv;
            }
        }
        return l;
    }

    void Emit(int code, const TLeaf& first = TLeaf(), const TLeaf& second = TLeaf())
    {
        TRunStep step;
        step.Code = static_cast<uint16_t>(code);
        step.K[0] = first.K;
        step.P[0] = first.P;
        step.K[1] = second.K;
        step.P[1] = second.P;
        FSteps.push_back(step);
    }

    void LoadLeaf(int d, const TLeaf& l) { Emit(Load(d, l.Kind), l); }

    static void SetOperand(TRunStep& step, int slot, const TLeaf& l)
    {
        step.K[slot] = l.K;
        step.P[slot] = l.P;
    }

    void StoreTo(int d, int node)
    {
        TRunStep step;
        step.Code = static_cast<uint16_t>(Store(d));
        step.Out = &FNodes[static_cast<size_t>(node)].Res;
        FSteps.push_back(step);
    }

    // Node k's slot as an operand in memory.
    TLeaf Slot(int node) const
    {
        TLeaf l;
        l.P = &FNodes[static_cast<size_t>(node)].Res;
        return l;
    }

    // A sum, difference, product or quotient of two operands no step computes.
    bool LeafPair(int k) const
    {
        const size_t i = static_cast<size_t>(k);
        return FShape[i].Kind == TShape::Arith && Producer(i, 0) < 0 && Producer(i, 1) < 0;
    }

    void Arith(int k, int d, bool busy)
    {
        const size_t i = static_cast<size_t>(k);
        const int op = FShape[i].Op;
        const bool commutes = op == aAdd || op == aMul;
        const int left = Producer(i, 0), right = Producer(i, 1);
        if (left < 0 && right < 0) {
            Emit(Pair(d, op, Leaf(i, 0).Kind, Leaf(i, 1).Kind), Leaf(i, 0), Leaf(i, 1));
            return;
        }
        if (right < 0 || (left < 0 && commutes)) {
            // value op leaf, sums and products either way round. A node below
            // it of the form (leaf op leaf), or (value op leaf), is done in
            // the same step.
            const int inner = right < 0 ? left : right;
            TLeaf outer = Leaf(i, right < 0 ? 1 : 0);
            const size_t j = static_cast<size_t>(inner);
            if (LeafPair(inner) && (op == aAdd || (op == aSub && right < 0))) {
                TLeaf a = Leaf(j, 0), b = Leaf(j, 1);
                TRunStep step;
                step.Code = static_cast<uint16_t>(Linear(d, FShape[j].Op, op, a.Kind, b.Kind, outer.Kind));
                SetOperand(step, 0, a);
                SetOperand(step, 1, b);
                SetOperand(step, 2, outer);
                FSteps.push_back(step);
                return;
            }
            if (FShape[j].Kind == TShape::Arith) {
                const int jop = FShape[j].Op;
                const int deep = Producer(j, 0) >= 0 && Producer(j, 1) < 0 ? 0
                                 : Producer(j, 1) >= 0 && Producer(j, 0) < 0 && (jop == aAdd || jop == aMul) ? 1
                                                                                                         : -1;
                if (deep >= 0) {
                    Generate(Producer(j, deep), d, busy);
                    TLeaf first = Leaf(j, 1 - deep);
                    Emit(Chain(d, jop, op, first.Kind, outer.Kind), first, outer);
                    return;
                }
            }
            Generate(inner, d, busy);
            Emit(Left(d, op, outer.Kind), outer);
            return;
        }
        if (left < 0) {
            Generate(right, d, busy);
            TLeaf l = Leaf(i, 0);
            Emit(Right(d, op, l.Kind), l);
            return;
        }
        // Both computed, the left first.
        Generate(left, d, busy);
        if (LeafPair(right)) {
            const size_t j = static_cast<size_t>(right);
            TLeaf a = Leaf(j, 0), b = Leaf(j, 1);
            Emit(Fused(d, op, FShape[j].Op, a.Kind, b.Kind), a, b);
            return;
        }
        if (!busy) {
            Generate(right, 1 - d, true);
            Emit(Left(d, op, sO));
            return;
        }
        StoreTo(d, left);
        Generate(right, d, busy);
        Emit(commutes ? Left(d, op, sM) : Right(d, op, sM), Slot(left));
    }

    // Fills in the sources of the arguments args[0..count) of node i (in
    // the step's operand slots of the same numbers), computing those that a
    // node computes in turn: the last one into d, the first into the other
    // register when it is free, others into their slots.
    void Place(size_t i, const int* args, int count, int d, bool busy, TRunStep& step)
    {
        int computed[3], m = 0;
        for (int c = 0; c < count; ++c) {
            const int a = args[c];
            if (Producer(i, a) >= 0) {
                computed[m++] = a;
                continue;
            }
            TLeaf l = Leaf(i, a);
            step.Source[a] = l.Kind == sX ? srcX : l.Kind == sK ? srcK : srcM;
            step.K[a] = l.K;
            step.P[a] = l.P;
        }
        const int other = 1 - d;
        bool otherBusy = busy;
        for (int c = 0; c < m; ++c) {
            const int a = computed[c];
            const int p = Producer(i, a);
            if (c == m - 1) {
                Generate(p, d, otherBusy);
                step.Source[a] = d == 0 ? srcA : srcB;
            } else if (c == 0 && !otherBusy) {
                Generate(p, other, false);
                step.Source[a] = other == 0 ? srcA : srcB;
                otherBusy = true;
            } else {
                Generate(p, d, otherBusy);
                StoreTo(d, p);
                step.Source[a] = srcM;
                step.P[a] = &FNodes[static_cast<size_t>(p)].Res;
            }
        }
    }

    // Comparisons as values (1 or 0) and "if" of other conditions.
    void Selection(int k, int d, bool busy)
    {
        const size_t i = static_cast<size_t>(k);
        const TShape& sh = FShape[i];
        TRunStep step;
        const int args[3] = {0, 1, 2};
        Place(i, args, sh.Arity, d, busy, step);
        step.Code = static_cast<uint16_t>(sh.Kind == TShape::Compare ? RunSteps::Compare(d, sh.Op) : RunSteps::If(d));
        FSteps.push_back(step);
    }

    // A level of a chain of "if"s: an "if" of a comparison whose first
    // branch sets no truth of its own (the truth of its condition is read
    // after that branch).
    bool ChainLevel(size_t i) const
    {
        if (FShape[i].Kind != TShape::If) return false;
        const int c = Producer(i, 0);
        if (c < 0 || FShape[static_cast<size_t>(c)].Kind != TShape::Compare) return false;
        const int y = Producer(i, 1);
        return y < 0 || !FSetsTest[static_cast<size_t>(y)];
    }

    // t := the condition of "if" node i, its operands computed first.
    void ConditionTest(size_t i, int d, bool busy = true)
    {
        const size_t c = static_cast<size_t>(Producer(i, 0));
        TRunStep test;
        const int both[2] = {0, 1};
        Place(c, both, 2, d, busy, test);
        test.Code = static_cast<uint16_t>(Test(FShape[c].Op, test.Source[0], test.Source[1]));
        FSteps.push_back(test);
    }

    // if(c1; y1; if(c2; y2; ... if(cn; yn; z))), two levels or more, the
    // other register free: every part is computed in d, in the order of the
    // nodes, and the first branch whose condition holds is held in the
    // other register until the end, where it is the value (else z is). No
    // value goes through memory in between.
    void ElseChain(int k, int d)
    {
        std::vector<size_t> levels;
        for (int n = k; n >= 0 && ChainLevel(static_cast<size_t>(n)); n = Producer(static_cast<size_t>(n), 2))
            levels.push_back(static_cast<size_t>(n));
        ConditionTest(levels[0], d);
        for (size_t l = 0; l < levels.size(); ++l) {
            const size_t i = levels[l];
            const bool first = l == 0;
            if (int y = Producer(i, 1); y >= 0) Generate(y, d, true);
            else LoadLeaf(d, Leaf(i, 1));
            if (l + 1 < levels.size()) {
                // Held, then the next condition tested, in one step where
                // its operands are leaves.
                const size_t c = static_cast<size_t>(Producer(levels[l + 1], 0));
                if (Producer(c, 0) < 0 && Producer(c, 1) < 0) {
                    const TLeaf a = Leaf(c, 0), b = Leaf(c, 1);
                    Emit(HoldTest(d, first, FShape[c].Op, a.Kind, b.Kind), a, b);
                } else {
                    Emit(Hold(d, first));
                    ConditionTest(levels[l + 1], d);
                }
            } else if (int z = Producer(i, 2); z >= 0) {
                Emit(Hold(d, first));
                Generate(z, d, true);
                Emit(Resolve(d));
            } else {
                const TLeaf zl = Leaf(i, 2);
                Emit(HoldResolve(d, zl.Kind), zl);
            }
        }
    }

    // "if" of a comparison: the comparison sets t, the other arguments
    // follow, then t chooses.
    void TestIf(int k, int d, bool busy)
    {
        const size_t i = static_cast<size_t>(k);
        ConditionTest(i, d, busy);
        TRunStep choose;
        const int branches[2] = {1, 2};
        Place(i, branches, 2, d, busy, choose);
        choose.Code = static_cast<uint16_t>(Choose(d, choose.Source[1], choose.Source[2]));
        FSteps.push_back(choose);
    }
};

}

namespace {

// True when a watched run of the step either passes an infinite or
// not-a-number operand on to its value or reports it (RunInterpret.h): every
// step but the call of a routine whose faults need not show in its value.
bool ShowsFaults(int code) { return code != Call(0) && code != Call(1); }

}

void TRunProgram::Build(TExprNode* nodes, int count)
{
    FSteps.clear();
    FRegister = nullptr;
    FRegisterOnly = false;
    FCallsRoutines = false;
    FRepeatable = true;
    FFaultsShow = false;
    if (count <= 0) return;
    const size_t n = static_cast<size_t>(count);
    for (size_t i = 0; i < n; ++i) {
        const TExprNode& node = nodes[i];
        if (node.ExprFunc != &ExprCopyValue && node.ExprWord && node.ExprWord->CanVary()) FRepeatable = false;
    }
    TGenerator generator(nodes, n, FSteps);
    // The last node is the root of the tree.
    generator.Generate(count - 1, 0, false);
    FRegister = generator.Register;
    FRegisterOnly = generator.RegisterOnly;
    FCallsRoutines = generator.Calls;
    FFaultsShow = true;
    for (const TRunStep& step : FSteps) FFaultsShow = FFaultsShow && ShowsFaults(step.Code);
}

Extended TRunProgram::Run(int& status, std::exception_ptr& caught, bool watch) const
{
    return watch ? Interpret<true>(Begin(), End(), RegisterSource(*this), status, caught)
                 : Interpret<false>(Begin(), End(), RegisterSource(*this), status, caught);
}

namespace {

// The table loops of RunMany, one function each: the interpreter inlined
// once per function keeps its registers in the 80-bit unit, where two copies
// in one function would not.
[[gnu::noinline]] size_t RunFromTable(const TRunStep* first, const TRunStep* end, Extended* variable,
                                      const Extended* values, Extended* results, size_t count, int& status,
                                      std::exception_ptr& caught)
{
    // Every read of the variable is a read of the register: it is loaded
    // from the table itself.
    for (size_t i = 0; i < count; ++i) {
        const Extended v = Interpret<false>(first, end, values + i, status, caught);
        if (status != rsDone || v != v) {
            *variable = values[i];
            return i;
        }
        results[i] = v;
    }
    *variable = values[count - 1];
    return count;
}

[[gnu::noinline]] size_t RunThroughVariable(const TRunStep* first, const TRunStep* end, const Extended* x,
                                            Extended* variable, const Extended* values, Extended* results,
                                            size_t count, int& status, std::exception_ptr& caught)
{
    for (size_t i = 0; i < count; ++i) {
        std::memcpy(variable, values + i, sizeof(Extended));  // a plain copy: no 80-bit store and reload
        const Extended v = Interpret<false>(first, end, x, status, caught);
        if (status != rsDone || v != v) return i;
        results[i] = v;
    }
    return count;
}

}

size_t TRunProgram::RunMany(Extended* variable, const Extended* values, Extended* results, size_t count,
                            int& status, std::exception_ptr& caught) const
{
    status = rsDone;
    if (FSteps.empty() || count == 0) return 0;
    const TRunStep* first = FSteps.data();
    const TRunStep* end = first + FSteps.size();
    if (FRegister == variable && FRegisterOnly)
        return RunFromTable(first, end, variable, values, results, count, status, caught);
    return RunThroughVariable(first, end, RegisterSource(*this), variable, values, results, count, status, caught);
}

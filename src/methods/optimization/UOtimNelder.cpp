/*
 * Runs the Nelder-Mead method on a simplex typed into grid A, one vertex per column. ReadCells()
 * flattens the vertices into vertices_, RunMethod() adds the value at each vertex and calls the
 * minimiser, and ShowResults() writes both arrays back in the same layout. The four coefficient
 * fields are checked on leaving them and read when the method runs.
 */
#include "methods/optimization/UOtimNelder.h"
#include "platform/ui/QtText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

namespace {

MultiVariableDesign Design()
{
    MultiVariableDesign d;
    d.Kind = MultiVariableKind::NelderMead;
    d.Name = "frmOtimNelder";
    d.Caption = "Otimização de Funções Muldimensionais - Método de Nelder e Mead";
    d.Variables = 2;
    d.Sense = 1;
    d.MethodMaximizes = false;
    d.Formula = "SIN(  SQRT(X^2  + Y^2) ) /  ( SQRT(X^2 + Y^2) )";
    d.Names = {"X", "Y"};
    // Three vertices of two coordinates each, the n + 1 that a simplex needs for n = 2.
    d.ACells = {{1, 2}, {-2, -3}, {4, 2}};
    d.OwnFields = {{"Reflexão:", "Reflexao", 1, "0.#####"},
                   {"Expansão:", "Expansao", 2, "0.#####"},
                   {"Contração:", "Contracao", 0.5L, "0.#####"},
                   {"Encolhimento:", "Encolhimento", 0.5L, "0.#####"}};
    return d;
}

} // namespace

TfrmOtimNelder::TfrmOtimNelder(QWidget* parent) : MultiVariableOptimWindow(Design(), parent)
{
    // The names must match those given in Design(), where the fields are defined.
    Reflexao = OwnField("Reflexao");
    Expansao = OwnField("Expansao");
    Contracao = OwnField("Contracao");
    Encolhimento = OwnField("Encolhimento");
    const struct {
        TRxCalcEdit* field;
        QString hint;
        void (TfrmOtimNelder::*onExit)();
    } fields[] = {
        {Reflexao, U("Reflexão > 0"), &TfrmOtimNelder::ReflexaoExit},
        {Expansao, JoinLines({"Expansão > 1", "Expansão > Reflexão"}), &TfrmOtimNelder::ExpansaoExit},
        {Contracao, U("0 < Contração < 1"), &TfrmOtimNelder::ContracaoExit},
        {Encolhimento, U("0 < Encolhimento < 1"), &TfrmOtimNelder::EncolhimentoExit},
    };
    for (const auto& c : fields) {
        SetControlHint(c.field, c.hint);
        SetControlShowHint(c.field, true);
        // The handler pointer is copied into the lambda because the fields array is gone once the
        // constructor returns.
        c.field->OnExit = [this, onExit = c.onExit](QObject*) { Guarded([this, onExit] { (this->*onExit)(); }); };
    }
}

void TfrmOtimNelder::ReflexaoExit()
{
    // Written as a negated comparison so that a NaN also brings the message.
    if (!(Reflexao->Value() > 0)) ShowMessage(U("Parâmetro de Reflexão deve ser maior que zero(>0)."));
}

void TfrmOtimNelder::ExpansaoExit()
{
    // With a reflection of 1.5, an expansion of 1.2 passes the first test but fails the second.
    if (!(Expansao->Value() > 1 && Expansao->Value() > Reflexao->Value()))
        ShowMessage(U("Parâmetro de Expansão deve ser maior que um(>1) e maior que a Reflexão."));
}

void TfrmOtimNelder::ContracaoExit()
{
    // Both ends are excluded: 0 and 1 themselves bring the message.
    if (!(Contracao->Value() > 0 && Contracao->Value() < 1))
        ShowMessage(U("Parâmetro de Contração deve estar entre zero e um (0 < Contração < 1 )."));
}

void TfrmOtimNelder::EncolhimentoExit()
{
    if (!(Encolhimento->Value() > 0 && Encolhimento->Value() < 1))
        ShowMessage(U("Parâmetro de Encolhimento deve estar entre zero e um (0 < Encolhimento < 1 )."));
}

void TfrmOtimNelder::ReadCells(int n)
{
    const size_t un = static_cast<size_t>(n);
    vertices_.assign((un + 1) * un, 0);
    values_.assign(un + 1, 0);
    // Vertex k, coordinate j goes to index (k-1)*n + (j-1); for n = 2, the first coordinate of
    // vertex 3 lands at index 4.
    for (int k = 1; k <= n + 1; ++k)
        for (int j = 1; j <= n; ++j) vertices_[size_t(k - 1) * un + size_t(j - 1)] = ReadCell(A, k, j, 0);
}

int TfrmOtimNelder::RunMethod(PointObjective& f, int n, int limit, Extended precision)
{
    const size_t un = static_cast<size_t>(n);
    // The minimiser receives the values along with the vertices, so values_[i] must belong to the
    // vertex starting at i * n before the call.
    for (size_t i = 0; i <= un; ++i) values_[i] = f.At(vertices_.data() + i * un);
    // The coefficients are matched by position, so their order here has to follow the struct's.
    const NelderMeadCoefficients k{Reflexao->Value(), Expansao->Value(), Contracao->Value(), Encolhimento->Value()};
    return MinimizaNelderMead(f, vertices_, values_, n, limit, precision, k);
}

void TfrmOtimNelder::ShowResults(int n, Extended sign)
{
    const size_t un = static_cast<size_t>(n);
    for (int k = 1; k <= n + 1; ++k) {
        for (int j = 1; j <= n; ++j) SetNumberCell(d, k, j, vertices_[size_t(k - 1) * un + size_t(j - 1)]);
        // The value stands in the row below its vertex, with the sign applied for display.
        SetNumberCell(d, k, n + 1, sign * values_[size_t(k - 1)]);
    }
}

void TfrmOtimNelder::ClearResults(int)
{
    // Clears the whole grid below and right of the headers, whatever n is, so nothing remains from
    // a run with more variables.
    for (int c = 1; c < d->ColCount(); ++c)
        for (int r = 1; r < d->RowCount(); ++r) d->SetCells(c, r, "");
}

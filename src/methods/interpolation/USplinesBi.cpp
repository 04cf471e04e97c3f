/*
 * Interpolates a table of Z over X and Y at one point with splines of a chosen degree. The base
 * window supplies the table, the reading of its cells and the result grid; this one adds the
 * degree and the grid of end conditions, kept in step with each other as the focus moves. A
 * calculation locks the inputs, checks counts, table, order, degree and conditions in that order,
 * solves, and then writes the listing and the result grid. A callback registered at the start
 * unlocks the inputs and places the focus.
 */
#include "methods/interpolation/USplinesBi.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/interpolation/EqualStepWindow.h"
#include "methods/interpolation/SplineSystem.h"
#include "methods/interpolation/SplineWindowParts.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellCheckBoxes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <memory>

using namespace interpolation;

TfrmSplinesBi::TfrmSplinesBi(QWidget* parent) : XYTableWindow(NoChartPage(), parent)
{
    setWindowTitle(U("Interpolação e Extrapolação Bidimensional por Splines"));
    setObjectName(QStringLiteral("frmSplinesBi"));
    SetHelpContext(130);
    SetClientSize(760, 548);
    // Label1 and Label2 are the degree's label and the conditions' caption
    // here: the labels of `ny` and `uy` are Label6 and Label4.
    BuildXYTable(MainTab, 180, 90, 120,
                 "Valor de X e Y onde se vai Interpolar              Valor Interpolado               ", 744,
                 "Label6", "Label4");
    // The degree and the conditions grid below the table, inside the group.
    y->setGeometry(8, 52, 728, 96);
    MakeLabel(GroupBox1, U("Grau dos Polinômios(d):"), QRect(550, 25, 142, 18), "Label1");
    SpinEdit2 = MakeIntegerField(GroupBox1, "SpinEdit2", QRect(692, 22, 46, 22));
    SpinEdit2->SetZeroEmpty(false);
    const SplineConditionControls conditions = MakeSplineConditionControls(GroupBox1, MainTab, this, 152, 64, 18);
    z = conditions.z;
    CheckBox1 = conditions.box;
    boxes_ = conditions.boxes;
    z->OnEnter = [this](TStringGrid*) { Guarded([this] { zEnter(); }); };
    z->OnExit = [this](TStringGrid*) { Guarded([this] { zExit(); }); };
    SpinEdit2->OnExit = [this](QObject* s) { Guarded([&] { SpinEdit2Exit(s); }); };
    for (TRxCalcEdit* f : {nx, ny}) f->OnEnter = [this](QObject* s) { Guarded([&] { SpinEdit2Exit(s); }); };
    // Replaces the exit handler installed by BuildXYTable, so it has to call yExit itself to keep
    // the corner caption.
    y->OnExit = [this](TStringGrid* g) {
        yExit();
        Guarded([&] { SpinEdit2Exit(g); });
    };
    l->SetReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(l)}) {
        SetControlHint(w, SplineHint());
        SetControlShowHint(w, true);
    }
    // Both names refer to the one button that the base window created; only its object name
    // changes.
    Calculo = Calcula;
    Calculo->setObjectName(QStringLiteral("Calculo"));

    // Creation.
    ApplyCreationDefaults({y, y1});
    // Has to agree with the literal 3 used to lay out the conditions below.
    SpinEdit2->SetValue(3);
    LayoutSplineConditions(z, boxes_, 3, true);
    DefaultSplineConditions(boxes_, 3);
    CheckBox1->hide();
    CheckBox1->setEnabled(false);
    // Marked last, so that the baseline includes the default size and caption.
    y->MarkBaseline();
    y1->MarkBaseline();
}

bool TfrmSplinesBi::CreateCellControl(const QString& name) { return boxes_->CreateNamed(name, 1000, 2); }

void TfrmSplinesBi::SpinEdit2Exit(QObject* sender) { SplineDegreeExit(SpinEdit2, z, boxes_, sender); }

void TfrmSplinesBi::zEnter() { SplineConditionsEnter(SpinEdit2, z, boxes_); }

void TfrmSplinesBi::zExit() { SplineConditionsExit(SpinEdit2, z, boxes_); }

void TfrmSplinesBi::CalculaClick()
{
    RunCalculation([this] {
        // The control that takes the focus at the end (none: it stays where it is).
        const auto finalFocus = std::make_shared<QWidget*>(ux);
        // The callback shares this pointer and reads whatever was assigned last, so each refusal
        // below only has to name its control. It starts at ux, and null leaves the focus alone.
        QWidget*& focused = *finalFocus;
        // Registered before the controls are disabled. Unlocking comes before setFocus because a
        // disabled widget does not take the keyboard focus.
        AtRunEnd([this, finalFocus] {
            for (QWidget* c : {static_cast<QWidget*>(nx), static_cast<QWidget*>(ny), static_cast<QWidget*>(SpinEdit2),
                               static_cast<QWidget*>(ux), static_cast<QWidget*>(uy), static_cast<QWidget*>(z)})
                c->setEnabled(true);
            y->SetOption(goEditing, true);
            QWidget* focused = *finalFocus;
            if (focused && focused->isVisible()) focused->setFocus();
            ResetGridSizes();
        });
        interpolado->SetCaption(U("Valor Interpolado:"));
        for (QWidget* c : {static_cast<QWidget*>(nx), static_cast<QWidget*>(ny), static_cast<QWidget*>(SpinEdit2),
                           static_cast<QWidget*>(ux), static_cast<QWidget*>(uy), static_cast<QWidget*>(z)})
            c->setEnabled(false);
        y->SetOption(goEditing, false);
        if (nx->Value() < 2 || ny->Value() < 2) {
            focused = nx->Value() < 2 ? nx : ny;
            return;
        }
        ++NumeroCalculo;
        const int a = CountX(), b = CountY();
        // Brings the grid to a + 1 by b + 1 cells before they are read, in case a count changed
        // since the table was last entered.
        yEnter();
        std::vector<Extended> X, Y, Z;
        // Covers a refusal by ReadTable as well as both order checks below.
        focused = y;
        if (!ReadTable(a, b, X, Y, Z)) return;
        int i = 0, j = 0;
        bool wrong = false;
        // No early exit, so the last offending pair is the one reported, counted from 1: X = 1, 5,
        // 3, 2 names X[3] and X[4]. Equal values need no test here, since ReadTable has already
        // refused them.
        for (int p = 0; p < a; ++p)
            for (int q = p + 1; q < a; ++q)
                if (X[static_cast<std::size_t>(p)] > X[static_cast<std::size_t>(q)]) {
                    i = p + 1;
                    j = q + 1;
                    wrong = true;
                }
        if (wrong) {
            ShowMessage(U("Valores de X com erro. X[" + std::to_string(i) + "] é maior ao X[" + std::to_string(j)
                          + "], troque um dos valores (X deve estar em ordem crescente)."));
            return;
        }
        // The same test along Y; wrong is still false here, because an error in X has returned.
        for (int p = 0; p < b; ++p)
            for (int q = p + 1; q < b; ++q)
                if (Y[static_cast<std::size_t>(p)] > Y[static_cast<std::size_t>(q)]) {
                    i = p + 1;
                    j = q + 1;
                    wrong = true;
                }
        if (wrong) {
            ShowMessage(U("Valores de Y com erro. Y[" + std::to_string(i) + "] é maior ao Y[" + std::to_string(j)
                          + "], troque um dos valores (Y deve estar em ordem crescente)."));
            return;
        }
        // The negated form refuses a NaN too, before the value is rounded to an int.
        if (!(SpinEdit2->Value() >= 1 && SpinEdit2->Value() <= 1000)) {
            ShowMessage(U("Grau do Polinômio (d) inválido digite novamente."));
            focused = SpinEdit2;
            return;
        }
        const int d = static_cast<int>(RoundToInt64(SpinEdit2->Value()));
        const SplineConditions conditions = ReadSplineConditions(boxes_, d);
        // Same count as in the one-dimensional window: a spline of degree d needs d - 1 conditions
        // beyond its points and smooth joins, so degree 3 takes two and degree 1 none.
        if (conditions.Count() != d - 1) {
            ShowMessage(SplineConditionsMessage(d));
            focused = z;
            return;
        }
        // The longer axis decides the size: with 4 values of X and 7 of Y the check is made for 7
        // points. A negative count is caught before the cast could make it huge.
        const long long M = SplineUnknowns(std::max(a, b), d);
        if (M < 0 || !DenseSystemFits(static_cast<std::size_t>(M))) throw Exception(DenseSystemTooLargeMessage());
        const Extended x = ux->Value(), yv = uy->Value();
        TwoDimensionalSpline r;
        if (!InterpolateTwoDimensionalSpline(X, Y, Z, x, yv, d, conditions, system_, r)) {
            // Clears the target so that the end callback leaves the focus where it is when the
            // exception ends the run.
            focused = nullptr;
            l->Add(U("Não foi possível calcular os polinômios interpoladores."));
            throw Exception("Não foi possível calcular os polinômios interpoladores.");
        }
        focused = ux;
        l->Add(U(std::to_string(NumeroCalculo) + ")  X=" + FormataNumero(x) + "  e  Y=" + FormataNumero(yv)
                 + " : Valor Interpolado Z=" + FormataNumero(r.z) + " : Usando o método de Splines."));
        interpolado->SetCaption(U("Valor interpolado: " + FormataNumero(r.z)));
        // This piece is a polynomial in x: it is evaluated at ux, so the derivatives listed are
        // those along the X axis. Each pass differentiates the previous one, giving orders 1 and 2
        // for degree 3.
        tpol piece = r.piece;
        for (int m = 1; m <= d - 1; ++m) {
            piece = DerivaPolinomio(piece);
            l->Add(U("   Derivada de Ordem - " + std::to_string(m) + " é igual a: "
                     + FormataNumero(AvaliaPolinomio(piece, x))));
        }
        // Runs only after a successful solution, so a refused calculation leaves the previous
        // result cells unwritten.
        WriteResultGrid(X, Y, Z, r.R, r.C, x, yv, r.z);
    });
}

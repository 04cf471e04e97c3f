/*
 * Fits a spline of chosen degree through the typed points, lists its pieces and evaluates it with
 * its derivatives at one point. The calculation checks the input in turn and only then calls poli,
 * which solves the system and records each piece with its interval in TrechosGrafico. The chart
 * handler collects the points and relies on those recorded pieces, so drawing stays disabled until
 * a fit succeeds. The grid of end conditions depends on the degree and is brought up to date as
 * the focus moves between the fields.
 */
#include "methods/interpolation/USplines.h"
#include "platform/ui/QtText.h"
#include "framework/UFuncoes.h"
#include "methods/interpolation/EqualStepWindow.h"
#include "methods/interpolation/PolynomialInterpolation.h"
#include "methods/interpolation/SplineWindowParts.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/CellCheckBoxes.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <limits>
#include <memory>

using namespace interpolation;

namespace {
const char* const kHeading = "Valor de X onde se vai Interpolar              Valor Interpolado               ";
}  // namespace

TfrmSplines::TfrmSplines(QWidget* parent) : FittedCurveWindow(parent)
{
    setWindowTitle(U("Interpolação e Extrapolação Polinômial por Splines"));
    setObjectName(QStringLiteral("frmSplines"));
    SetHelpContext(130);
    SetClientSize(760, 560);
    pointCountMessage_ = U("Valor do Número de Pontos (n+1) inválido digite novamente.");
    QWidget* p = MainTab;
    BuildPointTable(p, QRect(8, 4, 744, 230), 52, 76);
    GroupBox1->findChild<TLabel*>(QStringLiteral("Label3"))->SetCaption(U("Número de Pontos (n+1):"));
    GroupBox1->findChild<TLabel*>(QStringLiteral("Label3"))->setGeometry(8, 25, 160, 18);
    SpinEdit1->setGeometry(170, 22, 70, 22);
    MakeLabel(GroupBox1, U("Grau dos Polinômios(d):"), QRect(260, 25, 160, 18), "Label1");
    SpinEdit2 = MakeIntegerField(GroupBox1, "SpinEdit2", QRect(422, 22, 60, 22));
    SpinEdit2->SetZeroEmpty(false);
    const SplineConditionControls conditions = MakeSplineConditionControls(GroupBox1, p, this, 130, 76, 20);
    z = conditions.z;
    CheckBox1 = conditions.box;
    boxes_ = conditions.boxes;
    z->OnEnter = [this](TStringGrid*) { Guarded([this] { zEnter(); }); };
    z->OnExit = [this](TStringGrid*) { Guarded([this] { zExit(); }); };
    // Leaving the degree, entering the point count and leaving the table all lead to the same
    // check, which receives the control that raised the event.
    SpinEdit2->OnExit = [this](QObject* s) { Guarded([&] { SpinEdit2Exit(s); }); };
    SpinEdit1->OnEnter = [this](QObject* s) { Guarded([&] { SpinEdit2Exit(s); }); };
    y->OnExit = [this](TStringGrid* g) { Guarded([&] { SpinEdit2Exit(g); }); };

    BuildResultPart(p, 242, QRect(8, 300, 744, 110), kHeading);
    Calculo = PlaceCalculoRow(268, 26);
    BuildChartPart(QRect(8, 416, 744, 110));
    Memo1->SetReadOnly(true);
    l->SetReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(l), static_cast<QWidget*>(Memo1)}) {
        SetControlHint(w, SplineHint());
        SetControlShowHint(w, true);
    }

    // Creation.
    PageControl1->SetActivePage(MainTab);
    SpinEdit1->SetValue(5);
    // The conditions grid is laid out below with a literal 3, which has to agree with this degree.
    SpinEdit2->SetValue(3);
    u->SetValue(0);
    interpolado->SetCaption(U("Valor Interpolado:"));
    NumeroCalculo = 0;
    LayoutCreation();
    // The default conditions of degree 3 from the start, so a new window can
    // calculate at once.
    LayoutSplineConditions(z, boxes_, 3, true);
    DefaultSplineConditions(boxes_, 3);
    CheckBox1->hide();
    CheckBox1->setEnabled(false);
    EnableDrawing(false);
    y->MarkBaseline();
}

// Creates a check box of the conditions grid by name; 1000 is also the highest degree CalculaClick
// accepts.
bool TfrmSplines::CreateCellControl(const QString& name) { return boxes_->CreateNamed(name, 1000, 2); }

void TfrmSplines::SpinEdit2Exit(QObject* sender) { SplineDegreeExit(SpinEdit2, z, boxes_, sender); }

void TfrmSplines::zEnter() { SplineConditionsEnter(SpinEdit2, z, boxes_); }

void TfrmSplines::zExit() { SplineConditionsExit(SpinEdit2, z, boxes_); }

// Checks run in the order point count, order of X, degree, number of conditions. The first one
// that fails stops the run with the focus on the control to correct.
void TfrmSplines::CalculaClick()
{
    RunCalculation([this] {
        // The point takes the focus at the end unless a refusal gave it elsewhere.
        const auto focused = std::make_shared<bool>(true);
        // The end callback holds its own copy of the shared pointer, so the flag outlives this
        // body and the callback sees the last value set through this reference.
        bool& focusOnPoint = *focused;
        AtRunEnd([this, focused] {
            if (*focused && u->isEnabled() && u->isVisible()) u->setFocus();
            ResetGridSizes();
        });
        interpolado->SetCaption(U("Valor Interpolado:"));
        if (RoundToInt64(SpinEdit1->Value()) < 2) {
            focusOnPoint = false;
            SpinEdit1->setFocus();
            return;
        }
        const int N = PointCount();
        // Counted before the remaining checks, so a run refused further down still uses up a
        // number.
        ++NumeroCalculo;
        std::vector<Extended> x, yv;
        ReadPoints(N, x, yv);
        int q = 0, c = 0;
        if (LastUnorderedPair(x, q, c)) {
            ShowMessage(U("Valores de X com erro. X[" + std::to_string(q) + "] deve ser menor que X[" + std::to_string(c)
                          + "], troque um dos valores."));
            focusOnPoint = false;
            y->setFocus();
            return;
        }
        // From here the old pieces no longer count as current; poli enables drawing again after a
        // successful fit. The two refusals above leave the chart as it was.
        EnableDrawing(false);
        // Written as a negated range so that a NaN is refused as well.
        if (!(SpinEdit2->Value() >= 1 && SpinEdit2->Value() <= 1000)) {
            ShowMessage(U("Grau do Polinômio (d) inválido digite novamente."));
            focusOnPoint = false;
            SpinEdit2->setFocus();
            return;
        }
        const int d = static_cast<int>(RoundToInt64(SpinEdit2->Value()));
        // A spline of degree d leaves d - 1 coefficients free. Five points and degree 3 give 4
        // cubics with 16 coefficients; 8 end values and 3 * 2 derivative matches at the inner
        // points fix 14, and the 2 ticked conditions supply the rest.
        if (ReadSplineConditions(boxes_, d).Count() != d - 1) {
            ShowMessage(SplineConditionsMessage(d));
            focusOnPoint = false;
            z->setFocus();
            return;
        }
        poli();
    });
}

// Does not check the degree, the order of X or the number of conditions itself; CalculaClick has
// done so before calling.
void TfrmSplines::poli()
{
    Memo1->Clear();
    const int N = PointCount();
    const int d = static_cast<int>(RoundToInt64(SpinEdit2->Value()));
    const long long M = SplineUnknowns(N, d);
    // The sign is tested before the cast, which would turn a negative count into a huge one, and
    // the size before the system is built.
    if (M < 0 || !DenseSystemFits(static_cast<std::size_t>(M))) throw Exception(DenseSystemTooLargeMessage());
    std::vector<Extended> x(static_cast<std::size_t>(N)), yv(static_cast<std::size_t>(N));
    for (int k = 0; k < N; ++k) {
        x[static_cast<std::size_t>(k)] = StrToFloat(y->CellUtf8(k + 1, 1));
        yv[static_cast<std::size_t>(k)] = StrToFloat(y->CellUtf8(k + 1, 2));
    }
    std::vector<tpol> pieces;
    if (!FitSpline(x, yv, d, ReadSplineConditions(boxes_, d), system_, pieces)) {
        Memo1->Add(U("Não foi possível calcular os polinômios interpoladores."));
        return;
    }
    EnableDrawing(true);
    Memo1->Add(U("Os Splines são : "));
    const std::size_t n = pieces.size();
    TrechosGrafico.assign(n, {});
    const Extended inf = std::numeric_limits<Extended>::infinity();
    // Piece i joins the points in columns i + 1 and i + 2, as column 0 holds no point. The first
    // piece starts at minus infinity and the last of several ends at plus infinity, so the outer
    // pieces also cover extrapolation; a lone piece ends at its last X.
    for (std::size_t i = 0; i < n; ++i) {
        const std::string gi = y->Cells(static_cast<int>(i) + 1, 1).trimmed().toStdString();
        const std::string gj = y->Cells(static_cast<int>(i) + 2, 1).trimmed().toStdString();
        TTrechoGrafico& t = TrechosGrafico[i];
        t.Inicio = i == 0 ? -inf : StrToFloat(gi);
        t.Fim = i == n - 1 && n >= 2 ? inf : StrToFloat(gj);
        const std::string line = SplinePieceLine(i, n, gi, gj, pieces[i], NumberFormat::Current(), t.Expressao);
        Memo1->Add(U(line));
    }
    const Extended uValue = u->Value();
    // Taken as a copy, because the loop below replaces it with its own derivative.
    tpol piece = pieces[SplinePiece(x, uValue)];
    const Extended v = AvaliaPolinomio(piece, uValue);
    AddResultLine(uValue, v, "");
    interpolado->SetCaption(U("Valor interpolado: " + FormataNumero(v)));
    // Each pass differentiates the previous result, so pass m holds the derivative of order m. For
    // a piece x^3 at 2 the value is 8 and both derivatives are 12; degree 1 lists none.
    for (int m = 1; m <= d - 1; ++m) {
        piece = DerivaPolinomio(piece);
        l->Add(U("   Derivada de Ordem - " + std::to_string(m) + " é igual a: "
                 + FormataNumero(AvaliaPolinomio(piece, uValue))));
    }
}

// Reads the points from the grid at the moment of the click, while the curve comes from the last
// calculation.
void TfrmSplines::GraficoClick()
{
    const int N = PointCount();
    PontosGrafico.assign(static_cast<std::size_t>(N), {});
    for (int c = 1; c <= N; ++c) {
        PontosGrafico[static_cast<std::size_t>(c - 1)].X = StrToFloat(y->CellUtf8(c, 1));
        PontosGrafico[static_cast<std::size_t>(c - 1)].Y = StrToFloat(y->CellUtf8(c, 2));
    }
    Grafico2();
}

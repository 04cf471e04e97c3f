/*
 * Keeps one node grid per z layer, with page k of the inner page control and Grades[k] standing
 * for the same layer. Focus entering that control runs PageControl1Enter, which completes the
 * three axes, refuses sizes that do not fit and calls Rebuild. Rebuild drops surplus layers, then
 * fetches each remaining one through ObtemGrade, which has CreateLayers add whatever is absent.
 * The size check has to come before Rebuild, because Rebuild deletes grids and their contents.
 */
#include "methods/integration/TripleLayers.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QVBoxLayout>

namespace {
QString LayerName(int k) { return QStringLiteral("TriplaGrade_") + QString::number(k); }
}  // namespace

TripleIntegralWindow::TripleIntegralWindow(QWidget* parent) : NodeGridWindow(true, 3, parent)
{
    // The window's own page control gives its name to the layers' one.
    MethodWindow::PageControl1->setObjectName(QStringLiteral("PaginasJanela"));
    SetClientSize(680, 450);
    PageControl1 = new TPageControl(MainTab);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFont(MakeFont(QStringLiteral("Arial"), -9));
    // The signal covers the whole application, so the handler acts only on a move from outside the
    // layers to inside them. Moving between two layer grids does not rebuild anything.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* before, QWidget* now) {
        if (!FocusMovesWithinWindow(before, now)) return;
        const bool inside = now && (now == PageControl1 || PageControl1->isAncestorOf(now));
        const bool wasInside = before && (before == PageControl1 || PageControl1->isAncestorOf(before));
        if (inside && !wasInside && !entering_) Guarded([this] { PageControl1Enter(); });
    });
}

void TripleIntegralWindow::CreateLayers(int k)
{
    // Existing pages are skipped, so the call only adds at the end: with 2 pages and k = 4 it
    // makes pages 2, 3 and 4.
    if (static_cast<int>(Grades.size()) <= k) Grades.resize(static_cast<size_t>(k) + 1, nullptr);
    for (int m = 0; m <= k; ++m) {
        if (m < PageControl1->PageCount()) continue;
        TTabSheet* page = PageControl1->AddPage(QString());
        TStringGrid* g = nullptr;
        // A grid already bearing this layer's name is taken over and moved onto the page instead
        // of making a second one with the same name.
        for (TStringGrid* c : findChildren<TStringGrid*>(LayerName(m))) {
            g = c;
            break;
        }
        if (!g) {
            g = new TStringGrid(page);
            g->setObjectName(LayerName(m));
        }
        Grades[static_cast<size_t>(m)] = g;
        g->setParent(page);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(g);
        PrepareNodeGrid(g, true);
        g->setFont(PageControl1->font());
        ConnectNodeGrid(g);
        g->show();
    }
}

TStringGrid* TripleIntegralWindow::ObtemGrade(int k)
{
    if (k < 0 || k >= kMaxLayers) return nullptr;
    if (static_cast<int>(Grades.size()) <= k || !Grades[static_cast<size_t>(k)]) CreateLayers(k);
    return Grades[static_cast<size_t>(k)];
}

void TripleIntegralWindow::DefineGrade(int k, TStringGrid* grid)
{
    if (k < 0 || k >= kMaxLayers) return;
    CreateLayers(k);
    Grades[static_cast<size_t>(k)] = grid;
}

void TripleIntegralWindow::RefuseLayers(int64_t NX, int64_t NY, int64_t J)
{
    if (!LayersFit(NX + 2, NY + 2, J)) throw Exception(kLayersFull);
}

void TripleIntegralWindow::Rebuild(const FourValues& x, const FourValues& y, const FourValues& z,
                                      const std::function<Extended(int64_t)>& zOfLayer, bool enable)
{
    const int64_t J = RoundToInt64(z.n);
    // Gives each page an entry in Grades, so the deletion loop can index it by page number.
    Grades.resize(static_cast<size_t>(PageControl1->PageCount()), nullptr);
    // Goes from the last page down so that the indexes still to be visited stay valid. An active
    // page about to go first hands over to its left neighbour.
    for (int k = PageControl1->PageCount() - 1; k >= J; --k) {
        if (PageControl1->ActivePageIndex() == k && k > 0) PageControl1->SetActivePageIndex(k - 1);
        // The grid goes before its page: a page deletes its child widgets, so the other order
        // would leave this pointer dangling.
        delete Grades[static_cast<size_t>(k)];
        delete PageControl1->Pages(k);
    }
    Grades.resize(static_cast<size_t>(J), nullptr);
    const AxisRule rz = RegraDoEixo(J, z.h, CBTrapezios->Checked());
    for (int64_t k = 0; k < J; ++k) {
        TStringGrid* g = ObtemGrade(static_cast<int>(k));
        // Layers count from 0 but rule coefficients from 1, hence k + 1.
        PageControl1->Pages(static_cast<int>(k))
            ->SetCaption(U(LayerLegend(FormataNumero(zOfLayer(k)), k, rz.Coefficient(k + 1))));
        // Two extra rows and columns hold the headings: x.n = 3 and y.n = 4 give 5 columns and 6
        // rows.
        g->SetRowCount(static_cast<int>(RoundToInt64(y.n) + 2));
        g->SetColCount(static_cast<int>(RoundToInt64(x.n) + 2));
        g->SetFixedRows(2);
        g->SetFixedCols(2);
        NodeGridCorners(g);
        BuildNodeFrame(g, x, y, CBTrapezios->Checked(), metodo, metodo1, false);
        if (enable) {
            g->setEnabled(true);
            ApplyDefaultSizes(g);
        }
    }
    metodo2->SetCaption(U(AxisRuleText(rz, 'Z', true)));
}

void TripleIntegralWindow::PageControl1Enter()
{
    if (entering_) return;
    entering_ = true;
    RunAction(Calcula, [this] {
        // Registered before the first return, so incomplete axes do not leave entering_ set and
        // block later entries.
        AtRunEnd([this] { entering_ = false; });
        if (!CompleteAxes(3, false)) return;
        const FourValues x = AxisAt(0).Read(), y = AxisAt(1).Read(), z = AxisAt(2).Read();
        RefuseLayers(RoundToInt64(x.n), RoundToInt64(y.n), RoundToInt64(z.n));
        Rebuild(x, y, z, [&](int64_t k) { return z.xi + static_cast<Extended>(k) * z.h; }, true);
    });
}

void TripleIntegralWindow::FillExample()
{
    // Each row is one axis, in the order xi, xf, n, h. The z row asks for 2 layers.
    const Extended v[3][4] = {{2, 3, 3, 0}, {4, 10, 4, 0}, {0, 1, 2, 0}};
    for (int k = 0; k < 3; ++k) {
        AxisFields e = AxisAt(k);
        e.xi->SetValue(v[k][0]);
        e.xf->SetValue(v[k][1]);
        e.n->SetValue(v[k][2]);
        e.h->SetValue(v[k][3]);
    }
    // Must run while the fields still hold the example, since the layers are laid out from them;
    // the loop below then clears the fields.
    PageControl1Enter();
    InitialLabels();
    for (int k = 0; k < 3; ++k) {
        AxisFields e = AxisAt(k);
        for (TRxCalcEdit* f : {e.xi, e.xf, e.n, e.h}) f->SetValue(0);
    }
    Calcula->setEnabled(true);
}

// Turns the weighted sum T into the integral along z by the factor of the rule chosen for J nodes:
// 3h/8, h/3 or h/2. With T = 16 and hz = 0.5 that gives 3, about 2.667, or 4.
Extended TripleIntegralWindow::IntegralInZ(Extended T, Extended hz, int64_t J, bool trapezoidsOnly)
{
    switch (AxisRuleKindOf(J, trapezoidsOnly)) {
    case AxisRuleKind::Simpson2: return faultguard::Finite(hz * 3 * T / 8);
    case AxisRuleKind::Simpson1: return faultguard::Finite(hz * T / 3);
    case AxisRuleKind::Trapezoids: break;
    }
    return faultguard::Finite(hz * T / 2);
}

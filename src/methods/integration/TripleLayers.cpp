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
QString NomeCamada(int k) { return QStringLiteral("TriplaGrade_") + QString::number(k); }
}  // namespace

TTripleIntegralWindow::TTripleIntegralWindow(QWidget* parent) : TNodeGridWindow(true, 3, parent)
{
    // The window's own page control gives its name to the layers' one.
    TMethodWindow::PageControl1->setObjectName(QStringLiteral("PaginasJanela"));
    SetClientSize(680, 450);
    PageControl1 = new TPageControl(TabPrincipal);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFont(MakeFont(QStringLiteral("Arial"), -9));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* antes, QWidget* agora) {
        if (!FocusMovesWithinWindow(antes, agora)) return;
        const bool dentro = agora && (agora == PageControl1 || PageControl1->isAncestorOf(agora));
        const bool vinha = antes && (antes == PageControl1 || PageControl1->isAncestorOf(antes));
        if (dentro && !vinha && !entrando_) Guarded([this] { PageControl1Enter(); });
    });
}

void TTripleIntegralWindow::CriaCamadas(int k)
{
    if (static_cast<int>(Grades.size()) <= k) Grades.resize(static_cast<size_t>(k) + 1, nullptr);
    for (int m = 0; m <= k; ++m) {
        if (m < PageControl1->PageCount()) continue;
        TTabSheet* pagina = PageControl1->AddPage(QString());
        TStringGrid* g = nullptr;
        for (TStringGrid* c : findChildren<TStringGrid*>(NomeCamada(m))) {
            g = c;
            break;
        }
        if (!g) {
            g = new TStringGrid(pagina);
            g->setObjectName(NomeCamada(m));
        }
        Grades[static_cast<size_t>(m)] = g;
        g->setParent(pagina);
        auto* layout = new QVBoxLayout(pagina);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(g);
        PreparaGradeNos(g, true);
        g->setFont(PageControl1->font());
        LigaGradeNos(g);
        g->show();
    }
}

TStringGrid* TTripleIntegralWindow::ObtemGrade(int k)
{
    if (k < 0 || k >= kMaxCamadas) return nullptr;
    if (static_cast<int>(Grades.size()) <= k || !Grades[static_cast<size_t>(k)]) CriaCamadas(k);
    return Grades[static_cast<size_t>(k)];
}

void TTripleIntegralWindow::DefineGrade(int k, TStringGrid* grade)
{
    if (k < 0 || k >= kMaxCamadas) return;
    CriaCamadas(k);
    Grades[static_cast<size_t>(k)] = grade;
}

void TTripleIntegralWindow::RecusaCamadas(int64_t NX, int64_t NY, int64_t J)
{
    if (!GradeCabe(NX + 2, NY + 2, J)) throw Exception(kCamadasCheias);
}

void TTripleIntegralWindow::Reconstroi(const FourValues& x, const FourValues& y, const FourValues& z,
                                       const std::function<Extended(int64_t)>& zDaCamada, bool habilita)
{
    const int64_t J = RoundToInt64(z.n);
    Grades.resize(static_cast<size_t>(PageControl1->PageCount()), nullptr);
    for (int k = PageControl1->PageCount() - 1; k >= J; --k) {
        if (PageControl1->ActivePageIndex() == k && k > 0) PageControl1->SetActivePageIndex(k - 1);
        delete Grades[static_cast<size_t>(k)];
        delete PageControl1->Pages(k);
    }
    Grades.resize(static_cast<size_t>(J), nullptr);
    const TRegraDoEixo rz = RegraDoEixo(J, z.h, CBTrapezios->Checked());
    for (int64_t k = 0; k < J; ++k) {
        TStringGrid* g = ObtemGrade(static_cast<int>(k));
        PageControl1->Pages(static_cast<int>(k))
            ->SetCaption(U(LegendaCamada(FormataNumero(zDaCamada(k)), k, rz.Coeficiente(k + 1))));
        g->SetRowCount(static_cast<int>(RoundToInt64(y.n) + 2));
        g->SetColCount(static_cast<int>(RoundToInt64(x.n) + 2));
        g->SetFixedRows(2);
        g->SetFixedCols(2);
        CantosGradeNos(g);
        ConstroiMolduraNos(g, x, y, CBTrapezios->Checked(), metodo, metodo1, false);
        if (habilita) {
            g->setEnabled(true);
            TamanhosPadrao(g);
        }
    }
    metodo2->SetCaption(U(TextoRegraEixo(rz, 'Z', true)));
}

void TTripleIntegralWindow::PageControl1Enter()
{
    if (entrando_) return;
    entrando_ = true;
    RunAction(Calcula, [this] {
        AtRunEnd([this] { entrando_ = false; });
        if (!CompletaEixos(3, false)) return;
        const FourValues x = Eixo(0).Read(), y = Eixo(1).Read(), z = Eixo(2).Read();
        RecusaCamadas(RoundToInt64(x.n), RoundToInt64(y.n), RoundToInt64(z.n));
        Reconstroi(x, y, z, [&](int64_t k) { return z.xi + static_cast<Extended>(k) * z.h; }, true);
    });
}

void TTripleIntegralWindow::Exemplo()
{
    const Extended v[3][4] = {{2, 3, 3, 0}, {4, 10, 4, 0}, {0, 1, 2, 0}};
    for (int k = 0; k < 3; ++k) {
        AxisFields e = Eixo(k);
        e.xi->SetValue(v[k][0]);
        e.xf->SetValue(v[k][1]);
        e.n->SetValue(v[k][2]);
        e.h->SetValue(v[k][3]);
    }
    PageControl1Enter();
    RotulosIniciais();
    for (int k = 0; k < 3; ++k) {
        AxisFields e = Eixo(k);
        for (TRxCalcEdit* f : {e.xi, e.xf, e.n, e.h}) f->SetValue(0);
    }
    Calcula->setEnabled(true);
}

Extended TTripleIntegralWindow::IntegralEmZ(Extended T, Extended hz, int64_t J, bool soTrapezios)
{
    switch (TipoRegraDoEixo(J, soTrapezios)) {
    case TTipoRegraEixo::Simpson2: return faultguard::Finite(hz * 3 * T / 8);
    case TTipoRegraEixo::Simpson1: return faultguard::Finite(hz * T / 3);
    case TTipoRegraEixo::Trapezios: break;
    }
    return faultguard::Finite(hz * T / 2);
}

// The standard chart page of the method windows ("&Gráfico"): the chart, the
// abscissa choice, the axis limits, the curves to draw and their colours.
#include "platform/NumberText.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/Dialogs.h"
#include "framework/MethodWindow.h"
#include <QVBoxLayout>
#include <cmath>

namespace {

// The strip under the chart: as high as the controls placed in it, also
// after the window has been scaled.
class TPainelControles : public QWidget {
public:
    explicit TPainelControles(QWidget* parent) : QWidget(parent)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override
    {
        const QRect r = childrenRect();
        return QSize(r.right() + 4, r.bottom() + 4);
    }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ChildAdded || e->type() == QEvent::LayoutRequest) updateGeometry();
        return QWidget::event(e);
    }
};

const QColor clSilver(192, 192, 192);
const QColor clRed(255, 0, 0);
const QColor clGreen(0, 128, 0);

bool LeNumero(const TStringGrid* g, int col, int row, Extended& v)
{
    return TryStrToFloat(std::string(g->CellView(col, row)), v);
}

// A check box's font colour, which its caption is drawn in.
void PintaCaixa(TCheckBox* c, const QColor& cor)
{
    c->setProperty("FontColor", cor);
    c->setStyleSheet(QStringLiteral("color: %1").arg(cor.name()));
}
} // namespace

void TMethodWindow::BuildChartPage()
{
    auto* layout = new QVBoxLayout(TabGrafico);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Chart1 = new TChart(TabGrafico);
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setMinimumHeight(120);
    layout->addWidget(Chart1, 1);
    auto* painel = new TPainelControles(TabGrafico);
    layout->addWidget(painel);

    TGroupBox* abscissa = MakeGroup(painel, QStringLiteral("Abscissa:"), QRect(4, 2, 190, 86), "GroupBox20");
    CB = new TComboBox(abscissa);
    CB->setObjectName(QStringLiteral("CB"));
    CB->SetDropDownList(true);
    CB->SetItems({QStringLiteral("X"), QStringLiteral("Y")});
    CB->SetItemIndex(0);
    CB->setGeometry(8, 18, 60, 22);
    MakeLabel(abscissa, QStringLiteral("Limites:"), QRect(80, 14, 60, 16));
    MakeLabel(abscissa, QStringLiteral("Infer.:"), QRect(80, 34, 40, 18));
    AInf = MakeRealField(abscissa, "AInf", QRect(118, 32, 66, 21));
    MakeLabel(abscissa, QStringLiteral("Sup.:"), QRect(80, 58, 40, 18));
    ASup = MakeRealField(abscissa, "ASup", QRect(118, 56, 66, 21));

    TGroupBox* ordenadas = MakeGroup(painel, QStringLiteral("Ordenadas:"), QRect(200, 2, 300, 86), "GroupBox21");
    CY = MakeCheckBox(ordenadas, "CY", QStringLiteral("Y"), QRect(8, 18, 40, 18), true);
    CX = MakeCheckBox(ordenadas, "CX", QStringLiteral("X"), QRect(8, 40, 40, 18), false);
    MakeLabel(ordenadas, QStringLiteral("Limites:"), QRect(56, 14, 60, 16));
    MakeLabel(ordenadas, QStringLiteral("Infer.:"), QRect(56, 34, 40, 18));
    OInf = MakeRealField(ordenadas, "OInf", QRect(94, 32, 66, 21));
    MakeLabel(ordenadas, QStringLiteral("Sup.:"), QRect(56, 58, 40, 18));
    OSup = MakeRealField(ordenadas, "OSup", QRect(94, 56, 66, 21));
    for (TRxCalcEdit* f : {AInf, ASup, OInf, OSup}) f->SetDisplayFormat(QStringLiteral(",0.#####"));
    CBY = new TColorButton(QStringLiteral("Cores"), ordenadas);
    CBY->setObjectName(QStringLiteral("CBY"));
    CBY->setProperty("Tag", 1);
    CBY->setGeometry(170, 16, 56, 22);
    CBX = new TColorButton(QStringLiteral("Cores"), ordenadas);
    CBX->setObjectName(QStringLiteral("CBX"));
    CBX->setProperty("Tag", 13);
    CBX->setGeometry(170, 40, 56, 22);
    CBX->setEnabled(false);
    MakeLabel(ordenadas, QStringLiteral("Fundo:"), QRect(232, 14, 60, 16));
    CBFundo = new TColorButton(QStringLiteral("Cores"), ordenadas);
    CBFundo->setObjectName(QStringLiteral("CBFundo"));
    CBFundo->setGeometry(232, 32, 56, 22);

    auto botao = [&](const char* nome, const char* texto, QRect g, std::function<void()> acao) {
        auto* b = new TBitBtn(QString::fromUtf8(texto), painel);
        b->setObjectName(QString::fromLatin1(nome));
        b->setGeometry(g);
        b->OnClick = [acao = std::move(acao)](QObject*) { Guarded(acao); };
        return b;
    };
    BBTraca = botao("BBTraca", "&Traça", QRect(510, 8, 80, 24), [this] { GraficoClick(); });
    BBTraca->setEnabled(false);
    BBPadrao = botao("BBPadrao", "P&adrão", QRect(510, 36, 80, 24), [this] { BBPadraoClick(); });
    BBVolta = botao("BBVolta", "&Volta", QRect(510, 62, 80, 24), [this] { BBVoltaClick(); });

    CBFundo->OnClick = [this](QObject*) { Guarded([this] { CBFundoClick(); }); };
    CBY->OnClick = [this](QObject*) { Guarded([this] { CBYClick(); }); };
    CBX->OnClick = [this](QObject*) { Guarded([this] { CBXClick(); }); };
    CY->OnClick = [this](QObject*) { CYMouseUp(); };
    CX->OnClick = [this](QObject*) { CXMouseUp(); };

    // The two series the chart holds at design: red and green.
    Chart1->SetColor(clSilver);
    Chart1->AddSeries(TSeriesKind::FastLine, QStringLiteral("Series1"), clRed);
    Chart1->AddSeries(TSeriesKind::FastLine, QStringLiteral("Series2"), clGreen);
}

// The shared part of the creation that concerns the chart.
void TMethodWindow::PrepareChart()
{
    TChartSeries* s1 = Chart1->Series(0);
    TChartSeries* s2 = Chart1->Series(1);
    s1->SetTitle(QStringLiteral("Y"));
    s2->SetTitle(QStringLiteral("X"));
    CBFundo->SetFontColor(Chart1->Color());
    CBY->SetFontColor(s1->SeriesColor());
    PintaCaixa(CY, s1->SeriesColor());
    CBX->SetFontColor(s2->SeriesColor());
    PintaCaixa(CX, s2->SeriesColor());
    Chart1->LeftAxis().Automatic = true;
    s1->Clear();
    s2->Clear();
}

namespace {

// Axis limits from two fields: both 0 leaves the axis automatic.
void Limites(TChartAxis& eixo, Extended a, Extended b)
{
    if (a != 0 || b != 0) {
        double mx = static_cast<double>(std::max(a, b));
        double mn = static_cast<double>(std::min(a, b));
        if (eixo.Minimum > mx) eixo.Minimum = mx;
        eixo.SetMinMax(mn, mx);
    } else {
        eixo.Automatic = true;
    }
}
} // namespace

void TMethodWindow::GraficoClick() { PlotGrid(d); }

void TMethodWindow::PlotGrid(TStringGrid* grade)
{
    if (!Chart1) return;
    PageControl1->SetActivePage(TabGrafico);
    if (CB->ItemIndex() < 0) CB->SetItemIndex(0);
    Chart1->FreeAllSeries();
    Chart1->SetColor(CBFundo->FontColor());
    struct Curva {
        TCheckBox* caixa;
        TColorButton* cor;
        int ordenada;
    };
    const Curva curvas[] = {{CY, CBY, ChartColumnY}, {CX, CBX, ChartColumnX}};
    const int abscissa = CB->ItemIndex() + 1;
    for (const Curva& c : curvas) {
        if (!c.caixa->Checked()) continue;
        TChartSeries* s = Chart1->AddSeries(TSeriesKind::FastLine, c.caixa->Caption(), c.cor->FontColor());
        Limites(Chart1->LeftAxis(), OInf->Value(), OSup->Value());
        Limites(Chart1->BottomAxis(), AInf->Value(), ASup->Value());
        if (!grade) continue;
        const int ultima = grade->RowCount() - 1;
        for (int r = 1; r <= ultima; ++r) {
            Extended x, y;
            if (!LeNumero(grade, abscissa, r, x) || !LeNumero(grade, c.ordenada, r, y)) continue;
            if (std::fabs(x) < 1e300L && std::fabs(y) < 1e300L) s->AddXY(x, y);
        }
    }
    Chart1->Refresh();
}

void TMethodWindow::BBPadraoClick()
{
    if (!Chart1) return;
    CB->SetItemIndex(0);
    CX->SetChecked(false);
    CBX->setEnabled(false);
    CY->SetChecked(true);
    CBY->setEnabled(true);
    for (TRxCalcEdit* f : {AInf, ASup, OInf, OSup}) f->SetValue(0);
    CBFundo->SetFontColor(clSilver);
    PintaCaixa(CY, clRed);
    CBY->SetFontColor(clRed);
    PintaCaixa(CX, clGreen);
    CBX->SetFontColor(clGreen);
}

void TMethodWindow::BBVoltaClick() { PageControl1->SetActivePageIndex(0); }

void TMethodWindow::CBFundoClick()
{
    if (!CBFundo || !CBFundo->Choose()) return;
    Chart1->SetColor(CBFundo->FontColor());
}

void TMethodWindow::CBYClick()
{
    if (!CBY || !CBY->Choose()) return;
    PintaCaixa(CY, CBY->FontColor());
    if (TChartSeries* s = Chart1->FindSeries(QStringLiteral("Y"))) s->SetSeriesColor(CBY->FontColor());
}

void TMethodWindow::CBXClick()
{
    if (!CBX || !CBX->Choose()) return;
    PintaCaixa(CX, CBX->FontColor());
    if (TChartSeries* s = Chart1->FindSeries(QStringLiteral("X"))) s->SetSeriesColor(CBX->FontColor());
}

void TMethodWindow::CYMouseUp()
{
    if (CBY) CBY->setEnabled(CY->Checked());
}

void TMethodWindow::CXMouseUp()
{
    if (CBX) CBX->setEnabled(CX->Checked());
}

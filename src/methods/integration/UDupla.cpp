#include "methods/integration/UDupla.h"
#include "platform/ui/QtText.h"
#include "methods/integration/IntegrationWindow.h"
#include "numeric/NumberFormat.h"
#include "platform/Exceptions.h"
#include "platform/FloatFaults.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"
#include <QCursor>

namespace {

// Values read from the body cells and written back as weighted texts.
class CelulasLidas : public PlaneSource {
public:
    explicit CelulasLidas(TStringGrid* d) : d_(d) {}
    Extended Valor(int64_t i, int64_t j) override
    {
        return LeValorPonderado(std::string(d_->CellView(static_cast<int>(i + 1), static_cast<int>(j + 1))));
    }
    void Escreve(int64_t i, int64_t j, int peso, Extended v) override
    {
        d_->SetCells(static_cast<int>(i + 1), static_cast<int>(j + 1), TextoPonderado(peso, FormataNumero(v)));
    }

private:
    TStringGrid* d_;
};

}  // namespace

TfrmDupla::TfrmDupla(QWidget* parent) : TNodeGridWindow(true, 2, parent)
{
    setObjectName(QStringLiteral("frmDupla"));
    setWindowTitle(U("Integração Numérica dada a Tabela - Integral Dupla de f(x,y) dx dy"));
    d = MakeResultGrid(TabPrincipal, "d", QRect(8, 84, 664, 200));
    PreparaGradeNos(d, true);
    LigaGradeNos(d);
    d->OnEnter = [this](TStringGrid*) { Guarded([this] { dEnter(); }); };
    Dispoe(d, 84, 2, U("z="), U("f(x,y) dy dx"));
    d->setEnabled(true);
    MolduraInicialNos(d);
    RotulosIniciais();
    Calcula->setEnabled(true);
}

void TfrmDupla::dEnter()
{
    RunAction(Calcula, [this] {
        if (!CompletaEixos(2, false)) return;
        const FourValues x = Eixo(0).Read(), y = Eixo(1).Read();
        const int64_t Nx = RoundToInt64(x.n), Ny = RoundToInt64(y.n);
        if (!GradeCabe(Nx + 2, Ny + 2)) {
            nx->setFocus();
            throw Exception(kGradeCheia);
        }
        d->SetFixedRows(2);
        d->SetFixedCols(2);
        d->SetCurrent(2, 2);
        ConstroiMolduraNos(d, x, y, CBTrapezios->Checked(), metodo, metodo1, true);
        d->setEnabled(true);
    });
}

void TfrmDupla::CalculaClick()
{
    RunCalculation([this] {
        RotulosIniciais();
        CBTrapezios->setEnabled(false);
        AtRunEnd([this] {
            CBTrapezios->setEnabled(true);
            TamanhosPadrao(d);
        });
        if (!CompletaEixos(2, true)) return;
        const FourValues x = Eixo(0).Read(), y = Eixo(1).Read();
        const int64_t Nx = RoundToInt64(x.n), Ny = RoundToInt64(y.n);
        RecusaGrade(Nx, Ny);
        ConstroiMolduraNos(d, x, y, CBTrapezios->Checked(), metodo, metodo1, true);
        d->SetCurrent(2, 2);
        const std::vector<int> Cx = CoeficientesX(d, Nx), Cy = CoeficientesY(d, Ny);
        CelulasLidas celulas(d);
        const TSomaPlano soma = SomaPlano(Nx, Cx.data(), Ny, Cy.data(), celulas);
        somatorio->SetCaption(U(std::string("Valor do Somatório = ") + FormataNumero(soma.S)));
        const bool trap = CBTrapezios->Checked();
        const Extended M = faultguard::Finite(MultiplicadorPlano(x.h, TipoRegraDoEixo(Nx, trap), y.h,
                                                                 TipoRegraDoEixo(Ny, trap)));
        const Extended I = faultguard::Finite(soma.S * M);
        Integral->SetCaption(U(std::string("Valor da Integral = ") + FormataNumero(I)));
        d->setEnabled(true);
    });
}

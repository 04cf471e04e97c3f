#include "framework/StepWindow.h"
#include "numeric/StepRun.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

TStepWindow::TStepWindow(const WindowShape& shape, const StepControls& controls, QWidget* parent)
    : TMethodWindow(shape, parent)
{
    Passo = Calcula;
    Passo->setObjectName(QString::fromLatin1(controls.StepButton));
    BBOrigem = new TBitBtn(QString::fromUtf8("R&einicia"), TabPrincipal);
    BBOrigem->setObjectName(QString::fromLatin1(controls.RestartButton));
    BBOrigem->OnClick = [this](QObject*) { Guarded([this] { BBOrigemClick(); }); };
    BBOrigem->setEnabled(false);
    cBPasso = MakeCheckBox(TabPrincipal, controls.StepBox, QString::fromUtf8("Execução Passo a Passo"),
                           QRect(), false);
}

void TStepWindow::PassoClick()
{
    if (Calculating() || !Passo->isEnabled()) return;
    StepBeginClick();
    BBOrigem->setEnabled(true);
    ShowStepLabels();
    RunCalculation([this] {
        // However the click ends: the table and labels, then the chart buttons.
        AtRunEnd([this] {
            if (Grafico) Grafico->setEnabled(true);
            if (BBTraca) BBTraca->setEnabled(true);
        });
        AtRunEnd([this] { EndOfStepClick(); });
        Parado = false;
        RunStepClick([this] { return StepPass(); }, [this] { return AfterStepPass(); });
    });
    if (StepFinished()) Passo->setEnabled(false);
}

bool TStepWindow::AfterStepPass()
{
    ShowStepLabels();
    if (OnPasso) OnPasso(StepNumber());
    RunControl& run = RunContract();
    run.Pump(StepNumber());
    return cBPasso->Checked() || run.Stopped();
}

void TStepWindow::DefaultColumnWidths()
{
    if (TStringGrid* g = StepGrid()) g->ResetColWidths();
}

void TStepWindow::EndOfStepClick()
{
    if (TStringGrid* g = StepGrid()) {
        // Costs what the columns and rows of another size cost, so a stop is
        // quick at any table size.
        DefaultColumnWidths();
        g->ResetRowHeights();
        // Bring the last written row into view: jump to the top and back.
        const int col = g->Col(), row = g->Row();
        g->SetCurrent(1, 1);
        g->update();
        g->SetCurrent(col, row);
        g->update();
    }
    ShowStepLabels();
}

void TStepWindow::BBOrigemClick()
{
    StepRestart();
    BBOrigem->setEnabled(false);
    Parado = true;
    // During a run the guard enables the button when the run has unwound.
    if (!Calculating()) Passo->setEnabled(true);
    DefaultColumnWidths();
    ShowStepLabels();
}

void TStepWindow::PlaceStepControl(QWidget* control, QWidget* parent, const QRect& geom)
{
    // Taken out and put back, it goes to the end of the Tab order, after the
    // controls made before it, as if it were made here.
    control->setParent(nullptr);
    control->setParent(parent);
    control->setGeometry(geom);
    StampCreation(control);
    control->show();
}

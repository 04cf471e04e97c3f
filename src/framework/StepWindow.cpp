#include "framework/StepWindow.h"
#include "numeric/StepRun.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

StepProtocol::StepProtocol(MethodWindow& window, const StepControls& controls)
    : window_(window), restartDisablesItself_(controls.RestartDisablesItself),
      restartAtClick_(controls.RestartAtClick), chartButtonsAtEnd_(controls.ChartButtonsAtEnd),
      labelsAtPump_(controls.LabelsAtPump)
{
    Passo = window.Calcula;
    Passo->setObjectName(QString::fromLatin1(controls.StepButton));
    if (!controls.RestartButton) return;
    BBOrigem = new TBitBtn(QString::fromUtf8(controls.RestartCaption), window.MainTab);
    BBOrigem->setObjectName(QString::fromLatin1(controls.RestartButton));
    BBOrigem->OnClick = [this](QObject*) { Guarded([this] { BBOrigemClick(); }); };
    BBOrigem->setEnabled(false);
}

void StepProtocol::PassoClick()
{
    if (window_.Calculating() || !Passo->isEnabled()) return;
    if (StepRefused()) return;
    StepBeginClick();
    if (restartAtClick_ && BBOrigem) BBOrigem->setEnabled(true);
    ShowStepLabels();
    // A run may end with the fault of its last work (a part that follows the
    // pass that ended it): the finished run keeps "&Calcula >>" disabled then
    // too.
    try {
        RunStepFrame([this] {
            // However the click ends: the table and labels, then the chart
            // buttons.
            if (chartButtonsAtEnd_)
                AtStepFrameEnd([this] {
                    if (window_.Grafico) window_.Grafico->setEnabled(true);
                    if (window_.BBTraca) window_.BBTraca->setEnabled(true);
                });
            AtStepFrameEnd([this] { EndOfStepClick(); });
            AtStepFrameStop([this] { StepStopped(); });
            RunStepClick([this] { return StepPass(); }, [this] { return AfterStepPass(); });
        });
    } catch (...) {
        if (StepFinished()) Passo->setEnabled(false);
        throw;
    }
    if (StepFinished()) Passo->setEnabled(false);
}

bool StepProtocol::AfterStepPass()
{
    if (!labelsAtPump_ || StepPumpDue()) ShowStepLabels();
    if (OnStep) OnStep(StepNumber());
    RunControl& run = window_.RunContract();
    const bool pumped = StepPumpDue();
    if (pumped) run.Pump(StepNumber());
    StepPassDone(pumped);
    // A stop ends the click through the frame, which shows it.
    run.Check();
    return cBPasso->Checked();
}

void StepProtocol::DefaultColumnWidths()
{
    if (TStringGrid* g = StepGrid()) g->ResetColWidths();
}

void StepProtocol::EndOfStepClick()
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
    StepEndClick();
}

void StepProtocol::BBOrigemClick()
{
    if (!BBOrigem || !StepRestartAllowed()) return;
    StepRestart();
    if (restartDisablesItself_) BBOrigem->setEnabled(false);
    window_.RequestStop();
    // During a run the guard enables the button when the run has unwound.
    if (!window_.Calculating()) Passo->setEnabled(true);
    DefaultColumnWidths();
    ShowStepLabels();
}

void StepProtocol::PlaceStepControl(QWidget* control, QWidget* parent, const QRect& geom)
{
    // Taken out and put back, it goes to the end of the Tab order, after the
    // controls made before it, as if it were made here.
    control->setParent(nullptr);
    control->setParent(parent);
    control->setGeometry(geom);
    StampCreation(control);
    control->show();
}

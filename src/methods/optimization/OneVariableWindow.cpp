/*
 * Builds the controls of a one-variable optimisation window from its design and drives a derived
 * window's run through them. A click on Calcula checks the inputs and hands over to the step
 * window, which calls back StepPass() to start or advance the run and ShowStepLabels() to show it.
 * Edits of the fields other than precisao, edits of the formulas and the focus leaving TipoOtim
 * restart the run, but only once ready_ is set. The derived window must call AttachRun() before
 * the first click or edit, because run_ is used without a null test.
 */
#include "methods/optimization/OneVariableWindow.h"
#include "platform/ui/QtText.h"
#include "platform/ui/FocusHandlers.h"
#include "framework/UFuncoes.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Chart.h"
#include "platform/ui/ControlProps.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QRadioButton>
#include <cstring>

ChartPageDesign OneVariableChartDesign()
{
    ChartPageDesign d;
    d.AbscissaChoice = false;
    d.LowerCaption = "Inferior:";
    d.UpperCaption = "Superior:";
    d.StepAndCount = true;
    d.ZoomHint = true;
    d.DefaultsClearAbscissa = false;
    ChartCurve y;
    y.Box = nullptr;   // always drawn; its colour button under "Ordenada Y:"
    y.Caption = "Y";
    y.ColorButton = "CBY";
    y.Color = clRed;
    y.Ticked = true;
    y.Title = "Y";
    y.PaintBox = false;
    y.Sorted = true;
    y.Tag = 1;
    // BBTracaClick() counts on this being the one curve: it takes series 0 and title 0.
    d.Curves = {y};
    d.ColorLabel = "Ordenada Y:";
    return d;
}

OneVariableOptimWindow::OneVariableOptimWindow(const OneVariableDesign& design, QWidget* parent)
    : StepWindow(WindowShape{true, true, design.Chart}, StepControls{"Calcula", "BBOrigem", "cBPasso"}, parent)
{
    setObjectName(QString::fromLatin1(design.Name));
    setWindowTitle(U(design.Caption));
    SetClientSize(design.Width, design.Height);
    QWidget* p = MainTab;
    const int width = design.Width - 10;

    const int formulaLines = static_cast<int>(design.Formulas.size());
    // The criteria, the kind choice where there is one, the fields, the formulas.
    const int fieldsRow = design.KindChoice ? 94 : 56;
    // With the kind choice and one formula this is 94 + 26 + 24 = 144; each further formula adds
    // 24 and pushes everything below it down.
    const int groupHeight = fieldsRow + 26 + 24 * formulaLines;
    GroupBox1 = MakeGroup(p, U("Entre com os &Valores:"), QRect(4, 4, width, groupHeight), "GroupBox1");

    RG1 = new TRadioGroup(GroupBox1);
    RG1->setObjectName(QStringLiteral("RG1"));
    RG1->SetCaption(U("Critério de Parada:"));
    RG1->setGeometry(8, 14, width - 16, 38);
    QStringList criteria;
    for (const char* c : design.Criteria) criteria << U(c);
    RG1->SetItems(criteria);
    RG1->SetColumns(4);
    RG1->SetItemIndex(design.DefaultCriterion);

    if (design.KindChoice) {
        TipoOtim = new TRadioGroup(GroupBox1);
        TipoOtim->setObjectName(QStringLiteral("TipoOtim"));
        TipoOtim->SetCaption(U("Tipo de Otimização"));
        TipoOtim->setGeometry(8, 52, width - 16, 38);
        TipoOtim->SetItems({U("Maximização (Achar o máximo local)"), U("Minimização (Achar o mínimo local)")});
        TipoOtim->SetColumns(2);
        TipoOtim->SetItemIndex(0);
    }

    // The numeric fields on one line.
    int x = 8;
    // The width is shared evenly: at the default 682 three fields get (672 - 16) / 3 = 218 each,
    // of which 146 go to the edit box. An empty list divides by 1 instead of 0.
    const int pitch = (width - 16) / static_cast<int>(design.Fields.size() ? design.Fields.size() : 1);
    int label = 1;
    for (const OneVariableField& f : design.Fields) {
        const QString nameLabel = QStringLiteral("Label%1").arg(label++);
        MakeLabel(GroupBox1, U(f.Label), QRect(x, fieldsRow + 3, 60, 16), nameLabel.toLatin1().constData());
        TRxCalcEdit* field = MakeRealField(GroupBox1, f.Name, QRect(x + 62, fieldsRow, pitch - 72, 21));
        // Set before OnChange is attached below, so a default value does not count as an edit.
        field->SetValue(f.Value);
        fields_.push_back(field);
        x += pitch;
    }
    // A name the design lacks leaves its pointer null. CalculaClick(), InputsValid(),
    // GraficoClick() and BBTracaClick() use xi or xf without a test, so a design without these two
    // fields needs its own versions of them.
    for (TRxCalcEdit* f : fields_) {
        if (f->objectName() == QStringLiteral("xi")) xi = f;
        if (f->objectName() == QStringLiteral("xf")) xf = f;
        if (f->objectName() == QStringLiteral("precisao")) precisao = f;
    }
    // Ten optional decimals, so that the 1e-7 set below is shown in full as 0.0000001.
    if (precisao) precisao->SetDisplayFormat(QStringLiteral("0.##########"));

    int y = fieldsRow + 24;
    const int formulaLabel = design.FormulaLabelWidth;
    for (const OneVariableFormula& f : design.Formulas) {
        MakeLabel(GroupBox1, U(f.Label), QRect(8, y + 3, formulaLabel, 16));
        TEdit* e = MakeFormulaField(GroupBox1, f.Name, QRect(8 + formulaLabel, y, width - 24 - formulaLabel, 21),
                                    U(f.Text));
        formulas_.push_back(e);
        y += 24;
    }
    // The lookup goes through formulas_, so it has to follow the loop; it gives null when the
    // design has no formula of this name.
    funcao = Formula("funcao");

    // Result labels with the step box on the right.
    const int below = 4 + groupHeight + 4;
    Iteracao = MakeResultLabel(p, "Iteracao", U("Número de Iterações: 0"), QRect(8, below, 480, 16));
    Otimo = MakeResultLabel(p, "Otimo", U("Valor Ótimo:"), QRect(8, below + 18, 480, 16));
    for (TLabel* l : {Iteracao, Otimo}) l->OnClick = [this](QObject* s) { Guarded([&] { OtimoClick(s); }); };
    PlaceStepControl(cBPasso, p, QRect(width - 170, below, 170, 18));

    // The buttons.
    const int buttons = below + 38;
    Calcula->setGeometry(8, buttons, 100, 25);
    Grafico->setGeometry(114, buttons, 100, 25);
    Novo->setGeometry(220, buttons, 100, 25);
    Sair->setGeometry(326, buttons, 100, 25);
    PlaceStepControl(BBOrigem, p, QRect(432, buttons, 100, 25));
    const QString stopHint = U("Para interromper o processamento dê um clique em Novo ou Sair.");
    // The casts give the braced list a single element type.
    for (QWidget* b : {static_cast<QWidget*>(Novo), static_cast<QWidget*>(Sair)}) {
        SetControlHint(b, stopHint);
        SetControlShowHint(b, true);
    }

    // The iteration table.
    const int top = buttons + 31;
    // The grid takes the height that is left. With the default size, the kind choice and one
    // formula, below is 152, buttons 190 and top 221, which leaves 400 - 30 - 221 = 149; each
    // further formula costs the grid 24.
    d = MakeResultGrid(p, "d", QRect(8, top, width - 8, design.Height - 30 - top));
    SetUpGrid(d, 44, 18, 9);
    const int columns = static_cast<int>(design.Headers.size());
    d->SetColCount(columns);
    d->SetRowCount(design.CreationRows);
    for (int c = 0; c < columns; ++c) d->SetCells(c, 0, design.Headers[size_t(c)]);
    // Row 0 holds the headers, so the captions start at row 1: six creation rows give 1 to 5.
    for (int r = 1; r < design.CreationRows; ++r) d->SetCells(0, r, " " + std::to_string(r) + " - ");
    d->SetCurrent(1, 1);
    // The sink belongs to this base class, so it outlives a run that a derived window holds as a
    // member and that keeps a reference to it.
    sink_ = std::make_unique<GridTableSink>(d);


    // The chart page's step and count.
    h = Chart()->h;
    n = Chart()->n;

    // Inputs that start the run over.
    for (TRxCalcEdit* f : fields_) {
        // The run takes its precision when it starts, so an edit here touches no running one and
        // counts from the next start.
        if (f == precisao) continue;
        f->OnChange = [this](QObject* s) {
            xiChange(s);
            if (ready_) BBOrigemClick();
        };
    }
    for (TEdit* e : formulas_)
        e->OnChange = [this](QObject*) {
            if (ready_) BBOrigemClick();
        };
    if (TipoOtim) {
        // Focus events go to the widget that holds the focus, here mostly a radio button, so the
        // buttons need the filter as well as the group.
        TipoOtim->installEventFilter(this);
        for (int i = 0; i < static_cast<int>(TipoOtim->Items().size()); ++i)
            if (QRadioButton* b = TipoOtim->Button(i)) b->installEventFilter(this);
    }

    // Replaces whatever value the design gave this field.
    if (precisao) precisao->SetValue(1e-7L);
    BBOrigem->setEnabled(false);
    Calcula->setEnabled(true);
    Grafico->setEnabled(true);
    BBTraca->setEnabled(true);
    // Has to stay last: until here the handlers above must not restart a run, since run_ is still
    // null.
    ready_ = true;
}

OneVariableOptimWindow::~OneVariableOptimWindow()
{
    // Lowered first, so that a change or focus event arriving during the teardown no longer
    // restarts the run.
    ready_ = false;
    if (!TipoOtim) return;
    TipoOtim->removeEventFilter(this);
    for (int i = 0; i < static_cast<int>(TipoOtim->Items().size()); ++i)
        if (QRadioButton* b = TipoOtim->Button(i)) b->removeEventFilter(this);
}

TRxCalcEdit* OneVariableOptimWindow::Field(const char* name) const
{
    for (TRxCalcEdit* f : fields_)
        if (f->objectName() == QLatin1String(name)) return f;
    return nullptr;
}

TEdit* OneVariableOptimWindow::Formula(const char* name) const
{
    for (TEdit* e : formulas_)
        if (e->objectName() == QLatin1String(name)) return e;
    return nullptr;
}

bool OneVariableOptimWindow::Maximizing() const { return !TipoOtim || TipoOtim->ItemIndex() == 0; }

bool OneVariableOptimWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (ready_ && TipoOtim && event->type() == QEvent::FocusOut && FocusEventMovesWithinWindow(event)) {
        // The focus leaving the kind group (not just moving between its items).
        QWidget* now = QApplication::focusWidget();
        // The new focus widget decides: another radio button of the group keeps the run, while a
        // control outside it, or none at all, restarts it.
        if (!now || !TipoOtim->isAncestorOf(now)) Guarded([this] { BBOrigemClick(); });
    }
    // The event is only watched, so it still takes its normal course.
    return StepWindow::eventFilter(watched, event);
}

void OneVariableOptimWindow::closeEvent(QCloseEvent* e)
{
    if (Calculating()) {
        // A running click is only stopped; the window stays.
        RequestStop();
        // The close is dropped, not postponed: once the click has ended, the window has to be
        // closed again.
        e->ignore();
        return;
    }
    StepWindow::closeEvent(e);
}

bool OneVariableOptimWindow::InputsValid() const
{
    // The comparison is strict, so an interval of zero length is refused as well as a reversed
    // one.
    return !FormulaEmpty(funcao) && xi->Value() < xf->Value();
}

void OneVariableOptimWindow::CalculaClick()
{
    if (Calculating() || !Calcula->isEnabled()) return;
    if (!InputsValid()) {
        xi->setFocus();
        return;
    }
    PassoClick();
}

bool OneVariableOptimWindow::StepPass()
{
    interrupted_ = false;
    // A converged run is no longer in progress, so a pass made after convergence starts a new run
    // instead of adding a step.
    if (!RunInProgress()) {
        StartRun();
    } else {
        StepRun();
    }
    // Read after the pass, so a start or step that converges at once already returns false.
    return RunInProgress();
}

void OneVariableOptimWindow::StepRestart()
{
    run_->Reset();
    interrupted_ = false;
}

OneVariableLabels OneVariableOptimWindow::Labels() const
{
    OneVariableLabels l;
    const QString lines = QString::number(run_->Iterations());
    // Convergence has to be tested first: it also clears the in-progress flag, so the next branch
    // would show a finished run as 0 iterations.
    if (RunConverged()) {
        l.Iteracao = U("Número de Iterações: ") + lines + QStringLiteral("  *** FIM.");
        l.Otimo = U("Valor Ótimo = ") + QString::fromStdString(FormataNumero(run_->OptimumF())) + QStringLiteral(" para X = ")
                  + QString::fromStdString(FormataNumero(run_->OptimumX()));
    } else if (!RunInProgress()) {
        l.Iteracao = U("Número de Iterações: 0");
        l.Otimo = U("Valor Ótimo:");
    } else {
        l.Iteracao = interrupted_ ? U("Número de Iterações: Interrompido.") : U("Número de Iterações: ") + lines;
        l.Otimo = U("Valor Ótimo = ");
    }
    return l;
}

// The flag holds until the next pass or restart clears it; meanwhile Labels() shows the
// interruption in place of the count.
void OneVariableOptimWindow::StepStopped()
{
    // A stop of a run that goes on (not a reset, which leaves no run).
    interrupted_ = RunInProgress() && !RunConverged();
}

void OneVariableOptimWindow::ShowStepLabels()
{
    const OneVariableLabels l = Labels();
    Iteracao->SetCaption(l.Iteracao);
    Otimo->SetCaption(l.Otimo);
}

void OneVariableOptimWindow::OtimoClick(QObject* sender) { CopiaValorDoRotulo(sender); }

void OneVariableOptimWindow::GraficoClick()
{
    // The limits go to the chart page before the plot is asked for, so the curve covers the search
    // interval.
    Chart()->PresetAbscissa(xi->Value(), xf->Value());
    BBTracaClick();
}

void OneVariableOptimWindow::BBTracaClick()
{
    if (FormulaEmpty(funcao)) return;
    RunCalculation(BBTraca, [this] {
        TChartPage* page = Chart();
        PageControl1->SetActivePage(ChartTab);
        // The series is made at the first plot and reused by later ones, which keeps index 0 valid
        // for the lines below.
        if (Chart1->SeriesCount() == 0) page->AddSeries(0);
        TChartSeries* s = Chart1->Series(0);
        s->SetTitle(page->Title(0));
        Chart1->LeftAxis().Automatic = true;
        Chart1->SetColor(CBFundo->FontColor());
        s->SetSeriesColor(CBY->FontColor());
        const ChartRange preset{xi->Value(), xf->Value(), 0, 0};
        // Registered before the plot begins, so it is already in place if PlotFormula() ends
        // early.
        AtRunEnd([this] { Grafico->setEnabled(true); });
        page->PlotFormula(s, funcao->Text(), &preset, RunContract());
        Chart1->Refresh();
    });
}

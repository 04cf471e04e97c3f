// The Chebyshev approximation of a function typed as sentences (a formula
// per range) on [A, B]: the polynomial's power coefficients, its line of
// text, and the chart of the polynomial against the function
// (TfrmChebyshev, menu 9.6).
#pragma once
#include "framework/MethodWindow.h"
#include "methods/fitting/Chebyshev.h"
#include "numeric/FittedCurve.h"
#include <functional>
#include <string>
#include <vector>

class TMemo;

class TfrmChebyshev : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmChebyshev(QWidget* parent = nullptr);

    TGroupBox* GB = nullptr;
    TRxCalcEdit* xxa = nullptr;
    TRxCalcEdit* xxb = nullptr;
    TRxCalcEdit* m = nullptr;
    TRxCalcEdit* ng = nullptr;
    TStringGrid* y = nullptr;
    TMemo* Memo1 = nullptr;
    // The chart page's own fields.
    TRxCalcEdit* hgraf = nullptr;
    TRxCalcEdit* ngraf = nullptr;
    TColorButton* CBF = nullptr;

    // The chart data: the grid's sentences and the polynomial's text.
    TGrafInterpol DadosGrafico;
    const std::string& FormulaAjuste() const { return fitFormula_; }
    void DefineFormulaAjuste(const std::string& texto) { fitFormula_ = texto; }

    void CalculaClick() override;
    void GraficoClick() override;
    void BBTracaClick() override { GraficoClick(); }
    void BBPadraoClick() override;
    void Grafico2();
    void xxaChange(QObject* sender);
    void yExit();

    // Called at each pump of a run, before it (tests act in the middle of a
    // run through it).
    std::function<void()> OnPump;

private:
    // The sentence grid for the current m, A and B; `creation` empties its
    // cells first.
    void MontaGradeSentencas(bool creation);
    // The coefficient grid for the current degree; `empty` clears its values.
    // In a run, `run` is pumped after every kRunCadence rows; once the user
    // stopped it the result is false, and the rows not yet labelled are
    // dropped when the grid had to grow for them, or else (already headed by
    // the rebuild) keep their heading and lose their value.
    bool MontaGradeCoeficientes(bool empty, RunControl* run = nullptr);
    // The calculation's sentence list from rows 1..m, each formula added to
    // `parser` (unreadable limits written back as "0"), in sentences_.
    // `run` is pumped after every kRunCadence rows; a stop there leaves by
    // RunStopped.
    const std::vector<fitting::Sentence>& LeSentencas(TExpressionParser& parser, RunControl& run);
    // The list of the last run. A stopped run leaves it to the next one,
    // which reuses its memory: giving millions of sentences back would keep
    // the user waiting after the click; a run that gets to its results gives
    // it back.
    std::vector<fitting::Sentence> sentences_;
    std::string fitFormula_;
    Extended x_ = 0;
};

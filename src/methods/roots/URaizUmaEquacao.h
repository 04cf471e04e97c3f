// The seven one-equation root windows: bisection, regula falsi, Pegasus,
// Newton, fixed-point iteration, secants and Müller. They share one shape
// (TfrmRaizUmaEquacao): the formula field(s), the start fields, the
// precision, the stop criterion, the step box, the iteration table `t`, the
// three result labels, "R&einicia" and the chart page that plots f itself.
// Each window only says which method it runs and what its fields are called.
// The iteration itself is the RootRun of RootIteration.h; this window lends it
// its grid (RootTable) and its fields, parser and message pump
// (RootClickHost).
#pragma once
#include "methods/roots/RootIteration.h"
#include "methods/roots/RootParsedFormulas.h"
#include "framework/MethodWindow.h"
#include <functional>
#include <memory>

class TChartSeries;
class TMemo;
class TRadioGroup;

// What tells one window of the family from another.
struct TConfigRaiz {
    RootMethod Metodo;
    const char* Nome;          // form name
    const char* Titulo;        // window caption
    const char* Formula;       // default formula
    const char* RotuloFormula; // label before the formula field
    const char* RotuloA;       // label of the first start field
    const char* RotuloB;       // label of the second (null: none)
    const char* RotuloC;       // label of the third (null: none)
    Extended A, B, C;          // start defaults
    bool DicaGrafico;          // "G&ráfico " carries the hint on how to read the chart
};

class TfrmRaizUmaEquacao : public TMethodWindow, private RootTable, private RootClickHost {
    Q_OBJECT
public:
    explicit TfrmRaizUmaEquacao(const TConfigRaiz& config, QWidget* parent = nullptr);
    ~TfrmRaizUmaEquacao() override;

    TRadioGroup* RGParada = nullptr;
    TEdit* funcao = nullptr;
    TEdit* derivada = nullptr;      // Newton only
    TRxCalcEdit* xa = nullptr;      // `xo` in Newton and the fixed-point window
    TRxCalcEdit* xb = nullptr;
    TRxCalcEdit* xc = nullptr;      // Müller only
    TRxCalcEdit* xo = nullptr;      // the same field as xa where it is called so
    TRxCalcEdit* precisao = nullptr;
    TCheckBox* cBPasso = nullptr;
    TLabel* resultado = nullptr;
    TLabel* Erro = nullptr;
    TLabel* Iteracao = nullptr;
    TBitBtn* Passo = nullptr;       // "&Calcula >>" (the base's Calcula)
    TBitBtn* BBOrigem = nullptr;
    TStringGrid* t = nullptr;
    TMemo* Memo1 = nullptr;         // Newton and the fixed-point window
    // Chart page: abscissa step and number of points.
    TRxCalcEdit* h = nullptr;
    TRxCalcEdit* n = nullptr;
    // Extra curves of Newton (Y´) and of the fixed-point window (x = F(x)).
    TCheckBox* CY1 = nullptr;
    TColorButton* CBY1 = nullptr;

    const RootRun& Run() const { return *run_; }

    void PassoClick();
    void CalculaClick() override { PassoClick(); }
    void BBOrigemClick();
    void GraficoClick() override;
    void BBTracaClick();
    void BBPadraoClickRaiz();

    // Called after every pass, before the message pump (tests use it to act
    // in the middle of a run).
    std::function<void(int numIteracao)> OnPasso;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // RootTable
    void SetRowCount(int rows) override;
    void SetNumber(int col, int row, Extended v) override;
    void SetEmpty(int col, int row) override;
    void CopyFromRowAbove(int col, int row) override;
    void SetCaption(int row) override;
    void Select(int col, int row) override;
    // RootClickHost
    void CompileFormulas() override;
    RootFormulas Formulas() override;
    RootStartValues StartValues() override;
    int Criterion() override;
    Extended Precision() override;
    bool AfterPass() override;

    bool UmaLinhaPorEstimativa() const;
    void MostraRotulos();
    void FimDoClique();
    void LarguraPadrao();
    void ReiniciaEntradas() { run_->ResetInputs(); }
    // One curve of the chart: presets, axes and points; false when the
    // presets leave nothing to plot.
    bool TracaCurva(TChartSeries* serie, const QString& formula, bool presetDasEntradas);
    void CriaExtrasGrafico();

    TConfigRaiz config_;
    RootParsedFormulas formulas_;
    std::unique_ptr<RootRun> run_;
    TCheckBox* cX = nullptr;
};

class TfrmBissecao : public TfrmRaizUmaEquacao {
    Q_OBJECT
public:
    explicit TfrmBissecao(QWidget* parent = nullptr);
};

class TfrmCordas : public TfrmRaizUmaEquacao {
    Q_OBJECT
public:
    explicit TfrmCordas(QWidget* parent = nullptr);
};

class TfrmPegaso : public TfrmRaizUmaEquacao {
    Q_OBJECT
public:
    explicit TfrmPegaso(QWidget* parent = nullptr);
};

class TfrmNewton : public TfrmRaizUmaEquacao {
    Q_OBJECT
public:
    explicit TfrmNewton(QWidget* parent = nullptr);
};

class TfrmMIterativo : public TfrmRaizUmaEquacao {
    Q_OBJECT
public:
    explicit TfrmMIterativo(QWidget* parent = nullptr);
};

class TfrmSecantes : public TfrmRaizUmaEquacao {
    Q_OBJECT
public:
    explicit TfrmSecantes(QWidget* parent = nullptr);
};

class Tfrmmuller : public TfrmRaizUmaEquacao {
    Q_OBJECT
public:
    explicit Tfrmmuller(QWidget* parent = nullptr);
};

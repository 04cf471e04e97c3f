// The frame of the multi-variable optimisation windows (Nelder-Mead, menu
// 10.4; Powell, 10.5; steepest ascent, 10.6): the sense of the optimisation,
// the number of variables, the iteration limit, the precision and the
// formula; the grid of names (and start values) `Nome`, the grid of vertices
// or directions `A`, the result grids `d` and `Resp`; the labels `lErro` and
// `Iteracao`; "&Calcula >>", "&Novo" and "Sa&ir".
//
// A run: the labels reset, the inputs locked, the result cells cleared, one
// message pump (a stop asked for there ends the run before it reads
// anything), the counts and the window's cells read (a cell that is not a
// number is rewritten with the window's fallback), the formula wrapped in
// "(-1)*(" ... ")" when the sense chosen differs from the method's, one
// parser binding the names to the objective's cells, the window's method,
// then its results or the limit's message. The objective pumps every 1024
// evaluations, so "Sa&ir", "&Novo" and the close box stop a long run
// ("Número de Iterações: Interrompido.", no results).
#pragma once
#include "framework/MethodWindow.h"
#include "methods/optimization/PointObjective.h"
#include "platform/Extended.h"
#include <QString>
#include <functional>
#include <string>
#include <vector>

class TRadioGroup;
class TRxCalcEdit;

// "Número de Variáveis deve ser maior ou igual a 1."
extern const char* const kMultiVariableCountMessage;
// "Nome da Variável inválido. Digite novamente."
extern const char* const kMultiVariableNameMessage;

enum class MultiVariableKind { NelderMead, Powell, Gradient };

struct MultiVariableOwnField {
    const char* Label;   // UTF-8
    const char* Name;
    Extended Value;
    const char* Format;  // display format
};

struct MultiVariableDesign {
    MultiVariableKind Kind;
    const char* Name;                          // form name
    const char* Caption;                       // UTF-8
    int Variables;                             // n at creation
    int Sense;                                 // item of `TipoOtim` at creation
    bool MethodMaximizes;                      // the method's own sense
    const char* Formula;
    std::vector<const char*> Names;
    std::vector<Extended> StartValues;         // empty: none
    std::vector<std::vector<Extended>> ACells; // cell (k, j) = ACells[k - 1][j - 1]
    std::vector<MultiVariableOwnField> OwnFields;
};

class MultiVariableOptimWindow : public MethodWindow {
    Q_OBJECT
public:
    explicit MultiVariableOptimWindow(const MultiVariableDesign& design, QWidget* parent = nullptr);
    ~MultiVariableOptimWindow() override;

    TGroupBox* GroupBox1 = nullptr;
    TRadioGroup* TipoOtim = nullptr;
    TRxCalcEdit* nv = nullptr;
    TRxCalcEdit* maxit = nullptr;
    TRxCalcEdit* precisao = nullptr;
    TEdit* funcao = nullptr;
    TStringGrid* Nome = nullptr;
    TStringGrid* A = nullptr;     // null in the steepest-ascent window
    TStringGrid* Resp = nullptr;  // Powell only
    TLabel* lErro = nullptr;
    TLabel* Iteracao = nullptr;

    // The window's own numeric field by name.
    TRxCalcEdit* OwnField(const char* name) const;

    void CalculaClick() override;
    // Leaving `nv`, `Nome` or `maxit`: the count checked, the grids resized
    // and relabelled from the current names.
    void nvExit();
    void NomeKeyPress(QChar& key);
    void NomeSetEditText(int col, int row, const QString& text);
    void IteracaoClick();

    // "Var. #k: " and the name in `Nome` cell (1, k).
    QString RowLabel(int k) const;
    // Called at every pump of a run (tests stop runs through it).
    std::function<void(long long evaluations)> OnPump;

protected:
    // The sense of the run's method differs from the chosen one.
    bool Wrapped() const;
    // Reads the window's cells for n variables (fallbacks rewritten).
    virtual void ReadCells(int n) = 0;
    // Runs the method; returns the count the labels show.
    virtual int RunMethod(PointObjective& f, int n, int limit, Extended precision) = 0;
    virtual bool Converged(int count, int limit) const = 0;
    // Writes the results of a converged run; `sign` is -1 for a wrapped
    // formula, else 1.
    virtual void ShowResults(int n, Extended sign) = 0;
    // Clears the result cells before a run.
    virtual void ClearResults(int n) = 0;

    // A cell read as a number; a cell that is not one is rewritten with
    // `fallback` and gives it.
    Extended ReadCell(TStringGrid* g, int col, int row, Extended fallback);
    void SetNumberCell(TStringGrid* g, int col, int row, Extended v);
    int Count() const { return count_; }

private:
    void LayOutGrids(int n);
    void Lock(bool locked);
    void PaintName(TStringGrid* grid, int col, int row, const QRect& rect, TGridDrawState state, QPainter* canvas);

    MultiVariableDesign design_;
    std::vector<TRxCalcEdit*> own_;
    int count_ = 0;
    bool ready_ = false;
};

// What the real and the complex eigenvalue windows share: the order field
// with its label and its refusal of an order below 1, the places of the
// three buttons, the input grid `AA` under its label, the status label and
// the result grid `A1` (made by each window), what a stopped run shows, and
// the grids given back at the end of a calculation. Each window keeps its
// own method, the layouts of its grids, its reading and its results: the
// real window runs the real QR algorithm with its log, the complex one the
// complex QR iteration on paired grid columns.
#pragma once
#include "methods/linear/MatrixWindow.h"
#include <QRect>
#include <QString>
#include <functional>

class TRxCalcEdit;

class EigenWindow : public MatrixWindow {
    Q_OBJECT
public:
    TBitBtn* Btn1 = nullptr;  // the base's Calcula
    TStringGrid* AA = nullptr;
    TStringGrid* A1 = nullptr;
    TLabel* LStatus = nullptr;

    // Called at every pump of a calculation with the count of pumps so far
    // (tests act in the middle of a run through it).
    std::function<void(int pumps)> OnStep;

    void CalculaClick() override { Btn1Click(); }
    virtual void Btn1Click() = 0;

protected:
    explicit EigenWindow(QWidget* parent);

    // "Ordem da Matriz:" and the order field `name` (order 5) with its hint.
    TRxCalcEdit* MakeOrder(QWidget* page, const char* name, const QString& hint);
    // Btn1, Novo and Sair side by side from the left at 400, `top` down.
    void PlaceButtons(int top);
    // "Matriz de Entrada:" at `labelTop` and the input grid `AA` at `grid`.
    void MakeInput(QWidget* page, int labelTop, const QRect& grid);
    // An order below 1 in `field` is refused: the message and the focus back
    // on the field. True when refused.
    bool RefusedOrder(TRxCalcEdit* field);
    // Registers with the run what a stop shows: "Cálculo Interrompido no
    // meio." in `LStatus`, then `more` when given.
    void ShowStopAs(std::function<void()> more = {});
    // The grids given back at the end of a calculation: both enabled, `AA`
    // editable and `A1` not, every column at its grid's default width.
    void GiveBackGrids();
};

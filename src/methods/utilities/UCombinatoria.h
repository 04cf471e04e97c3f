// The combinatorics window: ten kinds of counting of n elements taken p at a
// time, on four pages: one value ("&Simples"), a range of n ("Variando &n"),
// a range of p ("Variando &p") and both ("&Variando n e p").
#pragma once
#include "framework/MethodWindow.h"
#include "methods/utilities/CombinatoricsRuns.h"
#include <QMetaObject>

class TRadioGroup;

class TfrmCombinatoria : public MethodWindow {
    Q_OBJECT
public:
    explicit TfrmCombinatoria(QWidget* parent = nullptr);
    ~TfrmCombinatoria() override;

    // The controls of one page (the range fields are null where a value is
    // not a range).
    struct Page {
        TTabSheet* Sheet = nullptr;
        TGroupBox* Group = nullptr;
        TRadioGroup* RG = nullptr;
        TRxCalcEdit* nFirst = nullptr;
        TRxCalcEdit* nLast = nullptr;
        TRxCalcEdit* pFirst = nullptr;
        TRxCalcEdit* pLast = nullptr;
        TRxCalcEdit* n1 = nullptr;
        TRxCalcEdit* p1 = nullptr;
        TRxCalcEdit* m = nullptr;
        TStringGrid* y = nullptr;
        TStringGrid* d = nullptr;
        TBitBtn* Calcula = nullptr;
        TBitBtn* Novo = nullptr;
        TBitBtn* Sair = nullptr;
    };
    Page Pages[4];
    TLabel* somatorio = nullptr;
    TLabel* Produtorio = nullptr;

    void CalculaClick() override { CalculaAClick(); }
    void CalculaAClick();
    void CalculaBClick();
    void CalculaCClick();
    void CalculaDClick();
    // Field enabling by the kind of the page (RG1aExit, RG1bExit, RG1CExit,
    // RG1DExit): formats the field that raised it first.
    void RGExit(int page, QObject* sender);
    // Sizing of the page's repetitions grid on entering it (yaEnter ...).
    void yEnter(int page);

private:
    combinatorics::RunInputs ReadInputs(const Page& pg, bool nRange, bool pRange);
    combinatorics::Repetitions ReadRepetitions(const Page& pg);
    void BuildPage(int index, TTabSheet* sheet);
    void EndRun(const Page& pg);
    QMetaObject::Connection focus_;
};

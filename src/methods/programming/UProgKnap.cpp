/*
 * Offers five ways to solve a knapsack problem and shows the point found by the chosen one. The
 * choice in RGMD steers the rest: it limits the number of constraints, decides whether the
 * heuristics' parameters are read, and goes to LeProblemaMochila and RunKnapsack as a method
 * number. Method builds the choice first, since the grids are read according to it, and writes X
 * only for a known method.
 */
#include "methods/programming/UProgKnap.h"
#include "platform/ui/QtText.h"

#include "methods/programming/Knapsack.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Controls.h"
#include "platform/ui/StringGrid.h"

#include <algorithm>
#include <cmath>

using namespace programming;

namespace {

ProgWindowDesign Design()
{
    ProgWindowDesign d = ProgDesign(7, 1, 0, true);
    d.Entry.SignCount = 2;
    // Leaves room for RGMD, which ends at height 50 (top 0, height 50).
    d.Entry.Top = 52;
    d.Entry.UnroundedSizes = true;
    return d;
}

}  // namespace

TfrmProgKnap::TfrmProgKnap(QWidget* parent) : ProgWindow(Design(), parent)
{
    setObjectName(QStringLiteral("frmProgKnap"));
    setWindowTitle(U("Programação Dinâmica - Problema da Mochila (Knapsack)"));
    QWidget* p = TabSheet1;
    RGMD = new TRadioGroup(p);
    RGMD->setObjectName(QStringLiteral("RGMD"));
    RGMD->SetCaption(U("Escolha o Método:"));
    RGMD->setGeometry(4, 0, 702, 50);
    RGMD->SetItems({U("Branching(Ramificação)"), U("Toyoda"), U("Loulou-Mitchaelides"), U("Knapsack 0-1(Dinâmica)"),
                    U("Knapsack Geral")});
    RGMD->SetColumns(3);
    // Index 2 is the third entry, so the window opens on a heuristic and the number of constraints
    // can be edited.
    RGMD->SetItemIndex(2);

    // The heuristics' parameters, on a line above the buttons.
    const int y = EntryBottom() + 6;
    MakeLabel(p, U("Alfa:"), QRect(6, y + 4, 36, 16), "Label9");
    CEAlpa = MakeRealField(p, "CEAlpa", QRect(44, y, 120, 24));
    MakeLabel(p, U("Beta:"), QRect(180, y + 4, 36, 16), "Label10");
    CEBeta = MakeRealField(p, "CEBeta", QRect(218, y, 120, 24));
    MakeLabel(p, U("OM:"), QRect(354, y + 4, 30, 16), "Label11");
    CEOM = MakeRealField(p, "CEOM", QRect(386, y, 120, 24));
    MakeLabel(p, U("ISW:"), QRect(522, y + 4, 34, 16), "Label12");
    SEISW = MakeIntegerField(p, "SEISW", QRect(558, y, 80, 24));
    SetControlHint(CEAlpa, JoinLines({"Alfa: Valor ponderado do máximo usado na relação (Método Braching)",
                                      "      = 0 : Método Kachenberger, McCarl, Wyman",
                                      "      > 0 : O valor de Alfa é grande, o método é mais",
                                      "            diferente do método acima. Se este é infinito,",
                                      "            o método acima é ignorado."}));
    SetControlHint(CEBeta, JoinLines({"Beta: Nível de ramificação (Para o Método Branching)",
                                      "      = 1 : É o mesmo que o geral método greedy (guloso,voraz), isto é,",
                                      "            não há ramificação. Mas se este é proximo de zero,",
                                      "            há muitas ramificações e a solução é melhor."}));
    SetControlHint(CEOM, JoinLines({"OM: É relativo ao movimento do original método Toyoda.",
                                    "    Os valores 0, 0.2, 0.5, >1 significa método I, II, III, IV",
                                    "    respectivamente. Geralmente o valor 0 é usado."}));
    SetControlHint(SEISW, JoinLines({"Isto indica um método de selecionar um projeto no ",
                                     "     método de Loulou e de Michaelides.  Zero(0) ou qualquer",
                                     "     números são aceitados.  Se for 0, não há nenhum interruptor",
                                     "     na selecção de um projeto e se for um de outro, ", "     há um interruptor."}));
    for (TRxCalcEdit* f : {CEAlpa, CEBeta, CEOM, SEISW}) SetControlShowHint(f, true);

    FormCreate({"12", "12", "9", "15", "90", "26", "112"},
               {{{"3", "4", "3", "3", "15", "13", "16"}, SignLess(), "35"}});
}

void TfrmProgKnap::BeforeSizeCheck()
{
    // Indexes 3 and 4 are the two dynamic programming entries. SEm gets its 1 before it is locked;
    // going back to a heuristic unlocks the field but leaves the 1 there, as the earlier count is
    // not kept.
    const bool dynamic = RGMD->ItemIndex() == 3 || RGMD->ItemIndex() == 4;
    if (dynamic) SEm->SetValue(1);
    SEm->setEnabled(!dynamic);
}

void TfrmProgKnap::Method()
{
    KnapsackChoice c(NumberFormat::Current());
    // Method numbers start at 1 while the group's indexes start at 0: the default index 2 becomes
    // method 3. With nothing chosen, index -1 becomes 0, which the range test after the run
    // catches.
    c.Method = RGMD->ItemIndex() + 1;
    c.Sense = RG1->ItemIndex() == 0 ? 1 : -1;
    c.Detail = CBDetalha->Checked() ? 2 : 1;
    c.Constraints = FieldM();
    c.Variables = FieldN();
    // Only the three heuristics take these fields. For methods 4 and 5 the members keep what
    // KnapsackChoice was built with, whatever the window shows.
    if (c.Method >= 1 && c.Method <= 3) {
        c.Alfa = CEAlpa->Value();
        c.Beta = CEBeta->Value();
        c.OM = CEOM->Value();
        // The clamp keeps the rounded value within int, where the cast is defined.
        c.ISW = static_cast<int>(std::clamp<Extended>(std::nearbyint(SEISW->Value()), -2e9L, 2e9L));
    }
    GridCells fo(FO), asg(A), s(S), bsg(B);
    const KnapsackProblem problem = LeProblemaMochila(c, fo, asg, s, bsg);
    const KnapsackResult r = RunKnapsack(problem, *this, Progress());
    // A number outside 1..5 has still gone through RunKnapsack, but there are no values to lay
    // out, so the result grid is not touched.
    if (c.Method < 1 || c.Method > 5) return;
    const int n = c.Variables;
    LayOutResultGrid(n);
    // Values counts from 0 and already holds text, so variable 1 comes from Values[0] and is not
    // formatted here. The objective is a number and is formatted for row n + 1.
    for (int j = 1; j <= n; ++j) X->SetCells(1, j, QString::fromStdString(r.Values[static_cast<std::size_t>(j - 1)]));
    X->SetCells(1, n + 1, QString::fromStdString(FormataNumero(r.Objective)));
}

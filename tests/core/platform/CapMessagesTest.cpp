// Every message about the cell cap, made from kMaxGridCells, reads word for
// word as the program has always written it.
#include "methods/differentiation/EqualTable.h"
#include "methods/differentiation/RiddersDerivative.h"
#include "methods/equations/OneEquationRun.h"
#include "methods/linear/IterativeSystems.h"
#include "methods/linear/RealEigen.h"
#include "methods/programming/BranchAndBound.h"
#include "methods/programming/CompleteTableau.h"
#include "methods/programming/GomoryCut.h"
#include "methods/programming/Knapsack.h"
#include "methods/roots/RootIteration.h"
#include "platform/GridLimits.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Pairs the text a constant holds with the same text typed out by hand; the name only identifies
// the entry when a comparison fails.
struct CapMessage {
    const char* name;
    const char* made;
    const char* written;
};

// The figures are typed in full and not derived from kMaxGridCells, so changing the cap makes
// these entries fail until the texts are looked at again. Near twins are separate on purpose: one
// message says "Reinicia" and another "Reiniciar", and two constants share the sentence about
// coefficients. A new message built from the cap needs its own row here, since nothing collects
// them automatically.
const CapMessage kMessages[] = {
    {"kTableCapMessage", kTableCapMessage, "A grade não comporta mais de 10.000.000 de células."},
    {"kCountsCapMessage", kCountsCapMessage,
     "As grades passariam de 10.000.000 de células. Diminua o Número de Variáveis ou de Restrições."},
    {"kSystemCapMessage", kSystemCapMessage, "O sistema não comporta mais de 10.000.000 de coeficientes."},
    {"kProblemCapMessage", kProblemCapMessage, "O problema não comporta mais de 10.000.000 de coeficientes."},
    {"kTooManyLines", kTooManyLines, "O texto não comporta mais de 10.000.000 de linhas."},
    {"kRiddersRowsMessage", kRiddersRowsMessage,
     "O método precisou de mais de 3161 linhas na tabela; a grade não comporta mais de 10.000.000 de células."},
    {"kRootTableFullMessage", kRootTableFullMessage,
     "A tabela de iterações chegou ao limite de 10.000.000 de células. Dê um clique em Reinicia para começar de "
     "novo."},
    {"kIterationTableFull", linear::kIterationTableFull,
     "A tabela de iterações chegou ao limite de 10.000.000 de células. Dê um clique em Reiniciar para começar de "
     "novo."},
    {"kOdeTableFullMessage", kOdeTableFullMessage,
     "A tabela de resultados chegou ao limite de 10.000.000 de células. Altere um dos valores para começar de novo."},
    {"kLimitNotice", linear::BoundedLog::kLimitNotice,
     " Mostra Processamento: registro limitado a 10.000.000 de caracteres."},
    {"kCutStorageMessage", programming::kCutStorageMessage,
     "O problema não comporta mais de 10.000.000 de coeficientes."},
    {"kKnapsackStatesMessage", programming::kKnapsackStatesMessage,
     "O problema não comporta mais de 10.000.000 de estados."},
    {"kTableauTextOmitted", programming::CompleteTableau::kTableauTextOmitted,
     "-- Os quadros seguintes não são mostrados: o texto passaria de 10.000.000 de caracteres --"},
    {"kPendingFull", programming::kPendingFull,
     "A lista de sub-problemas passaria de 10.000.000 de valores. Diminua o Número de Variáveis."},
};

TEST(CapMessagesTest, EveryMessageReadsAsItAlwaysHas)
{
    // Wrapping one side in a std::string compares the characters; two plain char pointers would be
    // compared by address.
    for (const CapMessage& m : kMessages) EXPECT_EQ(std::string(m.made), m.written) << m.name;
}

// Tests the builder alone, with brackets as the text before and after, so a failure here points at
// the formatting of the number and not at the wording of a message. The dots group the digits by
// thousands: 10000000 becomes 10.000.000.
TEST(CapMessagesTest, TheFigureIsTheCapWithThousandsSeparated)
{
    EXPECT_EQ(std::string(CapText<"[", "]">), "[10.000.000]");
}

}  // namespace

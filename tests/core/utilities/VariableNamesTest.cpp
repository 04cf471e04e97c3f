/*
 * Checks which name is refused, with which message, and what cleaning removes from a name. Refusal
 * turns the exception of CheckNames into its text, an empty text meaning that the names were
 * accepted.
 */
#include "methods/utilities/VariableNames.h"
#include "platform/Exceptions.h"
#include <gtest/gtest.h>

namespace {

std::string Refusal(const std::vector<std::string>& texts)
{
    try {
        names::CheckNames(texts);
    } catch (const Exception& e) {
        return e.Message;
    }
    return "";
}

TEST(VariableNamesTest, ThePassesRunOverEveryNameInTurn)
{
    EXPECT_EQ(Refusal({"X", "Y", "Z"}), "");
    // The empty name is reported first, although a bad first letter comes before it.
    EXPECT_EQ(Refusal({"1a", "Y", "  "}), "Nome da variável inválida.");
    EXPECT_EQ(Refusal({"X", " _a "}), "Nome da variável inválida.( _a )");
    // Case is ignored, and the message quotes the earlier of the two names.
    EXPECT_EQ(Refusal({"x", "Y", "X"}), "Nome da variável duplicada.(x)");
    // Header texts of the several-functions window: " name = ".
    EXPECT_EQ(Refusal({"  = ", " Raio = "}), "Nome da variável inválida.(  = )");
    EXPECT_EQ(Refusal({" Raio = ", " Teta = ", " raio = "}), "Nome da variável duplicada.( Raio = )");
    // Both names clean to AB, yet they are accepted: duplicates are not judged by the cleaned
    // form.
    EXPECT_EQ(Refusal({"A-B", "AB"}), "");
}

TEST(VariableNamesTest, CleaningKeepsLettersDigitsAndUnderscore)
{
    EXPECT_EQ(names::CleanName(" Taxa Total "), "TaxaTotal");
    EXPECT_EQ(names::CleanName("A-B"), "AB");
    // The accented letter is two bytes in UTF-8, and both are dropped.
    EXPECT_EQ(names::CleanName("Vel\xc3\xa9_2"), "Vel_2");
}

} // namespace

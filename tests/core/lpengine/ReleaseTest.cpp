// A reinversion that finds no column to repair the basis with releases the
// model only when the outermost engine operation returns, so nothing of the
// released model is used on the way out. Built and run under AddressSanitizer
// too (test_lpengine_asan).
#include "EngineFixture.h"

namespace {

class ReleaseAfterFailedReinversion : public PreparedTest {
protected:
    // R1 (L) and the objective; X's only entry is in R1. Once X takes the
    // objective logical's basis position, two single-entry columns share R1
    // and no nonbasic column is left to replace one of them.
    void SetUp() override
    {
        Rows({{"R1", 'L'}, {"OBJ", 'N'}}, "OBJ");
        Set("R1", "X", 1);
        Prepare();
        ASSERT_EQ(lp.Ultima, 3);
        Enter("X", 2);
        host.Page(TextPage::Memo1).clear();
    }
    void ExpectReleased()
    {
        EXPECT_TRUE(LastLinesHold("Matriz inteira procurada"));
        EXPECT_FALSE(lp.ModeloCarregado);
        EXPECT_FALSE(lp.Preparado);
        EXPECT_FALSE(lp.Erro);  // cleared with the model
        EXPECT_EQ(lp.Ultima, 0);
        EXPECT_EQ(lp.Linhas.Quantidade, 0);
        EXPECT_EQ(lp.ArquivoEta.Quantidade, 0);
        EXPECT_TRUE(lp.SolucaoBasica.Itens.empty());
    }
    bool LastLinesHold(const std::string& line)
    {
        for (const std::string& l : host.Page(TextPage::Memo1))
            if (l == line) return true;
        return false;
    }
};

TEST_F(ReleaseAfterFailedReinversion, Reinversion)
{
    EXPECT_FALSE(lp.Reinverte());
    ExpectReleased();
}

TEST_F(ReleaseAfterFailedReinversion, CallersUnwindFirst)
{
    // A snapshot restore that must reinvert, and a basis load, return the failure.
    BaseGuardada b;
    lp.GuardaBase(b);
    b.NumInversoes = -1;
    EXPECT_FALSE(lp.RestauraBaseGuardada(b, 0));
    ExpectReleased();
    // The released engine takes a new model and works again.
    Rows({{"R1", 'L'}, {"OBJ", 'N'}}, "OBJ");
    Set("R1", "Y", 2);
    Prepare();
    EXPECT_TRUE(lp.Preparado);
    EXPECT_EQ(lp.NumInversoes, 1);
}

TEST_F(ReleaseAfterFailedReinversion, NestedOperationsReleaseOnceAtTheEnd)
{
    struct Outer : tlp2 {
        using tlp2::tlp2;
        // An operation that calls the reinversion: it sees the failure while
        // the model is still there, and returns.
        bool Run(bool& loadedInside)
        {
            OperationScope scope(*this);
            bool ok = Reinverte();
            loadedInside = ModeloCarregado;
            return ok;
        }
    };
    EngineOn<Outer> o;
    o.lp->ModeloCarregado = true;
    ASSERT_TRUE(o.lp->DefineLinha("R1", 'L'));
    ASSERT_TRUE(o.lp->DefineLinha("OBJ", 'N'));
    o.lp->NomeObjetivo = "OBJ";
    o.lp->DefineCoeficiente("R1", "X", 1);
    ASSERT_TRUE(o.lp->PreparaModelo());
    o.lp->TrocaColunas(3, 2);
    bool loadedInside = false;
    EXPECT_FALSE(o.lp->Run(loadedInside));
    EXPECT_TRUE(loadedInside);
    EXPECT_FALSE(o.lp->ModeloCarregado);
}

}  // namespace

// One Gauss-Legendre table, filled once for a whole test suite.
#pragma once
#include "tables/UConstantes.h"
#include <gtest/gtest.h>

template <class Base>
class WithGaussTable : public Base {
protected:
    static void SetUpTestSuite()
    {
        tabela = new TConstantes;
        tabela->CarregaTabelaGauss();
    }
    static void TearDownTestSuite()
    {
        delete tabela;
        tabela = nullptr;
    }
    static inline TConstantes* tabela = nullptr;
};

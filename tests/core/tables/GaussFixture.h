// One Gauss-Legendre table, filled once for a whole test suite.
#pragma once
#include "tables/UConstantes.h"
#include <gtest/gtest.h>

template <class Base>
class WithGaussTable : public Base {
protected:
    static void SetUpTestSuite()
    {
        table = new TConstantes;
        table->CarregaTabelaGauss();
    }
    static void TearDownTestSuite()
    {
        delete table;
        table = nullptr;
    }
    static inline TConstantes* table = nullptr;
};

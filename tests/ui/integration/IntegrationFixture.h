// An integration window opened through the main window's menu, with the
// dialog recorder in place.
#pragma once
#include "support/WindowTest.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CalcEdit.h"
#include <string>

template <class W>
class IntegrationTest : public MenuWindowTest<W> {
protected:
    W* OpenWindow() { return this->FireItem(); }
    static void SetField(TRxCalcEdit* f, Extended v) { f->SetValue(v); }
    static std::string F(Extended x) { return FormataNumero(x); }
};

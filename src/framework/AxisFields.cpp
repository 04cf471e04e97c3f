#include "framework/AxisFields.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <QString>
#include <cmath>

FourValues AxisFields::Read() const
{
    FourValues v;
    v.xi = xi->Value();
    v.xf = xf->Value();
    v.n = std::nearbyint(n->Value());
    v.h = h->Value();
    return v;
}

void AxisFields::Write(const FourValues& v) const
{
    auto write = [](TRxCalcEdit* f, Extended x) {
        if (f->Value() != x) f->SetValue(x);
    };
    write(xi, v.xi);
    write(xf, v.xf);
    write(n, v.n);
    write(h, v.h);
}

void AxisFields::Refuse(FourValueAxis axis, bool message) const
{
    if (message) ShowMessage(QString::fromStdString(FourValueMessage(axis)));
    xi->setFocus();
}

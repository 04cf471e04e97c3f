/*
 * Carries an axis's four numbers between its edit fields and a FourValues for the rules to work
 * on, and answers a refusal with a message and the focus.
 */
#include "framework/AxisFields.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include <QString>
#include <cmath>

FourValues AxisFields::Read() const
{
    // Needs all four fields present; Write passes over a null one.
    FourValues v;
    v.xi = xi->Value();
    v.xf = xf->Value();
    v.n = std::nearbyint(n->Value());
    v.h = h->Value();
    return v;
}

void WriteIfChanged(std::initializer_list<std::pair<TRxCalcEdit*, Extended>> fields)
{
    for (const auto& [field, value] : fields)
        if (field && field->Value() != value) field->SetValue(value);
}

void AxisFields::Write(const FourValues& v) const { WriteIfChanged({{xi, v.xi}, {xf, v.xf}, {n, v.n}, {h, v.h}}); }

void AxisFields::Refuse(FourValueAxis axis, bool message) const
{
    if (message) ShowMessage(QString::fromStdString(FourValueMessage(axis)));
    xi->setFocus();
}

/*
 * Small helpers the utility windows share around a calculation: building labels and captions,
 * testing an axis, reading counts and typed columns, and restoring grid sizes. CountOf and
 * ReadColumnValues turn what the user typed into usable numbers, while SizeReset does its work on
 * leaving its scope.
 */
#include "methods/utilities/UtilityWindowParts.h"
#include "numeric/NumberFormat.h"
#include "platform/ui/CellNumber.h"
#include "platform/ui/CalcEdit.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include <cmath>

namespace utilitywindow {

TLabel* MakeSign(QWidget* parent, const char* letter, const char* name, const QRect& geom)
{
    auto* l = new TLabel(QString::fromLatin1(letter), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(MakeFont(QStringLiteral("Symbol"), -21));
    l->setGeometry(geom);
    return l;
}

QString TotalCaption(const char* caption, bool dropped, Extended value, const char* between)
{
    QString s = U(caption);
    if (!dropped) s += U(between) + QString::fromStdString(FormataNumero(value));
    return s;
}

bool TestAxis(const AxisFields& a, FourValueAxis message, FourValues& v)
{
    v = a.Read();
    if (ApplyFourValueRule(FourValueVariant::V1KeepCount, v)) return true;
    a.Refuse(message);
    return false;
}

SizeReset::SizeReset(std::initializer_list<TStringGrid*> grids, bool rows) : rows_(rows)
{
    // Keeps at most four grids, as bare pointers, so the grids must outlive this object.
    for (TStringGrid* g : grids)
        if (count_ < 4) grids_[count_++] = g;
}

SizeReset::~SizeReset()
{
    for (int i = 0; i < count_; ++i) {
        grids_[i]->ResetColWidths();
        if (rows_) grids_[i]->ResetRowHeights();
    }
}

int CountOf(const TRxCalcEdit* f)
{
    const Extended v = std::nearbyint(f->Value());
    // Clamped before the cast, because converting a value outside int's range is undefined: -3
    // gives 0 and 1e12 gives 10,000,000.
    return v < 0 ? 0 : v > 10'000'000 ? 10'000'000 : static_cast<int>(v);
}

void ReadColumnValues(TStringGrid* grid, int col, std::vector<Extended>& values)
{
    for (std::size_t r = 1; r <= values.size(); ++r) {
        Extended v = 0;
        if (!CellNumber(grid, col, static_cast<int>(r), v)) {
            // Clears whatever the failed read may have left in `v`, so that the number used
            // matches the "0" shown.
            v = 0;
            grid->SetCells(col, static_cast<int>(r), "0");
        }
        values[r - 1] = v;
    }
}

} // namespace utilitywindow

// The completion of the table grids of the difference and derivative
// windows: V3's check (at least two points) with its six completion steps,
// where the ends and the step are written back unconditionally (no h/1024
// tolerance), so the last x of the grid shows xf itself.
#pragma once
#include "numeric/FourValueRule.h"

bool FourValueRuleV3WithoutTolerance(FourValues& v);

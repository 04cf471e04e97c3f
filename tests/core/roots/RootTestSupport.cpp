/*
 * Reads recorded cells, repeats clicks up to a limit and turns exceptions into the texts the tests
 * compare, preferring the mathematical error text over what().
 */
#include "RootTestSupport.h"
#include "numeric/NumberFormat.h"
#include "numeric/MathErrorText.h"
#include <gtest/gtest.h>

namespace roottest {

Extended RecordingTable::Value(int col, int row) const
{
    const Cell& c = At(col, row);
    // This failure does not stop the test: an empty or text cell goes on to return its v, which is
    // 0.
    EXPECT_EQ(c.kind, Cell::Number) << "cell (" << col << ", " << row << ") holds no number";
    return c.v;
}

RootPass ClickToEnd(RootRun& run, TestHost& host, int maxClicks)
{
    RootPass r = RootPass::Continued;
    for (int i = 0; i < maxClicks; ++i) {
        r = host.Click(run);
        if (r == RootPass::Converged || r == RootPass::Rejected) return r;
    }
    ADD_FAILURE() << "run did not end within " << maxClicks << " clicks";
    return r;
}

std::string FaultOf(const std::function<void()>& action)
{
    try {
        action();
        return "";
    } catch (const std::exception& e) {
        const std::string* t = MensagemErroMat(e);
        return t ? *t : e.what();
    }
}

}  // namespace roottest

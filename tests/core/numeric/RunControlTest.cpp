// The run contract: the pump with the run's count, the question, the one
// exception a stop leaves by, and the runs nobody watches.
#include "numeric/RunControl.h"
#include <gtest/gtest.h>
#include <vector>

namespace {

TEST(RunControl, TheContractPumpsAsksAndLeavesByOneException)
{
    std::vector<long long> pumped;
    int questions = 0;
    RunCallbacks run([&](long long doneOne) { pumped.push_back(doneOne); }, [&] { return ++questions >= 3; });
    EXPECT_FALSE(run.PumpAndAsk(10));
    EXPECT_NO_THROW(run.PumpAndCheck(20));
    try {
        run.PumpAndCheck(30);
        ADD_FAILURE() << "no stop";
    } catch (const Exception& e) {
        EXPECT_NE(dynamic_cast<const RunStopped*>(&e), nullptr);
        EXPECT_EQ(e.Message, "Processamento Interrompido.");
    }
    EXPECT_EQ(pumped, (std::vector<long long>{10, 20, 30}));
    EXPECT_FALSE(UnwatchedRun().PumpAndAsk(1));
    EXPECT_NO_THROW(UnwatchedRun().Check());
    RunCallbacks empty({}, {});
    EXPECT_FALSE(empty.PumpAndAsk());
}

} // namespace

// An engine on an in-memory host holding the default parameter text.
#pragma once
#include "lpengine/MemoryHost.h"
#include "lpengine/lo1.h"

#include <gtest/gtest.h>

#include <memory>

template <typename Engine>
struct EngineOn {
    MemoryHost host;
    std::unique_ptr<Engine> lp;
    explicit EngineOn(std::vector<std::string> parameters = DefaultParameterText())
    {
        host.SetPage(TextPage::Memo6, parameters);
        lp = std::make_unique<Engine>(host);
    }
};

class Tlp1Test : public testing::Test {
protected:
    EngineOn<tlp1> e;
    MemoryHost& host = e.host;
    tlp1& lp = *e.lp;
};

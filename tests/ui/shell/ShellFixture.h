// The shell tests' fixture: the main window per test of the shared window
// test base.
#pragma once
#include "support/WindowTest.h"

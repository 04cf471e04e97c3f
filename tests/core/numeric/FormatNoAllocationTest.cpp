// Writing a number's text into a TNumberText must not touch the heap: this
// program counts every allocation through the global operator new.
#include "numeric/NumberFormat.h"
#include "numeric/Settings.h"
#include "platform/FormatSettings.h"
#include "platform/NumberText.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <new>
#include <string>

namespace {
long gAllocations = 0;
}

// The replaced operators allocate with malloc and free with free; GCC, seeing
// only the free behind a delete that it inlined, takes the pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(NoAllocation, FormattingIntoANumberTextAllocatesNothing)
{
    SeparatorScope s(",", ".");
    const NumberFormatSettings formats[] = {
        {true, 0, 19, 0}, {true, 4, 5, 1}, {true, 18, 18, 2}, {true, 18, 18, 3}, {true, 18, 18, 4}, {false, 4, 18, 1},
    };
    const Extended values[] = {1234.5L, -1.0L / 3, 1e-300L, -9.87654321e250L, 0.5L, 2.5L, 999999.96L, 0.0L};
    TNumberText text;
    size_t length = 0;
    const long before = gAllocations;
    for (const NumberFormatSettings& f : formats) {
        ProgramFormatSettings() = f;
        for (Extended x : values) {
            FormataNumero(x, text);
            length += text.Size();
        }
    }
    EXPECT_EQ(gAllocations, before);
    EXPECT_GT(length, 300u);
    RestoreDefaultFormat();
    // The counter does see allocations.
    const std::string t = FormataNumero(-1.0L / 3);
    EXPECT_GT(gAllocations, before);
}

}

// Feeds arbitrary bytes, as the lines of the model page, to one of the
// engine's model readers and prepares whatever model it leaves. Messages and
// the engine's own exceptions are expected; crashes, leaks, hangs and
// runaway allocations are not. Run with a memory limit, e.g.
//   fuzz_lp_mpsx -rss_limit_mb=512 -max_len=8192 fuzz/lpengine/seeds/mpsx
#include "lpengine/MemoryHost.h"
#include "lpengine/lo2.h"
#include "platform/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#ifndef QZ_READER
#define QZ_READER 0
#endif

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < size; ++i) {
        char c = static_cast<char>(data[i]);
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty()) lines.push_back(line);

    MemoryHost host;
    host.SetPage(TextPage::Memo6, DefaultParameterText());
    host.SetPage(TextPage::Memo9, lines);
    try {
        tlp2 lp(host);
        try {
            if (QZ_READER == 0) lp.LeFormatoMPSX();
            else if (QZ_READER == 1) lp.LeFormatoMPSXCompleto();
            else lp.LeFormatoLP();
        } catch (const Exception&) {
        }
        // A reading shows at most ten boxes of the kinds that let it go on
        // and the box of its error stop; a stopped reading leaves no model.
        if (host.Messages.size() > 11) __builtin_trap();
        if (!lp.ModeloCarregado && lp.Ultima != 0) __builtin_trap();
        try {
            if (lp.ModeloCarregado) (void)lp.PreparaModelo();
        } catch (const Exception&) {
        }
    } catch (const Exception&) {
    }
    return 0;
}

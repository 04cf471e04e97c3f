// The public test models of the repository's test data (tests/data/lp-models,
// or the folder that QZ_LP_MODELS names): their lines, their published optima, and
// the model page of an engine loaded with one of them.
#pragma once
#include "lpengine/MemoryHost.h"

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#ifndef QZ_LP_MODELS_DIR
#define QZ_LP_MODELS_DIR ""
#endif

namespace lpmodels {

namespace fs = std::filesystem;

inline fs::path Dir()
{
    if (const char* env = std::getenv("QZ_LP_MODELS")) return env;
    return QZ_LP_MODELS_DIR;
}

// The lines of a gzip-compressed text, line ends removed.
inline std::vector<std::string> GzLines(const fs::path& file)
{
    std::vector<std::string> lines;
    gzFile f = gzopen(file.string().c_str(), "rb");
    if (!f) return lines;
    std::string pending;
    char buf[8192];
    int n;
    while ((n = gzread(f, buf, sizeof buf)) > 0) {
        for (int i = 0; i < n; ++i) {
            if (buf[i] == '\n') {
                while (!pending.empty() && pending.back() == '\r') pending.pop_back();
                lines.push_back(pending);
                pending.clear();
            } else {
                pending += buf[i];
            }
        }
    }
    if (!pending.empty()) lines.push_back(pending);
    gzclose(f);
    return lines;
}

// kind ("lp" or "mip") and model name -> published optimum.
inline std::map<std::string, long double> Optima(const std::string& kind)
{
    std::map<std::string, long double> out;
    std::ifstream in(Dir() / "optima.tsv");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream w(line);
        std::string k, name, value;
        w >> k >> name >> value;
        if (k == kind) out[name] = std::stold(value);
    }
    return out;
}

// The model file of kind/name; empty with a message naming the folder
// when it cannot be read.
inline std::vector<std::string> Lines(const std::string& kind, const std::string& name, std::string& error)
{
    fs::path file = Dir() / kind / (name + ".mps.gz");
    std::vector<std::string> lines = GzLines(file);
    if (lines.empty())
        error = "model " + file.string() + " not found: the folder of public models (" + Dir().string() +
                ") is the repository's tests/data/lp-models unless QZ_LP_MODELS names another";
    return lines;
}

// True when got is within 1e-6 relative (1e-9 absolute near zero) of want.
inline bool NearOptimum(long double got, long double want)
{
    long double scale = want < 0 ? -want : want;
    long double d = got - want;
    if (d < 0) d = -d;
    return scale < 1e-3L ? d <= 1e-9L : d <= 1e-6L * scale;
}

}  // namespace lpmodels

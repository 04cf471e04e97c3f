// The trace box of the programming windows as lines of text: WriteMemo
// appends to the open (last) line, WritelnMemo does the same and then opens a
// new line holding one blank, so every line after the first one of a
// calculation begins with that blank.
#pragma once
#include <string>
#include <vector>

namespace programming {

class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void WriteMemo(const std::string& text) = 0;
    virtual void WritelnMemo(const std::string& text) = 0;
};

class TraceLines : public TraceSink {
public:
    void WriteMemo(const std::string& text) override
    {
        if (Lines.empty()) Lines.push_back(text);
        else Lines.back() += text;
    }
    void WritelnMemo(const std::string& text) override
    {
        WriteMemo(text);
        Lines.emplace_back(" ");
    }
    std::vector<std::string> Lines;
};

}  // namespace programming

// The engine's use of the window's text pages: two operations that add to the
// log page and four that let the engine use any page as a sequential text
// file (a page file), written line by line and read by line number.
#pragma once
#include "lpengine/LpHost.h"

#include <string>

// An engine-side variable bound to one page of the host.
struct PageFile {
    LpHost* Host = nullptr;
    TextPage Page = TextPage::Memo1;

    int LineCount() const { return Host->LineCount(Page); }
    // Line i from 0; at or beyond the last line the empty text.
    std::string Line(int i) const { return Host->Line(Page, i); }
};

// Adds the text (cut to 255 characters) as a new last line of the log page.
void addmemo(LpHost& host, const std::string& texto);
// Appends the text to the last line of the log page, the result cut to 255
// characters; on an empty page the text becomes its first line.
void appendmemo(LpHost& host, const std::string& text);

void AssignFileMemo(PageFile& file, LpHost& host, TextPage page);
// Starts a new section: a page that holds lines gets "  ", 45 asterisks and "  ".
void RewriteMemo(PageFile& file);
// Appends to the current (last) line, cut to 255; an empty page gets the text
// whole as its first line.
void WriteMemo(PageFile& file, const std::string& text);
// As WriteMemo, then a new line holding one blank, on which the next write goes on.
void WritelnMemo(PageFile& file, const std::string& text);

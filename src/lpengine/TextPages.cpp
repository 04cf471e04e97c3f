/*
 * Gives the engine file-like writing on top of the host's line pages. A PageFile is bound to a
 * host and page by AssignFileMemo, which must come before the other calls on it. Text is joined to
 * the page's last line, and ending a line means adding a new one for later text to join.
 */
#include "lpengine/TextPages.h"

#include "lpengine/util.h"

const char* TextPageName(TextPage page)
{
    // Indexed by the enum's value, so the order must match TextPage.
    static const char* const kNames[TextPageCount] = {
        "Memo1", "Memo2", "Memo3", "Memo41", "Memo42", "Memo43",
        "Memo44", "Memo5", "Memo6", "Memo8", "Memo9",
    };
    return kNames[static_cast<int>(page)];
}

const char* ModelGridName(ModelGrid grid)
{
    static const char* const kNames[ModelGridCount] = {"FO", "Nome", "A", "S", "B", "X", "Slack"};
    return kNames[static_cast<int>(grid)];
}

void LpHost::SetGridSize(ModelGrid, int, int) {}
std::string LpHost::GridCell(ModelGrid, int, int) const { return std::string(); }
void LpHost::SetGridCell(ModelGrid, int, int, const std::string&) {}
void LpHost::SetTitleField(const std::string&) {}
void LpHost::SetCountFields(int, int) {}

namespace {

// Appends to the last line of a page, keeping 255 characters; an empty page
// takes the text whole as its first line.
void AppendToLastLine(LpHost& host, TextPage page, const std::string& text)
{
    int n = host.LineCount(page);
    if (n == 0) {
        host.AddLine(page, text);
        return;
    }
    host.ReplaceLastLine(page, Clip255(host.Line(page, n - 1) + text));
}

}  // namespace

void addmemo(LpHost& host, const std::string& texto)
{
    host.AddLine(TextPage::Memo1, Clip255(texto));
}

void appendmemo(LpHost& host, const std::string& text)
{
    AppendToLastLine(host, TextPage::Memo1, Clip255(text));
}

void AssignFileMemo(PageFile& file, LpHost& host, TextPage page)
{
    // Only the address is kept, so the host must outlive the file's use.
    file.Host = &host;
    file.Page = page;
}

void RewriteMemo(PageFile& file)
{
    // Earlier text stays on the page; a row of asterisks separates it from what follows.
    if (file.Host->LineCount(file.Page) == 0) return;
    file.Host->AddLine(file.Page, "  ");
    file.Host->AddLine(file.Page, std::string(45, '*'));
    file.Host->AddLine(file.Page, "  ");
}

void WriteMemo(PageFile& file, const std::string& text)
{
    AppendToLastLine(*file.Host, file.Page, text);
}

void WritelnMemo(PageFile& file, const std::string& text)
{
    AppendToLastLine(*file.Host, file.Page, text);
    // The next write joins this blank: writing "A" and then "B" to an empty page leaves "A", " B"
    // and " ".
    file.Host->AddLine(file.Page, " ");
}

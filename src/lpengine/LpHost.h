// What the LP/MIP engine needs of the window that drives it: its text pages,
// the message pump, message boxes, beeps, a clock, a random source, and its
// grids with the format of the numbers in them. The
// engine knows nothing else of its window, so it runs headless under tests and
// benchmarks with an in-memory host (MemoryHost.h).
//
// Every text that crosses this interface is Windows-1252 bytes, as the engine
// keeps them; the window converts them when it shows them.
#pragma once
#include "numeric/NumberFormat.h"
#include "platform/Extended.h"

#include <string>

// The text pages of the solver window, by the names of their controls.
enum class TextPage {
    Memo1,   // "Processamento": the engine's log
    Memo2,   // "Formato MPSX": the model listed in MPSX
    Memo3,   // "Formato LP": the model listed in the LP text format
    Memo41,  // "Solução"
    Memo42,  // "Solução CSV"
    Memo43,  // "Solução Inteira"
    Memo44,  // "Solução Inteira CSV"
    Memo5,   // "Pseudo Custos"
    Memo6,   // "Parâmetros": the parameter text
    Memo8,   // hidden basis page on "Leitura de Arquivos"
    Memo9,   // the model text on "Leitura de Arquivos"
};
constexpr int TextPageCount = 11;

// The control name of a page ("Memo1", ...).
const char* TextPageName(TextPage page);

// The grids of the solver window's first page, by the names of their controls.
enum class ModelGrid {
    FO,     // variables: names, objective coefficients, types, limits
    Nome,   // names of the objective row and of the constraint rows
    A,      // constraint matrix
    S,      // signs of the rows
    B,      // right-hand sides
    X,      // results per variable and of the objective
    Slack,  // results per row
};
constexpr int ModelGridCount = 7;
const char* ModelGridName(ModelGrid grid);

class LpHost {
public:
    virtual ~LpHost() = default;

    // Text pages: an ordered list of stored lines, numbered from 0. Reading a
    // line at or beyond the last gives the empty text.
    virtual int LineCount(TextPage page) const = 0;
    virtual std::string Line(TextPage page, int index) const = 0;
    virtual void AddLine(TextPage page, const std::string& text) = 0;
    // Replaces the last line; on an empty page the text becomes its first line.
    virtual void ReplaceLastLine(TextPage page, const std::string& text) = 0;
    virtual void ClearPage(TextPage page) = 0;

    // A plain modal message box with an OK button; returns when it is closed.
    virtual void ShowMessage(const std::string& text) = 0;
    // The one interrupt of the operation running (a solve, a reading): true
    // once the user asked it to stop. The window answers it from its run
    // control. The engine reads it only through ProcessMessages, whose
    // answer becomes its `Erro`; the window's solve asks it between its
    // phases. Processes no messages.
    virtual bool StopRequested() = 0;
    // Lets the window process its pending messages (a window may skip the
    // actual processing when it did so very recently), then answers the
    // interrupt as StopRequested does.
    virtual bool ProcessMessages() = 0;
    // The platform's default message beep.
    virtual void Beep() = 0;

    // The clock, in seconds; only differences of two readings are used.
    virtual Extended Relogio() = 0;
    // The random source: reseeded with the engine's seed, then uniform
    // numbers in [0, 1). The same seed gives the same numbers.
    virtual void SeedRandom(uint64_t seed) = 0;
    virtual Extended NextRandom() = 0;

    // The window's model grids and the fields beside them. Cell (c, r) is
    // column c, row r from 0, fixed cells included; reading outside a grid
    // gives the empty text and writing outside is dropped. A host without
    // grids keeps none (the defaults).
    virtual void SetGridSize(ModelGrid grid, int cols, int rows);
    virtual std::string GridCell(ModelGrid grid, int col, int row) const;
    virtual void SetGridCell(ModelGrid grid, int col, int row, const std::string& text);
    // The title field and the fields of the numbers of variables and rows.
    virtual void SetTitleField(const std::string& text);
    virtual void SetCountFields(int variables, int rows);
    // The format of the numbers the engine writes into the grids (as UTF-8,
    // before they become the host's bytes): the window's number format as it
    // stands.
    virtual NumberFormat GridNumberFormat() const = 0;
};

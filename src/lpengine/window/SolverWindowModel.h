// The model of the solver window as its grids hold it, without the window:
// the layout of the grids for n variables and m rows, the default model,
// the editing rules of names, types and integer limits, and the two roads
// of a solve (the model built cell by cell from the grids, or read from the
// model text of the page Memo9) with the results written back into the
// result grids. Everything goes through the host (LpHost.h), so the window
// and the tests drive the same code. It is the window's, on top of the
// engine (it creates the driver, tlp6); Qt-free, it is built into the
// engine's library so that tests and benchmarks run it headless.
//
// Grid texts are Windows-1252 bytes like every text of the host; the fixed
// texts the engine writes too are the engine's (lpengine/ModelGrids.h).
#pragma once
#include "lpengine/ModelGrids.h"
#include "lpengine/go_lp.h"

#include <memory>
#include <string>
#include <vector>

namespace lpwindow {

// The grids' fixed texts, signs, types and cap, as the engine writes them.
using modelgrids::FoLabel;
using modelgrids::GridsTooLarge;
using modelgrids::GridsTooLargeMessage;
using modelgrids::kInteger;
using modelgrids::kReal;
using modelgrids::kSignEqual;
using modelgrids::kSignGreater;
using modelgrids::kSignLess;
using modelgrids::RowLabel;
using modelgrids::SignLabel;
using modelgrids::WriteFixedTextsOfSB;
using modelgrids::WriteHeadOfSlack;
using modelgrids::WriteHeadOfX;

// The text without leading and trailing blanks, and without any blank.
std::string Trimmed(const std::string& s);
std::string WithoutBlanks(const std::string& s);
// The cell as a number with the current decimal separator.
bool CellNumber(const std::string& text, Extended& value);

// A valid variable or row name: 1 to 25 characters after trimming, a letter
// or "_" first, letters, digits or "_" after it.
bool ValidName(const std::string& text);
std::string InvalidNameMessage();
std::string InvalidTypeMessage();

// Keys of the name cells (Nome and row 0 of FO): the key to type, or 0 to
// drop it. Number cells take the key filter of every input grid, sign cells
// the model entry's (framework/ModelEntry.h).
char NameKey(char key);

// The integer limit rule of column c of FO: the lower limit "0", the upper
// limit "1" when it is not a number, its absolute value when negative.
void IntegerLimitRule(LpHost& host, int c);

// Lays the grids out for n variables and m rows: sizes, fixed texts, and the
// names, types and signs that are empty completed; cells inside the new
// sizes keep their texts. X and Slack get their names and headers, their
// other cells kept. n >= 1, m >= 0, within the cap.
void LayOutGrids(LpHost& host, int n, int m);
// The model the window opens with, on grids laid out for 6 and 5.
void WriteDefaultModel(LpHost& host);
// The result grids before a solve: X with n + 2 rows and Slack with m + 2,
// names and headers, the other cells emptied.
void ClearResultX(LpHost& host, int n);
void ClearResultSlack(LpHost& host, int m);

// The row kind of a sign cell: "L", "G", or "E" for anything else.
char RowKindOfSign(const std::string& cell);

// The calls to DefineLimite for one variable of the grids.
struct LimitCall {
    std::string Kind;
    Extended Value = 0;
    bool operator==(const LimitCall&) const = default;
};
std::vector<LimitCall> LimitCalls(const std::string& type, const std::string& lower, const std::string& upper,
                                  Extended upLimit);

// The choices of a solve.
struct SolveChoices {
    int Variables = 0;   // n
    int Rows = 0;        // m
    bool Maximise = true;
    int Format = 0;      // the reader of the model text: 0 MPSX, 1 fixed-field MPSX, 2 LP text
    std::string Title;   // the title field
};

// How a solve ended.
struct SolveOutcome {
    bool Results = false;     // the results are in X and Slack
    bool Doubtful = false;    // the simplex met a numerical problem
    bool Skipped = false;     // stopped before the solve began
    bool GridsRefused = false;  // a model text too large for the grids
    int Variables = 0;        // n and m after the solve (the file road sets them)
    int Rows = 0;
};

// One solve or one reading of a model text on a host: one engine object,
// freed when the operation ends (also when it fails).
class WindowSolve {
public:
    explicit WindowSolve(LpHost& host) : host_(host) {}

    // Empties the pages a solve writes, creates the engine (which reads the
    // parameter text), builds the model from the grids or, when Memo9 holds
    // a line, reads it from there, lists it, solves it, writes the reports
    // and puts the results into X and Slack. The user's stop is the host's
    // one interrupt (LpHost::StopRequested), which the engine reads at its
    // pumps: stopped while the model is built from the grids or before the
    // solve begins, the solve is skipped; a stop at a pump of a listing
    // leaves that listing unfinished, the other unbegun, and skips the
    // solve; inside the simplex and the search it ends them with their
    // reports. Engine errors propagate after the engine is freed.
    SolveOutcome Solve(const SolveChoices& choices);

    // Reads the model text of Memo9 with the chosen reader into a new
    // engine, shows it in the grids, sets the sense and lists it; a stop (the
    // host's interrupt) at a pump of a listing leaves it unfinished and the
    // other unbegun. False when the grids would be too large (the message
    // shown, nothing listed).
    bool ReadModelText(int format, bool maximise, const std::string& title);

    // The engine of the operation running (null when none).
    tlp6* Engine() const { return engine_.get(); }

private:
    void CreateEngine();
    void ReadText(int format);
    // The grid road's model. It processes the window's messages every
    // kRunCadence cells read; false when the user stopped the solve there
    // (the model is left half built).
    bool BuildFromGrids(const SolveChoices& choices);
    void WriteResults(int n, int m);

    LpHost& host_;
    std::unique_ptr<tlp6> engine_;
};

// The title of a model file from its name: what follows the last "/", ":"
// or "\", keeping only letters, digits, "." and "_".
std::string TitleOfFileName(const std::string& name);

// The parameter text the window writes from its ten fields.
struct ParameterFields {
    Extended Iterlog = 0;
    Extended Pricing = 10000;
    Extended Such = 20;
    Extended IntegerCrit = 1e-6L;
    Extended LoLimit = -1e30L;
    Extended UpLimit = 1e30L;
    bool AssessPse = true;
    bool Restart = true;
    bool Pse = true;
    bool Crash = false;
};
std::vector<std::string> ParameterText(const ParameterFields& f);
// One significant digit, "E" and the exponent, with its sign always
// ("0E+0") or only when negative ("0E-0").
std::string OneDigitExponent(Extended x, bool signAlways);

}  // namespace lpwindow

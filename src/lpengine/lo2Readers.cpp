// The readers of model texts: relaxed MPSX (names and numbers as words),
// fixed-field MPSX (six fields at fixed columns) and the engine's LP text.
// Each reads the page Memo9 line by line into the model store through the
// model-building operations. An error in the text shows its message (a box
// or a log line), empties the model and ends the reading; bad numbers read
// as 0 and the reading goes on.
//
// In relaxed MPSX and the LP text a tab separates words as a blank does;
// the fixed-field format, whose fields stand at fixed columns, refuses a
// text holding tabs with a message naming the line.
//
// Nothing is sized by a number read from the text: rows, columns and terms
// grow with the text itself, up to the stores' limits.
#include "lpengine/lo2.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

// At most this many message boxes of the kinds that let the reading go on
// (bad numbers, ignored records) are shown in one reading; the others are
// counted and reported by one log line at the end.
constexpr int kShownBoxes = 10;

// The host as a reader sees it: message boxes beyond the first ten are only
// counted, everything else goes to the window unchanged.
class BoxBudget : public LpHost {
public:
    explicit BoxBudget(LpHost& host) : host_(host) {}
    ~BoxBudget() override
    {
        if (hidden_ == 0) return;
        try {
            addmemo(host_, EngineText("Outras ") + InteiroTexto(hidden_) +
                               EngineText(" mensagens da leitura não foram mostradas"));
        } catch (...) {
        }
    }
    int LineCount(TextPage page) const override { return host_.LineCount(page); }
    std::string Line(TextPage page, int index) const override { return host_.Line(page, index); }
    void AddLine(TextPage page, const std::string& text) override { host_.AddLine(page, text); }
    void ReplaceLastLine(TextPage page, const std::string& text) override { host_.ReplaceLastLine(page, text); }
    void ClearPage(TextPage page) override { host_.ClearPage(page); }
    void ShowMessage(const std::string& text) override
    {
        if (shown_ < kShownBoxes) {
            ++shown_;
            host_.ShowMessage(text);
        } else {
            ++hidden_;
        }
    }
    bool StopRequested() override { return host_.StopRequested(); }
    bool ProcessMessages() override { return host_.ProcessMessages(); }
    void Beep() override { host_.Beep(); }
    Extended Relogio() override { return host_.Relogio(); }
    void SeedRandom(uint64_t seed) override { host_.SeedRandom(seed); }
    Extended NextRandom() override { return host_.NextRandom(); }
    NumberFormat GridNumberFormat() const override { return host_.GridNumberFormat(); }

private:
    LpHost& host_;
    int shown_ = 0;
    int hidden_ = 0;
};

// The characters of a line from a column (1-based) on, count of them at most;
// empty when the line is shorter.
std::string Field(const std::string& line, std::size_t column, std::size_t count = std::string::npos)
{
    if (line.size() < column) return std::string();
    return line.substr(column - 1, count);
}

std::string Trim(const std::string& s)
{
    return TiraBrancosEsquerda(TiraBrancosDireita(s));
}

// Tabs count as blanks in the word-oriented formats.
std::string TabsToBlanks(std::string s)
{
    for (char& c : s)
        if (c == '\t') c = ' ';
    return s;
}

// A record of the word formats begins with a blank or a tab; any other line
// is a keyword line (or the end of the text, when empty).
bool IsRecord(const std::string& line) { return !line.empty() && (line[0] == ' ' || line[0] == '\t'); }

// The text without trailing blanks and tabs.
std::string TrimEnd(const std::string& s)
{
    std::size_t end = s.find_last_not_of(" \t");
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// True when a tab stands before the given column (1-based): the fields
// before that column are then separated by tabs, not placed in columns.
bool TabBefore(const std::string& rec, std::size_t column)
{
    std::size_t at = rec.find('\t');
    return at != std::string::npos && at + 1 < column;
}

// The start of an RHS, BOUNDS or RANGES record of the word formats: the
// bound kind (BOUNDS only), the set name and the data after them. Written
// with blanks, the record keeps the fixed start of the MPSX layout: kind in
// columns 2-3, set name from column 5 (setWidth columns), data from column
// 15 (a tab there separates words as a blank does). Once a tab stands in
// the fixed start, its columns mean nothing: the record is read as words,
// the kind and the set name being its first words.
struct RecordStart {
    std::string kind, set, data;
};

RecordStart SplitStart(const std::string& rec, bool hasKind, std::size_t setWidth)
{
    RecordStart r;
    if (!TabBefore(rec, 15)) {
        if (hasKind) r.kind = Field(rec, 2, 2);
        r.set = Trim(Field(rec, 5, setWidth));
        r.data = TiraBrancosEsquerda(TabsToBlanks(Field(rec, 15)));
        return r;
    }
    std::string words = TiraBrancosEsquerda(TabsToBlanks(rec));
    if (hasKind) r.kind = SeparaPalavra(words, ' ');
    r.set = SeparaPalavra(words, ' ');
    r.data = TiraBrancosEsquerda(words);
    return r;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest leading part of the text that reads as a number
// (sign, digits with one optional point, exponent), 0 when none does.
int LeadingNumber(const std::string& t)
{
    std::size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    int digits = 0;
    while (i < n && IsDigit(t[i])) ++i, ++digits;
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    std::size_t end = i;
    if (i < n && (t[i] == 'E' || t[i] == 'e')) {
        std::size_t k = i + 1;
        if (k < n && (t[k] == '+' || t[k] == '-')) ++k;
        std::size_t e0 = k;
        while (k < n && IsDigit(t[k])) ++k;
        if (k > e0) end = k;
    }
    Extended v;
    if (ParseEngineReal(t.substr(0, end), v)) return static_cast<int>(end);
    // Beyond the Extended range: the general rule finds a shorter number.
    return ComprimentoNumero(t.substr(0, end));
}

bool ValidRowLetter(char c) { return c == 'N' || c == 'L' || c == 'G' || c == 'E'; }

}  // namespace

// Name field of the fixed-field format: trailing blanks removed, every other
// blank stored as the byte 254, so the name stays one word.
std::string NormalizaNomeFixo(const std::string& field)
{
    std::string s = TiraBrancosDireita(field);
    for (char& c : s)
        if (c == ' ') c = '\xfe';
    return s;
}

std::string tlp2::ProximaLinhaModelo(const PageFile& file, int32_t& line)
{
    int32_t n = file.LineCount();
    while (line < n) {
        std::string s = Clip255(file.Line(line++));
        if (!s.empty() && s[0] != '*') return s;
    }
    return std::string();
}

// The state of one reading and the rules the three formats share.
struct ModelReader {
    tlp2& lp;
    BoxBudget boxes;
    PageFile text;
    int32_t next = 0;  // the next line of the page

    explicit ModelReader(tlp2& engine) : lp(engine), boxes(engine.Dono)
    {
        if (lp.ModeloCarregado) lp.LimpaModelo();
        lp.InicioTempo = lp.Dono.Relogio();
        lp.TempoSolucao = 0;
        lp.ModeloCarregado = true;
        lp.Maximizar = true;
        AssignFileMemo(text, lp.Dono, TextPage::Memo9);
    }

    std::string NextLine() { return lp.ProximaLinhaModelo(text, next); }
    // The next line of the page as it stands (cut to 255), whatever it holds;
    // false at the end.
    bool RawLine(std::string& s)
    {
        if (next >= text.LineCount()) return false;
        s = Clip255(text.Line(next++));
        return true;
    }

    void Log(const std::string& s) { lp.Console.EscreveLinha(s); }
    void Box(const std::string& s) { MostraMensagem(lp.Dono, s); }
    // A message that lets the reading go on: counted against the box budget.
    void SoftBox(const std::string& s) { MostraMensagem(boxes, s); }
    Extended Real(std::string& words) { return LeReal(words, boxes); }

    // The error stop: the message was shown; the model goes.
    void Stop() { lp.LimpaModelo(); }
    void StopBox(const std::string& s)
    {
        Box(s);
        Stop();
    }
    void StopLog(const std::string& s)
    {
        Log(s);
        Stop();
    }

    // A row of a letter other than N, L, G and E has no logical column and
    // no solver meaning: the text is refused.
    bool CheckRowLetter(char letter, const std::string& name)
    {
        if (ValidRowLetter(letter)) return true;
        StopBox(EngineText("Tipo de linha desconhecido ") + std::string(1, letter) + EngineText(" na linha ") + name);
        return false;
    }

    void MakeInteger(Coluna& c)
    {
        c.Integralidade = 1;
        c.PseudoCustoCima = 1e10L;
        c.PseudoCustoBaixo = 1e10L;
    }

    // The set name of a record: the first one met becomes the model's; true
    // when the record belongs to it.
    static bool SameSet(std::string& stored, const std::string& set)
    {
        std::string s = CutName(set);
        if (stored.empty()) stored = s;
        return stored == s;
    }

    // Column index of an existing column, 0 when there is none ("RANGE" and
    // "RHS" are no columns a record can name).
    int32_t Existing(const std::string& name)
    {
        int32_t j = lp.LocalizaColuna(name, kLookupOnly);
        return j < 1 ? 0 : j;
    }

    enum class Flavour { Relaxed, Fixed, Lp };

    // An "S1" bound: one E row with right-hand side 1 over the columns from
    // first to second (index order), each a 0-1 integer column.
    bool Sos1Row(int32_t first, int32_t second, Flavour f)
    {
        std::string name = std::string(1, '\x01') + InteiroTexto(lp.RowCount() + 1);
        if (!lp.DefineLinha(name, 'E')) return false;
        int32_t r = lp.RowCount();
        lp.AtribuiCoeficiente(r, 0, 1);
        for (int32_t j = first; j <= second; ++j) {
            Coluna& c = lp.Col(j);
            if (f == Flavour::Relaxed) {
                c.Superior = 1;
            } else if (f == Flavour::Fixed) {
                c.Superior = MinReal(1, c.Superior);
            } else {
                c.Inferior = MaxReal(0, c.Inferior);
                c.Superior = MinReal(1, c.Superior);
            }
            MakeInteger(c);
            lp.AtribuiCoeficiente(r, j, 1);
        }
        return true;
    }

    // One bound of a known kind other than "S1" on column j; value is the
    // value text (its first word is the value). False for an unknown kind.
    bool ApplyBound(const std::string& kind, int32_t j, std::string value, Flavour f)
    {
        Coluna& c = lp.Col(j);
        bool relaxed = f == Flavour::Relaxed;
        // A value at or past the infinity means no limit on its side.
        auto lower = [&] { return LowerBoundOf(Real(value)); };
        auto upper = [&] { return UpperBoundOf(Real(value)); };
        if (kind == "LO") {
            Extended v = lower();
            c.Inferior = relaxed ? v : MaxReal(c.Inferior, v);
        } else if (kind == "UP") {
            Extended v = upper();
            c.Superior = relaxed ? v : MinReal(c.Superior, v);
        } else if (kind == "FX") {
            Extended number = Real(value);
            Extended v = UpperBoundOf(number), w = LowerBoundOf(number);
            c.Superior = relaxed ? v : MinReal(c.Superior, v);
            c.Inferior = relaxed ? w : MaxReal(c.Inferior, w);
        } else if (kind == "FR") {
            c.Tipo = kFreeStructural;
            lp.HaColunasLivres = true;
        } else if (kind == "MI") {
            c.Inferior = kUnboundedBelow;
            c.Superior = 0;
        } else if (kind == "PL") {
            c.Inferior = MaxReal(0, c.Inferior);
        } else if (kind == "BV") {
            MakeInteger(c);
            c.Superior = relaxed ? 1 : MinReal(c.Superior, 1);
            c.Inferior = MaxReal(c.Inferior, 0);
        } else if (kind == "UI") {
            Extended v = upper();
            c.Superior = relaxed ? MinReal(300000, MinReal(c.Superior, v)) : MinReal(c.Superior, v);
            MakeInteger(c);
        } else if (kind == "SC") {
            c.Integralidade = 2;
            c.PseudoCustoCima = 1e10L;
            c.PseudoCustoBaixo = 1e10L;
            if (f == Flavour::Lp) c.Inferior = 0;
            if (!value.empty()) {
                Extended v = lower();
                c.Inferior = relaxed ? v : MaxReal(c.Inferior, v);
                if (!value.empty()) {
                    Extended u = upper();
                    c.Superior = relaxed ? u : MinReal(c.Superior, u);
                }
            }
        } else {
            return false;
        }
        return true;
    }

    // A SETS record: "SOS2", the set name and its members.
    void Sos2Record(const std::string& record)
    {
        std::string words = TiraBrancosEsquerda(TabsToBlanks(record));
        if (SeparaPalavra(words, ' ') != "SOS2") return;
        std::string set = SeparaPalavra(words, ' ');
        while (!words.empty()) {
            std::string member = SeparaPalavra(words, ' ');
            if (!member.empty()) AcrescentaMembroSOS(lp.ConjuntosSOS, set, member);
        }
    }

    // "ENDATA": the objective row goes last and the costs are set; a model
    // without its objective row is refused.
    void Finish()
    {
        if (lp.NomeObjetivo.empty() || LocalizaLinha(lp.Linhas, lp.NomeObjetivo) == 0) {
            StopBox(EngineText("Nenhuma linha ilimitada na matriz. Sem função objetivo."));
            return;
        }
        lp.PreparaCustos();
    }

    // An integer-section record (one holding an apostrophe): "INTORG" or
    // "INTEND" in columns 41 to 46 opens or closes the section; one out of
    // place stops the reading with the format's message. False on a stop.
    bool IntegerMarker(const std::string& rec, bool& integer, const char* intorgOpen, const char* intendClosed)
    {
        // With blanks the word stands in columns 41 to 46; once tabs
        // separate the fields before it, it is the record's third word, its
        // apostrophes removed.
        std::string marker = Field(rec, 41, 6);
        if (TabBefore(rec, 41)) {
            std::string words = TiraBrancosEsquerda(TabsToBlanks(rec));
            SeparaPalavra(words, ' ');
            SeparaPalavra(words, ' ');
            marker = SeparaPalavra(words, ' ');
            if (marker.size() >= 2 && marker.front() == '\'' && marker.back() == '\'')
                marker = marker.substr(1, marker.size() - 2);
        }
        if (marker == "INTORG") {
            if (integer) {
                StopBox(EngineText(intorgOpen));
                return false;
            }
            integer = true;
        } else if (marker == "INTEND") {
            if (!integer) {
                StopBox(EngineText(intendClosed));
                return false;
            }
            integer = false;
        }
        return true;
    }

    // The records of a COLUMNS section: the column they are at and whether
    // an integer section is open.
    struct ColumnRun {
        std::string previous;
        bool integer = false;
        int32_t column = 0;
    };
    // The column a record names: its first record starts it, made integer
    // inside an integer section.
    int32_t ColumnOf(ColumnRun& run, const std::string& name)
    {
        if (name == run.previous) return run.column;
        run.previous = name;
        run.column = lp.LocalizaColuna(name, 0);
        if (run.integer) {
            Coluna& c = lp.Col(run.column);
            MakeInteger(c);
            c.Superior = MinReal(30000, c.Superior);
        }
        return run.column;
    }

    // The row a record names; 0 when the model has none, after the message
    // `before` + name + `after` (the reading stops).
    int32_t RowNamed(const std::string& row, const char* before, const char* after)
    {
        int32_t r = LocalizaLinha(lp.Linhas, row);
        if (r == 0) StopBox(EngineText(before) + row + EngineText(after));
        return r;
    }

    // Before the first COLUMNS record: the objective row must exist.
    bool CheckObjective(const char* noRow, const char* missing, const char* missingEnd)
    {
        if (lp.NomeObjetivo.empty()) {
            StopBox(EngineText(noRow));
            return false;
        }
        if (LocalizaLinha(lp.Linhas, lp.NomeObjetivo) == 0) {
            StopBox(EngineText(missing) + lp.NomeObjetivo + EngineText(missingEnd));
            return false;
        }
        return true;
    }

    // A message of a format: the text around a name, shown in a box or
    // written to the log.
    struct Said {
        const char* before;
        const char* after;
        bool box;
    };
    void Say(const Said& m, const std::string& what, bool stop)
    {
        std::string text = EngineText(m.before) + what + EngineText(m.after);
        if (!m.box) Log(text);
        else if (stop) Box(text);
        else SoftBox(text);
        if (stop) Stop();
    }

    // A BOUNDS record of the word formats: the kind, the set name, then the
    // column's name and the value text (SplitStart). False on a stop.
    bool WordBoundRecord(const std::string& rec, Flavour f, const Said& noColumn, const Said& noSecond,
                         const Said& unknown)
    {
        RecordStart start = SplitStart(rec, true, 10);
        const std::string& kind = start.kind;
        if (!SameSet(lp.NomeLimites, start.set)) return true;
        std::string rest = start.data;
        std::string name = SeparaPalavra(rest, ' ');
        int32_t j = Existing(name);
        if (j == 0) {
            Say(noColumn, name, true);
            return false;
        }
        if (kind == "S1") {
            int32_t k = Existing(rest);
            if (k == 0) {
                Say(noSecond, rest, true);
                return false;
            }
            return Sos1Row(j, k, f);
        }
        if (!ApplyBound(kind, j, rest, f)) {
            Say(unknown, rest, true);
            return false;
        }
        return true;
    }

    // A RANGES record of the word formats: the set name, then pairs of row
    // name and value (SplitStart). False on a stop.
    bool WordRangeRecord(const std::string& rec, const Said& otherSet, const Said& noRow, const Said& freeRow)
    {
        RecordStart start = SplitStart(rec, false, 10);
        if (!SameSet(lp.NomeRanges, start.set)) {
            Say(otherSet, start.set, false);
            return true;
        }
        std::string words = start.data;
        while (!words.empty()) {
            std::string row = SeparaPalavra(words, ' ');
            int32_t r = LocalizaLinha(lp.Linhas, row);
            if (r == 0) {
                Say(noRow, row, true);
                return false;
            }
            if (lp.Linhas[r].Tipo == 2) {
                Say(freeRow, "", false);
                SeparaPalavra(words, ' ');
                continue;
            }
            lp.DefineRange(r, Real(words));
        }
        return true;
    }

    // ---- the two MPSX formats: one dispatch of their sections

    // One section of an MPSX text: its keyword, the log line it opens with
    // (none when null), the reading of one of its records (false on a
    // stop), what else is done when it opens (false on a stop) and what is
    // done after its last record.
    struct Section {
        const char* keyword;
        const char* log;
        std::function<bool(const std::string&)> record;
        std::function<bool()> opens = {};
        std::function<void()> closes = {};
    };
    // What the two formats do apart around their sections.
    struct MpsxFormat {
        // The keyword a line stands for.
        std::function<std::string(const std::string& line)> keyword;
        // The next line of the text; false when the format refuses it (its
        // message shown and the model gone).
        std::function<bool(std::string& line)> fetch;
        // Written on "ENDATA" (none when null).
        const char* endLog;
        // The end of the text, or a line that opens no section, before
        // "COLUMNS", "ROWS" and "ENDATA" were met: the message of each.
        const char* noColumns;
        const char* noRows;
        const char* noEndata;
    };
    // Reads the sections up to "ENDATA" (a "NAME" line is passed over);
    // the records of a section are the lines that begin with a blank.
    void ReadSections(const MpsxFormat& format, const std::vector<Section>& sections);

    void Relaxed();
    void Fixed();
    void LpText();
};

void ModelReader::ReadSections(const MpsxFormat& format, const std::vector<Section>& sections)
{
    bool rowsSeen = false, columnsSeen = false;
    std::string line;
    if (!format.fetch(line)) return;
    for (;;) {
        const std::string kw = format.keyword(line);
        const Section* section = nullptr;
        for (const Section& s : sections)
            if (kw == s.keyword) section = &s;
        if (section) {
            if (kw == "ROWS") rowsSeen = true;
            if (kw == "COLUMNS") columnsSeen = true;
            if (section->log) Log(section->log);
            if (section->opens && !section->opens()) return;
            for (;;) {
                if (!format.fetch(line)) return;
                if (!IsRecord(line)) break;
                if (!section->record(line)) return;
            }
            if (section->closes) section->closes();
        } else if (kw == "ENDATA") {
            if (format.endLog) Log(format.endLog);
            Finish();
            return;
        } else if (line.compare(0, 4, "NAME") == 0) {
            if (!format.fetch(line)) return;
        } else {
            StopBox(EngineText(!columnsSeen ? format.noColumns : !rowsSeen ? format.noRows : format.noEndata));
            return;
        }
    }
}

// ---------------------------------------------------------------- relaxed MPSX

void ModelReader::Relaxed()
{
    Log(EngineText("Carregando matriz ") + lp.Titulo);
    // Lines are kept as they stand: a record's tabs tell how its fields
    // are separated (SplitStart, IntegerMarker).
    MpsxFormat format{
        [](const std::string& line) { return TiraBrancosDireita(TabsToBlanks(line)); },
        [this](std::string& line) {
            line = NextLine();
            return true;
        },
        "Fim da Matriz",
        "Entrada de \"COLUMNS\" não achada",
        "Entrada \"ROWS\" não achada",
        "Entrada \"ENDATA\" não achada",
    };
    ColumnRun columns;
    ReadSections(format, {
        {"ROWS", "Lendo Linhas",
         [this](const std::string& rec) {
             std::string words = Trim(TabsToBlanks(rec));
             if (words.empty()) return true;  // a blank record holds no row
             char letter = words[0];
             SeparaPalavra(words, ' ');
             if (!CheckRowLetter(letter, words)) return false;
             if (!lp.DefineLinha(words, letter)) return false;
             if (letter == 'N' && lp.NomeObjetivo.empty()) lp.NomeObjetivo = CutName(words);
             return true;
         }},
        {"COLUMNS", nullptr,
         [&](const std::string& rec) {
             if (rec.find('\'') != std::string::npos)
                 return IntegerMarker(rec, columns.integer, "INTORG encontrado e ainda dentro da seção inteira",
                                      "INTEND encontrado e fora da seção inteira");
             std::string words = Trim(TabsToBlanks(rec));
             if (words.empty()) return true;  // a blank record names no column
             const int32_t column = ColumnOf(columns, SeparaPalavra(words, ' '));
             while (!words.empty()) {
                 int32_t r = RowNamed(SeparaPalavra(words, ' '), "Linha ", " não definida");
                 if (r == 0) return false;
                 lp.AtribuiCoeficiente(r, column, Real(words));
             }
             return true;
         },
         [&] {
             Log(" " + InteiroTexto(lp.RowCount()));
             Log("Lendo Colunas");
             columns = ColumnRun{};
             return CheckObjective("Nenhuma linha ilimitada na matriz. Sem função objetivo.", "Definição OBJF ",
                                   " não está na matriz.");
         },
         [this] { addmemo(lp.Dono, InteiroTexto(lp.Ultima)); }},
        {"RHS", "Lendo RHS",
         [this](const std::string& rec) {
             RecordStart start = SplitStart(rec, false, 9);
             if (!SameSet(lp.NomeRHS, start.set)) return true;
             std::string words = start.data;
             while (!words.empty()) {
                 int32_t r = RowNamed(SeparaPalavra(words, ' '), "Linha ", " não definida");
                 if (r == 0) return false;
                 Extended v = Real(words);
                 if (v != 0) lp.AtribuiCoeficiente(r, 0, v);
             }
             return true;
         }},
        {"BOUNDS", "Lendo BOUNDS",
         [this](const std::string& rec) {
             return WordBoundRecord(rec, Flavour::Relaxed, {"Limites Especificado por uma coluna não definida ", "", true},
                                    {"Elemento de SOS1 não definido na seção COLUMNS  ", "", false},
                                    {"Indicador de Limite ", " desconhecido", true});
         }},
        {"RANGES", "Lendo RANGES",
         [this](const std::string& rec) {
             return WordRangeRecord(rec, {"Outro texto RANGE ", " encontrado:  texto ignorado", true},
                                    {"Linha ", " não achada na seção de linhas", true},
                                    {"RANGE em linha ilimirada: ignorado", "", true});
         }},
        {"SETS", "Lendo SETS",
         [this](const std::string& rec) {
             Sos2Record(rec);
             return true;
         }},
        {"SETSW", "Lendo SETS",
         [this](const std::string& rec) {
             std::string words = TiraBrancosEsquerda(TabsToBlanks(rec));
             if (SeparaPalavra(words, ' ') != "S1") return true;
             std::string name = std::string(1, '\x01') + InteiroTexto(lp.RowCount() + 1);
             if (!lp.DefineLinha(name, 'E')) return false;
             int32_t r = lp.RowCount();
             lp.AtribuiCoeficiente(r, 0, 1);
             while (!words.empty()) {
                 std::string member = SeparaPalavra(words, ' ');
                 if (member.empty()) continue;
                 int32_t j = lp.LocalizaColuna(member, 0);
                 if (j < 1) continue;
                 Coluna& c = lp.Col(j);
                 c.Inferior = 0;
                 c.Superior = 1;
                 MakeInteger(c);
                 lp.AtribuiCoeficiente(r, j, 1);
             }
             return true;
         }},
    });
}

// ---------------------------------------------------------------- fixed-field MPSX

void ModelReader::Fixed()
{
    // The fields stand at fixed columns: a line holding a tab is refused.
    MpsxFormat format{
        // Keywords as they stand; "SETS" also with blanks after it.
        [](const std::string& line) { return TiraBrancosDireita(line) == "SETS" ? std::string("SETS") : line; },
        [this](std::string& line) {
            line = NextLine();
            if (line.find('\t') == std::string::npos) return true;
            StopBox(EngineText("Caractere de tabulação na linha ") + InteiroTexto(next) +
                    EngineText(": o formato MPSX Completo lê os campos em colunas fixas"));
            return false;
        },
        nullptr,
        "Texto de entrada \"COLUMNS\" não achada",
        "Texto de entrada \"ROWS\" não achada",
        "Texto de entrada \"ENDATA\" não achada",
    };
    // Field 5 holds a name when anything but blanks stands there.
    auto secondPair = [](const std::string& rec) { return !Trim(Field(rec, 40, 8)).empty(); };
    auto value4 = [](const std::string& rec) { return TiraBrancosEsquerda(Field(rec, 25)); };
    auto value6 = [](const std::string& rec) { return TiraBrancosEsquerda(Field(rec, 50)); };
    ColumnRun columns;
    ReadSections(format, {
        {"ROWS", "Lendo ROWS",
         [this](const std::string& rec) {
             std::string name = NormalizaNomeFixo(Field(rec, 5, 8));
             char letter = rec.size() > 1 ? rec[1] : ' ';
             if (!CheckRowLetter(letter, name)) return false;
             if (!lp.DefineLinha(name, letter)) return false;
             if (letter == 'N' && lp.NomeObjetivo.empty()) lp.NomeObjetivo = CutName(name);
             return true;
         }},
        {"COLUMNS", "Lendo COLUMNS",
         [&](const std::string& rec) {
             if (rec.find('\'') != std::string::npos)
                 return IntegerMarker(rec, columns.integer, "Texto INTORG achado e ainda se está na INTEGERSECTION",
                                      "Texto INTEND achado e não está na INTEGERSECTION");
             std::string name = NormalizaNomeFixo(Field(rec, 5, 8));
             addmemo(lp.Dono, name);
             const int32_t column = ColumnOf(columns, name);
             auto pair = [&](const std::string& rowField, std::string value) {
                 int32_t r = RowNamed(NormalizaNomeFixo(rowField), "Linha ", " não achada na rows-section");
                 if (r == 0) return false;
                 lp.AtribuiCoeficiente(r, column, Real(value));
                 return true;
             };
             if (!pair(Field(rec, 15, 8), value4(rec))) return false;
             if (secondPair(rec) && !pair(Field(rec, 40, 8), value6(rec))) return false;
             return true;
         },
         [&] {
             columns = ColumnRun{};
             return CheckObjective("Nenhuma ilimitada linha na matriz", "Definição OBJF ", " não está na matriz");
         }},
        {"RHS", "Lendo RHS",
         [&](const std::string& rec) {
             if (!SameSet(lp.NomeRHS, NormalizaNomeFixo(Field(rec, 5, 8)))) {
                 StopBox(EngineText("Definição da RHS ") + lp.NomeRHS + EngineText(" não está na matriz"));
                 return false;
             }
             auto pair = [&](const std::string& rowField, std::string value, const char* message) {
                 int32_t r = RowNamed(NormalizaNomeFixo(rowField), message, " não achada");
                 if (r == 0) return false;
                 Extended v = Real(value);
                 if (v != 0) lp.AtribuiCoeficiente(r, 0, v);
                 return true;
             };
             if (!pair(Field(rec, 15, 8), value4(rec), "Llinha ")) return false;
             if (secondPair(rec) && !pair(Field(rec, 40, 8), value6(rec), "Linha ")) return false;
             return true;
         }},
        {"BOUNDS", "Lendo BOUNDS",
         [&](const std::string& rec) {
             if (!SameSet(lp.NomeLimites, NormalizaNomeFixo(Field(rec, 5, 8)))) {
                 SoftBox(EngineText("Outro texto BOUND ! achado: texto ignorado"));
                 return true;
             }
             std::string kind = Field(rec, 2, 2);
             std::string name = NormalizaNomeFixo(Field(rec, 15, 8));
             int32_t j = Existing(name);
             if (j == 0) {
                 StopBox(EngineText("BOUND especidicado para coluna não definida ") + name);
                 return false;
             }
             if (kind == "S1") {
                 std::string second = NormalizaNomeFixo(value4(rec));
                 int32_t k = Existing(second);
                 if (k == 0) {
                     StopBox(EngineText("Elemento da SOS1 não definida na COLUMNS SECTION ") + second);
                     return false;
                 }
                 return Sos1Row(j, k, Flavour::Fixed);
             }
             if (!ApplyBound(kind, j, value4(rec), Flavour::Fixed)) {
                 StopBox(EngineText("Indicador BOUND ") + rec + EngineText(" desconhecido"));
                 return false;
             }
             return true;
         }},
        {"RANGES", "Lendo RANGES",
         [&](const std::string& rec) {
             std::string set = NormalizaNomeFixo(Field(rec, 5, 8));
             if (!SameSet(lp.NomeRanges, set)) {
                 SoftBox(EngineText("Outro texto RANGE ") + set + EngineText(" achado: Texto ignorado"));
                 return true;
             }
             auto pair = [&](const std::string& rowField, std::string value) {
                 int32_t r = RowNamed(NormalizaNomeFixo(rowField), "Linha ", " não achada");
                 if (r == 0) return false;
                 if (lp.Linhas[r].Tipo == 2) {
                     SoftBox(EngineText("RANGE em linha ilimitada: Ignorada"));
                     return true;
                 }
                 lp.DefineRange(r, Real(value));
                 return true;
             };
             if (!pair(Field(rec, 15, 8), value4(rec))) return false;
             if (secondPair(rec) && !pair(Field(rec, 40, 8), value6(rec))) return false;
             return true;
         }},
        {"SETS", "Lendo SETS",
         [this](const std::string& rec) {
             Sos2Record(rec);
             return true;
         }},
    });
}

// ---------------------------------------------------------------- LP text

namespace {

// The terms of the open row: column index and coefficient, 14 bytes a term
// as the engine counts them, at most 10,000,000 bytes.
class TermBuffer {
public:
    void AcrescentaTermo(int32_t column, Extended coefficient)
    {
        if (static_cast<int64_t>(terms_.size() + 1) * 14 > 10000000)
            throw ELpEngineError(EngineText("Muitas entradas por linha"));
        terms_.push_back({column, coefficient});
    }
    void GravaTermos(tlp2& lp)
    {
        int32_t m = lp.RowCount();
        for (const auto& t : terms_) lp.AtribuiCoeficiente(m, t.first, t.second);
        terms_.clear();
    }
    void Clear() { terms_.clear(); }

private:
    std::vector<std::pair<int32_t, Extended>> terms_;
};

}  // namespace

void ModelReader::LpText()
{
    Log("Lendo Formato LP " + lp.Titulo);
    Log("Reading row     : ");
    TermBuffer terms;
    bool open = false;
    const std::string noObjective = EngineText("Nenhuma linha ilimitada na matriz. Sem função objetivo.");

    // ---- part one: the rows, up to ":ENDE"
    std::string raw;
    bool endSeen = false;
    while (RawLine(raw)) {
        std::string line = Trim(TabsToBlanks(raw));
        if (line.empty()) continue;
        std::string rest = line;
        std::string first = SeparaPalavra(rest, ' ');
        if (first[0] == '#') continue;
        if (first == ":ENDE") {
            endSeen = true;
            break;
        }
        std::string body = line;
        int32_t m = lp.RowCount();
        if (first.back() == ':') {
            std::string label = first.substr(0, first.size() - 1);
            if (m == 0) {
                if (label != "MAX" && label != "MIN") {
                    StopBox(noObjective);
                    return;
                }
                if (!lp.DefineLinha(label, 'N')) return;
                lp.NomeObjetivo = label;
                lp.Maximizar = label == "MAX";
            } else if (!lp.DefineLinha(label, 'N')) {
                return;
            }
            open = true;
            body = rest;
        } else if (!open) {
            if (m == 0) {
                StopBox(noObjective);
                return;
            }
            if (!lp.DefineLinha(" R" + InteiroTexto(m), 'N')) return;
            open = true;
        }
        m = lp.RowCount();
        std::string t;
        t.reserve(body.size());
        for (char c : body)
            if (c != ' ') t += c;
        std::size_t i = 0;
        auto number = [&](Extended& v) {
            int len = LeadingNumber(t.substr(i));
            if (len == 0) return false;
            std::string word = t.substr(i, static_cast<std::size_t>(len));
            v = Real(word);
            i += static_cast<std::size_t>(len);
            return true;
        };
        auto name = [&](int32_t& column) {
            int len = ComprimentoNome(t.substr(i));
            if (len == 0) return false;
            column = lp.LocalizaColuna(t.substr(i, static_cast<std::size_t>(len)), 0);
            i += static_cast<std::size_t>(len);
            return true;
        };
        for (;;) {
            Extended sign = 1;
            while (i < t.size() && (t[i] == '+' || t[i] == '-')) {
                if (t[i] == '-') sign = -sign;
                ++i;
            }
            Extended v;
            int32_t column;
            if (number(v)) {
                if (i < t.size() && t[i] == '*') ++i;
                if (!name(column)) {
                    Log(EngineText("* sem variável na linha ") + InteiroTexto(m));
                    StopLog(raw);
                    return;
                }
                terms.AcrescentaTermo(column, sign * v);
            } else if (name(column)) {
                Extended coefficient = sign;
                if (i < t.size() && t[i] == '*') {
                    ++i;
                    if (!number(v)) {
                        StopLog(EngineText("* sem número"));
                        return;
                    }
                    coefficient = sign * v;
                }
                terms.AcrescentaTermo(column, coefficient);
            } else {
                static const std::string relations = "<=>^";
                if (m > 1 && i < t.size() && relations.find(t[i]) != std::string::npos) {
                    static const int8_t kinds[] = {-1, 0, 1, 2};
                    lp.Linhas[m].Tipo = kinds[relations.find(t[i])];
                    ++i;
                    if (!number(v)) {
                        Log(EngineText("Depois <=> sem número"));
                        StopLog(raw);
                        return;
                    }
                    if (v != 0) terms.AcrescentaTermo(0, v);
                }
                if (t.compare(i, std::string::npos, ";") != 0) {
                    Log(EngineText("Erro na linha ") + InteiroTexto(m));
                    StopLog(raw);
                    return;
                }
                terms.GravaTermos(lp);
                open = false;
                break;
            }
            if (i >= t.size()) break;  // the row goes on on the next line
        }
    }
    if (!endSeen) {
        // The text ends among the rows: the rows read so far stay.
        if (lp.RowCount() == 0) StopBox(noObjective);
        return;
    }
    terms.Clear();

    // ---- part two: BOUNDS, RANGES, SETS, ENDATA
    std::string line;
    if (!RawLine(line)) line.clear();
    line = Maiusculas(TrimEnd(line));
    // Records of a section read line by line: the next line that is not
    // empty, trailing blanks and tabs removed; false at the end of the text.
    // A record's tabs stay: they tell how its fields are separated.
    auto sectionRecords = [&](auto&& body) {
        for (;;) {
            std::string s;
            bool more;
            do {
                more = RawLine(s);
                s = TrimEnd(s);
            } while (more && s.empty());
            line = more ? s : std::string();
            if (!IsRecord(line)) return true;
            if (!body(line)) return false;
        }
    };
    for (;;) {
        if (line == "BOUNDS") {
            Log("BOUNDS Achado");
            bool ok = sectionRecords([&](const std::string& rec) {
                return WordBoundRecord(rec, Flavour::Lp, {"BOUND especificado para coluna não definida ", "", true},
                                       {"Elemento do SOS1 não definida na COLUMNS SECTION ", "", false},
                                       {"Indicador Bound desconhecido ", "", false});
            });
            if (!ok) return;
        } else if (line == "RANGES") {
            Log(CompletaDireita("Lendo RANGES", 79, ' '));
            bool ok = sectionRecords([&](const std::string& rec) {
                return WordRangeRecord(rec, {"Outro texto RANGE ", " achado: texto ignorado", false},
                                       {"Linha ", " não achada", false}, {"RANGE em linha ilimitada: Ignorado", "", false});
            });
            if (!ok) return;
        } else if (line == "SETS") {
            Log("Lendo SETS");
            for (;;) {
                line = NextLine();
                if (!IsRecord(line)) break;
                Sos2Record(line);
            }
            line = TrimEnd(line);
        } else if (line == "ENDATA") {
            Log("Fim Matriz");
            Finish();
            return;
        } else {
            StopBox(EngineText("Sentença ENDATA faltando"));
            return;
        }
    }
}

// ---------------------------------------------------------------- entry points

void tlp2::LeFormatoMPSX()
{
    ModelReader reader(*this);
    reader.Relaxed();
}

void tlp2::LeFormatoMPSXCompleto()
{
    ModelReader reader(*this);
    reader.Fixed();
}

void tlp2::LeFormatoLP()
{
    ModelReader reader(*this);
    reader.LpText();
}

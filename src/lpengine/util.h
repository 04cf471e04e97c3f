// The small routines every part of the LP/MIP engine uses: its message box,
// swaps, minimum and maximum, filling and trimming of texts, the number texts
// of its log, reports and listings, the reading of integers and reals from the
// words of a text line, the clock, and a text held on the heap.
//
// Engine texts are Windows-1252 bytes of at most 255 characters; a result that
// would be longer keeps its first 255. Numbers are read and written with "."
// as the decimal point, whatever the user's settings.
#pragma once
#include "lpengine/LpHost.h"
#include "platform/Exceptions.h"
#include "platform/Extended.h"

#include <cstdint>
#include <string>

// Longest engine text.
constexpr std::size_t MaxEngineText = 255;

// The text cut to 255 characters.
inline std::string Clip255(std::string s)
{
    if (s.size() > MaxEngineText) s.resize(MaxEngineText);
    return s;
}

// A literal of the source (UTF-8) as the engine keeps texts (Windows-1252).
std::string EngineText(const char* utf8);

// A failure of the engine that stops an operation. The text is kept as the
// engine's Windows-1252 bytes; Message holds it in UTF-8 for display.
class ELpEngineError : public Exception {
public:
    explicit ELpEngineError(const std::string& win1252Text);
    std::string Win1252Text;
};

// One text on the heap, costing only its length: a length byte followed by
// exactly that many characters.
class spp {
public:
    spp() = default;
    ~spp();
    spp(const spp&) = delete;
    spp& operator=(const spp&) = delete;

    // A copy of the held text; the empty text when none is held.
    std::string ObtemTexto() const;
    // Replaces the held text by a copy of the text (cut to 255 characters).
    void DefineTexto(const std::string& text);

private:
    unsigned char* block_ = nullptr;
};

// Shows the text in the host's plain message box and returns when it is closed.
void MostraMensagem(LpHost& host, const std::string& text);

// Length of the number that leads the text (as in 3*x), 0 when none does.
int ComprimentoNumero(const std::string& text);
// Length of the name that starts the text, 0 when it does not start with one.
int ComprimentoNome(const std::string& text);

inline void TrocaReais(Extended& a, Extended& b)
{
    Extended t = a;
    a = b;
    b = t;
}
inline void TrocaInteiros(int32_t& a, int32_t& b)
{
    int32_t t = a;
    a = b;
    b = t;
}

// The part of the text before the first separator; the text keeps the part
// after it without leading blanks. Without the separator the whole text is
// returned and the text becomes empty.
std::string SeparaPalavra(std::string& text, char separator);

std::string CompletaDireita(const std::string& text, int width, char c);
std::string CompletaEsquerda(const std::string& text, int width, char c);

// Fixed-point text with that many decimals, right-aligned in the width (longer
// when the number needs more room). At most 18 significant digits are
// written, zeros after them; a value that rounds to zero has no minus sign.
std::string RealFixo(Extended x, int width, int decimals);

// Local date and time in seconds since 28 October 1995, 00:00.
Extended Relogio();

// Decimal logarithm of x > 0.
Extended Logaritmo10(Extended x);

std::string TiraBrancosDireita(const std::string& text);
std::string TiraBrancosEsquerda(const std::string& text);

inline Extended MinReal(Extended a, Extended b) { return b <= a ? b : a; }
inline Extended MaxReal(Extended a, Extended b) { return b >= a ? b : a; }
inline int32_t MinInteiro(int32_t a, int32_t b) { return a < b ? a : b; }
inline int32_t MaxInteiro(int32_t a, int32_t b) { return b < a ? a : b; }

// Compact number texts: exponent form for large and small magnitudes, fixed
// form with a few decimals otherwise, redundant characters removed.
std::string RealCompacto(Extended x);       // 7-digit rule
std::string RealCompactoLongo(Extended x);  // 14-digit rule
// Exponent text with 15 significant digits and redundant characters removed.
std::string RealCientifico(Extended x);
// The same cut (not rounded) and blank-padded on the left to exactly the width.
std::string RealCientificoLargura(int width, Extended x);

std::string InteiroTexto(int32_t n);
std::string InteiroLargura(int32_t n, int width);

// Capitals: "a".."z" and the umlauts ä, ö, ü (Windows-1252).
std::string Maiusculas(const std::string& text);

// The first blank-separated word taken off the text, read as a 32-bit integer
// or as a real. A word that does not read shows its message and gives 0.
int32_t LeInteiro(std::string& text, LpHost& host);
Extended LeReal(std::string& text, LpHost& host);

// True when the whole text reads as a real number with "." as the decimal
// point (leading blanks, sign, digits with one optional ".", exponent); the
// value is then stored.
bool ParseEngineReal(const std::string& text, Extended& value);

/*
 * Converts text between Windows-1252 and UTF-8. Both directions copy stretches of ASCII whole, as
 * measured by AsciiRun, and work character by character only in between; text that is ASCII
 * throughout is returned as a plain copy. Towards UTF-8 a high byte becomes a code point and then
 * its bytes; the other way a sequence is decoded to a code point, which is looked up in the same
 * table.
 */
#include "platform/Win1252.h"
#include <cstdint>
#include <cstring>

namespace {

// Code points of bytes 0x80..0x9F; the rest are Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // 0x20AC gives 0xE0 | 0x02, 0x80 | 0x02 and 0x80 | 0x2C, that is the bytes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the run of plain ASCII bytes at the start of p[0..n), which
// both code pages write alike: eight bytes are looked at a time.
size_t AsciiRun(const char* p, size_t n)
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        // A set top bit in some byte ends the word loop, and the byte loop below finds which one,
        // so the machine's byte order does not matter.
        if (w & 0x8080808080808080ull) break;
    }
    while (i < n && static_cast<unsigned char>(p[i]) < 0x80) ++i;
    return i;
}

char EncodeOne(char32_t c)
{
    // Code points 0x80..0x9F are left out here because bytes of those numbers stand for the
    // entries of kHigh.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

std::string Win1252ToUtf8(std::string_view bytes)
{
    const size_t n = bytes.size();
    size_t i = AsciiRun(bytes.data(), n);
    if (i == n) return std::string(bytes);
    std::string out;
    out.reserve(n + n / 8);
    out.append(bytes.data(), i);
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(bytes[i++]);
        // AsciiRun stopped at this byte, so b is at least 0x80 and the index cannot go below 0.
        if (b < 0xA0) AppendUtf8(out, kHigh[b - 0x80]);
        else AppendUtf8(out, b);
        const size_t run = AsciiRun(bytes.data() + i, n - i);
        out.append(bytes.data() + i, run);
        i += run;
    }
    return out;
}

std::string Utf8ToWin1252(std::string_view utf8)
{
    const size_t n = utf8.size();
    size_t i = AsciiRun(utf8.data(), n);
    if (i == n) return std::string(utf8);
    std::string out;
    out.reserve(n);
    out.append(utf8.data(), i);
    while (i < n) {
        unsigned char b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            const size_t run = AsciiRun(utf8.data() + i, n - i);
            out.append(utf8.data() + i, run);
            i += run;
            continue;
        }
        char32_t c;
        size_t len;
        // The lead byte gives the length and the top bits, and each following byte adds six more.
        // E2 82 AC makes c 0x2, then 0x82, then 0x20AC, which EncodeOne turns into byte 0x80.
        if ((b & 0xE0) == 0xC0) { c = b & 0x1F; len = 2; }
        else if ((b & 0xF0) == 0xE0) { c = b & 0x0F; len = 3; }
        else if ((b & 0xF8) == 0xF0) { c = b & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }
        if (i + len > n) { out += '?'; break; }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cb = static_cast<unsigned char>(utf8[i + k]);
            if ((cb & 0xC0) != 0x80) { ok = false; break; }
            c = (c << 6) | (cb & 0x3F);
        }
        // Only the lead byte is given up, and decoding resumes at the byte after it: C3 41 gives
        // "?" and then "A".
        if (!ok) { out += '?'; ++i; continue; }
        out += EncodeOne(c);
        i += len;
    }
    return out;
}

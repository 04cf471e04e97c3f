/*
 * Turns the parameter text into a table of typed records and answers lookups by key. LeParametros
 * has to run before the getters, since until then the table holds no parameters and every key
 * raises an error. Each getter finds its record through IndiceParametro, then compares the stored
 * type with the one it serves. A wrong type is reported through the host and yields zero or false,
 * while an unknown key throws.
 */
#include "lpengine/Paraunit.h"

#include "platform/NumberText.h"

#include <cmath>

std::vector<std::string> DefaultParameterText()
{
    // The first entry must equal the number of lines after it: LeParametros reads exactly that
    // many, so an eleventh parameter needs "11" here.
    return {
        "10",
        "1 ITERLOG=0 0 30000",
        "1 PRICING=10000 1 30000",
        "1 SUCH-TIEFE=20 1 30000",
        "0 INTEGER-CRIT=1E-6 0 1",
        "0 LO-LIMIT=-1E30 -1E30 1E30",
        "0 UP-LIMIT=1E30 -1E30 1E30",
        "2 ASSESS-PSE=Y",
        "2 RESTART=Y",
        "2 PSE=Y",
        "2 CRASH=N",
    };
}

namespace {

// The text without blanks and control characters at both ends.
std::string TrimControls(const std::string& s)
{
    std::size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ') ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ') --b;
    return s.substr(a, b - a);
}

}  // namespace

void parameter::LeParametros(const PageFile& texto)
{
    std::string first = TrimControls(Clip255(texto.Line(0)));
    int32_t n = StrToInt(first);  // the platform's strict conversion and its error
    NumParametros = n;
    if (n > MAXPAR)
        throw ELpEngineError(EngineText("Na unidade PARAUNIT a variável MAXPAR é muito pequena\n\raumente MAXPAR e recompile"));
    for (int32_t k = 1; k <= n; ++k) {
        std::string line = Maiusculas(TiraBrancosDireita(TiraBrancosEsquerda(Clip255(texto.Line(k)))));
        // A blank line still uses up its number, so later parameters keep their places.
        if (line.empty()) continue;
        RegistroParametro& p = Parametros[static_cast<std::size_t>(k - 1)];
        p.Tipo = static_cast<uint8_t>(LeInteiro(line, Dono));
        p.Nome.DefineTexto("");
        p.TextoValor.DefineTexto("");
        std::size_t eq = line.find('=');
        std::string key, value;
        if (eq == std::string::npos) {
            // Reading goes on after the message, with an empty key and the whole line as the
            // value.
            MostraMensagem(Dono, "Erro no Texto na linha " + line);
            value = line;
        } else {
            key = TiraBrancosDireita(line.substr(0, eq));
            value = line.substr(eq + 1);
        }
        value = TiraBrancosEsquerda(Clip255(value));
        p.Nome.DefineTexto(key);
        switch (p.Tipo) {
        case 0:
        case 1:
            // The order of these calls matters, as they take their numbers from the same text:
            // "10000 1 30000" gives value 10000, minimum 1, maximum 30000.
            p.Valor = LeReal(value, Dono);
            p.Minimo = LeReal(value, Dono);
            p.Maximo = LeReal(value, Dono);
            if (p.Tipo == 1 && p.Valor != std::nearbyint(p.Valor))
                MostraMensagem(Dono, EngineText("Valor do parâmetro ") + key + EngineText(" não é inteiro"));
            break;
        case 2:
            // The line was put in capitals above, so "y" also counts as true.
            if (value == "Y" || value == "J") p.Valor = 1;
            else if (value == "N") p.Valor = 0;
            else MostraMensagem(Dono, EngineText("Valor do parâmetro ") + key + EngineText(" não é lógico"));
            break;
        case 3:
            p.TextoValor.DefineTexto(value);
            break;
        default:
            break;
        }
    }
}

int32_t parameter::IndiceParametro(const std::string& nome) const
{
    // NumParametros is set before the MAXPAR check throws, so it may exceed the table; the second
    // bound keeps the search inside. Keys are stored in capitals and compared exactly, so nome
    // must be in capitals too.
    for (int32_t k = 1; k <= NumParametros && k <= MAXPAR; ++k)
        if (Parametros[static_cast<std::size_t>(k - 1)].Nome.ObtemTexto() == nome) return k;
    throw ELpEngineError(EngineText("Parâmetro ") + nome + EngineText(" não encontrado"));
}

Extended parameter::ParametroReal(const std::string& nome)
{
    const RegistroParametro& p = Parametros[static_cast<std::size_t>(IndiceParametro(nome) - 1)];
    if (p.Tipo != 0) {
        MostraMensagem(Dono, EngineText("Erro Tipo de Parâmetro ") + nome);
        return 0;
    }
    return p.Valor;
}

int32_t parameter::ParametroInteiro(const std::string& nome)
{
    const RegistroParametro& p = Parametros[static_cast<std::size_t>(IndiceParametro(nome) - 1)];
    if (p.Tipo != 1) {
        MostraMensagem(Dono, EngineText("Erro Tipo de Parâmetro ") + nome);
        return 0;
    }
    // Nearest integer, halves to the even neighbour; beyond the 32-bit range
    // the nearest end of it.
    Extended r = std::nearbyint(p.Valor);
    // Written as a negation so that NaN, which fails every comparison, also ends here instead of
    // reaching the cast.
    if (!(r >= INT32_MIN)) return INT32_MIN;
    if (r > INT32_MAX) return INT32_MAX;
    return static_cast<int32_t>(r);
}

bool parameter::ParametroLogico(const std::string& nome)
{
    const RegistroParametro& p = Parametros[static_cast<std::size_t>(IndiceParametro(nome) - 1)];
    if (p.Tipo != 2) {
        MostraMensagem(Dono, EngineText("Erro Tipo de Parâmetro ") + nome);
        return false;
    }
    return p.Valor == 1;
}

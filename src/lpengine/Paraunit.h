// The engine's parameter table: read from the parameter text of the page
// "Parâmetros" when an engine is created, then fetched by key.
#pragma once
#include "lpengine/LpHost.h"
#include "lpengine/TextPages.h"
#include "lpengine/util.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int MAXPAR = 50;

// One parameter: type 0 real, 1 integer, 2 logical, 3 text (other values kept
// as read); the range written in the text is stored and never checked.
struct RegistroParametro {
    uint8_t Tipo = 0;
    Extended Minimo = 0;
    Extended Maximo = 0;
    Extended Valor = 0;  // 1 true, 0 false for a logical parameter
    spp Nome;            // the key, in capitals
    spp TextoValor;      // the value of a text parameter
};

class parameter_type {
public:
    int32_t NumParametros = 0;
    std::array<RegistroParametro, MAXPAR> Parametros;  // parameter k in element k - 1
};

class parameter : public parameter_type {
public:
    explicit parameter(LpHost& owner) : Dono(owner) {}
    LpHost& Dono;

    // Reads the parameter text from a bound page: line 1 the count N, then
    // N lines "type key=value".
    void LeParametros(const PageFile& texto);
    // Number of the first parameter of that key; an unknown key raises
    // "Parâmetro <key> não encontrado".
    int32_t IndiceParametro(const std::string& nome) const;
    // Typed getters: a parameter of another type shows "Erro Tipo de
    // Parâmetro <key>" and gives 0 (false).
    Extended ParametroReal(const std::string& nome);
    int32_t ParametroInteiro(const std::string& nome);
    bool ParametroLogico(const std::string& nome);
};

// The parameter text the solver window starts with.
std::vector<std::string> DefaultParameterText();

// The main menu as data: every heading, command and separator in menu order,
// with its caption, component name, shortcut, hidden state and, for a method
// command, the window class it opens and the form name it registers. The
// component names are part of the workspace file format.
#pragma once
#include <QString>
#include <vector>

enum class TTipoItemMenu { Topo, Comando, Separador };

struct TItemMenuPrincipal {
    TTipoItemMenu Tipo;
    const char* Legenda;     // caption ("" for a separator)
    const char* Nome;        // component name
    const char* Atalho;      // shortcut in portable text ("" for none)
    bool Oculto;             // hidden: not shown, its shortcut works
    const char* Classe;      // window class of a method command ("" otherwise)
    const char* Formulario;  // registered form name of a method command
};

const std::vector<TItemMenuPrincipal>& ItensMenuPrincipal();
// The table row of a method command; null for any other item name.
const TItemMenuPrincipal* ComandoDeMetodo(const QString& nomeItem);

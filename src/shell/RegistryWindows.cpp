// The window classes that the main menu can open. A new method window adds
// its include and one line here.
#include "shell/Registry.h"
#include "shell/UFormato.h"
#include "shell/UTabelaFun.h"

void RegistraJanelasConhecidas()
{
    static bool feito = false;
    if (feito) return;
    feito = true;
    RegistraClasseJanela<TfrmFormato>();
    RegistraClasseJanela<TfrmTabelaFun>();
}

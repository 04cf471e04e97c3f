// The main menu against the menu table of the program's documentation:
// order, caption, component name, shortcut and hidden state of every item.
#include "ShellFixture.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

// One expected menu entry; which fields count depends on kind. A heading row is checked by caption
// and name only, since the loop moves on before it reaches shortcut and hidden. A separator row is
// checked for everything but its caption, and a command row for all fields.
struct MenuRow {
    // Compared by exact spelling. A misspelt kind would be handled as an ordinary item that must
    // not be a separator, and its caption would go unchecked.
    const char* kind;  // "Topo", "Comando" or "Separador"
    // UTF-8 caption, compared character for character, including the & that marks the mnemonic and
    // any trailing spaces, as in row 1.6. Separators leave it empty.
    const char* legend;
    // Object name and also the key for every lookup by name in these tests. Accented letters are
    // simply missing, so "Utilitários" goes with "Utilitrios"; correcting the spelling here would
    // break the match. It must stay plain ASCII, because it is decoded as Latin-1.
    const char* name;
    // Text parsed by QKeySequence. An empty string gives an empty sequence, which states that the
    // item has no key.
    const char* shortcut;
    // A hidden item still takes up its place in the order, and its shortcut is still expected to
    // be registered.
    bool hidden;
};

// Row order is the expected menu order: a "Topo" row opens a menu, and the rows up to the next
// "Topo" are its items. The second test also derives its expected count from this table, reading
// the kind and the number at the start of the caption, so a change to a row can affect both tests.
const MenuRow kMenu[] = {
    {"Topo", "&Utilitários", "Utilitrios", "", false},
    {"Comando", "1.1-&Ajuda On-Line (Help)", "AjudaOnLineHelp1", "F1", false},
    {"Comando", "1.2-&Versão", "Verso1", "F2", false},
    {"Comando", "1.3-Sa&ir", "Sair1", "F4", false},
    {"Comando", "1.4-Tabelar uma &Função", "TabelarumaFuno1", "Ctrl+U", false},
    {"Comando", "1.5-Tabelar uma Função de &Duas Variáveis", "abelarUmaFunodeDuasVariveis1", "Ctrl+D", false},
    {"Comando", "1.6-Cálculo da &Troca de Variáveis            ", "ClculodaTrocadeVariveis1", "Ctrl+T", false},
    {"Comando", "1.7-Cálculo da T&roca de Variáveis Múltiplas", "ClculodaTrocadeVariveisMltiplas1", "Ctrl+M", false},
    {"Comando", "1.8-Cálculo da Tr&oca de Variáveis com Funções Múltiplas", "ClculodaTrocadeVariveiscomFunesMltiplas1", "Ctrl+G", false},
    {"Comando", "1.9-Cálculo de Anális&e Combinatória", "ClculodeAnliseCombinatria1", "Ctrl+B", false},
    {"Comando", "1.10-Cálculo de Funções por Séries de Ta&ylor", "ClculodeFunesporSriesdeTaylor1", "Ctrl+L", false},
    {"Comando", "1.11-Avaliador de &Polinômios Reais", "AvaliadordePolinmiosReais1", "Ctrl+R", false},
    {"Comando", "1.12-&Calculadora", "Calculadora1", "Ctrl+I", false},
    {"Comando", "1.13-A&valiador de Expressões", "AvaliadordeExpresses1", "Ctrl+E", false},
    {"Comando", "1.14-Editar &Recortar", "EditarRecortar1", "Ctrl+X", false},
    {"Comando", "1.15-Editar &Copiar", "EditarCopiar1", "Ctrl+C", false},
    {"Comando", "1.16-Editar Co&lar", "EditarColar1", "Ctrl+V", false},
    {"Comando", "1.17-For&mato dos Números", "Formato", "Ctrl+F", false},
    {"Comando", "1.18-A&bre Arquivo", "AbreArquivo1", "Ctrl+A", false},
    {"Comando", "1.19-&Salva Arquivo", "SalvaArquivo1", "Ctrl+S", false},
    {"Comando", "1.20-&Novo", "Novo1", "Ctrl+N", false},
    {"Comando", "1.21-&Imprime Tela", "ImprimeTela1", "Ctrl+P", false},
    {"Comando", "1.22-Ativa o C&ursor de Edição (Caret)", "AtivaoCursordeEdioCaret1", "Ctrl+O", false},
    {"Comando", "1.23-Salva a Corrente &Grade em um Arquivo Texto", "SalvaaCorrenteGradeemumArquivoTexto1", "F5", false},
    {"Comando", "1.24-Carrega a Corrente Grade com um Arquivo Te&xto", "CarregaaCorrenteGradecomumArquivoTexto1", "F6", false},
    {"Comando", "Aumen&ta Tamanho da Fonte", "AumentaTamanhodoFonte1", "F7", true},
    {"Comando", "&Diminui Tamanho da Fonte", "Diminuitamanhodafonte1", "F8", true},
    {"Comando", "Aumenta &Largura das Colunas dos Grids", "AumentaLarguradasColunasdosGrids1", "Shift+F7", true},
    {"Comando", "Diminui Lar&gura das Colunas dos Grids", "DiminuiLarguradasColunasdosGrids1", "Shift+F8", true},
    {"Comando", "Aumenta o &Valor uma Unidade", "AumentaoValorumaUnidade1", "F9", true},
    {"Comando", "Diminui V&alor uma Unidade", "DiminuiValorumaUnidade1", "F10", true},
    {"Separador", "", "N41", "", false},
    {"Comando", "1.25-Permite A&brir uma Opção Várias Vezes (Marcador)", "PermiteAbrirumaOpoVriasVezes1", "F3", false},
    {"Topo", "&Operadores", "Operadores1", "", false},
    {"Comando", "2.1-&Diferenças Finitas Dada a Tabela", "DiferenasFinitas1", "", false},
    {"Comando", "2.2-Di&ferenças Finitas Dada a Função", "DiferenasFinitasDadaaFuno1", "", false},
    {"Topo", "&Interpolação", "Interpolao1", "", false},
    {"Comando", "3.1-&Gregory-Newton Ascendente/Descendente e Stirling", "GregoryNewtoneStrinling1", "", false},
    {"Comando", "3.2-&Lagrange", "Lagrange1", "", false},
    {"Separador", "", "N12", "", false},
    {"Comando", "3.3-Interpolação por &Splines", "InterpolaoporSplines1", "", false},
    {"Comando", "3.4-Interpolação por &Diferenças Divididas", "InterpolaoporDiferenasDivididas1", "", false},
    {"Separador", "", "N17", "", false},
    {"Comando", "3.5-Gregory-Newton &Ascendente", "GregoryNewtonAscendente1", "", false},
    {"Separador", "", "N29", "", false},
    {"Comando", "3.6-&Extrapolação por Diferenças Finitas", "ExtrapolaoporDiferenasFinitas1", "", false},
    {"Separador", "", "N39", "", false},
    {"Comando", "3.7-Interpolação por Funções &Racionais R(x) = P(x) / Q(x)", "InterpolaoporFunesRacionaisRxPxQx1", "", false},
    {"Separador", "", "N40", "", false},
    {"Comando", "3.8-Lagrange &Bidimensional", "LagrangeBidimensional1", "", false},
    {"Comando", "3.9-Splines B&idimensional", "SplinesBidimensional1", "", false},
    {"Comando", "3.10-Lagrange Bidimensional Direta &Multivariada", "LagrangeBidimensionalDiretaMultivariada1", "", false},
    {"Topo", "&Derivação", "Derivao1", "", false},
    {"Comando", "4.1-D&erivação N&umérica por Diferenças Finitas - Passo Constante", "DerivaoNumrica1", "", false},
    {"Comando", "4.2-De&rivação Numérica de Lagrange", "DerivaoNumricadeLagrange1", "", false},
    {"Separador", "", "N25", "", false},
    {"Comando", "4.3-Derivação Numérica por D&iferenças Divididas", "DerivaoNumricaporDiferenasDivididas1", "", false},
    {"Separador", "", "N27", "", false},
    {"Comando", "4.4-Derivação Numérica por Diferenças Finitas - &Poucos Pontos", "DerivaoNumricaporDiferenasFinitasPoucosPontos1", "", false},
    {"Comando", "4.5-Derivação Numérica por Diferenças Finitas - &Fórmulas", "DerivaoNumricaporDiferenasFinitasFrmulas1", "", false},
    {"Separador", "", "N28", "", false},
    {"Comando", "4.6-Derivação Numérico por Gregory-Newton &Ascendente", "DerivaoNumricoporGreogoryNewtonAscendente1", "", false},
    {"Separador", "", "N26", "", false},
    {"Comando", "4.7-Derivação Numérica por &Regressão Polinomial", "DerivaoNumricaporRegressoPolinomial1", "", false},
    {"Separador", "", "N38", "", false},
    {"Comando", "4.8-Derivação Numérica dada a Função (h decrescente)", "DerivaoNumricadadaaFunohdecrescente1", "", false},
    {"Topo", "I&ntegração", "Integrao1", "", false},
    {"Comando", "5.1-Simples Dada a &Tabela", "SimplesDadaaTabela1", "", false},
    {"Comando", "5.2-&Simples Dada a Função", "SimplesDadaaFuno1", "", false},
    {"Separador", "", "N1", "", false},
    {"Comando", "5.3-&Dupla Dada a Tabela", "DuplaDadaaTabela1", "", false},
    {"Comando", "5.4-D&upla Dada a Função", "DuplaDadaaFuno1", "", false},
    {"Separador", "", "N33", "", false},
    {"Comando", "5.5-&Mútipla Dada a Função", "MtiplaDadaaFuno1", "", false},
    {"Comando", "5.6-Múltipla Dada a Função - &Limites Variáveis", "MltiplaDadaaFinoLimitesVariveis1", "", false},
    {"Separador", "", "N34", "", false},
    {"Comando", "5.7-&Tripla Dada a Tabela", "ripladada1", "", false},
    {"Comando", "5.8-Tripl&a Dada a Função", "riplaDadaaFuno1", "", false},
    {"Separador", "", "N16", "", false},
    {"Comando", "5.9-&Extrapolação de Richardson", "ExtrapolaodeRichardson1", "", false},
    {"Comando", "5.10-Simples por &Rhomberg", "SimplesporRhomberg1", "", false},
    {"Comando", "5.11-&Imprópria Dada a Função", "ImprpriaDadaaFuno1", "", false},
    {"Separador", "", "N5", "", false},
    {"Comando", "5.12-Fórmula de &Newton-Cotes Aberta e Fechada", "FrmuladeNewtonCotesAbertaeFechada1", "", false},
    {"Comando", "5.13-&Quadratura Gaussiana", "QuadraturaGaussiana1", "", false},
    {"Comando", "5.14-Quadratura &Gaussiana Múltipla", "QuadraturaGaussianaMltipla1", "", false},
    {"Separador", "", "N19", "", false},
    {"Comando", "5.15-Série de &Fourier por Integração Numérica", "SriedeFourierporIntegraoNumrica1", "", false},
    {"Topo", "&Equações Diferenciais", "EquaesDiferenciais1", "", false},
    {"Comando", "6.1-Método de &Adams/Taylor", "Adams1", "", false},
    {"Comando", "6.2-Método &Baseado na Série de Taylor", "MtodoBaseadonaSriedeTaylor1", "", false},
    {"Comando", "6.3-Método Baseado na Série de Taylor Dada as Funções de &Derivadas", "MtodoBaseadonaSriedeTaylorDadaasFunesdeDerivadas1", "", false},
    {"Separador", "", "N6", "", false},
    {"Comando", "6.4-Método de &Runge-Kutta", "RungeKutta1", "", false},
    {"Comando", "6.5-Método de E&uler", "Euler1", "", false},
    {"Separador", "", "N4", "", false},
    {"Comando", "6.6-Runge-&Kutta com Múltiplas Equações", "Runge1", "", false},
    {"Comando", "6.7-Runge-Kutta com &Múltiplas Equações e Varíaveis", "RungeKuttacomMltiplasEquaeseVaraveis1", "", false},
    {"Comando", "6.8-Método de Euler com Múltiplas &Equações e Varíaveis", "MtododeEulercomMltiplasEquaeseVaraveis1", "", false},
    {"Separador", "", "N20", "", false},
    {"Comando", "6.9-&Transformada Discreta de Fourier", "ransformadaDiscretadeFourier1", "", false},
    {"Comando", "6.10-Transformada &Discreta de Fourier em Duas Dimensões", "ransformadaDiscretadeFourierBiDimensional1", "", false},
    {"Separador", "", "N42", "", false},
    {"Comando", "6.11-E&quações Diferenças por Recursividade", "EquaesDiferenasporRecursividade1", "", false},
    {"Comando", "6.12-Equações D&iferenças por Recursividade com Várias Variáveis", "EquaesDiferenasporRecursividadecomVriasVariveis1", "", false},
    {"Topo", "&Sistemas Lineares", "Sistemas1", "", false},
    {"Comando", "7.1-&Matrizes Inversa e Determinante - Método de Jordan", "MatrizesInversaMtododeJordan1", "", false},
    {"Comando", "7.2-Sistemas &Lineares Métodos Diretos", "SistemasLinearesMtodosDiretos1", "", false},
    {"Comando", "7.3-Sistemas Lineares Métodos I&terativos", "SistemasLinearesMtodosIterativos1", "", false},
    {"Separador", "", "N18", "", false},
    {"Comando", "7.4-&Autovalores e Autovetores de uma Matriz", "AutoValoreseAutoVetoresdeumaMatriz1", "", false},
    {"Comando", "7.5-Autovalores e Auto&vetores de uma Matriz Complexa", "AutovaloreseAutovetoresdeumaMatrizComplexa1", "", false},
    {"Separador", "", "N36", "", false},
    {"Comando", "7.6-&Polinômio Característico de uma Matriz", "PolinmioCaractersticodeumaMatriz1", "", false},
    {"Comando", "7.7-P&olinômio Característico de uma Matriz Complexa", "PolinmioCaractersticodeumaMatrizComplexa1", "", false},
    {"Separador", "", "N11", "", false},
    {"Comando", "7.8-&Operações com Matrizes", "OperaescomMatrizes1", "", false},
    {"Comando", "7.9-Operações com Matrizes &Complexas [a + i. b]", "OperaescomMatrizesComplexasaib1", "", false},
    {"Topo", "Cálculo de &Raizes", "ZerodeFuno1", "", false},
    {"Comando", "8.1-Método da &Bisseção", "Bisseo1", "", false},
    {"Comando", "8.2-Método das &Cordas", "Cordas1", "", false},
    {"Comando", "8.3-Método de &Pegaso", "Pegaso1", "", false},
    {"Separador", "", "N13", "", false},
    {"Comando", "8.4-Método de &Newton", "Newton1", "", false},
    {"Comando", "8.5-Método da I&teração Linear", "MtodoIterativo1", "", false},
    {"Separador", "", "N2", "", false},
    {"Comando", "8.6-Métodos de Múltiplos Passos - Método das Secantes", "MtodosdeMltiplosPassosMtododasSecantes1", "", false},
    {"Comando", "8.7-Métodos de Múltiplos Passos - Método de Müller", "MtodosdeMltiplosPassosMtododeMller1", "", false},
    {"Separador", "", "N15", "", false},
    {"Comando", "8.8-&Raízes de Polinômios", "RazesdePolinmios1", "", false},
    {"Comando", "8.9-Raízes de Polinômios - Coeficientes Comple&xos - Newton", "RazesdePolinmiosCoeficientesComplexosNewton1", "", false},
    {"Comando", "8.10-Raízes de Polinômios - Coeficientes Complexos - &Laguerre", "RazesdePolinmiosCoeficientesComplexosLaguerre1", "", false},
    {"Separador", "", "N7", "", false},
    {"Comando", "8.11-Método de Newton-&Raphson - Sistemas Não Lineares", "NtododeNewtonRaphsonSistemasNoLineares1", "", false},
    {"Comando", "8.12-Método de &Brown - Sistemas Não Lineares", "MtododeBrownSistemasNoLineares1", "", false},
    {"Topo", "&Ajuste de Curvas", "AjustedeCurvas3", "", false},
    {"Comando", "9.1-Ajuste Linear &Múltiplo com Termo Independente", "AjusteLinearMltiplocomTermoIndependente2", "", false},
    {"Comando", "9.2-Ajuste Linear Mútiplo &sem Termo Independente", "AjusteLinearMtiplosemTermoIndependente2", "", false},
    {"Comando", "9.3-Ajuste &Polinômial", "AjustePolinmial2", "", false},
    {"Separador", "", "N8", "", false},
    {"Comando", "9.4-Ajuste de Funções P&eriódicas com Soma de Senos e Cossenos", "AjustedeFunesPerodicascomSomadeSenoseCossenos1", "", false},
    {"Comando", "9.5-Ajuste de Funções Periódicas sem &Passo Constante", "AjustedeFunesPeridicascomOpes1", "", false},
    {"Separador", "", "N22", "", false},
    {"Comando", "9.6-Aproximações de Funções por Polinômios de Cheb&yshev", "AproximaesdeFunesporPolinmiosdeChebyshev1", "", false},
    {"Topo", "&Otimização", "Otimizao1", "", false},
    {"Comando", "10.1-Método da Seção A&urea", "MtododaSeoAurea1", "", false},
    {"Comando", "10.2-Aproximação &Quadrática", "AproximaoQuadrtica1", "", false},
    {"Comando", "10.3-Método de New&ton", "MtododeNewton1", "", false},
    {"Separador", "", "N9", "", false},
    {"Comando", "10.4-Otimização Multidimensional - Método de &Nelder e Mead", "OtimizaoMultidimensionalMtododeNeldereMead1", "", false},
    {"Comando", "10.5-Otimização Multidimensional - Método de &Powell", "OtimizaoMultidimensionalMtododePowell1", "", false},
    {"Comando", "10.6-Otimização Multimensional - Método da Descida Mais &Íngreme", "OtimizaoMultimensionalMtododaDescidaMaisngreme1", "", false},
    {"Separador", "", "N21", "", false},
    {"Comando", "10.7-Otimização &Discreta com Restrições", "OtimizaoDiscretacomRestries1", "", false},
    {"Comando", "10.8-Otimização por &Pesquisa Aleatória", "OtimizaoporPesquisaAleatria1", "", false},
    {"Separador", "", "N14", "", false},
    {"Comando", "10.9-Programação Linear - Método &Simplex", "ProgramaoLinearMtodoSimplex1", "", false},
    {"Comando", "10.10-Programação Linear - Análise de S&ensitividade - Completa", "ProgramaoLinearMtodoSimplexcomAnalisedeSensitividade1", "", false},
    {"Comando", "10.11-Programação Linear - Análise de Se&nsitividade Revisado", "ProgramaoLinearAnlisedeSensitividadeRevisado1", "", false},
    {"Separador", "", "N31", "", false},
    {"Comando", "10.12-Programação &Binária", "ProgramaoBinria1", "", false},
    {"Comando", "10.13-Programação Di&nâmica - Problema de Knapsack", "ProgramaoDinmicaProblemadeKnapsack1", "", false},
    {"Comando", "10.14-Programação In&teira - Algoritmo de Plano do Corte de Gomory", "ProgramaoInteiraAlgoritmodePlanodoCortedeGomory1", "", false},
    {"Comando", "10.15-Programação Linear &Inteira - Algoritmo de Branch-and-bound", "ProgramaoLinearInteiraAlgoritmodeBranchandbound1", "", false},
    {"Comando", "10.16-Programação &Quadrática - Método Simplex de Wolfe", "ProgramaoQuadrticaMtodoSimplexdeWolfe1", "", false},
    {"Separador", "", "N30", "", false},
    {"Comando", "10.17-Programação Inteira - &Branch and Bound", "ProgramaoInteiraBranchandBound1", "", false},
};

using MenuTest = ShellTest;

// Works in two passes: first the live menu bar is flattened into a list shaped like kMenu, then
// the two are compared position by position. ASSERT guards whatever later lines dereference or
// index; EXPECT is used elsewhere so that one run reports as many differences as possible.
TEST_F(MenuTest, EveryItemInOrderWithCaptionNameShortcutAndHiddenState)
{
    // The menu flattened in order: a heading, then its items.
    struct Found { QMenu* top; QAction* item; };
    // Exactly one pointer is set in each entry: top for a heading, item for anything below it. The
    // null in the other one lets the loop notice a heading standing where an item is expected, or
    // the reverse.
    std::vector<Found> obtained;
    // Only one level is walked. An item that carried a submenu would count as a single entry, and
    // the contents of that submenu would not be listed.
    for (QAction* top : mainWindow->menuBar()->actions()) {
        // Every entry of the bar must open a menu. Stopping here also keeps the next two lines
        // from dereferencing a null menu.
        ASSERT_NE(top->menu(), nullptr);
        // The heading goes in before its items so that list positions equal table positions:
        // "&Utilitários" lands at 0, its 32 items at 1 to 32, and "&Operadores" at 33.
        obtained.push_back({top->menu(), nullptr});
        // actions() also returns separators and invisible actions, which is why the table needs
        // rows for both.
        for (QAction* a : top->menu()->actions()) obtained.push_back({nullptr, a});
    }
    // Must be an ASSERT: the loop below runs up to obtained.size() and indexes kMenu with the same
    // i, so a longer menu would read past the end of the table.
    ASSERT_EQ(obtained.size(), std::size(kMenu));

    for (size_t i = 0; i < obtained.size(); ++i) {
        const MenuRow& expected = kMenu[i];
        // Latin-1 is enough for the ASCII names, while the captions contain accents and are
        // decoded as UTF-8 further down.
        const QString name = QString::fromLatin1(expected.name);
        // Adds the zero-based row and the name to every failure message of this pass, since the
        // checks themselves don't say which row they belong to.
        SCOPED_TRACE(std::to_string(i) + " " + expected.name);
        const std::string kind = expected.kind;
        // Headings are compared through their QMenu, which holds the title and the object name
        // tested here.
        if (kind == "Topo") {
            QMenu* m = obtained[i].top;
            // Null when an item sits where the table has a heading, for example after two entries
            // have changed places while the total stayed the same.
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->title(), QString::fromUtf8(expected.legend));
            EXPECT_EQ(m->objectName(), name);
            // Compares pointers, so the lookup by name has to return this very menu and not
            // another one with an equal title.
            EXPECT_EQ(m, mainWindow->HeadingMenu(name));
            // A heading entry has no item pointer, so falling through to the item checks would
            // fail on the null assertion.
            continue;
        }
        QAction* a = obtained[i].item;
        // The counterpart of the heading check: null here means a heading was found where the
        // table has a command or separator.
        ASSERT_NE(a, nullptr);
        // Checks both directions at once: a separator row needs a separator, and a command row
        // must not be one.
        EXPECT_EQ(a->isSeparator(), kind == "Separador");
        EXPECT_EQ(a->objectName(), name);
        EXPECT_EQ(a, mainWindow->MenuItem(name));
        // The item shows its key after a tab (the menu's shortcut column);
        // the key belongs to the window's shortcut, not to the item.
        const QKeySequence key(QString::fromLatin1(expected.shortcut));
        // Separators have no caption or key text to compare, so only commands go through the text
        // checks.
        if (kind == "Comando") {
            // Takes the part before the first tab. With a text of "1.2-&Versão", a tab and "F2",
            // section 0 to 0 gives "1.2-&Versão" and the section from 1 onward gives "F2".
            EXPECT_EQ(a->text().section(QLatin1Char('\t'), 0, 0), QString::fromUtf8(expected.legend));
            // The expected key is written in native form because that is how it is shown to the
            // user, and it can differ between platforms. For a command without a key both sides
            // are empty, as section() returns an empty string when there is no tab.
            EXPECT_EQ(a->text().section(QLatin1Char('\t'), 1), key.toString(QKeySequence::NativeText));
        }
        // Qt treats a key sequence claimed twice in the same context as ambiguous and then
        // triggers neither normally, so a key set here as well as on the window could stop
        // working.
        EXPECT_EQ(a->shortcut(), QKeySequence());
        // Runs for every non-heading row, so separators and commands without a key must report an
        // empty sequence. Hidden rows are included: F7 must be registered although its item is not
        // visible.
        EXPECT_EQ(mainWindow->ItemShortcut(name), key);
        EXPECT_EQ(!a->isVisible(), expected.hidden);
    }
    // Item 1.25 is a toggle, unlike an ordinary command. The next check expects several copies to
    // be disallowed at the start, before anything in this test has switched the option.
    EXPECT_TRUE(mainWindow->MenuItem(QStringLiteral("PermiteAbrirumaOpoVriasVezes1"))->isCheckable());
    EXPECT_FALSE(mainWindow->AllowSeveralCopies());
}

// Checks IsMethodCommand twice: on selected names with known answers, then by counting its
// positive answers over the whole table against a number worked out from the captions. The names
// pin down individual decisions, and the count covers the rows not listed.
TEST_F(MenuTest, OnlyMenuItemsThatOpenWindowsCountAsMethodCommands)
{
    struct Case { const char* name; bool method; };
    // The negative cases span the different reasons for a false answer: commands that act
    // directly, the toggle, a heading, a separator, and a name that is in no menu, which must
    // simply give false.
    const Case cases[] = {
        {"Bisseo1", true}, {"Formato", true}, {"TabelarumaFuno1", true},
        {"ProgramaoInteiraBranchandBound1", true}, {"Calculadora1", true},
        {"Sair1", false}, {"Novo1", false}, {"AbreArquivo1", false}, {"EditarColar1", false},
        {"PermiteAbrirumaOpoVriasVezes1", false}, {"Utilitrios", false}, {"N41", false},
        {"NaoExiste", false},
    };
    // The name is streamed into the message because the comparison alone would show only true
    // against false.
    for (const Case& c : cases)
        EXPECT_EQ(mainWindow->IsMethodCommand(QString::fromLatin1(c.name)), c.method) << c.name;

    // Headings and separators are asked too, so a true answer for one of them would push the count
    // above the expected value.
    int methods = 0;
    for (const MenuRow& l : kMenu)
        if (mainWindow->IsMethodCommand(QString::fromLatin1(l.name))) ++methods;
    // Every command outside the utility block of the first menu, plus the
    // first menu's window commands 1.4 to 1.13 and 1.17.
    int expectedValues = 0;
    // True while the loop is inside the first menu. The rows carry no reference to their heading,
    // so the position has to be tracked while walking the table in order.
    bool firstOne = true;
    int tops = 0;
    for (const MenuRow& l : kMenu) {
        // Assigns the result of the comparison: the first heading makes tops 1 and firstOne true,
        // the second makes it 2 and firstOne false, and it stays false from there on.
        if (std::string(l.kind) == "Topo") firstOne = ++tops == 1;
        // Has to come after the heading line. If it came first, headings would be skipped before
        // they could update firstOne, and the whole table would be treated as the first menu.
        if (std::string(l.kind) != "Comando") continue;
        // Commands in the first menu are recognised by the number at the start of the caption, so
        // renumbering them means changing the prefix list below too. The hidden font, column and
        // value commands have no number and are never counted.
        std::string legend = l.legend;
        // Later menus count every command. In the first menu rfind(p, 0) == 0 tests whether the
        // caption starts with the prefix; the hyphen closes the number, so a caption matches at
        // most one prefix and adds at most 1. With this table the first menu gives 11 and the
        // others 91, so 102 in total.
        if (!firstOne) ++expectedValues;
        else for (const char* p : {"1.4-", "1.5-", "1.6-", "1.7-", "1.8-", "1.9-", "1.10-",
                                   "1.11-", "1.12-", "1.13-", "1.17-"})
            if (legend.rfind(p, 0) == 0) ++expectedValues;
    }
    // Only the totals are compared, so a failure here does not name the row; the named cases above
    // help to narrow it down.
    EXPECT_EQ(methods, expectedValues);
}

// A method command depends on a window factory registered under a class name. The test follows one
// item through three states: no factory, a temporary factory, and the temporary one gone again.
TEST_F(MenuTest, MethodCommandWithoutItsWindowIsPresentAndDisabled)
{
    // The same pointer is used to the end of the test, so UpdateAvailability has to change the
    // existing action and not replace it with a new one.
    QAction* a = mainWindow->MenuItem(QStringLiteral("Bisseo1"));
    ASSERT_NE(a, nullptr);
    // The test program may already have a factory for this window. The disabled state can only be
    // tested without one, so this part is skipped in that case.
    if (!WindowFactoryOf(QStringLiteral("TfrmBissecao"))) {
        EXPECT_FALSE(a->isEnabled());
        // Firing the disabled item by name must be refused as well, not just greyed out in the
        // menu, and the call counter must still be 0 afterwards.
        EXPECT_FALSE(mainWindow->FireItem(QStringLiteral("Bisseo1")));
        EXPECT_EQ(mainWindow->NumeroChamadas(), 0);
    }
    {
        ScopedFactory f(QStringLiteral("TfrmBissecao"), [] { return new QWidget; });
        // Called after the factory is registered, so that the item is judged against the current
        // registrations.
        mainWindow->UpdateAvailability();
        EXPECT_TRUE(a->isEnabled());
    }
    // Needed again once f is gone; without it the item could keep the enabled state it got inside
    // the block.
    mainWindow->UpdateAvailability();
    // Compared with the registry instead of a fixed false: with no other factory the item must be
    // disabled again, but if one was there from the start the item may rightly stay enabled.
    EXPECT_EQ(a->isEnabled(), WindowFactoryOf(QStringLiteral("TfrmBissecao")) != nullptr);
}

} // namespace

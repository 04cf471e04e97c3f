#include "shell/UPrincipal.h"
#include "framework/UFuncoes.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/StringGrid.h"
#include "shell/GridCommands.h"
#include "shell/Registry.h"
#include "shell/MainMenuItems.h"
#include "shell/Uversao.h"
#include "shell/Workspace.h"
#include <QAbstractButton>
#include <QDebug>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QScreen>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

TFrmPrincipal* FrmPrincipal = nullptr;

namespace {

const char* const kArquivoAjudaPadrao = "./QZT.HLP";
const char* const kPropriedadeAjuda = "qzHelpFile";
constexpr int kLarguraPainel0 = 50;
constexpr int kLarguraPainel1Inicial = 500;
constexpr int kLarguraPainel2 = 100;

// Restores the default arrow: drops every cursor set over the application.
void CursorPadrao()
{
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Hourglass for the lifetime of the object, also when an exception leaves.
struct CursorEspera {
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
};

// Runs a menu item's handler when it is triggered. Exceptions must not cross
// Qt's event dispatch: one that escapes goes to the default exception dialog.
void Liga(QAction* item, QObject* contexto, std::function<void()> acao)
{
    QObject::connect(item, &QAction::triggered, contexto, [acao = std::move(acao)] { Guarded(acao); });
}

bool HerdaDe(const QObject* o, const char* classe)
{
    return o && o->inherits(classe);
}

bool DaClasse(const QWidget* w, const QString& classe, const QByteArray& nomeClasse)
{
    return w && (w->inherits(nomeClasse.constData()) || w->property(kWindowClassProperty).toString() == classe);
}

bool EhCaixaDeEdicao(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w)
        || qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
        || HerdaDe(w, "TRxCalcEdit")
        || (qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable());
}

bool TemSelecao(const QWidget* w)
{
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->hasSelectedText();
    if (auto* m = qobject_cast<const QPlainTextEdit*>(w)) return m->textCursor().hasSelection();
    if (auto* m = qobject_cast<const QTextEdit*>(w)) return m->textCursor().hasSelection();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable() && c->lineEdit() && c->lineEdit()->hasSelectedText();
    if (HerdaDe(w, "TRxCalcEdit"))
        if (auto* e = w->findChild<QLineEdit*>()) return e->hasSelectedText();
    return false;
}

// Rounded m/d of v, halves away from zero.
int MulDiv(int v, int m, int d)
{
    if (d == 0) return v;
    qint64 t = static_cast<qint64>(v) * m;
    if ((t < 0) != (d < 0)) return static_cast<int>((t - d / 2) / d);
    return static_cast<int>((t + d / 2) / d);
}

bool LayoutContem(const QLayout* layout, const QWidget* w)
{
    if (!layout) return false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) return true;
        if (item->layout() && LayoutContem(item->layout(), w)) return true;
    }
    return false;
}

void EscalaLayout(QLayout* layout, int m, int d)
{
    if (!layout) return;
    QMargins g = layout->contentsMargins();
    layout->setContentsMargins(MulDiv(g.left(), m, d), MulDiv(g.top(), m, d),
                               MulDiv(g.right(), m, d), MulDiv(g.bottom(), m, d));
    if (layout->spacing() > 0) layout->setSpacing(MulDiv(layout->spacing(), m, d));
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* sub = layout->itemAt(i)->layout()) EscalaLayout(sub, m, d);
}

void EscalaFonte(QWidget* w, int m, int d) { ScaleWidgetFont(w, m, d); }

void EscalaCabecalho(QHeaderView* h, int m, int d)
{
    if (!h) return;
    h->setDefaultSectionSize(std::max(1, MulDiv(h->defaultSectionSize(), m, d)));
    // Sizes set one by one are scaled too, for grids of ordinary size.
    if (h->count() <= 4096)
        for (int i = 0; i < h->count(); ++i)
            h->resizeSection(i, std::max(0, MulDiv(h->sectionSize(i), m, d)));
}

void EscalaArvore(QWidget* w, int m, int d, bool raiz)
{
    if (raiz || w->testAttribute(Qt::WA_SetFont)) EscalaFonte(w, m, d);
    EscalaLayout(w->layout(), m, d);
    if (auto* g = qobject_cast<TStringGrid*>(w)) {
        // The grid keeps its own sizes and lays its sections out from them;
        // a new default size resets every section, so the sizes are read first.
        std::vector<int> larguras, alturas;
        if (g->ColCount() <= 4096)
            for (int c = 0; c < g->ColCount(); ++c) larguras.push_back(g->ColWidths(c));
        if (g->RowCount() <= 4096)
            for (int r = 0; r < g->RowCount(); ++r) alturas.push_back(g->RowHeights(r));
        g->SetDefaultColWidth(std::max(1, MulDiv(g->DefaultColWidth(), m, d)));
        g->SetDefaultRowHeight(std::max(1, MulDiv(g->DefaultRowHeight(), m, d)));
        for (size_t c = 0; c < larguras.size(); ++c)
            g->SetColWidths(static_cast<int>(c), std::max(0, MulDiv(larguras[c], m, d)));
        for (size_t r = 0; r < alturas.size(); ++r)
            g->SetRowHeights(static_cast<int>(r), std::max(0, MulDiv(alturas[r], m, d)));
    } else if (auto* t = qobject_cast<QTableView*>(w)) {
        EscalaCabecalho(t->horizontalHeader(), m, d);
        EscalaCabecalho(t->verticalHeader(), m, d);
    }
    // An edit, a combo box or a spin box places its inner parts (text, the
    // calculator's arrow button) itself when it is resized; scaling them
    // again would move the arrow off the field's end, into the text.
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
        for (QWidget* c : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && c->testAttribute(Qt::WA_SetFont)) EscalaFonte(c, m, d);
        return;
    }
    auto* area = qobject_cast<QAbstractScrollArea*>(w);
    const QList<QWidget*> filhos = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* c : filhos) {
        if (c->isWindow()) continue;
        // The scroll area places its viewport, bars and headers itself.
        bool interno = area && !qobject_cast<QScrollArea*>(area);
        bool proprioDoQt = c->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<QScrollBar*>(c) || qobject_cast<QHeaderView*>(c);
        bool posicionado = !interno && !proprioDoQt && !LayoutContem(w->layout(), c);
        if (posicionado) {
            QRect g = c->geometry();
            bool fixo = c->minimumSize() == c->maximumSize();
            // The edges are scaled, so that controls that touch keep
            // touching and none runs a pixel into its neighbour.
            const int esquerda = MulDiv(g.x(), m, d), topo = MulDiv(g.y(), m, d);
            QRect n(esquerda, topo, MulDiv(g.x() + g.width(), m, d) - esquerda,
                    MulDiv(g.y() + g.height(), m, d) - topo);
            if (fixo) c->setFixedSize(n.size());
            c->setGeometry(n);
        }
        if (!interno) EscalaArvore(c, m, d, false);
        else if (c->testAttribute(Qt::WA_SetFont)) EscalaFonte(c, m, d);
        // A caption keeps the height its scaled font needs: rounding the
        // scaled height down by a pixel would cut the text or the indicator.
        if (posicionado && c->minimumSize() != c->maximumSize()
            && (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c))
            && c->height() < c->sizeHint().height())
            c->resize(c->width(), c->sizeHint().height());
    }
    // A widget that a layout sizes by its placed controls asks again.
    w->updateGeometry();
}

// --- mnemonics of the child windows -----------------------------------------
// A child window's own Alt+letter keys come before the menu bar's titles: the
// buttons "&Novo" and "Sa&ir" share their keys with "I&ntegração" and
// "&Interpolação", and Qt's shortcut map would give an ambiguous key to the
// menu bar or, on the next press, only focus the button.

// What answers a mnemonic inside a window: a control and, for a tab bar, the
// tab.
struct MnemonicTarget {
    QWidget* Control = nullptr;
    int Tab = -1;
};

bool ShownAndEnabled(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The first control of `janela` (in creation order) that the key would reach
// on its own: a button, a group box, a label with a buddy or a tab, each in
// view and enabled.
MnemonicTarget MnemonicOwner(QWidget* janela, const QKeySequence& tecla)
{
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!ShownAndEnabled(w)) continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (QKeySequence::mnemonic(b->text()) == tecla) return {b, -1};
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (QKeySequence::mnemonic(g->title()) == tecla) return {g, -1};
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->buddy() && ShownAndEnabled(l->buddy()) && QKeySequence::mnemonic(l->text()) == tecla)
                return {l, -1};
        } else if (auto* t = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->isTabEnabled(i) && QKeySequence::mnemonic(t->tabText(i)) == tecla)
                    return {t, i};
        }
    }
    return {};
}

// Does for the control what its own mnemonic does: a button is clicked, a
// tab brought up, a label's buddy focused, a group box's first control
// focused (a checkable group switched).
void ActivateMnemonic(const MnemonicTarget& alvo)
{
    if (auto* b = qobject_cast<QAbstractButton*>(alvo.Control)) {
        b->click();
    } else if (auto* t = qobject_cast<QTabBar*>(alvo.Control)) {
        t->setCurrentIndex(alvo.Tab);
    } else if (auto* l = qobject_cast<QLabel*>(alvo.Control)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
    } else if (auto* g = qobject_cast<QGroupBox*>(alvo.Control)) {
        if (g->isCheckable()) {
            g->setChecked(!g->isChecked());
            return;
        }
        for (QWidget* w = g->nextInFocusChain(); w != g && g->isAncestorOf(w); w = w->nextInFocusChain())
            if (ShownAndEnabled(w) && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::ShortcutFocusReason);
                return;
            }
    }
}

// Whether a title of the menu bar answers the key.
bool MenuBarHolds(const QMenuBar* barra, const QKeySequence& tecla)
{
    if (!barra->isVisible()) return false;
    for (const QAction* a : barra->actions())
        if (a->isVisible() && QKeySequence::mnemonic(a->text()) == tecla) return true;
    return false;
}

} // namespace

void InicializaAplicacao()
{
    QApplication::setApplicationName(QStringLiteral("Quartzo"));
    QApplication::setApplicationDisplayName(QString());
    DefineArquivoAjuda(QString::fromLatin1(kArquivoAjudaPadrao));
}

QString ArquivoAjuda()
{
    return qApp ? qApp->property(kPropriedadeAjuda).toString() : QString();
}

void DefineArquivoAjuda(const QString& caminho)
{
    if (qApp) qApp->setProperty(kPropriedadeAjuda, caminho);
}

QString DicaPrincipal()
{
    const QStringList linhas = {
        QStringLiteral("Quartzo"),
        QString(), QString(), QString(),
        QStringLiteral("<F7> - Aumenta o tamanho da fonte dos caracteres."),
        QStringLiteral("<F8> - Diminui o tamanho da fonte dos caracteres."),
        QStringLiteral("<SHIFT - F7> - Aumenta Largura da Coluna do Grid."),
        QStringLiteral("<SHIFT - F8> - Diminui Largura da Coluna do Grid."),
        QString(), QString(),
        QStringLiteral("<F9> - Adiciona uma Unidade ao Valor. (+1)."),
        QStringLiteral("<F10> - Subtrai uma Unidade ao Valor. (-1)."),
    };
    return linhas.join(QLatin1Char('\n'));
}

QString TextoDoFormato(const NumberFormatSettings& f)
{
    if (!f.NPadrao)
        return QStringLiteral("Notação Científica (Padrão em Português) com precisão de %1 casas decimais.").arg(f.Np);
    switch (f.NFormato) {
    case 0: return QStringLiteral("Formato Numérico Geral com precisão de %1 casas decimais.").arg(f.Np);
    case 1: return QStringLiteral("Notação de Engenharia (Padrão em Inglês) com precisão de %1 casas decimais.").arg(f.Np);
    case 2: return QStringLiteral("Notação Fixada (Fixo Número de Casas Decimais) com %1 dígitos depois do ponto decimal.").arg(f.Nd);
    case 3: return QStringLiteral("Notação Fixada com Separador de Milhares e %1 dígitos depois do ponto decimal.").arg(f.Nd);
    case 4: return QStringLiteral("Formato Corrente do Sistema Operacional com %1 dígitos depois do ponto decimal.").arg(f.Nd);
    default: return QString();
    }
}

QString TextoTempoDecorrido(qint64 milissegundos)
{
    qint64 s = std::max<qint64>(0, milissegundos) / 1000;
    s %= 24 * 3600;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

int LarguraPainelFormato(int larguraJanela)
{
    return larguraJanela - kLarguraPainel0 - kLarguraPainel2 - 20;
}

double EscalaTextosParaArea(QSize disponivel, int larguraMenu, int larguraJanela)
{
    if (disponivel.width() <= 0 || disponivel.height() <= 0) return 1.0;
    double e = std::min(disponivel.width() / 740.0, disponivel.height() / 443.0);
    if (larguraMenu > 0 && larguraJanela > 0) e = std::min(e, double(larguraJanela) / larguraMenu);
    return std::max(1.0, e);
}

void TFrmPrincipal::EscalaTextosComArea(bool ligado)
{
    TextosComArea_ = ligado;
    if (ligado) EscalaTextos(EscalaTextosParaArea(AreaDisponivel(), LarguraMenuDesenho_, width()));
}

void TFrmPrincipal::EscalaTextos(double escala)
{
    EscalaTextos_ = escala;
    // The design font of the main window, Arial of 11 pixels, at that scale.
    const QFont fonte = MakeFont(QStringLiteral("Arial"), -std::max(1, qRound(11 * escala)));
    menuBar()->setFont(fonte);
    for (QMenu* m : std::as_const(Menus_)) m->setFont(fonte);
    statusBar()->setFont(fonte);
    // The child windows' title bars (the windows set fonts of their own).
    Area_->setFont(fonte);
    Paineis_[0]->setFixedWidth(qRound(kLarguraPainel0 * escala));
    Paineis_[2]->setFixedWidth(qRound(kLarguraPainel2 * escala));
    Paineis_[1]->setFixedWidth(std::max(0, LarguraPainelFormato(width()) + kLarguraPainel0 + kLarguraPainel2
                                               - Paineis_[0]->width() - Paineis_[2]->width()));
    // Message boxes, Qt's file, print and colour dialogs and the hints.
    for (const char* classe : {"QDialog", "QMessageBox", "QFileDialog", "QColorDialog", "QInputDialog",
                               "QAbstractPrintDialog", "QPrintDialog", "QPageSetupDialog", "QProgressDialog",
                               "QMdiSubWindowTitleBar"})
        QApplication::setFont(fonte, classe);
    QToolTip::setFont(fonte);
    // The about boxes and the splash.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* caixa = qobject_cast<TfrmVersao*>(w)) caixa->Escala(escala);
}

// ---------------------------------------------------------------------------

TFrmPrincipal::TFrmPrincipal(const TOpcoesPrincipal& opcoes, QWidget* parent)
    : QMainWindow(parent), Argumentos_(opcoes.Argumentos)
{
    FrmPrincipal = this;
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(QStringLiteral("Quartzo"));
    QFont fonte(QStringLiteral("Arial"));
    fonte.setStyleHint(QFont::SansSerif);
    fonte.setPixelSize(11);
    setFont(fonte);

    Ganchos_.IniciaPrograma = [](const QString& programa, const QStringList& args) {
        return QProcess::startDetached(programa, args);
    };
    Ganchos_.TerminaAplicacao = [] { QCoreApplication::exit(0); };
    Ganchos_.ConfirmaImpressao = [](QPrinter& impressora, QWidget* pai) {
        QPrintDialog dialogo(&impressora, pai);
        dialogo.setObjectName(QStringLiteral("PrintDialog1"));
        return dialogo.exec() == QDialog::Accepted;
    };
    Ganchos_.MostraAjuda = [](const QString& caminho) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(caminho).absoluteFilePath()));
    };
    TempoDecorrido = [this] { return Relogio_.elapsed(); };
    // "&Novo" of a method window reopens its class through the main window.
    InstallWindowOpener([](const QString& classe, bool restart) { return AbreFormulario(classe, restart); });

    Area_ = new QMdiArea(this);
    Area_->setObjectName(QStringLiteral("AreaCliente"));
    Area_->setFrameShape(QFrame::NoFrame);
    Area_->setBackground(palette().brush(QPalette::Dark));
    Area_->viewport()->setToolTip(DicaPrincipal());
    Area_->viewport()->installEventFilter(this);
    Area_->installEventFilter(this);
    setCentralWidget(Area_);

    RegistraJanelasConhecidas();
    CriaMenu();
    LarguraMenuDesenho_ = menuBar()->sizeHint().width();
    qApp->installEventFilter(this);
    CriaBarraDeEstado();

    Timer1_ = new QTimer(this);
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer1_->setInterval(1000);
    connect(Timer1_, &QTimer::timeout, this, &TFrmPrincipal::Timer1Timer);
    Timer2_ = new QTimer(this);
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    Timer2_->setSingleShot(true);
    connect(Timer2_, &QTimer::timeout, this, [this] { Guarded([this] { Timer2Timer(); }); });

    // Creation: settings, start time, splash, start-up timer, help, status text.
    Np(19);
    Nd(0);
    NFormato(0);
    NPadrao(true);
    HoraInicio = QDateTime::currentDateTime();
    Relogio_.start();
    Timer1_->start();

    int intervalo = TfrmVersao::IntervaloApresentacao;
    if (opcoes.Apresentacao) {
        auto* apresentacao = new TfrmVersao();
        // The main window is not shown yet: the splash takes the text scale
        // the main window will take on the screen, and the scale is set
        // again once the main window knows its area.
        if (QScreen* tela = QGuiApplication::primaryScreen()) {
            const QSize area = tela->availableGeometry().size();
            apresentacao->Escala(EscalaTextosParaArea(area, LarguraMenuDesenho_, area.width()));
        }
        apresentacao->FazerApres();
        apresentacao->Timer1()->start();
        Apresentacao_ = apresentacao;
        intervalo = apresentacao->Timer1()->interval();
    }
    Timer2_->setInterval(intervalo + 500);
    Timer2_->start();

    if (!QFileInfo(QString::fromLatin1(kArquivoAjudaPadrao)).isFile()) {
        DefineArquivoAjuda(QString());
        DefineHabilitado(ItemMenu(QStringLiteral("AjudaOnLineHelp1")), false);
    }
    // Workspace, grid-file, clipboard and grid commands.
    InstalaGanchosArea(*this);
    Escreve();
    CursorPadrao();
}

TFrmPrincipal::~TFrmPrincipal()
{
    qApp->removeEventFilter(this);
    if (FrmPrincipal == this) FrmPrincipal = nullptr;
}

void TFrmPrincipal::CriaBarraDeEstado()
{
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StatusBar1"));
    barra->setSizeGripEnabled(true);
    const int larguras[3] = {kLarguraPainel0, kLarguraPainel1Inicial, kLarguraPainel2};
    for (int i = 0; i < 3; ++i) {
        auto* painel = new QLabel(barra);
        painel->setFrameShape(QFrame::Panel);
        painel->setFrameShadow(QFrame::Sunken);
        painel->setFixedWidth(larguras[i]);
        painel->setIndent(2);
        barra->addWidget(painel);
        Paineis_[i] = painel;
    }
    Paineis_[0]->setText(QStringLiteral("QZT"));
    Paineis_[2]->setAlignment(Qt::AlignCenter);
}

void TFrmPrincipal::CriaMenu()
{
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* atual = nullptr;
    bool primeiro = true;
    const std::vector<TItemMenuPrincipal>& itens = ItensMenuPrincipal();
    for (int i = 0; i < static_cast<int>(itens.size()); ++i) {
        const TItemMenuPrincipal& item = itens[i];
        const QString nome = QString::fromLatin1(item.Nome);
        switch (item.Tipo) {
        case TTipoItemMenu::Topo:
            primeiro = atual == nullptr;
            atual = barra->addMenu(QString::fromUtf8(item.Legenda));
            atual->setObjectName(nome);
            Menus_.insert(nome, atual);
            if (primeiro)
                connect(atual, &QMenu::aboutToShow, this, &TFrmPrincipal::UtilitriosClick);
            break;
        case TTipoItemMenu::Separador: {
            QAction* s = atual->addSeparator();
            s->setObjectName(nome);
            Itens_.insert(nome, s);
            break;
        }
        case TTipoItemMenu::Comando: {
            QAction* a = atual->addAction(QString::fromUtf8(item.Legenda));
            a->setObjectName(nome);
            Itens_.insert(nome, a);
            if (primeiro) ItensUtilitarios_.push_back(a);
            if (item.Atalho[0] != '\0') {
                // The key has one owner: a window shortcut that runs the
                // enabling rule first, so that a hidden item's key works too.
                // The item only shows the key, in the shortcut column of its
                // text; as a shortcut of its own it would share the key (the
                // menu bar holding the focus after Alt+U, Esc, Esc makes both
                // match, and an ambiguous key does nothing).
                QKeySequence tecla(QString::fromLatin1(item.Atalho));
                a->setText(a->text() + QLatin1Char('\t') + tecla.toString(QKeySequence::NativeText));
                Atalhos_.insert(tecla, a);
                auto* atalho = new QShortcut(tecla, this);
                atalho->setContext(Qt::WindowShortcut);
                connect(atalho, &QShortcut::activated, this, [this, a] { Guarded([&] { AtalhoAcionado(a); }); });
            }
            a->setVisible(!item.Oculto);
            if (item.Classe[0] != '\0') {
                Liga(a, this, [this, i] { ExecutaComandoDeMetodo(i); });
            } else if (nome == QLatin1String("PermiteAbrirumaOpoVriasVezes1")) {
                a->setCheckable(true);  // a click switches the tick
            } else if (nome == QLatin1String("AjudaOnLineHelp1")) {
                Liga(a, this, [this] { AjudaOnLineHelp1Click(); });
            } else if (nome == QLatin1String("Verso1")) {
                Liga(a, this, [this] { Verso1Click(); });
            } else if (nome == QLatin1String("Sair1")) {
                Liga(a, this, [this] { Sair1Click(); });
            } else if (nome == QLatin1String("Novo1")) {
                Liga(a, this, [this] { Novo1Click(); });
            } else if (nome == QLatin1String("ImprimeTela1")) {
                Liga(a, this, [this] { ImprimeTela1Click(); });
            } else if (nome == QLatin1String("AtivaoCursordeEdioCaret1")) {
                Liga(a, this, [this] { AtivaoCursordeEdioCaret1Click(); });
            } else {
                Liga(a, this, [this, nome] {
                    if (std::function<void()>* g = GanchoDoItem(nome); g && *g) (*g)();
                });
            }
            break;
        }
        }
    }
    AtualizaDisponibilidade();
}

std::function<void()>* TFrmPrincipal::GanchoDoItem(const QString& nome)
{
    struct Par { const char* item; std::function<void()> TGanchosPrincipal::*gancho; };
    static const Par pares[] = {
        {"EditarRecortar1", &TGanchosPrincipal::Recortar},
        {"EditarCopiar1", &TGanchosPrincipal::Copiar},
        {"EditarColar1", &TGanchosPrincipal::Colar},
        {"AbreArquivo1", &TGanchosPrincipal::AbreArquivo},
        {"SalvaArquivo1", &TGanchosPrincipal::SalvaArquivo},
        {"SalvaaCorrenteGradeemumArquivoTexto1", &TGanchosPrincipal::SalvaGrade},
        {"CarregaaCorrenteGradecomumArquivoTexto1", &TGanchosPrincipal::CarregaGrade},
        {"AumentaTamanhodoFonte1", &TGanchosPrincipal::AumentaFonte},
        {"Diminuitamanhodafonte1", &TGanchosPrincipal::DiminuiFonte},
        {"AumentaLarguradasColunasdosGrids1", &TGanchosPrincipal::AumentaLargura},
        {"DiminuiLarguradasColunasdosGrids1", &TGanchosPrincipal::DiminuiLargura},
        {"AumentaoValorumaUnidade1", &TGanchosPrincipal::AumentaValor},
        {"DiminuiValorumaUnidade1", &TGanchosPrincipal::DiminuiValor},
    };
    for (const Par& p : pares)
        if (nome == QLatin1String(p.item)) return &(Ganchos_.*(p.gancho));
    return nullptr;
}

bool TFrmPrincipal::ComandoDisponivel(const QString& nome) const
{
    auto* self = const_cast<TFrmPrincipal*>(this);
    if (std::function<void()>* g = self->GanchoDoItem(nome)) return static_cast<bool>(*g);
    if (const TItemMenuPrincipal* m = ComandoDeMetodo(nome))
        return FabricaJanela(QString::fromLatin1(m->Classe)) != nullptr;
    return true;
}

// A command whose unit is not in the program yet stays disabled.
void TFrmPrincipal::AtualizaDisponibilidade()
{
    for (const TItemMenuPrincipal& item : ItensMenuPrincipal()) {
        if (item.Tipo != TTipoItemMenu::Comando) continue;
        const QString nome = QString::fromLatin1(item.Nome);
        if (item.Classe[0] != '\0' || GanchoDoItem(nome))
            DefineHabilitado(ItemMenu(nome), ComandoDisponivel(nome));
    }
}

QAction* TFrmPrincipal::ItemMenu(const QString& nome) const
{
    return Itens_.value(nome, nullptr);
}

QKeySequence TFrmPrincipal::AtalhoDoItem(const QString& nome) const
{
    QAction* item = ItemMenu(nome);
    for (auto it = Atalhos_.constBegin(); it != Atalhos_.constEnd(); ++it)
        if (it.value() == item) return it.key();
    return {};
}

QMenu* TFrmPrincipal::MenuTopo(const QString& nome) const
{
    return Menus_.value(nome, nullptr);
}

bool TFrmPrincipal::EhComandoDeMetodo(const QString& nomeItem) const
{
    return ComandoDeMetodo(nomeItem) != nullptr;
}

bool TFrmPrincipal::DisparaItem(const QString& nomeItem)
{
    QAction* a = ItemMenu(nomeItem);
    if (!a || a->isSeparator()) return false;
    if (std::find(ItensUtilitarios_.begin(), ItensUtilitarios_.end(), a) != ItensUtilitarios_.end())
        UtilitriosClick();
    if (!ItemHabilitado(a)) return false;
    a->trigger();
    return true;
}

bool TFrmPrincipal::ItemHabilitado(const QAction* item)
{
    if (!item) return false;
    QVariant v = item->property("qzEnabled");
    return v.isValid() ? v.toBool() : item->isEnabled();
}

void TFrmPrincipal::DefineHabilitado(QAction* item, bool habilitado)
{
    item->setEnabled(habilitado);
    item->setProperty("qzEnabled", habilitado);
}

void TFrmPrincipal::AtalhoAcionado(QAction* item)
{
    UtilitriosClick();
    if (ItemHabilitado(item)) item->trigger();
}

void TFrmPrincipal::UtilitriosClick()
{
    const char* const regrados[] = {"EditarColar1", "SalvaaCorrenteGradeemumArquivoTexto1",
                                    "CarregaaCorrenteGradecomumArquivoTexto1",
                                    "AtivaoCursordeEdioCaret1"};
    for (const char* n : regrados) DefineHabilitado(ItemMenu(QString::fromLatin1(n)), false);
    bool copiaRecorta = false;
    if (QMdiSubWindow* sub = Area_->activeSubWindow()) {
        QWidget* a = ControleAtivo(sub);
        if (a && a->isEnabled() && a->isVisible())
            DefineHabilitado(ItemMenu(QStringLiteral("AtivaoCursordeEdioCaret1")), true);
        bool grade = HerdaDe(a, "TStringGrid");
        if (grade) {
            DefineHabilitado(ItemMenu(QStringLiteral("SalvaaCorrenteGradeemumArquivoTexto1")), true);
            DefineHabilitado(ItemMenu(QStringLiteral("CarregaaCorrenteGradecomumArquivoTexto1")), true);
        }
        const QMimeData* dados = QGuiApplication::clipboard()->mimeData();
        if (dados && dados->hasText())
            DefineHabilitado(ItemMenu(QStringLiteral("EditarColar1")), true);
        if (a && (grade || TemSelecao(a))) copiaRecorta = true;
    }
    DefineHabilitado(ItemMenu(QStringLiteral("EditarCopiar1")), copiaRecorta);
    DefineHabilitado(ItemMenu(QStringLiteral("EditarRecortar1")), copiaRecorta);
    // A command whose unit is not in the program yet stays disabled.
    for (const char* n : {"EditarColar1", "EditarCopiar1", "EditarRecortar1",
                          "SalvaaCorrenteGradeemumArquivoTexto1",
                          "CarregaaCorrenteGradecomumArquivoTexto1"}) {
        QAction* a = ItemMenu(QString::fromLatin1(n));
        if (!ComandoDisponivel(a->objectName())) DefineHabilitado(a, false);
    }
}

void TFrmPrincipal::ExecutaComandoDeMetodo(int indiceTabela)
{
    const TItemMenuPrincipal& item = ItensMenuPrincipal()[indiceTabela];
    const QString classe = QString::fromLatin1(item.Classe);
    if (!FabricaJanela(classe)) return;
    RegChamada(QStringLiteral("FrmPrincipal"), QString::fromLatin1(item.Nome),
               QString::fromLatin1(item.Formulario), false);
    AbreFormulario(classe, Referencia(classe), false);
}

// --- settings and status bar ----------------------------------------------

void TFrmPrincipal::Escreve()
{
    Paineis_[1]->setText(TextoDoFormato(ProgramFormatSettings()));
}

QString TFrmPrincipal::TextoPainel(int painel) const
{
    return painel >= 0 && painel < 3 ? Paineis_[painel]->text() : QString();
}

int TFrmPrincipal::LarguraPainel(int painel) const
{
    return painel >= 0 && painel < 3 ? Paineis_[painel]->width() : 0;
}

void TFrmPrincipal::Timer1Timer()
{
    Paineis_[2]->setText(TextoTempoDecorrido(TempoDecorrido()));
    Paineis_[1]->setFixedWidth(std::max(0, LarguraPainelFormato(width()) + kLarguraPainel0 + kLarguraPainel2
                                               - Paineis_[0]->width() - Paineis_[2]->width()));
}

void TFrmPrincipal::Timer2Timer()
{
    Timer2_->stop();
    QCoreApplication::processEvents();
    if (Argumentos_.isEmpty()) return;
    const QString caminho = Argumentos_.first();
    if (!QFileInfo(caminho).isFile()) return;
    NomeArquivo(caminho);
    CursorEspera espera;
    Abre(caminho);
}

void TFrmPrincipal::Abre(const QString& path)
{
    if (Ganchos_.Abre) Ganchos_.Abre(path);
}

// --- registry ---------------------------------------------------------------

void TFrmPrincipal::RegChamada(const QString& proprietario, const QString& menu,
                               const QString& formulario, bool novoChamado)
{
    Chamadas.push_back(TItemChamado{proprietario, menu, formulario, novoChamado});
}

TItemChamado TFrmPrincipal::LeChamada(int indice) const
{
    if (indice < 0 || indice >= NumeroChamadas()) return {};
    return Chamadas[static_cast<size_t>(indice)];
}

bool TFrmPrincipal::PermiteAbrirVariasVezes() const
{
    return ItemMenu(QStringLiteral("PermiteAbrirumaOpoVriasVezes1"))->isChecked();
}

void TFrmPrincipal::PermiteAbrirVariasVezes(bool v)
{
    ItemMenu(QStringLiteral("PermiteAbrirumaOpoVriasVezes1"))->setChecked(v);
}

void TFrmPrincipal::PermiteAbrirumaOpoVriasVezes1Click()
{
    PermiteAbrirVariasVezes(!PermiteAbrirVariasVezes());
}

// --- utility commands -------------------------------------------------------

void TFrmPrincipal::AjudaOnLineHelp1Click()
{
    if (!Area_->subWindowList().isEmpty()) return;
    const QString arquivo = ArquivoAjuda().trimmed();
    if (arquivo.isEmpty()) return;
    if (Ganchos_.MostraAjuda) Ganchos_.MostraAjuda(arquivo);
}

void TFrmPrincipal::Verso1Click()
{
    auto* caixa = new TfrmVersao();
    caixa->Escala(EscalaTextos_);
    caixa->show();
}

void TFrmPrincipal::Sair1Click()
{
    CursorPadrao();
    TerminaOuAdia(false);
}

void TFrmPrincipal::Novo1Click()
{
    TerminaOuAdia(true);
}

// Ends the program once every child window has closed. A window that is
// running a calculation refuses to close (it only asks its run to stop);
// the end is then tried again until the run has unwound. A window that
// refuses for another reason cancels the end.
void TFrmPrincipal::TerminaOuAdia(bool reiniciar)
{
    ReiniciarAoTerminar_ = ReiniciarAoTerminar_ || reiniciar;
    Terminando_ = true;
    close();
}

void TFrmPrincipal::closeEvent(QCloseEvent* e)
{
    Terminando_ = true;
    Area_->closeAllSubWindows();
    bool restam = false, rodando = false;
    for (QMdiSubWindow* sub : Area_->subWindowList()) {
        if (sub->isHidden()) continue;
        restam = true;
        // A method window tells through its "Parado" flag that a run of it
        // is still unwinding.
        QVariant parado = sub->widget() ? sub->widget()->property("Parado") : QVariant();
        if (parado.isValid() && !parado.toBool()) rodando = true;
    }
    if (restam) {
        e->ignore();
        if (rodando) {
            QTimer::singleShot(100, this, [this] {
                if (Terminando_) close();
            });
        } else {
            Terminando_ = false;
            ReiniciarAoTerminar_ = false;
        }
        return;
    }
    e->accept();
    Terminando_ = false;
    if (ReiniciarAoTerminar_ && Ganchos_.IniciaPrograma)
        Ganchos_.IniciaPrograma(QCoreApplication::applicationFilePath(), {});
    ReiniciarAoTerminar_ = false;
    if (Ganchos_.TerminaAplicacao) Ganchos_.TerminaAplicacao();
}

// The splash stays above the main window when that is shown after it.
void TFrmPrincipal::TrazParaFrente()
{
    raise();
    activateWindow();
    if (Apresentacao_) Apresentacao_->raise();
}

void TFrmPrincipal::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (Apresentacao_) Apresentacao_->raise();
}

void TFrmPrincipal::ImprimeTela1Click()
{
    QPrinter impressora(QPrinter::HighResolution);
    if (!Ganchos_.ConfirmaImpressao || !Ganchos_.ConfirmaImpressao(impressora, this)) return;
    QWidget* alvo = this;
    if (QMdiSubWindow* sub = Area_->activeSubWindow(); sub && sub->widget()) alvo = sub->widget();
    const QPixmap imagem = alvo->grab();
    QPainter pintor;
    if (!pintor.begin(&impressora)) return;
    const QRect pagina = pintor.viewport();
    QSize tamanho = imagem.size();
    tamanho.scale(pagina.size(), Qt::KeepAspectRatio);
    pintor.setViewport(pagina.x(), pagina.y(), tamanho.width(), tamanho.height());
    pintor.setWindow(imagem.rect());
    pintor.drawPixmap(0, 0, imagem);
    pintor.end();
}

void TFrmPrincipal::AtivaoCursordeEdioCaret1Click()
{
    if (QCursor* c = QGuiApplication::overrideCursor())
        if (c->shape() != Qt::ArrowCursor && c->shape() != Qt::WaitCursor)
            QGuiApplication::changeOverrideCursor(Qt::ArrowCursor);
    QMdiSubWindow* sub = Area_->activeSubWindow();
    if (!sub) return;
    QWidget* a = ControleAtivo(sub);
    if (!a) return;
    if (HerdaDe(a, "TStringGrid")) {
        if (!a->isEnabled()) return;
        bool editando = false;
        for (QLineEdit* editor : a->findChildren<QLineEdit*>())
            if (editor->isVisible()) {
                editor->setFocus();
                editando = true;
            }
        if (editando) QApplication::setCursorFlashTime(530);
    } else if (EhCaixaDeEdicao(a) && a->isEnabled() && a->focusPolicy() != Qt::NoFocus) {
        a->setFocus();
        QApplication::setCursorFlashTime(530);
    }
}

// --- child windows ----------------------------------------------------------

QSize TFrmPrincipal::AreaDisponivel() const
{
    // The client area is the frame's area below the menu; the status bar
    // takes its foot and the child windows get the rest less 4 pixels.
    return QSize(Area_->width() - 4, Area_->height() - 4);
}

void TFrmPrincipal::FormResize()
{
    const QSize disponivel = AreaDisponivel();
    if (TextosComArea_) EscalaTextos(EscalaTextosParaArea(disponivel, LarguraMenuDesenho_, width()));
    for (QMdiSubWindow* sub : Area_->subWindowList()) {
        if (sub->isHidden() || sub->isMinimized() || sub->isMaximized()) continue;
        if (!JanelaEscalavel(sub->widget())) continue;
        AjustaJanelaFilha(sub, disponivel);
    }
}

bool TFrmPrincipal::eventFilter(QObject* obj, QEvent* e)
{
    if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) && obj->isWidgetType()
        && static_cast<QWidget*>(obj)->window() == this) {
        // An Alt+letter that both the active child window and a menu title
        // answer belongs to the window: the override keeps the key from the
        // shortcut map, and the key press then does what the window's
        // control does with it.
        auto* tecla = static_cast<QKeyEvent*>(e);
        if (tecla->modifiers() == Qt::AltModifier) {
            const QKeySequence chave(tecla->keyCombination());
            QMdiSubWindow* sub = Area_->activeSubWindow();
            if (sub && sub->widget() && !sub->isMinimized() && MenuBarHolds(menuBar(), chave)) {
                const MnemonicTarget alvo = MnemonicOwner(sub->widget(), chave);
                if (alvo.Control) {
                    e->accept();
                    if (e->type() == QEvent::KeyPress) ActivateMnemonic(alvo);
                    return true;
                }
            }
        }
    }
    if (e->type() == QEvent::ShortcutOverride && obj->isWidgetType()
        && static_cast<QWidget*>(obj)->window() == this) {
        // The first menu's keys come before the control's own use of them
        // (an edit's Ctrl+C, Ctrl+A) whenever their item is enabled once the
        // enabling rule has run; the control keeps the key otherwise.
        auto* tecla = static_cast<QKeyEvent*>(e);
        if (QAction* item = Atalhos_.value(QKeySequence(tecla->keyCombination()), nullptr)) {
            UtilitriosClick();
            if (ItemHabilitado(item)) {
                e->ignore();
                return true;
            }
        }
        return false;
    }
    if (obj == Area_ && e->type() == QEvent::Resize) {
        FormResize();
    } else if (obj == Area_->viewport() && e->type() == QEvent::ToolTip) {
        // The hint belongs to the empty client area, not to the child windows.
        auto* ajuda = static_cast<QHelpEvent*>(e);
        if (Area_->viewport()->childAt(ajuda->pos())) {
            e->ignore();
            return true;
        }
    }
    return QMainWindow::eventFilter(obj, e);
}

bool JanelaEscalavel(const QWidget* janela)
{
    if (!janela) return false;
    QVariant v = janela->property("Scaled");
    return !v.isValid() || v.toBool();
}

void EscalaConteudo(QWidget* janela, int m, int d)
{
    if (!janela || m <= 0 || d <= 0 || m == d) return;
    EscalaArvore(janela, m, d, true);
}

void AjustaJanelaFilha(QMdiSubWindow* sub, QSize disponivel)
{
    // The ratio is taken between the client areas: the title bar and the
    // border keep their size when the contents are scaled, so a ratio of the
    // outer sizes would scale the client by more or less than the contents
    // and cut the foot of a window made smaller.
    if (QLayout* l = sub->layout()) l->activate();
    const QSize moldura = sub->widget() ? sub->size() - sub->widget()->size() : QSize(0, 0);
    const int w = sub->width() - moldura.width();
    const int h = sub->height() - moldura.height();
    const int livreW = disponivel.width() - moldura.width();
    const int livreH = disponivel.height() - moldura.height();
    if (w > 0 && h > 0 && livreW > 0 && livreH > 0 && (livreW != w || livreH != h)) {
        int m, d;
        if (double(livreH) / h > double(livreW) / w) {
            m = livreW;
            d = w;
        } else {
            m = livreH;
            d = h;
        }
        EscalaConteudo(sub->widget(), m, d);
        sub->resize(MulDiv(w, m, d) + moldura.width(), MulDiv(h, m, d) + moldura.height());
    }
    sub->move(0, 0);
}

// What a window lacks to hold the controls of each of its pages (of itself
// when it has none) with a margin: the widths and heights by which the
// controls run past the pages' edges. The margin keeps them inside when the
// window is made smaller, since the tabs and frames do not shrink with it.
static QSize FaltaParaConteudo(QWidget* janela)
{
    constexpr int kMargemLado = 6;
    constexpr int kMargemPe = 8;
    // Each page with the size of its page control's current page (the
    // others are laid out only when they are brought up); page controls on
    // pages not shown are not laid out yet.
    QList<QPair<QWidget*, QSize>> paginas;
    for (QTabWidget* t : janela->findChildren<QTabWidget*>())
        if (QWidget* atual = t->currentWidget(); atual && t->isVisibleTo(janela))
            for (int i = 0; i < t->count(); ++i) paginas.append({t->widget(i), atual->size()});
    if (paginas.isEmpty()) paginas.append({janela, janela->size()});
    QSize falta(0, 0);
    for (const auto& [p, area] : std::as_const(paginas)) {
        if (area.width() <= 0 || area.height() <= 0) continue;
        QRect conteudo;
        for (QWidget* c : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && !c->isHidden() && !(p->layout() && LayoutContem(p->layout(), c)))
                conteudo |= c->geometry();
        if (conteudo.isEmpty()) continue;
        falta = falta.expandedTo(QSize(conteudo.right() + 1 + kMargemLado - area.width(),
                                       conteudo.bottom() + 1 + kMargemPe - area.height()));
    }
    return falta;
}

// A window just opened takes the keyboard, as a new child window does: the
// control its creation chose, or else its first control in the tab order,
// so that its Alt keys work before the user clicks into it.
static void DaFocoAJanela(QWidget* janela)
{
    auto temFoco = [janela] {
        QWidget* atual = QApplication::focusWidget();
        return atual && (atual == janela || janela->isAncestorOf(atual));
    };
    if (temFoco()) return;
    auto tenta = [&](QWidget* w) {
        if (!w || !janela->isAncestorOf(w) || !w->isVisibleTo(janela) || !w->isEnabled()
            || !(w->focusPolicy() & Qt::TabFocus))
            return false;
        w->setFocus(Qt::OtherFocusReason);
        return temFoco();
    };
    if (tenta(janela->focusWidget())) return;
    for (QWidget* w = janela->nextInFocusChain(); w && w != janela; w = w->nextInFocusChain())
        if (tenta(w)) return;
}

QWidget* AbreFormulario(const QString& classe, QPointer<QWidget>& ref, bool restart)
{
    TFrmPrincipal* principal = FrmPrincipal;
    if (!principal) return nullptr;
    const TFabricaJanela* fabrica = FabricaJanela(classe);
    if (!fabrica) return nullptr;
    const QByteArray nomeClasse = classe.toLatin1();
    QMdiArea* area = principal->AreaCliente();

    if (!principal->PermiteAbrirVariasVezes()) {
        QList<QMdiSubWindow*> abertas;
        for (QMdiSubWindow* sub : area->subWindowList())
            if (!sub->isHidden() && DaClasse(sub->widget(), classe, nomeClasse))
                abertas.append(sub);
        if (!abertas.isEmpty()) {
            if (!restart) {
                QWidget* trazida = nullptr;
                for (QMdiSubWindow* sub : abertas) {
                    if (sub->isMinimized()) sub->showNormal();
                    else sub->raise();
                    area->setActiveSubWindow(sub);
                    trazida = sub->widget();
                }
                return trazida;
            }
            bool recusou = false;
            for (QMdiSubWindow* sub : abertas)
                if (!sub->close()) recusou = true;
            if (recusou) return nullptr;
        }
    }

    QWidget* janela = (*fabrica)();
    if (!janela) return nullptr;
    MatchTextSizesToWindow(janela);
    ref = janela;
    janela->setProperty(kWindowClassProperty, classe);
    janela->setWindowTitle(QString::number(principal->NumeroChamadas()) + QLatin1Char(')')
                           + janela->windowTitle());
    Qt::WindowFlags bordas = janela->windowFlags() & ~Qt::WindowType_Mask;
    if (!(bordas & Qt::WindowTitleHint))
        bordas = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowCloseButtonHint;
    const QSize desenho = janela->size();
    QMdiSubWindow* sub = area->addSubWindow(janela, Qt::SubWindow | bordas);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->showNormal();
    // The frame around the window's designed size, whatever size it asks for.
    if (QLayout* l = sub->layout()) l->activate();
    if (janela->size() != desenho) {
        sub->resize(sub->size() + desenho - janela->size());
        if (QLayout* l = sub->layout()) l->activate();
    }
    // A window holds its controls: a page whose controls run past its foot
    // or its right edge (the tabs take room the design did not leave) makes
    // the window that much larger.
    if (const QSize falta = FaltaParaConteudo(janela); falta.width() > 0 || falta.height() > 0) {
        sub->resize(sub->size() + falta.expandedTo(QSize(0, 0)));
        if (QLayout* l = sub->layout()) l->activate();
    }
    if (JanelaEscalavel(janela)) AjustaJanelaFilha(sub, principal->AreaDisponivel());
    // The grids as a new window of the class has them: what the workspace
    // reader finds in a reopened window (see TStringGrid::MarkBaseline).
    for (TStringGrid* g : janela->findChildren<TStringGrid*>()) g->MarkBaseline();
    area->setActiveSubWindow(sub);
    DaFocoAJanela(janela);
    return janela;
}

QWidget* AbreFormulario(const QString& classe, bool restart)
{
    if (!FrmPrincipal) return nullptr;
    return AbreFormulario(classe, FrmPrincipal->Referencia(classe), restart);
}

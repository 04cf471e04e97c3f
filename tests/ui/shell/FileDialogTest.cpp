// The file dialogs of the program, at the scale factor the test program runs
// with: every text in Portuguese whatever the machine's locale (no "Folder",
// "unknown", "KiB", English dates or cut headers), and the dialog centred
// over the main window.
#include "TextFitFixture.h"
#include "platform/ui/FileDialog.h"
#include <QAbstractButton>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>

namespace {

using FileDialogTest = TextFitTest;

// Words of Qt's own English texts that must not show.
bool LooksEnglish(const QString& t)
{
    static const QRegularExpression palavras(
        QStringLiteral("\\b(Folder|File|Files|unknown|KiB|MiB|GiB|bytes?\\b(?! )|Name|Size|Type|Kind|Date|Modified|Look|"
                       "Save|Open|Cancel|Computer|Recent|Places|Detail|List|Back|Forward|Parent|Directory)\\b"));
    return t.contains(palavras);
}

// The rows the dialog lists under its current folder, by name.
QModelIndex MenuRow(QTreeView* v, const QString& nome)
{
    QAbstractItemModel* m = v->model();
    for (int r = 0; r < m->rowCount(v->rootIndex()); ++r) {
        const QModelIndex i = m->index(r, 0, v->rootIndex());
        if (i.data().toString() == nome) return i;
    }
    return {};
}

TEST_F(FileDialogTest, SpeaksPortugueseAndOpensOverTheMainWindow)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile arquivo(pasta.filePath(QStringLiteral("modelo.qzt")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(1536, 'x'));
    arquivo.close();
    ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("dados")));
    const QRect livre = mainWindow->screen()->availableGeometry();
    mainWindow->setGeometry(livre.adjusted(livre.width() / 8, livre.height() / 10, -livre.width() / 5, -livre.height() / 8));
    QCoreApplication::processEvents();

    for (TFileDialogKind tipo : {TFileDialogKind::Save, TFileDialogKind::Open}) {
        SCOPED_TRACE(tipo == TFileDialogKind::Save ? "save" : "open");
        std::unique_ptr<QFileDialog> d(MakeFileDialog(mainWindow.get(), tipo, pasta.filePath(QStringLiteral("modelo.qzt")),
                                                      QStringLiteral("Arquivos em QZT (*.qzt)")));
        d->show();
        auto* lista = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(lista, nullptr);
        QElapsedTimer relogio;
        relogio.start();
        while ((!MenuRow(lista, QStringLiteral("modelo.qzt")).isValid() || !MenuRow(lista, QStringLiteral("dados")).isValid())
               && relogio.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        // The list: sizes, kinds and dates in Portuguese.
        const QModelIndex modelo = MenuRow(lista, QStringLiteral("modelo.qzt"));
        const QModelIndex dados = MenuRow(lista, QStringLiteral("dados"));
        ASSERT_TRUE(modelo.isValid());
        ASSERT_TRUE(dados.isValid());
        auto celula = [](const QModelIndex& i, int c) { return i.sibling(i.row(), c).data().toString().toStdString(); };
        EXPECT_EQ(celula(modelo, 1), "1,5 KB");
        EXPECT_EQ(celula(modelo, 2), "Arquivo QZT");
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                        .match(QString::fromStdString(celula(modelo, 3)))
                        .hasMatch())
            << celula(modelo, 3);
        EXPECT_EQ(celula(dados, 1), "");
        EXPECT_EQ(celula(dados, 2), "Pasta");

        // The headers, whole.
        QHeaderView* cabecalho = lista->header();
        const QFontMetrics fm(cabecalho->font());
        const QStringList esperados = {QStringLiteral("Nome"), QStringLiteral("Tamanho"), QStringLiteral("Tipo"),
                                       QStringLiteral("Data de Modificação")};
        for (int c = 0; c < 4; ++c) {
            const QString t = cabecalho->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_EQ(t.toStdString(), esperados[c].toStdString());
            EXPECT_GE(cabecalho->sectionSize(c), fm.horizontalAdvance(t) + 8) << t.toStdString();
        }

        // The places whole.
        if (auto* lugares = d->findChild<QListView*>(QStringLiteral("sidebar")))
            for (int r = 0; r < lugares->model()->rowCount(); ++r) {
                const QModelIndex i = lugares->model()->index(r, 0);
                EXPECT_GE(lugares->viewport()->width(), lugares->visualRect(i).left()
                                                            + QFontMetrics(lugares->font()).horizontalAdvance(i.data().toString())
                                                            + lugares->iconSize().width())
                    << i.data().toString().toStdString();
            }

        // No English anywhere in view: captions, buttons, choices, places and
        // the cells of the list.
        for (QWidget* w : d->findChildren<QWidget*>()) {
            if (!w->isVisible()) continue;
            QStringList textos;
            if (auto* l = qobject_cast<QLabel*>(w)) textos << l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) textos << b->text();
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i) textos << c->itemText(i);
            if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
                for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r)
                    for (int c = 0; c < v->model()->columnCount(v->rootIndex()); ++c)
                        textos << v->model()->index(r, c, v->rootIndex()).data().toString();
            for (const QString& t : textos) EXPECT_FALSE(LooksEnglish(t)) << w->objectName().toStdString() << ": " << t.toStdString();
        }

        // Centred over the main window.
        const QPoint centro = d->frameGeometry().center(), alvo = mainWindow->frameGeometry().center();
        EXPECT_LE(std::abs(centro.x() - alvo.x()), 2) << centro.x() << " " << alvo.x();
        EXPECT_LE(std::abs(centro.y() - alvo.y()), 2) << centro.y() << " " << alvo.y();
        EXPECT_TRUE(livre.contains(d->frameGeometry()));
        d->reject();
    }
}

}  // namespace

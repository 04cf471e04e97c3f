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
    // Whole words, matched with case: "Tipo" and "Data" pass, while "Type" and "Date" are caught.
    // "byte" or "bytes" is caught at the end of a text, as in "12 bytes", but not when a space
    // follows it. The pattern is static so that it is compiled once for the many texts tested.
    static const QRegularExpression words(
        QStringLiteral("\\b(Folder|File|Files|unknown|KiB|MiB|GiB|bytes?\\b(?! )|Name|Size|Type|Kind|Date|Modified|Look|"
                       "Save|Open|Cancel|Computer|Recent|Places|Detail|List|Back|Forward|Parent|Directory)\\b"));
    return t.contains(words);
}

// The rows the dialog lists under its current folder, by name.
QModelIndex MenuRow(QTreeView* v, const QString& name)
{
    // Scans the rows below the view's root index, because the model's own top level is not the
    // folder on show. The match is on the full text of the first column. An invalid index means
    // "not listed", which the test also uses to wait for the listing to fill.
    QAbstractItemModel* m = v->model();
    for (int r = 0; r < m->rowCount(v->rootIndex()); ++r) {
        const QModelIndex i = m->index(r, 0, v->rootIndex());
        if (i.data().toString() == name) return i;
    }
    return {};
}

TEST_F(FileDialogTest, SpeaksPortugueseAndOpensOverTheMainWindow)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("modelo.qzt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 1536 bytes is 1.5 times 1024, so the size column has to show a fraction and with it the
    // decimal comma.
    file.write(QByteArray(1536, 'x'));
    // Closing flushes the bytes to disk; the dialog reads the size from there.
    file.close();
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("dados")));
    const QRect free = mainWindow->screen()->availableGeometry();
    // The margins are uneven so that the window's centre is not the screen's. On a 1600 by 800
    // area it lies about 60 pixels left of the middle and 10 above it, far outside the tolerance
    // used below, so a dialog centred on the screen fails.
    mainWindow->setGeometry(free.adjusted(free.width() / 8, free.height() / 10, -free.width() / 5, -free.height() / 8));
    QCoreApplication::processEvents();

    for (TFileDialogKind kind : {TFileDialogKind::Save, TFileDialogKind::Open}) {
        SCOPED_TRACE(kind == TFileDialogKind::Save ? "save" : "open");
        std::unique_ptr<QFileDialog> d(MakeFileDialog(mainWindow.get(), kind, folder.filePath(QStringLiteral("modelo.qzt")),
                                                      QStringLiteral("Arquivos em QZT (*.qzt)")));
        // Shown without a modal loop, so the test goes on and pumps the events itself.
        d->show();
        // The name Qt gives the detailed list in its own widget dialog; a native dialog would have
        // no such child and stop the test here.
        auto* list = d->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        QElapsedTimer clock;
        clock.start();
        // The folder is read in the background and its rows arrive through the event loop. Both
        // must be there before the cells are read; after five seconds the loop gives up and the
        // validity checks below report the missing row.
        while ((!MenuRow(list, QStringLiteral("modelo.qzt")).isValid() || !MenuRow(list, QStringLiteral("dados")).isValid())
               && clock.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);

        // The list: sizes, kinds and dates in Portuguese.
        const QModelIndex model = MenuRow(list, QStringLiteral("modelo.qzt"));
        const QModelIndex sample = MenuRow(list, QStringLiteral("dados"));
        ASSERT_TRUE(model.isValid());
        ASSERT_TRUE(sample.isValid());
        auto cell = [](const QModelIndex& i, int c) { return i.sibling(i.row(), c).data().toString().toStdString(); };
        EXPECT_EQ(cell(model, 1), "1,5 KB");
        EXPECT_EQ(cell(model, 2), "Arquivo QZT");
        // The file was written a moment ago, so the shape of the date is checked and not its
        // value. The anchors also refuse an AM or PM suffix.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                        .match(QString::fromStdString(cell(model, 3)))
                        .hasMatch())
            << cell(model, 3);
        EXPECT_EQ(cell(sample, 1), "");
        EXPECT_EQ(cell(sample, 2), "Pasta");

        // The headers, whole.
        QHeaderView* headerView = list->header();
        const QFontMetrics fm(headerView->font());
        const QStringList expectedValues = {QStringLiteral("Nome"), QStringLiteral("Tamanho"), QStringLiteral("Tipo"),
                                            QStringLiteral("Data de Modificação")};
        for (int c = 0; c < 4; ++c) {
            const QString t = headerView->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_EQ(t.toStdString(), expectedValues[c].toStdString());
            // The 8 pixels leave room around the text, since a section exactly as wide as its
            // title would still cut it.
            EXPECT_GE(headerView->sectionSize(c), fm.horizontalAdvance(t) + 8) << t.toStdString();
        }

        // The places whole.
        if (auto* places = d->findChild<QListView*>(QStringLiteral("sidebar")))
            for (int r = 0; r < places->model()->rowCount(); ++r) {
                const QModelIndex i = places->model()->index(r, 0);
                EXPECT_GE(places->viewport()->width(), places->visualRect(i).left()
                                                            + QFontMetrics(places->font()).horizontalAdvance(i.data().toString())
                                                            + places->iconSize().width())
                    << i.data().toString().toStdString();
            }

        // No English anywhere in view: captions, buttons, choices, places and
        // the cells of the list.
        for (QWidget* w : d->findChildren<QWidget*>()) {
            // Hidden widgets may keep English texts, which the user does not see.
            if (!w->isVisible()) continue;
            QStringList texts;
            if (auto* l = qobject_cast<QLabel*>(w)) texts << l->text();
            if (auto* b = qobject_cast<QAbstractButton*>(w)) texts << b->text();
            if (auto* c = qobject_cast<QComboBox*>(w))
                for (int i = 0; i < c->count(); ++i) texts << c->itemText(i);
            if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model())
                for (int r = 0; r < v->model()->rowCount(v->rootIndex()); ++r)
                    for (int c = 0; c < v->model()->columnCount(v->rootIndex()); ++c)
                        texts << v->model()->index(r, c, v->rootIndex()).data().toString();
            for (const QString& t : texts) EXPECT_FALSE(LooksEnglish(t)) << w->objectName().toStdString() << ": " << t.toStdString();
        }

        // Centred over the main window.
        const QPoint centre = d->frameGeometry().center(), target = mainWindow->frameGeometry().center();
        // Two pixels of slack for the halves lost when the centres of odd and even sizes are
        // rounded.
        EXPECT_LE(std::abs(centre.x() - target.x()), 2) << centre.x() << " " << target.x();
        EXPECT_LE(std::abs(centre.y() - target.y()), 2) << centre.y() << " " << target.y();
        EXPECT_TRUE(free.contains(d->frameGeometry()));
        d->reject();
    }
}

}  // namespace

/*
 * Builds Qt's own file dialog with Portuguese texts in its file list, sizes it and centres it over
 * its owner. MakeFileDialog works in a fixed order: the option that selects Qt's widgets comes
 * first, then the proxy model, then the column widths measured through that proxy, and the placing
 * last, because it builds on those widths. An event filter repeats the placing at each show.
 * ChooseFile runs the dialog modally, copies the answer to its caller and deletes the dialog. The
 * proxy takes its cell texts from the three text functions, which keep no state.
 */
#include "platform/ui/FileDialog.h"
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QEvent>
#include <QPointer>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QTreeView>
#include <algorithm>

namespace {

QLocale BrazilLocale() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

// The file list's columns: name, size, kind, date of change.
enum Column { NameColumn = 0, SizeColumn = 1, KindColumn = 2, DateColumn = 3 };

// The file system model as the dialog shows it, with the texts of the size,
// kind and date columns and of the headers written in Portuguese.
class TFileListTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Replaces only the displayed text of the three columns after the name; icons, alignment and
    // other roles come from the source model. If the source is not a QFileSystemModel, the base
    // class answers.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::DisplayRole && index.column() >= SizeColumn && index.column() <= DateColumn)
            if (auto* fs = qobject_cast<QFileSystemModel*>(sourceModel())) {
                // The index belongs to the proxy, so it must be mapped before the file model can
                // read it.
                const QFileInfo info = fs->fileInfo(mapToSource(index));
                switch (index.column()) {
                case SizeColumn: return info.isDir() ? QString() : FileSizeText(info.size());
                case KindColumn: return FileKindText(info);
                default: return FileDateText(info.lastModified());
                }
            }
        return QIdentityProxyModel::data(index, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            switch (section) {
            case NameColumn: return QStringLiteral("Nome");
            case SizeColumn: return QStringLiteral("Tamanho");
            case KindColumn: return QStringLiteral("Tipo");
            case DateColumn: return QStringLiteral("Data de Modificação");
            default: break;
            }
        }
        return QIdentityProxyModel::headerData(section, orientation, role);
    }
};

// The columns after the name as wide as their header and their widest usual
// text; the name takes the rest.
void WidenColumns(QFileDialog* d)
{
    // Qt gives this name to the detail view inside its own dialog. When it is not found, the
    // widths are left as they are.
    auto* view = d->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view) return;
    QHeaderView* h = view->header();
    const QFontMetrics textMetrics(view->font());
    const QFontMetrics heading(h->font());
    const int slack = textMetrics.horizontalAdvance(QStringLiteral("MM"));
    // Indexed by column, so the empty first entry only fills the place of the name column, which
    // is not measured.
    const QString examples[] = {QString(), QStringLiteral("999,9 KB"), QStringLiteral("Arquivo MPS"),
                                QStringLiteral("00/00/0000 00:00")};
    for (int c = SizeColumn; c <= DateColumn && c < h->count(); ++c) {
        const int columnWidth = std::max(heading.horizontalAdvance(h->model()->headerData(c, Qt::Horizontal).toString()),
                                     textMetrics.horizontalAdvance(examples[c]));
        // A section cannot be resized below the header's minimum, so the minimum is lowered where
        // a column needs less.
        h->setMinimumSectionSize(std::min(h->minimumSectionSize(), columnWidth));
        h->resizeSection(c, columnWidth + slack);
    }
    // Otherwise the last column would claim the spare width that is meant for the name.
    h->setStretchLastSection(false);
    h->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    // The list holds those columns and a name of thirty letters.
    int columnWidth = textMetrics.horizontalAdvance(QString(30, QLatin1Char('n')));
    for (int c = SizeColumn; c <= DateColumn && c < h->count(); ++c) columnWidth += h->sectionSize(c);
    columnWidth += view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) + 2 * view->frameWidth();
    view->setMinimumWidth(columnWidth);
    // The places beside the list show their names whole ("Computador").
    if (auto* places = d->findChild<QListView*>(QStringLiteral("sidebar")); places && places->model()) {
        const QFontMetrics fm(places->font());
        int largest = 0;
        for (int r = 0; r < places->model()->rowCount(); ++r)
            largest = std::max(largest, fm.horizontalAdvance(places->model()->index(r, 0).data().toString()));
        places->setMinimumWidth(largest + places->iconSize().width() + slack + 2 * places->frameWidth()
                                 + places->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, places));
    }
}

// Centred over the owner's window and inside its screen.
void PlaceOver(QFileDialog* d, QWidget* owner)
{
    // Without an owner the active window stands in; without either, the screen's free area becomes
    // the base.
    QWidget* ownerWindow = owner ? owner->window() : QApplication::activeWindow();
    const QRect about = ownerWindow ? ownerWindow->frameGeometry() : QRect();
    QScreen* screen = ownerWindow ? ownerWindow->screen() : QGuiApplication::primaryScreen();
    const QRect freeSpace = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QRect base = about.isValid() ? about : freeSpace;
    // Two thirds of the window, no larger than the screen and no smaller than
    // the dialog needs.
    QSize dialogSize(base.width() * 2 / 3, base.height() * 2 / 3);
    // A base of 1200 by 900 gives 800 by 600. The screen bound comes last so that it wins over the
    // dialog's own needs. The current size is a lower limit, so placing the dialog again does not
    // shrink it unless the screen is smaller.
    dialogSize = dialogSize.expandedTo(d->minimumSizeHint()).expandedTo(d->size()).boundedTo(freeSpace.size());
    d->resize(dialogSize);
    QRect r(QPoint(0, 0), d->frameGeometry().size().expandedTo(dialogSize));
    r.moveCenter(base.center());
    // Right and bottom are corrected before left and top, so a frame larger than the free area
    // keeps its top left corner in view.
    if (r.right() > freeSpace.right()) r.moveRight(freeSpace.right());
    if (r.bottom() > freeSpace.bottom()) r.moveBottom(freeSpace.bottom());
    if (r.left() < freeSpace.left()) r.moveLeft(freeSpace.left());
    if (r.top() < freeSpace.top()) r.moveTop(freeSpace.top());
    d->move(r.topLeft());
}

// Places the dialog again when it is shown: the list's columns may make it
// wider than it was when it was made.
class TPlaceOnShow : public QObject {
public:
    TPlaceOnShow(QFileDialog* d, QWidget* owner) : QObject(d), owner_(owner) { d->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The filter is installed on the dialog alone, which makes the cast valid.
        if (e->type() == QEvent::Show) PlaceOver(static_cast<QFileDialog*>(o), owner_);
        return false;
    }

private:
    // Turns null when the owner is destroyed, so a later show falls back to the active window.
    QPointer<QWidget> owner_;
};

} // namespace

QString FileSizeText(long long bytes)
{
    const QLocale br = BrazilLocale();
    if (bytes < 1024) return bytes == 1 ? QStringLiteral("1 byte") : br.toString(bytes) + QStringLiteral(" bytes");
    const char* units[] = {"KB", "MB", "GB", "TB", "PB"};
    double v = double(bytes) / 1024.0;
    int k = 0;
    // Stops at the last unit, however large the number. For 3355443 bytes v starts at 3276.8 and
    // one pass gives 3.2 with k = 1, so the text is "3,2 MB".
    while (v >= 1024.0 && k < 4) {
        v /= 1024.0;
        ++k;
    }
    return br.toString(v, 'f', v < 10.0 ? 1 : 0) + QLatin1Char(' ') + QLatin1String(units[k]);
}

QString FileKindText(const QFileInfo& info)
{
    // The order decides the text: a root is also a directory, and a link to a directory counts as
    // one, so only the remaining links become "Atalho".
    if (info.isRoot()) return QStringLiteral("Unidade");
    if (info.isDir()) return QStringLiteral("Pasta");
    if (info.isSymLink()) return QStringLiteral("Atalho");
    const QString extension = info.suffix();
    return extension.isEmpty() ? QStringLiteral("Arquivo") : QStringLiteral("Arquivo ") + extension.toUpper();
}

QString FileDateText(const QDateTime& when)
{
    return when.isValid() ? BrazilLocale().toString(when, QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

QFileDialog* MakeFileDialog(QWidget* owner, TFileDialogKind kind, const QString& path, const QString& filters)
{
    QWidget* ownerWindow = owner ? owner->window() : nullptr;
    auto* d = new QFileDialog(ownerWindow, QString(), path, filters);
    d->setObjectName(kind == TFileDialogKind::Save ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    // A desktop's native dialog would have neither the proxy model nor the inner views that
    // WidenColumns looks up, so this must come before both.
    d->setOption(QFileDialog::DontUseNativeDialog);
    d->setLocale(BrazilLocale());
    d->setAcceptMode(kind == TFileDialogKind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d->setFileMode(kind == TFileDialogKind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d->setViewMode(QFileDialog::Detail);
    d->setProxyModel(new TFileListTexts(d));
    WidenColumns(d);
    PlaceOver(d, owner);
    // The dialog is its parent and deletes it, so no pointer is kept.
    new TPlaceOnShow(d, owner);
    return d;
}

bool ChooseFile(QWidget* owner, TFileDialogKind kind, QString& path, const QString& filters, QString* selectedFilter)
{
    QFileDialog* d = MakeFileDialog(owner, kind, path, filters);
    if (selectedFilter && !selectedFilter->isEmpty()) d->selectNameFilter(*selectedFilter);
    // On cancel, path and selectedFilter keep the values the caller passed in.
    const bool chose = d->exec() == QDialog::Accepted && !d->selectedFiles().isEmpty();
    if (chose) {
        path = d->selectedFiles().constFirst();
        if (selectedFilter) *selectedFilter = d->selectedNameFilter();
    }
    delete d;
    return chose;
}

/*
 * Runs a modal folder dialog built from Qt widgets and converts between paths and item lists,
 * which are heap objects holding one path. SHBrowseForFolderW builds the dialog around a
 * UiFolderBrowserWnd on its stack, whose WindowProc takes the messages the caller's callback sends
 * to the handle. Selection changes travel the other way, from the tree through a lambda to the
 * callback. Lists answered by SHParseDisplayName and SHBrowseForFolderW belong to the caller until
 * ILFree.
 */
#include "ui/WinFolderBrowser.h"

#include "ui/UiWidget.h"
#include "win/WinPath.h"

#include <cwchar>

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

// A folder of the file system by its absolute path (separators '/').
struct VdItemIdList
{
    QString path;
};

namespace
{
// ERROR_FILE_NOT_FOUND as an HRESULT.
constexpr HRESULT kUiShellFileNotFound = static_cast<HRESULT>(0x80070002u);

// Makes the name absolute and cleans it, so "." and ".." parts and a trailing separator are gone.
// The prefix test in select() relies on paths of this form.
QString uiShellAbsolutePath(LPCWSTR name)
{
    const std::filesystem::path native = vdhost::nativePath(name);
    return QDir::cleanPath(QFileInfo(QString::fromStdString(native.string())).absoluteFilePath());
}

// The browser's window: the callback's messages reach the tree and the status line.
class UiFolderBrowserWnd : public CWnd
{
public:
    QTreeView* tree = nullptr;
    QFileSystemModel* model = nullptr;
    QLabel* status = nullptr;
    QString root;

    // Selects the folder when it lies under the root; false otherwise.
    bool select(const QString& path)
    {
        const QString clean = QDir::cleanPath(path);
        // The added '/' keeps siblings out: under root "/home/a", "/home/a/b" passes and
        // "/home/ab" does not. The root "/" needs its own case, as root + '/' would be "//".
        const bool under = root == QLatin1String("/") ? clean.startsWith(QLatin1Char('/'))
                                                      : clean == root || clean.startsWith(root + QLatin1Char('/'));
        // SHParseDisplayName also makes lists for files, so being under the root is not enough.
        if (!under || !QFileInfo(clean).isDir())
            return false;
        const QModelIndex index = model->index(clean);
        if (!index.isValid())
            return false;
        // Changing the current index fires currentChanged, which enables OK and reports
        // BFFM_SELCHANGED to the callback before this call returns.
        tree->setCurrentIndex(index);
        tree->scrollTo(index);
        return true;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BFFM_SETSELECTIONW)
        {
            // Both forms below read through lParam, so zero has to be turned away first.
            if (lParam == 0)
                return 0;
            const QString path = wParam ? uiShellAbsolutePath(reinterpret_cast<LPCWSTR>(lParam))
                                        : reinterpret_cast<const VdItemIdList*>(lParam)->path;
            return select(path) ? 1 : 0;
        }
        if (message == BFFM_SETSTATUSTEXTW)
        {
            // status stays null without BIF_STATUSTEXT, and the text is then ignored; a null text
            // clears the line.
            if (status)
                status->setText(lParam ? vdui::toQt(reinterpret_cast<LPCWSTR>(lParam)) : QString());
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

HRESULT SHParseDisplayName(LPCWSTR name, void*, PIDLIST_ABSOLUTE* list, SFGAOF, SFGAOF* attributesOut)
{
    if (attributesOut)
        *attributesOut = 0;
    if (!list)
        return E_INVALIDARG;
    *list = nullptr;
    if (!name)
        return E_INVALIDARG;
    const QString path = uiShellAbsolutePath(name);
    if (!QFileInfo::exists(path))
        return kUiShellFileNotFound;
    *list = new VdItemIdList{path};
    return S_OK;
}

PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW info)
{
    if (!info)
        return nullptr;
    // The root may come from a list that names a file, so it is checked before any window is
    // built.
    const QString root = info->pidlRoot ? info->pidlRoot->path : QDir::rootPath();
    if (!QFileInfo(root).isDir())
        return nullptr;
    vdui::ensureApplication();
    QWidget* ownerWidget = info->hwndOwner ? vdui::widgetOf(info->hwndOwner) : nullptr;
    auto* dialog = new VdWidget<QDialog>(ownerWidget ? ownerWidget->window() : nullptr);
    dialog->setObjectName(QStringLiteral("folderBrowser"));
    dialog->setWindowTitle(QStringLiteral("Обзор папок"));
    UiFolderBrowserWnd wnd;
    wnd.root = QDir::cleanPath(root);
    // wnd is on the stack while the dialog is on the heap, so the two are parted by DestroyWindow
    // before the function returns.
    VdWindowAccess::attachOwned(&wnd, dialog, WS_POPUP | WS_CAPTION | WS_SYSMENU);

    auto* layout = new QVBoxLayout(dialog);
    auto* title = new QLabel(vdui::toQt(info->lpszTitle), dialog);
    title->setObjectName(QStringLiteral("title"));
    title->setWordWrap(true);
    layout->addWidget(title);
    if (info->ulFlags & BIF_STATUSTEXT)
    {
        wnd.status = new QLabel(dialog);
        wnd.status->setObjectName(QStringLiteral("status"));
        layout->addWidget(wnd.status);
    }
    wnd.model = new QFileSystemModel(dialog);
    wnd.model->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    wnd.model->setRootPath(wnd.root);
    wnd.tree = new QTreeView(dialog);
    wnd.tree->setObjectName(QStringLiteral("folders"));
    wnd.tree->setModel(wnd.model);
    wnd.tree->setRootIndex(wnd.model->index(wnd.root));
    wnd.tree->header()->hide();
    // Column 0 is the folder's name; the model's other columns, such as size and date, are hidden.
    for (int column = 1; column < wnd.model->columnCount(); ++column)
        wnd.tree->hideColumn(column);
    layout->addWidget(wnd.tree, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // OK stays disabled until the tree has a current folder; the currentChanged handler below
    // enables it.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    dialog->resize(360, 420);
    if (!(info->ulFlags & BIF_NEWDIALOGSTYLE))
        dialog->setFixedSize(dialog->size());

    const HWND hwnd = wnd.GetSafeHwnd();
    const BFFCALLBACK callback = info->lpfn;
    const LPARAM data = info->lParam;
    // setModel gives the tree its selection model, so this connection must come after it. The
    // lambda holds wnd by reference and so must not run once wnd is gone; with the dialog as
    // context, the connection ends with the dialog.
    QObject::connect(wnd.tree->selectionModel(), &QItemSelectionModel::currentChanged, dialog,
                     [&wnd, buttons, hwnd, callback, data](const QModelIndex& current) {
                         buttons->button(QDialogButtonBox::Ok)->setEnabled(current.isValid());
                         if (!callback || !current.isValid())
                             return;
                         // This list lives on the stack for the length of the call: the callback
                         // must copy what it wants to keep and must not free it.
                         VdItemIdList selected{wnd.model->filePath(current)};
                         callback(hwnd, BFFM_SELCHANGED, reinterpret_cast<LPARAM>(&selected), data);
                     });
    // Called last, when tree, model, status line and connection exist, so a selection the callback
    // sends from here takes effect and enables OK.
    if (callback)
        callback(hwnd, BFFM_INITIALIZED, 0, data);

    PIDLIST_ABSOLUTE chosen = nullptr;
    if (dialog->exec() == QDialog::Accepted && wnd.tree->currentIndex().isValid())
    {
        const QModelIndex current = wnd.tree->currentIndex();
        // A heap copy of the path, which outlives the dialog and its model.
        chosen = new VdItemIdList{QDir::cleanPath(wnd.model->filePath(current))};
        if (info->pszDisplayName)
        {
            // A file system root such as "/" has an empty file name, so its whole path serves as
            // the name.
            QString name = QFileInfo(chosen->path).fileName();
            if (name.isEmpty())
                name = chosen->path;
            const CString text = vdui::fromQt(name.left(MAX_PATH - 1));
            // wcsncpy writes no terminating zero when the text fills the count, hence the zero set
            // by hand in the last place.
            wcsncpy(info->pszDisplayName, text, MAX_PATH - 1);
            info->pszDisplayName[MAX_PATH - 1] = L'\0';
        }
    }
    wnd.DestroyWindow();
    return chosen;
}

BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path)
{
    if (!path)
        return FALSE;
    path[0] = L'\0';
    if (!list)
        return FALSE;
    const CString text = vdui::fromQt(list->path);
    // The terminating zero needs a place too, so the longest path that fits has MAX_PATH - 1
    // characters. path already holds the empty text at this point.
    if (text.GetLength() >= MAX_PATH)
        return FALSE;
    wcscpy(path, text);
    return TRUE;
}

void ILFree(LPITEMIDLIST list)
{
    delete list;
}

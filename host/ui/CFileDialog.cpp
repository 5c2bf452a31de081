/*
 * Runs Qt's own file dialog from the settings in m_ofn and the constructor's arguments, and keeps
 * the accepted paths in m_chosen. DoModal has to return IDOK before the getters have anything to
 * give; they cut the name, extension, title and folder out of the first path, and the position
 * pair walks through all of them.
 */
#include "ui/CFileDialog.h"

#include "ui/UiWidget.h"
#include "win/WinHost.h"

#include <QFileDialog>
#include <QFileInfo>

IMPLEMENT_DYNAMIC(CFileDialog, CWnd)

namespace
{
// "Name (*.a;*.b)|*.a;*.b|..." as Qt's name filters "Name (*.a *.b)".
QStringList nameFiltersOf(const CString& filter)
{
    QStringList filters;
    const QStringList parts = vdui::toQt(filter).split(QLatin1Char('|'));
    // Takes the parts in pairs and ignores an odd one at the end. "Text (*.txt)|*.txt||" splits
    // into the pair "Text (*.txt)", "*.txt" and an empty pair, which ends the list.
    for (int i = 0; i + 1 < parts.size(); i += 2)
    {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty())
            break;
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString name = parts[i];
        // Qt reads the patterns from the parentheses, so the name is cut at its first one and the
        // real patterns are put there: "Images (*.a;*.b)" with "*.a;*.b" becomes "Images (*.a
        // *.b)".
        const int open = static_cast<int>(name.indexOf(QLatin1Char('(')));
        if (open >= 0)
            name = name.left(open).trimmed();
        filters << QStringLiteral("%1 (%2)").arg(name, patterns);
    }
    return filters;
}
} // namespace

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_open(openFileDialog != FALSE), m_defaultExt(defaultExt), m_fileName(fileName), m_filter(filter), m_parent(parent)
{
    m_ofn.Flags = flags;
    m_ofn.nFilterIndex = 1;
}

INT_PTR CFileDialog::DoModal()
{
    vdui::ensureApplication();
    // Cleared before the dialog runs, so that after a cancel the getters give empty strings and
    // not the paths of an earlier run.
    m_chosen.clear();
    QWidget* owner = (m_parent && m_parent->widget()) ? m_parent->widget()->window() : nullptr;
    QFileDialog dialog(owner);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(m_open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    if (m_open)
        dialog.setFileMode((m_ofn.Flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    else
        dialog.setFileMode(QFileDialog::AnyFile);
    // Qt's option is the negative of the flag, hence the inversion.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(m_ofn.Flags & OFN_OVERWRITEPROMPT));
    dialog.setWindowTitle(m_ofn.lpstrTitle ? vdui::toQt(m_ofn.lpstrTitle)
                                           : (m_open ? QStringLiteral("Открыть") : QStringLiteral("Сохранить как")));
    const QStringList filters = nameFiltersOf(m_filter);
    if (!filters.isEmpty())
    {
        dialog.setNameFilters(filters);
        // An index of 0 becomes -1 and one past the list fails the check; either way Qt's first
        // choice stands.
        const int index = static_cast<int>(m_ofn.nFilterIndex) - 1;
        if (index >= 0 && index < filters.size())
            dialog.selectNameFilter(filters[index]);
    }
    if (!m_defaultExt.IsEmpty())
        dialog.setDefaultSuffix(vdui::toQt(m_defaultExt));
    if (m_ofn.lpstrInitialDir && *m_ofn.lpstrInitialDir)
        dialog.setDirectory(vdui::toQt(m_ofn.lpstrInitialDir));
    if (!m_fileName.IsEmpty())
        dialog.selectFile(vdui::toQt(m_fileName));
    if (dialog.exec() != QDialog::Accepted)
        return IDCANCEL;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return IDCANCEL;
    for (const QString& file : files)
        m_chosen.push_back(vdui::fromQt(file));
    // Hands the filter the user left selected back to the caller, 1-based again; when it is not in
    // the list the old index stays.
    const int filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    if (filterIndex >= 0)
        m_ofn.nFilterIndex = static_cast<DWORD>(filterIndex + 1);
    return IDOK;
}

CString CFileDialog::GetPathName() const
{
    return m_chosen.empty() ? CString() : m_chosen.front();
}

CString CFileDialog::GetFileName() const
{
    return m_chosen.empty() ? CString() : vdui::fromQt(QFileInfo(vdui::toQt(m_chosen.front())).fileName());
}

CString CFileDialog::GetFileExt() const
{
    const CString name = GetFileName();
    // The last dot counts: "a.tar.gz" has the extension "gz" and the title "a.tar".
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? CString() : name.Mid(dot + 1);
}

CString CFileDialog::GetFileTitle() const
{
    const CString name = GetFileName();
    const int dot = name.ReverseFind(L'.');
    return dot < 0 ? name : name.Left(dot);
}

CString CFileDialog::GetFolderPath() const
{
    return m_chosen.empty() ? CString() : vdui::fromQt(QFileInfo(vdui::toQt(m_chosen.front())).absolutePath());
}

POSITION CFileDialog::GetStartPosition() const
{
    // A position is the file's index plus one, so that null can mean the end.
    return m_chosen.empty() ? nullptr : reinterpret_cast<POSITION>(static_cast<INT_PTR>(1));
}

CString CFileDialog::GetNextPathName(POSITION& position) const
{
    // With two files, position 1 gives file 0 and moves on to 2, which gives file 1 and becomes
    // null. A null or too large position gives an empty string.
    const INT_PTR index = reinterpret_cast<INT_PTR>(position) - 1;
    if (index < 0 || static_cast<size_t>(index) >= m_chosen.size())
    {
        position = nullptr;
        return CString();
    }
    position = static_cast<size_t>(index) + 1 < m_chosen.size() ? reinterpret_cast<POSITION>(index + 2) : nullptr;
    return m_chosen[static_cast<size_t>(index)];
}

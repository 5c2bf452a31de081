// The open and save dialogs, driven offscreen: filters, default extensions and the chosen
// paths read back.

#include "UiTestSupport.h"

#include "TempFolder.h"
#include "TestPicture.h"
#include "ui/CFileDialog.h"

#include <QApplication>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <fstream>

namespace cFileDialogTest
{
namespace
{
// Drives the modal open and save dialogs from scripts and checks what each CFileDialog reports
// once it has closed. DoModal runs as the second callable of runWithScript, while the first finds
// the dialog as the active modal widget and then accepts or rejects it. Results are read after
// that call returns. The runs go from a multiple open, through a save with a default extension, to
// a cancelled dialog.
QFileDialog* openFileDialog()
{
    return qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
}

TEST(FileDialog, OpenAndSaveReadBackTheChosenPaths)
{
    uitest::startUi();
    TempFolder folder;
    const std::string first = folder.path().string() + "/ось.vdw";
    const std::string second = folder.path().string() + "/план.vdw";
    // Each temporary stream closes at the end of its statement, so both files are on disk before
    // the dialog looks for them.
    std::ofstream(first) << "a";
    std::ofstream(second) << "b";
    const CString dir = CString::fromUtf8(folder.path().string());

    // The filter holds label and pattern pairs split by single bars and ended by a double one;
    // these two pairs give the two name filters expected below.
    CFileDialog open(TRUE, L"vdw", nullptr, OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT,
                     L"Чертежи (*.vdw)|*.vdw|Все файлы (*.*)|*.*||");
    open.m_ofn.lpstrInitialDir = dir;
    QStringList filters;
    const INT_PTR opened = uitest::runWithScript(
        [&] {
            QFileDialog* dialog = openFileDialog();
            ASSERT_NE(dialog, nullptr);
            filters = dialog->nameFilters();
            vdtest::savePicture(dialog, QStringLiteral("open-dialog"));
            dialog->selectFile(QStringLiteral("\"ось.vdw\" \"план.vdw\""));
            // The cast is needed because accept() is protected in QFileDialog but public in
            // QDialog; being virtual, it still runs QFileDialog's override.
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog checks the name first
        },
        [&] { return open.DoModal(); });
    EXPECT_EQ(opened, IDOK);
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Чертежи (*.vdw)"), QStringLiteral("Все файлы (*.*)")}));
    EXPECT_EQ(open.GetFolderPath(), dir);
    POSITION position = open.GetStartPosition();
    std::vector<CString> names;
    // GetNextPathName advances the position and leaves it null after the last path, which ends the
    // loop.
    while (position)
        names.push_back(open.GetNextPathName(position));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(open.GetFileExt(), CString(L"vdw"));

    // A saved name typed without its extension gets the default one.
    CFileDialog save(FALSE, L"dxf", L"новый", OFN_HIDEREADONLY, L"DXF (*.dxf)|*.dxf||");
    save.m_ofn.lpstrInitialDir = dir;
    save.m_ofn.lpstrTitle = L"Экспорт";
    QString title;
    const INT_PTR saved = uitest::runWithScript(
        [&] {
            QFileDialog* dialog = openFileDialog();
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            static_cast<QDialog*>(dialog)->accept(); // QFileDialog checks the name first
        },
        [&] { return save.DoModal(); });
    EXPECT_EQ(saved, IDOK);
    EXPECT_EQ(title, QStringLiteral("Экспорт"));
    EXPECT_EQ(save.GetFileName(), CString(L"новый.dxf"));
    EXPECT_EQ(save.GetFileTitle(), CString(L"новый"));
    EXPECT_EQ(save.GetPathName(), dir + L"/новый.dxf");

    CFileDialog cancelled(TRUE);
    const INT_PTR result = uitest::runWithScript([] { openFileDialog()->reject(); }, [&] { return cancelled.DoModal(); });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(cancelled.GetPathName().IsEmpty());
    // A null start position means that a loop like the one above would run zero times after a
    // cancel.
    EXPECT_EQ(cancelled.GetStartPosition(), nullptr);
}
} // namespace
} // namespace cFileDialogTest

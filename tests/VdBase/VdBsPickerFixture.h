#pragma once
// The pick dialogs of the base module run through its exports: the module loaded through the
// linker with a document open, and the window of the modal dialog that a script finds.

#include "UiTestSupport.h"

#include "ed/AcApDocManager.h"
#include "rx/AcRxDynamicLinker.h"
#include "ui/CWnd.h"
#include "win/WinHost.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vdbspickertest
{
// The window of the dialog that runs modally now; null when none does.
inline CWnd* modalDialog()
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? CWnd::FromHandle(reinterpret_cast<HWND>(modal)) : nullptr;
}

// The widget of control `id` of the modal dialog, as the Qt class it is made of.
template <class Widget> Widget* modalControl(int id)
{
    CWnd* dialog = modalDialog();
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    return item ? qobject_cast<Widget*>(item->widget()) : nullptr;
}

// Clicks push button `id` of the modal dialog.
inline void clickModalButton(int id)
{
    if (QPushButton* button = modalControl<QPushButton>(id))
        QTest::mouseClick(button, Qt::LeftButton);
}

class PickerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        acDocManager->closeAll();
        acDocManager->createDocument();
        ASSERT_TRUE(acrxLoadModule(L"VdBase10.arx", false));
    }
    void TearDown() override
    {
        vdhost::unloadAllModules();
        acDocManager->closeAll();
    }
};
} // namespace vdbspickertest

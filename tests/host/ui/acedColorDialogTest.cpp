// The host's colour services: palette colours by index and the true-colour dialog driven by
// a script.

#include "UiTestSupport.h"

#include "ui/acedColorDialog.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace acedColorDialogTest
{
namespace
{
// Types `text` into the open dialog and presses OK (or Cancel).
void answer(const QString& text, bool ok)
{
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("colorName"));
    ASSERT_NE(edit, nullptr);
    edit->setText(text);
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    buttons->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
}

TEST(AcedColorDialog, PaletteColoursByIndex)
{
    EXPECT_EQ(acedGetRGB(1), RGB(255, 0, 0));
    EXPECT_EQ(acedGetRGB(5), RGB(0, 0, 255));
    EXPECT_EQ(acedGetRGB(7), RGB(255, 255, 255));
    EXPECT_EQ(acedGetRGB(8), RGB(128, 128, 128));
    EXPECT_EQ(acedGetRGB(256), RGB(0, 0, 0));
    EXPECT_EQ(acedGetRGB(-1), RGB(0, 0, 0));
}

TEST(AcedColorDialog, AcceptsNamedIndexRgbAndRefusesMetaColoursWhenNotAllowed)
{
    uitest::startUi();
    AcCmColor color;
    color.setColorIndex(3);
    const AcCmColor layer;
    // An index by name.
    EXPECT_TRUE(uitest::runWithScript([] { answer(QStringLiteral("red"), true); },
                                      [&] { return acedSetColorDialogTrueColor(color, true, layer); }));
    EXPECT_EQ(color.colorIndex(), 1);
    // A true colour.
    EXPECT_TRUE(uitest::runWithScript([] { answer(QStringLiteral("10,20,30"), true); },
                                      [&] { return acedSetColorDialogTrueColor(color, true, layer); }));
    EXPECT_TRUE(color.isByColor());
    EXPECT_EQ(color.blue(), 30);
    // ByLayer refused without meta colours: the dialog stays open and is then closed.
    const AcCmColor before = color;
    EXPECT_FALSE(uitest::runWithScript([] { answer(QStringLiteral("BYLAYER"), true); },
                                       [&] { return acedSetColorDialogTrueColor(color, false, layer); }));
    EXPECT_EQ(color, before);
    // Cancel changes nothing.
    EXPECT_FALSE(uitest::runWithScript([] { answer(QStringLiteral("blue"), false); },
                                       [&] { return acedSetColorDialogTrueColor(color, true, layer); }));
    EXPECT_EQ(color, before);
}
} // namespace
} // namespace acedColorDialogTest

// The modifier keys' state as of the key event being handled.

#include "UiTestSupport.h"

#include "ui/WinKeyboard.h"
#include "ui/WinUser.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace winKeyboardTest
{
// The states are read inside the textEdited handler, while the key press is still being delivered.
// The letter key itself reads as up, although it is the one being pressed.
TEST(WinKeyboardTest, ModifiersHeldDuringAKeyEventAreSeenOtherKeysAreNot)
{
    uitest::startUi();
    QLineEdit edit;
    // The letter starts at 1, so the expected 0 also proves that the handler ran.
    SHORT control = 0, shift = 0, letter = 1;
    QObject::connect(&edit, &QLineEdit::textEdited, [&] {
        control = GetKeyState(VK_CONTROL);
        shift = GetKeyState(VK_SHIFT);
        letter = GetKeyState('A');
    });
    QTest::keyClick(&edit, Qt::Key_A, Qt::ShiftModifier);
    // GetKeyState reports a held key in the high bit of its result.
    EXPECT_EQ(static_cast<unsigned short>(shift) & 0x8000u, 0x8000u);
    EXPECT_EQ(control, 0);
    EXPECT_EQ(letter, 0);
}
} // namespace winKeyboardTest

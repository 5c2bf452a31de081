// The message-box route shown as a real box: the buttons of each type, the default button
// and the answer of the button the user presses.

#include "UiTestSupport.h"

#include "TestPicture.h"
#include "ui/AfxMessageBox.h"
#include "win/WinHost.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace uiMessageBoxTest
{
namespace
{
// Presses the button with the text in the box that is open; answers the buttons it had.
QStringList pressInBox(const QString& text, QString* defaultText = nullptr)
{
    QStringList captions;
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box)
        return captions;
    if (defaultText && box->defaultButton())
        *defaultText = box->defaultButton()->text();
    vdtest::savePicture(box, QStringLiteral("message-box"));
    QAbstractButton* chosen = nullptr;
    for (QAbstractButton* button : box->buttons())
    {
        captions << button->text();
        if (button->text() == text)
            chosen = button;
    }
    if (chosen)
        chosen->click();
    else
        box->close();
    return captions;
}

class WindowMessageBoxes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uitest::startUi();
        m_previous = vdhost::setMessageBoxHandler(nullptr);
        vdhost::useWindowMessageBoxes();
    }
    void TearDown() override { vdhost::setMessageBoxHandler(m_previous); }
    vdhost::MessageBoxHandler m_previous;
};

TEST_F(WindowMessageBoxes, ThePressedButtonIsAnswered)
{
    QStringList captions;
    QString defaultText;
    int answer = uitest::runWithScript([&] { captions = pressInBox(QStringLiteral("Нет"), &defaultText); },
                                       [] { return MessageBoxW(nullptr, L"Сохранить изменения?", L"vdhost",
                                                               MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2); });
    EXPECT_EQ(answer, IDNO);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Да"), QStringLiteral("Нет"), QStringLiteral("Отмена")}));
    EXPECT_EQ(defaultText, QStringLiteral("Нет"));

    // Closed without a button: Cancel when the box has one.
    answer = uitest::runWithScript([] { pressInBox(QString()); },
                                   [] { return MessageBoxW(nullptr, L"?", nullptr, MB_RETRYCANCEL); });
    EXPECT_EQ(answer, IDCANCEL);
    answer = uitest::runWithScript([] { pressInBox(QStringLiteral("ОК")); },
                                   [] { return AfxMessageBox(L"Готово", MB_ICONINFORMATION); });
    EXPECT_EQ(answer, IDOK);
}
} // namespace
} // namespace uiMessageBoxTest

#pragma once
// Whether the captions of a dialog's controls fit the rectangles their template gives them:
// each static text, push button, check box, radio button and group box is measured with its
// own font against the room its widget leaves for text. Qt's own line breaking
// (QFontMetrics::boundingRect with Qt::TextWordWrap) is the measure of the controls that break
// their captions into lines: text statics, and buttons with BS_MULTILINE.

#include "ui/CButton.h"
#include "ui/CStatic.h"
#include "ui/CWnd.h"
#include "ui/WinUser.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <string>
#include <vector>

namespace uitest
{
// The caption as a button draws it: "&&" shows one ampersand, a single one marks a mnemonic.
inline QString drawnCaption(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i)
    {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

// Why the text does not fit the room, or an empty string when it does. wrap: broken into
// lines at spaces.
inline QString captionMisfit(const QString& text, const QFontMetrics& metrics, const QRect& room, bool wrap)
{
    if (!wrap)
    {
        const int width = metrics.horizontalAdvance(text);
        if (width > room.width())
            return QStringLiteral("%1 px wide in %2").arg(width).arg(room.width());
        if (metrics.height() > room.height())
            return QStringLiteral("%1 px high in %2").arg(metrics.height()).arg(room.height());
        return QString();
    }
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (metrics.horizontalAdvance(word) > room.width())
            return QStringLiteral("the word \"%1\" is %2 px wide in %3").arg(word).arg(metrics.horizontalAdvance(word)).arg(room.width());
    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text);
    if (needed.height() > room.height())
        return QStringLiteral("%1 px high in %2 (wrapped to %3 px)").arg(needed.height()).arg(room.height()).arg(room.width());
    return QString();
}

// The room a control leaves for its caption.
inline QRect captionRoom(QWidget* widget, QStyle::SubElement contents)
{
    QStyleOptionButton option;
    option.initFrom(widget);
    option.rect = widget->rect();
    return widget->style()->subElementRect(contents, &option, widget);
}

// One line per caption of the dialog's child controls that does not fit: its text and why.
inline std::vector<std::wstring> cutCaptions(const CWnd& dialog)
{
    std::vector<std::wstring> cut;
    for (CWnd* child = dialog.GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
    {
        QWidget* widget = child->widget();
        if (widget == nullptr || widget->isHidden())
            continue;
        const DWORD style = child->GetStyle();
        const QFontMetrics metrics(widget->font());
        QString text;
        QString misfit;
        if (auto* label = qobject_cast<QLabel*>(widget))
        {
            const DWORD kind = style & SS_TYPEMASK;
            if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP)
                continue;
            text = label->text();
            misfit = captionMisfit(text, metrics, label->contentsRect(), kind != SS_LEFTNOWORDWRAP);
        }
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
        {
            // The title stands on the frame, a few pixels in from each end.
            text = group->title();
            misfit = captionMisfit(drawnCaption(text), metrics, group->rect().adjusted(8, 0, -8, 0), false);
        }
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        {
            if ((style & BS_TYPEMASK) == BS_OWNERDRAW)
                continue;
            text = button->text();
            QRect room;
            if (qobject_cast<QCheckBox*>(button))
                room = captionRoom(button, QStyle::SE_CheckBoxContents);
            else if (qobject_cast<QRadioButton*>(button))
                room = captionRoom(button, QStyle::SE_RadioButtonContents);
            else
                room = captionRoom(button, QStyle::SE_PushButtonContents);
            misfit = captionMisfit(drawnCaption(text), metrics, room, (style & BS_MULTILINE) != 0);
        }
        if (!text.isEmpty() && !misfit.isEmpty())
            cut.push_back((QStringLiteral("\"") + text + QStringLiteral("\": ") + misfit).toStdWString());
    }
    return cut;
}
} // namespace uitest

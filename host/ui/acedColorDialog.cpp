/*
 * Turns palette indexes into COLORREF values and asks the user for a colour through one text
 * field. When OK is pressed, colorOfName parses the typed text, and only a parsed colour ends the
 * dialog as accepted. The result travels in a local copy, so the caller's colour changes after
 * acceptance and not before.
 */
#include "ui/acedColorDialog.h"

#include "db/resbuf.h"
#include "ui/UiWidget.h"
#include "ui/VdUiApplication.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

COLORREF acedGetRGB(int colorIndex)
{
    if (colorIndex < 0 || colorIndex > 255)
        return RGB(0, 0, 0);
    // The range check has to come before this cast: index 256 would wrap to 0 and give that
    // entry's colour.
    const Adesk::UInt32 rgb = AcCmEntityColor::lookUpRGB(static_cast<Adesk::UInt8>(colorIndex));
    // The lookup packs red highest and RGB packs it lowest, so 0xFF8000 becomes 0x000080FF.
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

namespace
{
// The colour a typed name stands for; false when it names none the dialog may give.
bool colorOfName(const QString& text, bool allowMeta, AcCmColor& color)
{
    const CString name = vdui::fromQt(text.trimmed());
    AcCmColor found;
    bool ok = accmGetColorFromACIName(found, name) == Acad::eOk || accmGetColorFromRGBName(found, name) == Acad::eOk;
    if (!ok)
    {
        // A bar at position 0 would leave the book name empty, so it counts as no match.
        const int bar = name.Find(L'|');
        ok = bar > 0 && accmGetColorFromColorBookName(found, name.Left(bar), name.Mid(bar + 1)) == Acad::eOk;
    }
    if (!ok || (!allowMeta && (found.isByLayer() || found.isByBlock())))
        return false;
    color = found;
    return true;
}
} // namespace

bool acedSetColorDialogTrueColor(AcCmColor& color, Adesk::Boolean allowMetaColor, const AcCmColor&, int)
{
    // Qt allows no widget before its application object exists.
    vdhost::ensureUiApplication();
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("acedTrueColorDialog"));
    dialog.setWindowTitle(QStringLiteral("Select Color"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("Color:"), &dialog));
    auto* edit = new QLineEdit(&dialog);
    edit->setObjectName(QStringLiteral("colorName"));
    ACHAR* shown = color.colorNameForDisplay();
    if (shown)
    {
        edit->setText(vdui::toQt(shown));
        acutDelString(shown);
    }
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(buttons);
    AcCmColor chosen = color;
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        if (colorOfName(edit->text(), allowMetaColor, chosen))
            dialog.accept();
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    color = chosen;
    return true;
}

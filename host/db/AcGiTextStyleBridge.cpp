// The text-style bridge between the graphics interface and the text style table: an
// AcGiTextStyle is filled from a record and a record made from an AcGiTextStyle. It lives in
// the database library because it opens records; gi only declares it.

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"
#include "db/resbuf.h"
#include "gi/AcGiTextStyle.h"

namespace
{
constexpr Adesk::UInt8 kBackwardBit = 0x02;
constexpr Adesk::UInt8 kUpsideDownBit = 0x04;

// The record's values as a style. A record whose height is not fixed (0) gives the height last
// used with it, so a style read from it measures text of a real size.
void fillFrom(const AcDbTextStyleTableRecord& record, AcGiTextStyle& style)
{
    style.setFileName(record.fileName());
    style.setBigFontFileName(record.bigFontFileName());
    style.setTextSize(record.textSize() > 0.0 ? record.textSize() : record.priorSize());
    style.setXScale(record.xScale());
    style.setObliquingAngle(record.obliquingAngle());
    style.setBackward((record.flagBits() & kBackwardBit) != 0);
    style.setUpsideDown((record.flagBits() & kUpsideDownBit) != 0);
    style.setVertical(record.isVertical());
    const ACHAR* name = nullptr;
    if (record.getName(name) == Acad::eOk && name != nullptr)
        style.setStyleName(name);
    ACHAR* typeface = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    if (record.font(typeface, bold, italic, charset, pitchAndFamily) == Acad::eOk)
        style.setFont(typeface, bold, italic, charset, pitchAndFamily);
    acutDelString(typeface);
}

// The style's values into the record; the first refused value's status.
Acad::ErrorStatus fillInto(const AcGiTextStyle& style, AcDbTextStyleTableRecord& record)
{
    Acad::ErrorStatus es = Acad::eOk;
    if ((es = record.setFileName(style.fileName())) != Acad::eOk ||
        (es = record.setBigFontFileName(style.bigFontFileName())) != Acad::eOk ||
        (es = record.setTextSize(style.textSize())) != Acad::eOk ||
        (es = record.setXScale(style.xScale())) != Acad::eOk ||
        (es = record.setObliquingAngle(style.obliquingAngle())) != Acad::eOk)
        return es;
    Adesk::UInt8 flags = record.flagBits() & Adesk::UInt8(~(kBackwardBit | kUpsideDownBit));
    if (style.isBackward())
        flags |= kBackwardBit;
    if (style.isUpsideDown())
        flags |= kUpsideDownBit;
    record.setFlagBits(flags);
    record.setIsVertical(style.isVertical());
    ACHAR* typeface = nullptr;
    bool bold = false, italic = false;
    int charset = 0, pitchAndFamily = 0;
    style.font(typeface, bold, italic, charset, pitchAndFamily);
    es = record.setFont(typeface, bold, italic, charset, pitchAndFamily);
    acutDelString(typeface);
    return es;
}
} // namespace

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const AcDbObjectId& styleId)
{
    if (styleId.isNull())
        return Acad::eNullObjectId;
    AcDbObjectPointer<AcDbTextStyleTableRecord> record(styleId, AcDb::kForRead);
    if (record.openStatus() != Acad::eOk)
        return record.openStatus();
    AcGiTextStyle filled;
    fillFrom(*record, filled);
    style = filled;
    return Acad::eOk;
}

Acad::ErrorStatus fromAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName)
{
    if (styleName == nullptr)
        return Acad::eInvalidInput;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return Acad::eNoDatabase;
    AcDbTextStyleTable* table = nullptr;
    Acad::ErrorStatus es = db->getTextStyleTable(table, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    AcDbObjectId id;
    es = table->getAt(styleName, id);
    table->close();
    if (es != Acad::eOk)
        return es;
    return fromAcDbTextStyle(style, id);
}

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName, AcDbObjectId& styleId)
{
    if (styleName == nullptr || styleName[0] == L'\0')
        return Acad::eInvalidInput;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return Acad::eNoDatabase;
    AcDbTextStyleTable* table = nullptr;
    Acad::ErrorStatus es = db->getTextStyleTable(table, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    AcDbObjectId existing;
    if (table->getAt(styleName, existing) == Acad::eOk)
    {
        table->close();
        AcDbObjectPointer<AcDbTextStyleTableRecord> record(existing, AcDb::kForWrite);
        if (record.openStatus() != Acad::eOk)
            return record.openStatus();
        if ((es = fillInto(style, *record)) != Acad::eOk)
            return es;
        styleId = existing;
        return Acad::eOk;
    }
    table->close();

    // A new record: made and checked before the table is touched, so a refused value adds
    // nothing.
    AcDbObjectPointer<AcDbTextStyleTableRecord> record;
    record.create();
    if ((es = record->setName(styleName)) != Acad::eOk || (es = fillInto(style, *record)) != Acad::eOk)
        return es;
    AcDbObjectPointer<AcDbTextStyleTable> writable(db->textStyleTableId(), AcDb::kForWrite);
    if (writable.openStatus() != Acad::eOk)
        return writable.openStatus();
    AcDbObjectId added;
    if ((es = writable->add(added, record.object())) != Acad::eOk)
        return es;
    styleId = added;
    return Acad::eOk;
}

Acad::ErrorStatus toAcDbTextStyle(AcGiTextStyle& style, const ACHAR* styleName)
{
    AcDbObjectId id;
    return toAcDbTextStyle(style, styleName, id);
}

// Blocks, texts, attributes and text styles for annotation.

#include "vdutBlocks.h"

#include "vdutDatabase.h"
#include "vdutView.h"
#include "VdUtAcadX.h"

#include "db/AcDbAttribute.h"
#include "db/AcDbBlockReference.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "db/AcDbObjectIterator.h"
#include "db/AcDbPolyline.h"
#include "db/AcDbText.h"
#include "db/AcDbTextStyleTable.h"
#include "db/AcDbTextStyleTableRecord.h"

#include <cwchar>
#include <numbers>
#include <memory>

namespace
{
// Adds a text style with a font file unless a real text style of that name exists.
Acad::ErrorStatus vdutCreateFontFileStyle(const wchar_t* name, const wchar_t* fontFile, double obliquing,
                                          double widthFactor)
{
    AcDbObjectId id;
    // A style that already has the name is accepted as it is: its font, angle and width are not
    // compared with the arguments.
    if (vddbGetTextStyleIdFromString(name, id) == Acad::eOk)
        return Acad::eOk;
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    AcDbTextStyleTable* table = nullptr;
    Acad::ErrorStatus es = db->getSymbolTable(table, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    auto* record = new AcDbTextStyleTableRecord();
    record->setName(name);
    record->setObliquingAngle(obliquing);
    record->setXScale(widthFactor);
    // Height zero leaves the style without a fixed height, so each text keeps its own.
    record->setTextSize(0.0);
    record->setFileName(fontFile);
    es = table->add(record);
    if (es != Acad::eOk)
    {
        // The table did not take the record, so it is still owned here and must be deleted. After
        // a successful add the database owns it, and it may only be closed.
        delete record;
        table->close();
        return es;
    }
    record->close();
    return table->close();
}
// The rotation an insertion gets: mirrored to pi - rotation when the current UCS is seen from
// below (its Z axis points down in the WCS).
double vdutInsertionRotation(double rotation)
{
    AcGePoint3d normal;
    vdutGetUcsNormal(normal);
    // Angles are in radians: seen from below, 0 becomes pi and pi/6 becomes 5pi/6. Only the sign
    // of z counts, and a normal with z equal to zero leaves the rotation as given.
    return normal.z < 0.0 ? std::numbers::pi - rotation : rotation;
}
} // namespace

AcDbObjectId vddbInsertBlock(const CString& blockName, const AcGePoint3d& point, double rotation,
                             const AcGeScale3d& scale, const CString& color, const CString& layer,
                             const CString& textStyle)
{
    VdUtAcadX acad;
    // The rotation is the only argument changed on the way; the text and multiline text insertions
    // below adjust it in the same way, so callers pass the angle unmirrored.
    return acad.InsertBlock(blockName, point, vdutInsertionRotation(rotation), scale, color, layer, textStyle);
}

AcDbObjectId vddbInsertText(const CString& text, const AcGePoint3d& point, double height, double rotation,
                            const CString& color, const CString& layer, const CString& textStyle)
{
    VdUtAcadX acad;
    return acad.InsertText(text, point, height, vdutInsertionRotation(rotation), color, layer, textStyle);
}

AcDbObjectId vddbInsertMText(const CString& text, const AcGePoint3d& point, double height, double rotation,
                             const CString& color, const CString& layer, const CString& textStyle)
{
    VdUtAcadX acad;
    return acad.InsertMText(text, point, height, vdutInsertionRotation(rotation), color, layer, textStyle);
}

Acad::ErrorStatus vddbReadBlockFromDrawing(const CString& blockName, const CString& fileName, AcDbObjectId& blockId)
{
    AcDbDatabase* db = vddbGetDb();
    if (db == nullptr)
        return Acad::eNullObjectPointer;
    // The side database is made without default contents, as reading a drawing into it requires,
    // and without a document. It is released on every return.
    auto source = std::make_unique<AcDbDatabase>(false, true);
    Acad::ErrorStatus es = source->readDwgFile(fileName, AcDbDatabase::kForReadAndDenyWrite, false, nullptr);
    // The insert runs only after a successful read, so a failed read returns its own status and
    // leaves blockId alone. The last argument preserves the source database: its objects are
    // copied, not moved.
    if (es == Acad::eOk)
        es = db->insert(blockId, blockName, source.get(), true);
    return es;
}

int vddbSetAttributeValue(const AcDbObjectId& referenceId, const wchar_t* tag, const wchar_t* value,
                          AcDbObjectId* attributeId)
{
    if (tag == nullptr || value == nullptr)
        return 0;
    AcDbBlockReference* reference = nullptr;
    if (acdbOpenObject(reference, referenceId, AcDb::kForRead) != Acad::eOk)
        return 0;
    AcDbObjectIterator* iterator = reference->attributeIterator();
    // The reference is needed only to get the iterator; the attributes are opened one by one
    // through their ids.
    reference->close();
    if (iterator == nullptr)
        return 0;
    int set = 0;
    for (; !iterator->done(); iterator->step())
    {
        AcDbAttribute* attribute = nullptr;
        // An attribute that cannot be opened for write is skipped, and the walk goes on.
        if (acdbOpenObject(attribute, iterator->objectId(), AcDb::kForWrite) != Acad::eOk)
            continue;
        const ACHAR* own = attribute->tagConst();
        // The tag must match exactly, case included: "pos" does not find "POS". The walk does not
        // stop at a match, so each attribute with the tag gets the value, and attributeId ends up
        // with the last one set.
        if (own != nullptr && std::wcscmp(own, tag) == 0 && attribute->setTextString(value) == Acad::eOk)
        {
            if (attributeId != nullptr)
                *attributeId = attribute->objectId();
            set = 1;
        }
        attribute->close();
    }
    delete iterator;
    return set;
}

Acad::ErrorStatus vdutCreateTextStyleESKD1()
{
    // The slant of 0.2617 radians is about 15 degrees.
    return vdutCreateFontFileStyle(L"ESKD1", L"eskd1.shx", 0.2617, 1.2);
}

Acad::ErrorStatus vdutCreateTextStyleGost2304()
{
    return vdutCreateFontFileStyle(L"ГОСТ 2.304", L"ND_Gost2304.shx", 0.0, 1.0);
}

void vdutPartitionStrings(AcDbEntity* text, CStringArray& pieces, double maxWidth)
{
    // Written as a negated comparison so that a NaN width is turned away too, along with zero and
    // negative ones.
    if (text == nullptr || !(maxWidth > 0.0))
        return;
    // The exact class is compared, so objects of other classes derived from AcDbText are left
    // alone. Both accepted classes are AcDbText or derive from it, which makes the cast below
    // valid.
    if (text->isA() != AcDbText::desc() && text->isA() != AcDbAttribute::desc())
        return;
    const CString string(static_cast<AcDbText*>(text)->textStringConst());
    const int count = string.GetLength();
    if (count == 0)
        return;
    AcDbPolyline rectangle;
    if (vdutFindExtOfEntityUCS(text, &rectangle, 0.0, 0.0, 0.0) != Acad::eOk)
        return;
    AcDbExtents extents;
    if (rectangle.getGeomExtents(extents) != Acad::eOk)
        return;
    // An average width per character: the diagonal of the rectangle's extents divided by the
    // character count. Wide and narrow letters count the same, so the real width of a piece can
    // differ from the estimate.
    const double width = extents.minPoint().distanceTo(extents.maxPoint()) / count;
    int start = 0;
    while (start < count)
    {
        // A piece takes one character even when that alone is wider than maxWidth, so that
        // the split always ends.
        int k = 1;
        // With 10 characters, width 2 and maxWidth 7, k grows to 3 because 6 < 7 but 8 is not,
        // giving pieces of 3, 3, 3 and 1. The comparison is strict: maxWidth 6 gives pieces of 2.
        while (start + k < count && (k + 1) * width < maxWidth)
            ++k;
        // Pieces are cut by count, not at spaces, and are added after whatever the array already
        // holds; joined in order they give the whole string.
        pieces.Add(string.Mid(start, k));
        start += k;
    }
}

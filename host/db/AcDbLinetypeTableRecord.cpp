/*
 * Keeps a linetype's description, pattern length and dashes, and files them in the drawing. The
 * per-dash accessors share two lookups, dashAt for reading and writableDashAt for writing, which
 * check the index and the open state in one place. Setters test their input before they ask for
 * write access, so a refused value leaves the record untouched. dwgOutFields and dwgInFields
 * mirror each other field by field, and reading gathers this class's values in locals and stores
 * them once the whole record has been read without error.
 */
#include "db/AcDbLinetypeTableRecord.h"

#include "db/AcDbDwgFiler.h"
#include "db/resbuf.h"

#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(AcDbLinetypeTableRecord, AcDbSymbolTableRecord, AcDb::kDHL_CURRENT,
                        AcDb::kMReleaseCurrent, 0, LTYPE, ObjectDBX Classes)

namespace
{
// The version dwgOutFields writes and the highest one dwgInFields accepts. A change to the filed
// fields needs a new number and a branch for the old ones in dwgInFields.
constexpr Adesk::UInt32 kLinetypeVersion = 1;
// More dashes than any definition needs; a filed count beyond it is damage.
constexpr Adesk::Int32 kMaxDashes = 1024;
} // namespace

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
AcDbLinetypeTableRecord::~AcDbLinetypeTableRecord() = default;

// Null stands for an index out of range, and each getter turns it into its own neutral answer. The
// pointer goes into m_dashes, so it must not be kept across setNumDashes or dwgInFields.
const AcDbLinetypeTableRecord::Dash* AcDbLinetypeTableRecord::dashAt(int index) const
{
    assertReadEnabled();
    return index >= 0 && index < static_cast<int>(m_dashes.size()) ? &m_dashes[static_cast<size_t>(index)]
                                                                   : nullptr;
}

AcDbLinetypeTableRecord::Dash* AcDbLinetypeTableRecord::writableDashAt(int index)
{
    // The index is tested before write access is asked for, so a bad index does not mark the
    // record as modified. Callers turn the null into eInvalidIndex.
    if (index < 0 || index >= static_cast<int>(m_dashes.size()))
        return nullptr;
    assertWriteEnabled();
    return &m_dashes[static_cast<size_t>(index)];
}

Acad::ErrorStatus AcDbLinetypeTableRecord::comments(ACHAR*& text) const
{
    assertReadEnabled();
    text = acutNewString(m_comments.c_str());
    return Acad::eOk;
}

const ACHAR* AcDbLinetypeTableRecord::comments() const
{
    assertReadEnabled();
    return m_comments.c_str();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* text)
{
    assertWriteEnabled();
    // Null clears the description, since a std::wstring must not be assigned from a null pointer.
    m_comments = text != nullptr ? text : L"";
    return Acad::eOk;
}

double AcDbLinetypeTableRecord::patternLength() const
{
    assertReadEnabled();
    return m_patternLength;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double length)
{
    // Written as a negated comparison because NaN compares false with everything: !(NaN >= 0.0) is
    // true, so NaN is refused along with negative lengths.
    if (!(length >= 0.0) || !std::isfinite(length))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_patternLength = length;
    return Acad::eOk;
}

bool AcDbLinetypeTableRecord::isScaledToFit() const
{
    assertReadEnabled();
    return m_scaledToFit;
}

void AcDbLinetypeTableRecord::setIsScaledToFit(bool scaledToFit)
{
    assertWriteEnabled();
    m_scaledToFit = scaledToFit;
}

int AcDbLinetypeTableRecord::numDashes() const
{
    assertReadEnabled();
    return static_cast<int>(m_dashes.size());
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count)
{
    if (count < 0 || count > kMaxDashes)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // Going from 2 to 4 keeps dashes 0 and 1 and appends two with Dash's defaults: length 0, scale
    // 1, no text. Going back to 2 drops the last two for good. The pattern length is left as it
    // was.
    m_dashes.resize(static_cast<size_t>(count));
    return Acad::eOk;
}

double AcDbLinetypeTableRecord::dashLengthAt(int index) const
{
    const Dash* dash = dashAt(index);
    return dash != nullptr ? dash->length : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int index, double length)
{
    if (!std::isfinite(length))
        return Acad::eInvalidInput;
    Dash* dash = writableDashAt(index);
    if (dash == nullptr)
        return Acad::eInvalidIndex;
    // The pattern length does not follow this change. For dashes of 0.5 and -0.25 the caller has
    // to pass 0.75 to setPatternLength itself.
    dash->length = length;
    return Acad::eOk;
}

AcDbObjectId AcDbLinetypeTableRecord::shapeStyleAt(int index) const
{
    const Dash* dash = dashAt(index);
    return dash != nullptr ? dash->style : AcDbObjectId();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeStyleAt(int index, AcDbObjectId styleId)
{
    Dash* dash = writableDashAt(index);
    if (dash == nullptr)
        return Acad::eInvalidIndex;
    dash->style = styleId;
    return Acad::eOk;
}

int AcDbLinetypeTableRecord::shapeNumberAt(int index) const
{
    const Dash* dash = dashAt(index);
    return dash != nullptr ? dash->shapeNumber : 0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeNumberAt(int index, int shapeNumber)
{
    Dash* dash = writableDashAt(index);
    if (dash == nullptr)
        return Acad::eInvalidIndex;
    dash->shapeNumber = shapeNumber;
    return Acad::eOk;
}

AcGeVector2d AcDbLinetypeTableRecord::shapeOffsetAt(int index) const
{
    const Dash* dash = dashAt(index);
    return dash != nullptr ? dash->offset : AcGeVector2d();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeOffsetAt(int index, const AcGeVector2d& offset)
{
    Dash* dash = writableDashAt(index);
    if (dash == nullptr)
        return Acad::eInvalidIndex;
    dash->offset = offset;
    return Acad::eOk;
}

double AcDbLinetypeTableRecord::shapeScaleAt(int index) const
{
    const Dash* dash = dashAt(index);
    // A bad index gives 0.0, while a dash that exists but was never scaled gives Dash's default of
    // 1.0.
    return dash != nullptr ? dash->scale : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeScaleAt(int index, double scale)
{
    if (!std::isfinite(scale))
        return Acad::eInvalidInput;
    Dash* dash = writableDashAt(index);
    if (dash == nullptr)
        return Acad::eInvalidIndex;
    dash->scale = scale;
    return Acad::eOk;
}

double AcDbLinetypeTableRecord::shapeRotationAt(int index) const
{
    const Dash* dash = dashAt(index);
    return dash != nullptr ? dash->rotation : 0.0;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeRotationAt(int index, double radians)
{
    if (!std::isfinite(radians))
        return Acad::eInvalidInput;
    Dash* dash = writableDashAt(index);
    if (dash == nullptr)
        return Acad::eInvalidIndex;
    dash->rotation = radians;
    return Acad::eOk;
}

bool AcDbLinetypeTableRecord::shapeIsUcsOrientedAt(int index) const
{
    const Dash* dash = dashAt(index);
    return dash != nullptr && dash->ucsOriented;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setShapeIsUcsOrientedAt(int index, bool ucsOriented)
{
    Dash* dash = writableDashAt(index);
    if (dash == nullptr)
        return Acad::eInvalidIndex;
    dash->ucsOriented = ucsOriented;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::textAt(int index, ACHAR*& text) const
{
    // Cleared first, so the caller finds null and no stale pointer after eInvalidIndex and for a
    // dash without text, which still returns eOk.
    text = nullptr;
    const Dash* dash = dashAt(index);
    if (dash == nullptr)
        return Acad::eInvalidIndex;
    if (dash->hasText)
        text = acutNewString(dash->text.c_str());
    return Acad::eOk;
}

const ACHAR* AcDbLinetypeTableRecord::textAt(int index) const
{
    const Dash* dash = dashAt(index);
    return dash != nullptr && dash->hasText ? dash->text.c_str() : nullptr;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::setTextAt(int index, const ACHAR* text)
{
    Dash* dash = writableDashAt(index);
    if (dash == nullptr)
        return Acad::eInvalidIndex;
    // The flag keeps an empty text apart from no text: after L"" textAt returns an empty string,
    // after null it returns null.
    dash->hasText = text != nullptr;
    dash->text = text != nullptr ? text : L"";
    return Acad::eOk;
}

// The base class's fields are read straight into the object, this class's into locals. A failure
// further down therefore leaves the description and the dashes as they were.
Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A newer record may be laid out differently, so reading stops before any field that follows
    // the version.
    if (version > kLinetypeVersion)
        return Acad::eMakeMeProxy;
    ACHAR* text = nullptr;
    filer->readString(&text);
    std::wstring comments = text != nullptr ? text : L"";
    acutDelString(text);
    double patternLength = 0.0;
    filer->readDouble(&patternLength);
    Adesk::Boolean scaledToFit = false;
    filer->readBoolean(&scaledToFit);
    Adesk::Int32 count = 0;
    filer->readInt32(&count);
    // The count is checked before the loop uses it. A negative one would skip the loop and pass as
    // a continuous line, and a huge one would read on through unrelated data; 1024 is still
    // accepted, 1025 is not.
    if (filer->filerStatus() == Acad::eOk && (count < 0 || count > kMaxDashes))
        filer->setFilerStatus(Acad::eFilerError);
    std::vector<Dash> dashes;
    // The filer's status is tested before each dash, so a failed read ends the loop after the dash
    // in hand. The single reads inside are not checked, and the test after the loop catches a
    // failure in the last dash.
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        Dash dash;
        filer->readDouble(&dash.length);
        AcDbHardPointerId style;
        filer->readHardPointerId(&style);
        dash.style = style;
        Adesk::Int32 shapeNumber = 0;
        filer->readInt32(&shapeNumber);
        dash.shapeNumber = shapeNumber;
        filer->readVector2d(&dash.offset);
        filer->readDouble(&dash.scale);
        filer->readDouble(&dash.rotation);
        Adesk::Boolean flag = false;
        filer->readBoolean(&flag);
        dash.ucsOriented = flag;
        filer->readBoolean(&flag);
        dash.hasText = flag;
        filer->readString(&text);
        dash.text = text != nullptr ? text : L"";
        acutDelString(text);
        dashes.push_back(std::move(dash));
    }
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // From here on nothing can be refused, so the members change together or not at all.
    m_comments = std::move(comments);
    m_patternLength = patternLength;
    m_scaledToFit = scaledToFit;
    m_dashes = std::move(dashes);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kLinetypeVersion);
    filer->writeString(m_comments.c_str());
    filer->writeDouble(m_patternLength);
    filer->writeBoolean(m_scaledToFit);
    // The count goes ahead of the dashes because dwgInFields needs it to know how many to read.
    filer->writeInt32(static_cast<Adesk::Int32>(m_dashes.size()));
    for (const Dash& dash : m_dashes)
    {
        filer->writeDouble(dash.length);
        filer->writeHardPointerId(dash.style);
        filer->writeInt32(dash.shapeNumber);
        filer->writeVector2d(dash.offset);
        filer->writeDouble(dash.scale);
        filer->writeDouble(dash.rotation);
        filer->writeBoolean(dash.ucsOriented);
        // Flag and text are written for each dash, with an empty string where there is no text, so
        // all dashes have the same fields and the reader needs no branch.
        filer->writeBoolean(dash.hasText);
        filer->writeString(dash.text.c_str());
    }
    return filer->filerStatus();
}

/*
 * Keeps the data of one hand-placed label on top of the general label: its kind, one insertion
 * point, a start and end point, and two section codes. Accessors check read or write access before
 * touching a field. Assignment copies the data but not the owner, so a copy can be handed to
 * another view. Filing writes the base part, a version and then the fields in a fixed order;
 * reading repeats that order and runs inside readWhole so that a failed read does not leave a
 * half-filled label.
 */
#include "VdRsSectionViewLabel.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

#include <utility>

VdRsSectionViewLabel::VdRsSectionViewLabel(AcDbObject* owner) : VdRsLabel(owner)
{
}

// The base starts without an owner and the assignment preserves that, so the copy has none until
// it is given one, as VdRsSectionViewLabelSet::append does.
VdRsSectionViewLabel::VdRsSectionViewLabel(const VdRsSectionViewLabel& source) : VdRsLabel(nullptr)
{
    *this = source;
}

VdRsSectionViewLabel& VdRsSectionViewLabel::operator=(const VdRsSectionViewLabel& source)
{
    if (this == &source)
        return *this;
    // Saved first because the base assignment may replace it with the source's owner.
    AcDbObject* owner = ownerDbObject();
    VdRsLabel::operator=(source);
    // The label keeps its own owner.
    VdRsLabel::setOwnerDbObject(owner);
    copyOwnFields(source);
    return *this;
}

VdRsSectionViewLabel::~VdRsSectionViewLabel() = default;

// A new field has to be added here as well as in dwgOutFields and readOwnFields, otherwise copies
// lose it.
void VdRsSectionViewLabel::copyOwnFields(const VdRsSectionViewLabel& source)
{
    m_type = source.m_type;
    m_positionOE = source.m_positionOE;
    m_startOE = source.m_startOE;
    m_endOE = source.m_endOE;
    m_sectionCode1 = source.m_sectionCode1;
    m_sectionCode2 = source.m_sectionCode2;
}

VdSc::StyleType VdRsSectionViewLabel::type() const
{
    assertReadEnabled();
    return m_type;
}

void VdRsSectionViewLabel::setType(VdSc::StyleType type)
{
    assertWriteEnabled();
    // Drawing and the style callbacks branch on these two kinds alone, so another one would make a
    // label that is never drawn. A refused kind raises no error; callers who need to know must
    // read type() back.
    if (type == VdSc::kStyleViewLabelOffsetElevation || type == VdSc::kStyleViewLabelGrade)
        m_type = type;
}

AcGePoint2d VdRsSectionViewLabel::positionOE() const
{
    assertReadEnabled();
    return m_positionOE;
}

void VdRsSectionViewLabel::setPositionOE(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_positionOE = point;
}

AcGePoint2d VdRsSectionViewLabel::startOE() const
{
    assertReadEnabled();
    return m_startOE;
}

void VdRsSectionViewLabel::setStartOE(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_startOE = point;
}

AcGePoint2d VdRsSectionViewLabel::endOE() const
{
    assertReadEnabled();
    return m_endOE;
}

void VdRsSectionViewLabel::setEndOE(const AcGePoint2d& point)
{
    assertWriteEnabled();
    m_endOE = point;
}

CString VdRsSectionViewLabel::sectionCode1() const
{
    assertReadEnabled();
    return m_sectionCode1;
}

void VdRsSectionViewLabel::setSectionCode1(const CString& code)
{
    assertWriteEnabled();
    m_sectionCode1 = code;
}

CString VdRsSectionViewLabel::sectionCode2() const
{
    assertReadEnabled();
    return m_sectionCode2;
}

void VdRsSectionViewLabel::setSectionCode2(const CString& code)
{
    assertWriteEnabled();
    m_sectionCode2 = code;
}

// Taken in section coordinates: (0, 10) and (20, 11) give (10, 10.5). Serves as the middle anchor
// of a grade label.
AcGePoint2d VdRsSectionViewLabel::middleOE() const
{
    assertReadEnabled();
    return AcGePoint2d(m_startOE.x + (m_endOE.x - m_startOE.x) * 0.5, m_startOE.y + (m_endOE.y - m_startOE.y) * 0.5);
}

// The grade stays the same, as rise and run both change sign, but the signed horizontal length,
// the drawing direction and the start and end anchors are reversed.
void VdRsSectionViewLabel::swap()
{
    assertWriteEnabled();
    std::swap(m_startOE, m_endOE);
}

Acad::ErrorStatus VdRsSectionViewLabel::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdRsLabel::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    // The order and widths from here on must match readOwnFields. The single results are not
    // checked; the filer status returned at the end reports a failure.
    filer->writeUInt8(static_cast<Adesk::UInt8>(m_type));
    filer->writePoint2d(m_positionOE);
    filer->writeString(m_sectionCode1);
    filer->writeString(m_sectionCode2);
    filer->writePoint2d(m_startOE);
    filer->writePoint2d(m_endOE);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsSectionViewLabel::dwgInFields(AcDbDwgFiler* filer)
{
    // The placed label's part and this label's own, whole or not at all.
    return readWhole(
        filer,
        [this](AcDbDwgFiler* in) {
            if (const Acad::ErrorStatus es = VdRsLabel::dwgInFields(in); es != Acad::eOk)
                return es;
            return readOwnFields(in);
        },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

// Writes into the members before the final status is known, so it should be called only through
// dwgInFields, whose readWhole guards the previous state.
Acad::ErrorStatus VdRsSectionViewLabel::readOwnFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return filer->filerStatus();
    // Starts at 0, so a kind that could not be read falls to the offset-elevation default below.
    Adesk::UInt8 type = 0;
    filer->readUInt8(&type);
    filer->readPoint2d(&m_positionOE);
    m_sectionCode1 = vdstReadString(filer);
    m_sectionCode2 = vdstReadString(filer);
    filer->readPoint2d(&m_startOE);
    filer->readPoint2d(&m_endOE);
    // A damaged kind reads as an offset-elevation label: the view draws only 81 and 82.
    m_type = type == VdSc::kStyleViewLabelGrade ? VdSc::kStyleViewLabelGrade : VdSc::kStyleViewLabelOffsetElevation;
    return filer->filerStatus();
}

void VdRsSectionViewLabel::drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled)
{
    assertReadEnabled();
    VdRsLabel::drawLabel(context, style, labelled);
}

/*
 * Keeps the style, the flags and the offset of one placed label, and derives from them where it
 * stands and how it is drawn. One offset serves two readings, chosen by the pinned flag: a
 * displacement from the anchor or an absolute position. Drawing takes the layout from the style
 * the caller passes in, not from the stored style id. Filing starts with a version, which decides
 * what is read back.
 */
#include "VdRsLabel.h"

#include "VdDbLabelStyle.h"
#include "VdRsLabelLayout.h"

#include "db/AcDbDwgFiler.h"

VdRsLabel::VdRsLabel(AcDbObject* owner) : VdRsObject(owner) {}

VdRsLabel::VdRsLabel(const VdRsLabel& source) : VdRsObject(source)
{
    copyFields(source);
}

VdRsLabel& VdRsLabel::operator=(const VdRsLabel& source)
{
    if (this != &source)
    {
        VdRsObject::operator=(source);
        copyFields(source);
    }
    return *this;
}

VdRsLabel::~VdRsLabel() = default;

// Shared by the copy constructor and the assignment, so a new field has to be added here to
// survive either.
void VdRsLabel::copyFields(const VdRsLabel& source)
{
    m_idStyle = source.m_idStyle;
    m_nVisibility = source.m_nVisibility;
    m_nIsFlip = source.m_nIsFlip;
    m_nIsPinned = source.m_nIsPinned;
    m_offset = source.m_offset;
}

AcDbObjectId VdRsLabel::styleId() const
{
    assertReadEnabled();
    return m_idStyle;
}

void VdRsLabel::setStyleId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idStyle = id;
}

int VdRsLabel::visibility() const
{
    assertReadEnabled();
    return m_nVisibility;
}

void VdRsLabel::setVisibility(int visibility)
{
    assertWriteEnabled();
    m_nVisibility = visibility;
}

int VdRsLabel::isFlip() const
{
    assertReadEnabled();
    return m_nIsFlip;
}

void VdRsLabel::setIsFlip(int flip)
{
    assertWriteEnabled();
    m_nIsFlip = flip;
}

int VdRsLabel::isPinned() const
{
    assertReadEnabled();
    return m_nIsPinned;
}

void VdRsLabel::setIsPinned(int pinned)
{
    assertWriteEnabled();
    m_nIsPinned = pinned;
}

AcGeVector2d VdRsLabel::offset() const
{
    assertReadEnabled();
    return m_offset;
}

void VdRsLabel::setOffset(const AcGeVector2d& offset)
{
    assertWriteEnabled();
    m_offset = offset;
}

AcGePoint3d VdRsLabel::position(const AcGePoint2d& anchor) const
{
    assertReadEnabled();
    // The pinned test comes first, so a pinned label with a zero offset stands at the origin, not
    // at its anchor. With anchor (10,10) and offset (50,20), a pinned label stands at (50,20) and
    // an unpinned one at (60,30).
    if (m_nIsPinned != 0)
        return {m_offset.x, m_offset.y, 0.0};
    if (m_offset.isZeroLength())
        return {anchor.x, anchor.y, 0.0};
    return {anchor.x + m_offset.x, anchor.y + m_offset.y, 0.0};
}

int VdRsLabel::isDragged() const
{
    assertReadEnabled();
    // Looks at the offset alone, so a pinned label away from the origin counts as dragged too.
    return m_offset.isZeroLength() ? 0 : 1;
}

void VdRsLabel::drawLabel(AcGiWorldDraw* context, VdDbLabelStyle* style, AcDbEntity* labelled)
{
    assertReadEnabled();
    // The style must be non-null and open for read, since its layout does the drawing.
    style->assertReadEnabled();
    const VdRsLabelLayout& layout = style->layout();
    if (m_offset.isZeroLength())
        layout.drawLayout(context, labelled);
    else
        layout.drawDragged(context, labelled);
}

Acad::ErrorStatus VdRsLabel::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeHardPointerId(m_idStyle);
    // The flags are reduced to true or false here, so a visibility of 2 reads back as 1.
    filer->writeBoolean(m_nVisibility != 0);
    filer->writeBoolean(m_nIsFlip != 0);
    filer->writeBoolean(m_nIsPinned != 0);
    filer->writeVector2d(m_offset);
    return filer->filerStatus();
}

Acad::ErrorStatus VdRsLabel::dwgInFields(AcDbDwgFiler* filer)
{
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return VdRsLabel::readFields(in); },
        [this](AcDbDwgFiler* out) { return VdRsLabel::dwgOutFields(out); });
}

Acad::ErrorStatus VdRsLabel::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Succeeds with all fields left as they were.
    if (version == 0)
        return Acad::eOk;
    AcDbHardPointerId style;
    // Each field is assigned only if its own read succeeded. After a failure the fields already
    // read keep their new values, and the final filerStatus reports the error.
    if (filer->readHardPointerId(&style) == Acad::eOk)
        m_idStyle = style;
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nVisibility = flag ? 1 : 0;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nIsFlip = flag ? 1 : 0;
    if (filer->readBoolean(&flag) == Acad::eOk)
        m_nIsPinned = flag ? 1 : 0;
    AcGeVector2d offset;
    if (filer->readVector2d(&offset) == Acad::eOk)
        m_offset = offset;
    return filer->filerStatus();
}

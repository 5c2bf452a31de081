/*
 * Holds owned entities in one list and keeps whatever enters through append readable later. typeOf
 * and newElement are two halves of one code table: the first turns an exact class into the code
 * dwgOutFields files, the second makes the blank element dwgInFields fills from the stream.
 * Reading builds a separate list and puts it in place once the filer's status is good, so a failed
 * element leaves the old ones standing. Drawing and extents walk the same list and skip null
 * slots, which can get in through asArray.
 */
#include "VdDbEntities.h"

#include "VdDbArc.h"
#include "VdDbBreak.h"
#include "VdDbLine.h"
#include "VdDbSpiral.h"
#include "VdDbSwitch.h"

#include "db/AcDbCircle.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbExtents.h"
#include "db/AcDbMText.h"
#include "db/AcDbPoint.h"
#include "db/AcDbSpline.h"
#include "db/AcDbText.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "gi/AcGiWorldGeometry.h"
#include "rx/AcRxMembers.h"

#include <memory>

ACRX_DXF_DEFINE_MEMBERS(VdDbEntities, AcDbEntity, 29, 6, 3071, VDDBENTITIES, VdAlgObjects | Object of VdDbEntities)

namespace vdDbEntities
{
// A new element of the type code, ready to read its own fields; null for a code outside the
// table.
AcDbEntity* newElement(int code)
{
    // Keep this in step with typeOf: a kind added only here is refused by append, and one added
    // only there is filed but stops the reader with eFilerError.
    switch (code)
    {
    case VdDbEntities::kPoint:
        return new AcDbPoint;
    case VdDbEntities::kLine:
        return new VdDbLine;
    case VdDbEntities::kArc:
        return new VdDbArc;
    case VdDbEntities::kCircle:
        return new AcDbCircle;
    case VdDbEntities::kSpiral:
        return new VdDbSpiral(AcGePoint2d(0.0, 0.0), AcGeVector2d(1.0, 0.0), 1e20, 1.0, 1.0, 0.0, 10);
    case VdDbEntities::kBreak:
        return new VdDbBreak;
    case VdDbEntities::kSwitch:
        return new VdDbSwitch(AcGePoint3d::kOrigin, 1);
    case VdDbEntities::kSpline:
        return new AcDbSpline;
    case VdDbEntities::kText:
        return new AcDbText;
    case VdDbEntities::kMText:
        return new AcDbMText;
    default:
        return nullptr;
    }
}

// The items left in the stream after the current one; -1 when the filer cannot tell.
Adesk::Int64 itemsLeft(AcDbDwgFiler* filer)
{
    // Seek method 2 counts from the end and 0 from the start, so the filer is moved to its end and
    // put back before the caller reads on. At position 40 with the end at 100 the answer is 60.
    const Adesk::Int64 here = filer->tell();
    if (filer->seek(0, 2) != Acad::eOk)
        return -1;
    const Adesk::Int64 end = filer->tell();
    if (filer->seek(here, 0) != Acad::eOk)
        return -1;
    return end - here;
}

void deleteAll(AcArray<AcDbEntity*>& elements)
{
    for (int i = 0; i < elements.length(); ++i)
        delete elements[i];
    // The slots go as well, so no pointer to a deleted element stays in the list.
    elements.removeAll();
}
} // namespace vdDbEntities

VdDbEntities::VdDbEntities() : m_elements(0, 8)
{
}

VdDbEntities::~VdDbEntities()
{
    clear();
}

VdDbEntities::EntityType VdDbEntities::typeOf(const AcRxObject* entity)
{
    if (entity == nullptr)
        return kUnknown;
    // isA rather than isKindOf: a subclass filed under its parent's code would come back as the
    // parent.
    const AcRxClass* cls = entity->isA();
    if (cls == AcDbPoint::desc())
        return kPoint;
    if (cls == VdDbLine::desc())
        return kLine;
    if (cls == VdDbArc::desc())
        return kArc;
    if (cls == AcDbCircle::desc())
        return kCircle;
    if (cls == VdDbSpiral::desc())
        return kSpiral;
    if (cls == VdDbBreak::desc())
        return kBreak;
    if (cls == VdDbSwitch::desc())
        return kSwitch;
    if (cls == AcDbSpline::desc())
        return kSpline;
    if (cls == AcDbText::desc())
        return kText;
    if (cls == AcDbMText::desc())
        return kMText;
    return kUnknown;
}

// An element the reader could not recreate is refused here: its data could not be skipped in
// a stream, so everything filed after it would be lost.
Acad::ErrorStatus VdDbEntities::append(AcDbEntity* entity)
{
    if (entity == nullptr)
        return Acad::eNullObjectPointer;
    if (typeOf(entity) == kUnknown)
        return Acad::eIllegalEntityType;
    assertWriteEnabled();
    m_elements.append(entity);
    return Acad::eOk;
}

Acad::ErrorStatus VdDbEntities::append(const AcArray<void*>& entities)
{
    // Every entity is checked before the first is taken: if the one at index 2 is refused, 0 and 1
    // stay with the caller too.
    for (int i = 0; i < entities.length(); ++i)
    {
        const auto* entity = static_cast<const AcDbEntity*>(entities[i]);
        if (entity == nullptr)
            return Acad::eNullObjectPointer;
        if (typeOf(entity) == kUnknown)
            return Acad::eIllegalEntityType;
    }
    assertWriteEnabled();
    for (int i = 0; i < entities.length(); ++i)
        m_elements.append(static_cast<AcDbEntity*>(entities[i]));
    return Acad::eOk;
}

int VdDbEntities::count() const
{
    return m_elements.length();
}

AcDbEntity* VdDbEntities::at(int index) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_elements.length())
        return nullptr;
    return m_elements[index];
}

VdDbEntities::EntityType VdDbEntities::type(int index) const
{
    assertReadEnabled();
    if (index < 0 || index >= m_elements.length())
        return kUnknown;
    return typeOf(m_elements[index]);
}

// Pointers obtained earlier from at are dangling after this.
void VdDbEntities::clear()
{
    vdDbEntities::deleteAll(m_elements);
}

AcArray<AcDbEntity*>* VdDbEntities::asArray()
{
    // This is the live member, not a copy: an element removed through it is no longer deleted by
    // clear.
    return &m_elements;
}

// --- Drawing ---

Adesk::Boolean VdDbEntities::subWorldDraw(AcGiWorldDraw* worldDraw)
{
    assertReadEnabled();
    AcGiSubEntityTraits& traits = worldDraw->subEntityTraits();
    for (int i = 0; i < m_elements.length(); ++i)
    {
        AcDbEntity* element = m_elements[i];
        if (element == nullptr)
            continue;
        // Set again for each element, so that none is drawn with the traits of the one before it.
        traits.setTrueColor(element->entityColor());
        traits.setLineType(element->linetypeId());
        traits.setLineTypeScale(element->linetypeScale());
        worldDraw->geometry().draw(element);
    }
    return Adesk::kTrue;
}

Acad::ErrorStatus VdDbEntities::subGetGeomExtents(AcDbExtents& extents) const
{
    assertReadEnabled();
    // Gathered in a fresh box, so whatever the caller passed in does not join the result. An empty
    // list answers eOk with this box as constructed.
    AcDbExtents joint;
    Acad::ErrorStatus es = Acad::eOk;
    for (int i = 0; i < m_elements.length(); ++i)
    {
        if (m_elements[i] == nullptr)
            continue;
        AcDbExtents own;
        es = m_elements[i]->getGeomExtents(own);
        if (es != Acad::eOk)
            break;
        joint.addExt(own);
    }
    extents = joint;
    return es;
}

// --- Filing ---

Acad::ErrorStatus VdDbEntities::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kCurrentVersionNumber);
    // Elements that cannot be read back (put in through asArray) are left out.
    Adesk::Int32 filed = 0;
    // Counted ahead because the count is filed before the elements and must equal what the loop
    // below writes: five elements with one of unknown kind give 4.
    for (int i = 0; i < m_elements.length(); ++i)
        if (typeOf(m_elements[i]) != kUnknown)
            ++filed;
    filer->writeInt32(filed);
    for (int i = 0; i < m_elements.length() && filer->filerStatus() == Acad::eOk; ++i)
    {
        const EntityType code = typeOf(m_elements[i]);
        if (code == kUnknown)
            continue;
        filer->writeUInt8(static_cast<Adesk::UInt8>(code));
        m_elements[i]->dwgOutFields(filer);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbEntities::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // The object was filed by newer code, so the host is asked to keep it as a proxy instead of
    // having its data misread.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 kept nothing after the version.
    if (version == 0)
        return filer->filerStatus();
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // Each element takes at least its code and one item of its own: a count the stream cannot
    // hold is refused before anything is made.
    const Adesk::Int64 left = vdDbEntities::itemsLeft(filer);
    // Multiplied in 64 bits, so a huge count cannot overflow. A count of 50 with 80 items left is
    // refused, since 100 exceeds 80; an unknown rest (-1) skips this test and leaves it to the
    // loop to stop at the first failed read.
    if (count < 0 || (left >= 0 && static_cast<Adesk::Int64>(count) * 2 > left))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    AcArray<AcDbEntity*> elements(0, 8);
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Adesk::UInt8 code = 0;
        if (filer->readUInt8(&code) != Acad::eOk)
            break;
        // Owned here until the append below, so leaving the loop early deletes a half-read
        // element.
        std::unique_ptr<AcDbEntity> element(vdDbEntities::newElement(code));
        if (element == nullptr)
        {
            filer->setFilerStatus(Acad::eFilerError);
            break;
        }
        if (element->dwgInFields(filer) != Acad::eOk)
        {
            // An element can fail by itself, for instance by asking to become a proxy, while the
            // filer is still good. The status is set so that the check after the loop sees the
            // failure.
            if (filer->filerStatus() == Acad::eOk)
                filer->setFilerStatus(Acad::eFilerError);
            break;
        }
        elements.append(element.release());
    }
    if ((es = filer->filerStatus()) != Acad::eOk)
    {
        vdDbEntities::deleteAll(elements);
        return es;
    }
    // The old elements go only now, after the status check. The assignment copies pointers and the
    // local array does not delete what they point to, so ownership passes to the member.
    clear();
    m_elements = elements;
    return Acad::eOk;
}

// The input point filter of the selection by layer.

#include "VdUtInputFilter.h"

#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "db/resbuf.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ed/AcEdInputPointManager.h"
#include "ed/acedSysVar.h"

// An empty path, passed so that highlight and unhighlight act on the whole entity rather than on a
// subentity.
const AcDbFullSubentPath g_vdutWholeEntityPath;

void vdutSetModeMacro(const wchar_t* text)
{
    resbuf value{};
    // Reading the variable first gives a resbuf of string type whose buffer acutUpdString can
    // replace with the new text; that buffer is freed once the variable is set.
    if (acedGetVar(L"MODEMACRO", &value) != RTNORM || value.restype != RTSTR)
        return;
    acutUpdString(text, value.resval.rstring);
    acedSetVar(L"MODEMACRO", &value);
    acutDelString(value.resval.rstring);
}

// Replaces the buffer behind text, which remains the caller's to free; text keeps its former
// content when the entity cannot be opened.
void vdutLayerNameForDisplay(AcDbObjectId id, wchar_t*& text)
{
    AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk)
        return;
    // layer() returns a copy that the caller has to free.
    ACHAR* layer = entity->layer();
    acutUpdString(layer, text);
    acutDelString(layer);
}

// A null current only removes the old highlight, since a null id cannot be opened. The id in
// highlighted is cleared only once the old entity could be opened and unhighlighted, and is
// overwritten when the new one is highlighted.
void vdutMoveHighlight(AcDbObjectId& highlighted, AcDbObjectId current)
{
    if (current == highlighted)
        return;
    if (!highlighted.isNull())
    {
        AcDbObjectPointer<AcDbEntity> old(highlighted, AcDb::kForRead);
        if (old.openStatus() == Acad::eOk)
        {
            old->unhighlight(g_vdutWholeEntityPath, false);
            highlighted = AcDbObjectId::kNull;
        }
    }
    AcDbObjectPointer<AcDbEntity> entity(current, AcDb::kForRead);
    if (entity.openStatus() != Acad::eOk)
        return;
    entity->highlight(g_vdutWholeEntityPath, false);
    highlighted = current;
}

VdUtInputFilter::VdUtInputFilter()
{
    m_pDocument = acDocManager->curDocument();
    if (m_pDocument != nullptr)
    {
        // The manager is given this pointer, so the object has to stay at its address until the
        // destructor revokes it.
        m_pDocument->inputPointManager()->registerPointFilter(this);
        m_pDocument->inputPointManager()->turnOnForcedPick();
    }
}

VdUtInputFilter::~VdUtInputFilter()
{
    if (m_bHighlight != 0 && !m_idHighlighted.isNull())
    {
        AcDbObjectPointer<AcDbEntity> entity(m_idHighlighted, AcDb::kForRead);
        if (entity.openStatus() == Acad::eOk)
            entity->unhighlight(g_vdutWholeEntityPath, false);
    }
    if (m_bModeMacro != 0)
        vdutSetModeMacro(L"");
    if (m_pDocument != nullptr)
    {
        AcEdInputPointManager* manager = m_pDocument->inputPointManager();
        // Another filter may have taken this one's place since, and that one must not be revoked
        // here.
        if (manager->currentPointFilter() == this)
            manager->revokePointFilter();
        manager->turnOffForcedPick();
    }
    // Freed after the filter is revoked, because processInputPoint hands this same buffer out as
    // the tooltip.
    acutDelBuffer(m_pText);
}

void VdUtInputFilter::getStringForDisplay(AcDbObjectId& id, wchar_t*& text)
{
    vdutLayerNameForDisplay(id, text);
}

Acad::ErrorStatus VdUtInputFilter::processInputPoint(
    bool&, AcGePoint3d&, bool&, bool& changedTooltipStr, ACHAR*& newTooltipString, bool&, AcGiViewportDraw*,
    AcApDocument*, bool pointComputed, int, const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&,
    const AcGePoint3d&, const AcGePoint3d&, AcDb::OsnapMask, const AcArray<AcDbCustomOsnapMode*>&, AcDb::OsnapMask,
    const AcArray<AcDbCustomOsnapMode*>&, const AcArray<AcDbObjectId>& pickedEntities, const AcEdNestedIdPaths&,
    const AcArray<Adesk::GsMarker>&, const AcArray<AcDbObjectId>&, const AcEdNestedIdPaths&,
    const AcArray<Adesk::GsMarker>&, const AcArray<AcGeCurve3d*>&, const AcGePoint3d&, const ACHAR*)
{
    // Stays null when no point was computed or nothing was picked, which makes vdutMoveHighlight
    // take the highlight away.
    AcDbObjectId current;
    if (pointComputed)
    {
        if (pickedEntities.length() == 0)
        {
            if (m_bModeMacro != 0)
                vdutSetModeMacro(L"");
        }
        else
        {
            current = pickedEntities[0];
            getStringForDisplay(current, m_pText);
            changedTooltipStr = true;
            newTooltipString = m_pText;
            if (m_bModeMacro != 0)
                vdutSetModeMacro(m_pText != nullptr ? m_pText : L"");
        }
    }
    if (m_bHighlight != 0)
        vdutMoveHighlight(m_idHighlighted, current);
    return Acad::eNotApplicable;
}

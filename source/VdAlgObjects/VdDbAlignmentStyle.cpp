/*
 * Holds the settings alignments are drawn and edited by: flags and numbers kept as plain fields,
 * and two parallel lists of component display styles, one for plan views and one for other views.
 * The display accessors index those lists by component, so construction, assignment and reading
 * from a drawing all finish by topping the lists up from one table of defaults. Copying runs
 * through the assignment operator, whether it starts from the copy constructor, clone or copyFrom.
 * Filing writes a version number ahead of the fields; reading uses it to decide which fields to
 * expect, collects them in a temporary struct and hands them to the object only when the whole
 * record was read.
 */
#include "VdDbAlignmentStyle.h"

#include "VdAgObjectManager.h"
#include "VdRsDisplayStyle.h"
#include "vdagFunctions.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

// The DXF name and the application string identify the class in saved drawings, so changing either
// one cuts the link to styles already stored.
ACRX_DXF_DEFINE_MEMBERS(VdDbAlignmentStyle, VdDbObjectStyle, 29, 6, 0, VDDBALIGNMENTSTYLE,
                        VdAlgObjects | Стиль трассы)

namespace vdDbAlignmentStyle
{
// Defaults for one component, used only when a list is too short to have its own entry for that
// position.
struct ComponentDefault
{
    const wchar_t* name;
    int planVisible; // the component of other views starts invisible
};

// Rows are taken by list position, and the accessors index the same lists by Component, so the row
// order has to match that enumeration. A new component belongs at the end: lists are completed at
// their tail, and a row put in the middle would shift the meaning of entries that already exist.
const ComponentDefault kComponents[VdDbAlignmentStyle::kComponentCount] = {
    {L"Прямая", 1},
    {L"Кривая", 1},
    {L"Клотоида", 1},
    {L"Излом", 1},
    {L"Стрелка направления", 1},
    {L"Продолжение прямых", 1},
    {L"Точка вершины угла", 0},
    {L"Цельная линия трассы", 0},
};

// Reads through a local of the filer's own type and touches value only on success, so a failed
// read leaves the caller's number alone. The result is exactly 0 or 1.
bool readFlag(AcDbDwgFiler* filer, int& value)
{
    Adesk::Boolean flag = false;
    if (filer->readBoolean(&flag) != Acad::eOk)
        return false;
    value = flag ? 1 : 0;
    return true;
}

// The fields of a stored version, read over a copy of the current ones.
struct Fields
{
    // dwgInFields fills this struct by position in a braced list, so the order here must match
    // that list. Neighbouring int fields swapped by mistake would still compile.
    int gripPI, gripTangentMid, gripCurveMid, gripCurveStartEnd, gripPIOnTangent, gripPIImplicit;
    Adesk::UInt32 spiralSegmentCount;
    int showDimRadius, useSnapRadius;
    double snapRadius;
    int enableEntCountChanging, useLeftTooltipOffset;
    double leftTooltipOffset;
    int useRightTooltipOffset;
    double rightTooltipOffset;

    bool read(AcDbDwgFiler* filer, Adesk::UInt32 version)
    {
        // A version outside 1 to 3 reads nothing and counts as success, which leaves the values
        // copied in beforehand. When a version is added, this bound must be raised together with
        // the reads below, or its fields would be skipped without an error.
        if (version < 1 || version > 3)
            return true;
        // The && chains stop at the first failed read, so no later value is taken from a wrong
        // position. Version 1 holds 8 values, version 2 holds 11 and version 3 holds 15.
        bool ok = readFlag(filer, gripPI) && readFlag(filer, gripTangentMid) &&
                  readFlag(filer, gripCurveMid) && readFlag(filer, gripCurveStartEnd);
        // Version 2 put these two flags in the middle of the record, before the segment count, and
        // one more after the snap radius. The checks therefore have to stay at these places and
        // cannot be gathered at the end.
        if (ok && version >= 2)
            ok = readFlag(filer, gripPIOnTangent) && readFlag(filer, gripPIImplicit);
        ok = ok && filer->readUInt32(&spiralSegmentCount) == Acad::eOk && readFlag(filer, showDimRadius) &&
             readFlag(filer, useSnapRadius) && filer->readDouble(&snapRadius) == Acad::eOk;
        if (ok && version >= 2)
            ok = readFlag(filer, enableEntCountChanging);
        if (ok && version >= 3)
            ok =
                readFlag(filer, useLeftTooltipOffset) && filer->readDouble(&leftTooltipOffset) == Acad::eOk &&
                readFlag(filer, useRightTooltipOffset) && filer->readDouble(&rightTooltipOffset) == Acad::eOk;
        return ok;
    }
};
} // namespace vdDbAlignmentStyle

// The lists are filled at once, so the display accessors have entries to return before anything is
// read or copied into the style.
VdDbAlignmentStyle::VdDbAlignmentStyle()
{
    completeComponents();
}

// The base is default-constructed and the assignment then copies base and fields alike, which
// leaves one place to extend when a field is added.
VdDbAlignmentStyle::VdDbAlignmentStyle(const VdDbAlignmentStyle& source) : VdDbObjectStyle()
{
    *this = source;
}

VdDbAlignmentStyle::~VdDbAlignmentStyle() = default;

VdDbAlignmentStyle& VdDbAlignmentStyle::operator=(const VdDbAlignmentStyle& source)
{
    assertWriteEnabled();
    if (this == &source)
        return *this;
    // The copies below are written out by hand: a field added to the class but missed here would
    // be lost in clone and copyFrom too, since both rely on this operator.
    VdDbObjectStyle::operator=(source);
    m_bGripPI = source.m_bGripPI;
    m_bGripTangentMid = source.m_bGripTangentMid;
    m_bGripCurveMid = source.m_bGripCurveMid;
    m_bGripCurveStartEnd = source.m_bGripCurveStartEnd;
    m_bGripPIOnTangent = source.m_bGripPIOnTangent;
    m_bGripPIImplicit = source.m_bGripPIImplicit;
    m_spiralSegmentCount = source.m_spiralSegmentCount;
    m_bShowDimRadius = source.m_bShowDimRadius;
    m_bUseSnapRadius = source.m_bUseSnapRadius;
    m_dSnapRadius = source.m_dSnapRadius;
    m_bEnableEntCountChanging = source.m_bEnableEntCountChanging;
    m_bUseLeftTooltipOffset = source.m_bUseLeftTooltipOffset;
    m_dLeftTooltipOffset = source.m_dLeftTooltipOffset;
    m_bUseRightTooltipOffset = source.m_bUseRightTooltipOffset;
    m_dRightTooltipOffset = source.m_dRightTooltipOffset;
    // A source read from a damaged record may hold fewer components than the accessors index.
    completeComponents();
    return *this;
}

// The copy is a new object outside any database, and the caller owns it.
AcRxObject* VdDbAlignmentStyle::clone() const
{
    assertReadEnabled();
    return new VdDbAlignmentStyle(*this);
}

// A null source or one of another class fails the cast; the style then stays unchanged and the
// result is still eOk.
Acad::ErrorStatus VdDbAlignmentStyle::copyFrom(const AcRxObject* other)
{
    assertWriteEnabled();
    const VdDbAlignmentStyle* source = VdDbAlignmentStyle::cast(other);
    if (source != nullptr)
        *this = *source;
    return Acad::eOk;
}

void VdDbAlignmentStyle::completeComponents()
{
    using vdDbAlignmentStyle::kComponents;
    // Counting starts at the present length, so existing entries keep their settings and a full
    // list is left alone. A list of 6 gets positions 6 and 7, both invisible by the table. The two
    // lists are measured separately because they may be short by different amounts.
    for (int i = m_arrDisplayStyles2d.length(); i < kComponentCount; ++i)
        m_arrDisplayStyles2d.append(
            new VdRsDisplayStyle(kComponents[i].name, this, kComponents[i].planVisible, 0));
    for (int i = m_arrDisplayStyles3d.length(); i < kComponentCount; ++i)
        m_arrDisplayStyles3d.append(new VdRsDisplayStyle(kComponents[i].name, this, 0, 0));
}

void VdDbAlignmentStyle::referenceUpdate() const
{
    assertReadEnabled();
    // With no references to the style there is nothing to refresh, and the manager is not asked at
    // all.
    if (referenceCount() <= 0)
        return;
    // The manager may be absent, in which case the refresh is skipped. The call names the kind of
    // object and the database but not this style, so the request is not narrowed to the alignments
    // using it.
    if (VdAgObjectManager* manager = vdagObjectManager())
        manager->updateObjects(VdAg::kObjectAlignment, database());
}

// ---- Fields ----

int VdDbAlignmentStyle::gripPI() const
{
    assertReadEnabled();
    return m_bGripPI;
}

// The flag setters store the int as given. After setGripPI(2) the getter returns 2, but filing
// keeps only zero or non-zero, so the same style read back returns 1; test these flags for
// non-zero rather than comparing them with 1.
void VdDbAlignmentStyle::setGripPI(int grip)
{
    // This has to come before the assignment: it checks the open mode and lets the state before
    // the change be recorded for undo.
    assertWriteEnabled();
    m_bGripPI = grip;
}

int VdDbAlignmentStyle::gripTangentMid() const
{
    assertReadEnabled();
    return m_bGripTangentMid;
}

void VdDbAlignmentStyle::setGripTangentMid(int grip)
{
    assertWriteEnabled();
    m_bGripTangentMid = grip;
}

int VdDbAlignmentStyle::gripCurveMid() const
{
    assertReadEnabled();
    return m_bGripCurveMid;
}

void VdDbAlignmentStyle::setGripCurveMid(int grip)
{
    assertWriteEnabled();
    m_bGripCurveMid = grip;
}

int VdDbAlignmentStyle::gripCurveStartEnd() const
{
    assertReadEnabled();
    return m_bGripCurveStartEnd;
}

void VdDbAlignmentStyle::setGripCurveStartEnd(int grip)
{
    assertWriteEnabled();
    m_bGripCurveStartEnd = grip;
}

int VdDbAlignmentStyle::gripPIOnTangent() const
{
    assertReadEnabled();
    return m_bGripPIOnTangent;
}

void VdDbAlignmentStyle::setGripPIOnTangent(int grip)
{
    assertWriteEnabled();
    m_bGripPIOnTangent = grip;
}

int VdDbAlignmentStyle::gripPIImplicit() const
{
    assertReadEnabled();
    return m_bGripPIImplicit;
}

void VdDbAlignmentStyle::setGripPIImplicit(int grip)
{
    assertWriteEnabled();
    m_bGripPIImplicit = grip;
}

Adesk::UInt32 VdDbAlignmentStyle::spiralSegmentCount() const
{
    assertReadEnabled();
    return m_spiralSegmentCount;
}

// The count is stored without a range check, zero included.
void VdDbAlignmentStyle::setSpiralSegmentCount(Adesk::UInt32 count)
{
    assertWriteEnabled();
    m_spiralSegmentCount = count;
}

int VdDbAlignmentStyle::showDimRadius() const
{
    assertReadEnabled();
    return m_bShowDimRadius;
}

void VdDbAlignmentStyle::setShowDimRadius(int show)
{
    assertWriteEnabled();
    m_bShowDimRadius = show;
}

int VdDbAlignmentStyle::useSnapRadius() const
{
    assertReadEnabled();
    return m_bUseSnapRadius;
}

// The flag and the radius are independent: switching the flag off keeps the stored radius, and
// switching it on again brings the same radius back. The left and right tooltip offsets are paired
// with their flags in the same way.
void VdDbAlignmentStyle::setUseSnapRadius(int use)
{
    assertWriteEnabled();
    m_bUseSnapRadius = use;
}

double VdDbAlignmentStyle::snapRadius() const
{
    assertReadEnabled();
    return m_dSnapRadius;
}

void VdDbAlignmentStyle::setSnapRadius(double step)
{
    assertWriteEnabled();
    m_dSnapRadius = step;
}

int VdDbAlignmentStyle::enableEntCountChanging() const
{
    assertReadEnabled();
    return m_bEnableEntCountChanging;
}

void VdDbAlignmentStyle::setEnableEntCountChanging(int enable)
{
    assertWriteEnabled();
    m_bEnableEntCountChanging = enable;
}

int VdDbAlignmentStyle::useLeftTooltipOffset() const
{
    assertReadEnabled();
    return m_bUseLeftTooltipOffset;
}

void VdDbAlignmentStyle::setUseLeftTooltipOffset(int use)
{
    assertWriteEnabled();
    m_bUseLeftTooltipOffset = use;
}

double VdDbAlignmentStyle::leftTooltipOffset() const
{
    assertReadEnabled();
    return m_dLeftTooltipOffset;
}

void VdDbAlignmentStyle::setLeftTooltipOffset(double offset)
{
    assertWriteEnabled();
    m_dLeftTooltipOffset = offset;
}

int VdDbAlignmentStyle::useRightTooltipOffset() const
{
    assertReadEnabled();
    return m_bUseRightTooltipOffset;
}

void VdDbAlignmentStyle::setUseRightTooltipOffset(int use)
{
    assertWriteEnabled();
    m_bUseRightTooltipOffset = use;
}

double VdDbAlignmentStyle::rightTooltipOffset() const
{
    assertReadEnabled();
    return m_dRightTooltipOffset;
}

void VdDbAlignmentStyle::setRightTooltipOffset(double offset)
{
    assertWriteEnabled();
    m_dRightTooltipOffset = offset;
}

// ---- Components ----

VdRsDisplayStyle* VdDbAlignmentStyle::display2d(Component position) const
{
    assertReadEnabled();
    // The position is not checked here, so it must be below kComponentCount; completeComponents is
    // what guarantees an entry there. The pointer is the list's own entry, not a copy, so a change
    // made through it changes this style.
    return m_arrDisplayStyles2d[position];
}

VdRsDisplayStyle* VdDbAlignmentStyle::display3d(Component position) const
{
    assertReadEnabled();
    return m_arrDisplayStyles3d[position];
}

VdRsDisplayStyle* VdDbAlignmentStyle::display(Component position, AcGiWorldDraw* context) const
{
    // The view decides which list answers, and the two can differ for the same component: by
    // default a tangent is visible in the plan list and invisible in the other.
    return isView2D(context) ? display2d(position) : display3d(position);
}

// The named accessors from here on only fix the component. They go through display2d, display3d
// and display, which keeps the read check and the choice of list in one place.
VdRsDisplayStyle* VdDbAlignmentStyle::display2dTangent() const
{
    return display2d(kTangent);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display3dTangent() const
{
    return display3d(kTangent);
}
VdRsDisplayStyle* VdDbAlignmentStyle::displayTangent(AcGiWorldDraw* context) const
{
    return display(kTangent, context);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display2dCurve() const
{
    return display2d(kCurve);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display3dCurve() const
{
    return display3d(kCurve);
}
VdRsDisplayStyle* VdDbAlignmentStyle::displayCurve(AcGiWorldDraw* context) const
{
    return display(kCurve, context);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display2dSpiral() const
{
    return display2d(kSpiral);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display3dSpiral() const
{
    return display3d(kSpiral);
}
VdRsDisplayStyle* VdDbAlignmentStyle::displaySpiral(AcGiWorldDraw* context) const
{
    return display(kSpiral, context);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display2dBreak() const
{
    return display2d(kBreak);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display3dBreak() const
{
    return display3d(kBreak);
}
VdRsDisplayStyle* VdDbAlignmentStyle::displayBreak(AcGiWorldDraw* context) const
{
    return display(kBreak, context);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display2dArrow() const
{
    return display2d(kArrow);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display3dArrow() const
{
    return display3d(kArrow);
}
VdRsDisplayStyle* VdDbAlignmentStyle::displayArrow(AcGiWorldDraw* context) const
{
    return display(kArrow, context);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display2dExtension() const
{
    return display2d(kExtension);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display3dExtension() const
{
    return display3d(kExtension);
}
VdRsDisplayStyle* VdDbAlignmentStyle::displayExtension(AcGiWorldDraw* context) const
{
    return display(kExtension, context);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display2dPI() const
{
    return display2d(kPI);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display3dPI() const
{
    return display3d(kPI);
}
VdRsDisplayStyle* VdDbAlignmentStyle::displayPI(AcGiWorldDraw* context) const
{
    return display(kPI, context);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display2dSolidLine() const
{
    return display2d(kSolidLine);
}
VdRsDisplayStyle* VdDbAlignmentStyle::display3dSolidLine() const
{
    return display3d(kSolidLine);
}
VdRsDisplayStyle* VdDbAlignmentStyle::displaySolidLine(AcGiWorldDraw* context) const
{
    return display(kSolidLine, context);
}

// ---- Filing ----

Acad::ErrorStatus VdDbAlignmentStyle::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The base part goes first, and dwgInFields reads it first; the two orders must stay the same.
    const Acad::ErrorStatus es = VdDbObjectStyle::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The version precedes the fields because the reader needs it to know which of them follow.
    filer->writeUInt32(kCurrentVersionNumber);
    // The order and types from here on are those Fields::read expects for version 3. Values are
    // written even when their flag is off, which keeps the record the same length. A change of
    // layout needs a new version number and a matching branch in the reader.
    filer->writeBoolean(m_bGripPI != 0);
    filer->writeBoolean(m_bGripTangentMid != 0);
    filer->writeBoolean(m_bGripCurveMid != 0);
    filer->writeBoolean(m_bGripCurveStartEnd != 0);
    filer->writeBoolean(m_bGripPIOnTangent != 0);
    filer->writeBoolean(m_bGripPIImplicit != 0);
    filer->writeUInt32(m_spiralSegmentCount);
    filer->writeBoolean(m_bShowDimRadius != 0);
    filer->writeBoolean(m_bUseSnapRadius != 0);
    filer->writeDouble(m_dSnapRadius);
    filer->writeBoolean(m_bEnableEntCountChanging != 0);
    filer->writeBoolean(m_bUseLeftTooltipOffset != 0);
    filer->writeDouble(m_dLeftTooltipOffset);
    filer->writeBoolean(m_bUseRightTooltipOffset != 0);
    filer->writeDouble(m_dRightTooltipOffset);
    // Results of the single writes are not looked at; the filer's status reports a failure among
    // them.
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbAlignmentStyle::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    // The result is held back rather than returned at once, so that the lists are completed first.
    Acad::ErrorStatus es = VdDbObjectStyle::dwgInFields(filer);
    // The lists are completed whatever the base read left, so the accessors stay in bounds
    // even after a failed read. A plan list of seven gets the invisible whole-line component
    // in both lists, as the defaults of position 7 are.
    completeComponents();
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A record newer than this code knows is not interpreted: this status makes the host keep the
    // object as a proxy, with its data preserved.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Starting from the current values gives fields missing in older records something to keep. A
    // version 1 record, for example, leaves seven of the fifteen as they are: the two later PI
    // grips, the entity count flag and the four tooltip values.
    vdDbAlignmentStyle::Fields f{m_bGripPI,
                                 m_bGripTangentMid,
                                 m_bGripCurveMid,
                                 m_bGripCurveStartEnd,
                                 m_bGripPIOnTangent,
                                 m_bGripPIImplicit,
                                 m_spiralSegmentCount,
                                 m_bShowDimRadius,
                                 m_bUseSnapRadius,
                                 m_dSnapRadius,
                                 m_bEnableEntCountChanging,
                                 m_bUseLeftTooltipOffset,
                                 m_dLeftTooltipOffset,
                                 m_bUseRightTooltipOffset,
                                 m_dRightTooltipOffset};
    // A record cut short leaves the fields as they were.
    if (!f.read(filer, version))
        return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eFilerError;
    // Reached only after a complete read, so the fields change together or not at all.
    m_bGripPI = f.gripPI;
    m_bGripTangentMid = f.gripTangentMid;
    m_bGripCurveMid = f.gripCurveMid;
    m_bGripCurveStartEnd = f.gripCurveStartEnd;
    m_bGripPIOnTangent = f.gripPIOnTangent;
    m_bGripPIImplicit = f.gripPIImplicit;
    m_spiralSegmentCount = f.spiralSegmentCount;
    m_bShowDimRadius = f.showDimRadius;
    m_bUseSnapRadius = f.useSnapRadius;
    m_dSnapRadius = f.snapRadius;
    m_bEnableEntCountChanging = f.enableEntCountChanging;
    m_bUseLeftTooltipOffset = f.useLeftTooltipOffset;
    m_dLeftTooltipOffset = f.leftTooltipOffset;
    m_bUseRightTooltipOffset = f.useRightTooltipOffset;
    m_dRightTooltipOffset = f.rightTooltipOffset;
    return filer->filerStatus();
}

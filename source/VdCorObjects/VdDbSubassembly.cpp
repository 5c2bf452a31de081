// The subassembly entity's data: the binding to its kind, its placement, its name, its
// parameter values and its targets.

#include "VdDbSubassembly.h"

#include "VdCrCalculatedState.h"
#include "VdCrMarkerPoint.h"
#include "VdCrObjectManager.h"
#include "VdCrParam.h"
#include "VdCrSubassembly.h"
#include "VdDbAssembly.h"
#include "VdDbRedSection.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsCorridorPoint.h"
#include "VdRsParamValue.h"
#include "VdRsTarget.h"
#include "vdcrFunctions.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcArray.h"
#include "win/WinGuid.h"

// Keeps one placed subassembly's own data and lets its kind, looked up by name, do the geometry.
// Setters store values, link and names without recalculating; calculate then turns the link into a
// position, runs the kind on a calculation state and moves the result into the entity's own
// applied subassembly. Point queries read that last result, so they answer old geometry until
// calculate has run again. Parameter queries start from the kind's declarations and lay the
// instance's stored values over them, while target queries feed those values to the kind.
ACRX_DXF_DEFINE_MEMBERS(VdDbSubassembly, VdDbStyleEntity, 29, 6, 3071, VDDBSUBASSEMBLY,
                        VdCrObjects | Object of VdDbSubassembly)

VdDbSubassembly::VdDbSubassembly() : m_appliedSubassembly(new VdRsAppliedSubassembly())
{
    // The applied subassembly points back to its entity, so each newly made one must be told its
    // owner, here and in the assignment.
    m_appliedSubassembly->setOwnerDbObject(this);
}

// Delegating first gives the new object an applied subassembly of its own, which the assignment
// needs because it deletes the one it replaces.
VdDbSubassembly::VdDbSubassembly(const VdDbSubassembly& source) : VdDbSubassembly()
{
    *this = source;
}

VdDbSubassembly& VdDbSubassembly::operator=(const VdDbSubassembly& source)
{
    if (&source == this)
        return *this;
    // Comes before the first change, since in ObjectARX this call also records the object's state
    // for undo.
    assertWriteEnabled();
    setPropertiesFrom(&source);
    VdDbStyleEntity::operator=(source);
    m_subassemblyBaseClassName = source.m_subassemblyBaseClassName;
    m_idAssembly = source.m_idAssembly;
    m_libraryItemName = source.m_libraryItemName;
    m_position = source.m_position;
    m_basePointLink = source.m_basePointLink;
    m_hasBaseKey = source.m_hasBaseKey;
    m_baseKey = source.m_baseKey;
    m_gripPointModified = source.m_gripPointModified;
    // The copy is made before the old object is deleted, so if copying throws, the entity still
    // owns a valid applied subassembly. Two entities must not share one, because each destructor
    // deletes its own.
    auto* applied = new VdRsAppliedSubassembly(*source.m_appliedSubassembly);
    delete m_appliedSubassembly;
    m_appliedSubassembly = applied;
    m_appliedSubassembly->setOwnerDbObject(this);
    return *this;
}

VdDbSubassembly::~VdDbSubassembly()
{
    freeGripRecords();
    delete m_appliedSubassembly;
}

AcRxObject* VdDbSubassembly::clone() const
{
    assertReadEnabled();
    return new VdDbSubassembly(*this);
}

Acad::ErrorStatus VdDbSubassembly::subGetClassID(CLSID* pClsid) const
{
    // The identifier names the COM class through which the host exposes the entity to automation,
    // and is written only through a non-null pointer.
    if (pClsid == nullptr)
        return Acad::eInvalidInput;
    CLSIDFromString(L"{E93B9F28-C306-450A-AED8-A8C46207BBDC}", pClsid);
    return Acad::eOk;
}

// --- fields --------------------------------------------------------------------------------

VdRsAppliedSubassembly* VdDbSubassembly::appliedSubassembly() const
{
    // The pointer stays valid only until the entity is assigned to or destroyed, as both delete
    // the object behind it.
    return m_appliedSubassembly;
}

CString VdDbSubassembly::subassemblyBaseClassName() const
{
    assertReadEnabled();
    return m_subassemblyBaseClassName;
}

// Stored parameter values and the last result stay as they are; the new kind first acts on them at
// the next calculate or query.
void VdDbSubassembly::setSubassemblyBaseClassName(const CString& name)
{
    m_subassemblyBaseClassName = name;
    const VdCrSubassembly* kind = vdcrSubassemblyBaseClass(name);
    m_libraryItemName = kind != nullptr ? kind->name() : name;
}

VdCrSubassembly* VdDbSubassembly::subassemblyBaseClass() const
{
    // Looked up on each call and not cached, so a kind that is registered or removed later is
    // noticed. Callers have to handle null.
    return vdcrSubassemblyBaseClass(m_subassemblyBaseClassName);
}

AcDbObjectId VdDbSubassembly::idAssembly() const
{
    assertReadEnabled();
    return m_idAssembly;
}

void VdDbSubassembly::setIdAssembly(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_idAssembly = id;
}

AcGePoint2d VdDbSubassembly::position() const
{
    assertReadEnabled();
    return m_position;
}

void VdDbSubassembly::setPosition(const AcGePoint2d& position)
{
    assertWriteEnabled();
    m_position = position;
}

VdDbSubassembly::BasePointLink VdDbSubassembly::basePointLink() const
{
    assertReadEnabled();
    return m_basePointLink;
}

void VdDbSubassembly::setBasePointLink(const BasePointLink& link)
{
    assertWriteEnabled();
    m_basePointLink = link;
    // A key held from an archive stands for the old link's base; kept, it would be reported again
    // as soon as a new link names no base subassembly.
    m_hasBaseKey = false;
    m_baseKey = 0;
}

int VdDbSubassembly::baseSubassemblyKey(Adesk::Int32& key) const
{
    assertReadEnabled();
    // On 0 the caller's key is left untouched, so the return value must be tested before the key
    // is used.
    if (!m_hasBaseKey || !m_basePointLink.baseSubassemblyId.isNull())
        return 0;
    key = m_baseKey;
    return 1;
}

CString VdDbSubassembly::libraryItemName() const
{
    assertReadEnabled();
    return m_libraryItemName;
}

void VdDbSubassembly::setLibraryItemName(const CString& name)
{
    assertWriteEnabled();
    m_libraryItemName = name;
}

int VdDbSubassembly::isGripPointModified() const
{
    assertReadEnabled();
    return m_gripPointModified;
}

void VdDbSubassembly::setGripPointModified(int modified)
{
    assertWriteEnabled();
    m_gripPointModified = modified;
}

void VdDbSubassembly::setName(const CString& name)
{
    assertWriteEnabled();
    // A working copy, because the manager's check may replace a taken name with a numbered one:
    // with "Lane" in use, "Lane (1)" is what gets stored.
    CString work = name;
    // A resident subassembly of an assembly takes a name its siblings do not bear; one that
    // belongs to no assembly has no siblings to clash with.
    if (!objectId().isNull() && !m_idAssembly.isNull())
    {
        const VdCrObjectManager* manager = vdcrObjectManager();
        // Returning here keeps the present name, so a caller that needs to know which name was
        // taken must read it back.
        if (manager == nullptr || manager->isSubassemblyExist(m_idAssembly, work, 1) != 0)
            return;
    }
    VdDbStyleEntity::setName(work);
}

// --- placement and calculation -------------------------------------------------------------

void VdDbSubassembly::calculate()
{
    assertWriteEnabled();
    // Tested before anything moves: without its kind the entity keeps both its position and its
    // last result, which still belong together.
    if (subassemblyBaseClass() == nullptr)
        return;
    const AcGeVector2d shift = m_basePointLink.shift;
    if (!m_basePointLink.baseSubassemblyId.isNull())
    {
        // The base is only read, not recalculated, so a chain of subassemblies must be calculated
        // from the base outwards. If the base cannot be opened, the position held so far is kept
        // and the calculation still runs.
        AcDbObjectPointer<VdDbSubassembly> base(m_basePointLink.baseSubassemblyId, AcDb::kForRead);
        if (base.openStatus() == Acad::eOk)
        {
            const VdRsCorridorPoint* point = base->pointByNumber(m_basePointLink.pointNumber);
            if (point == nullptr)
                return;
            // A linked point at (3.6, -0.07) with a shift of (0, -0.2) puts the base point at
            // (3.6, -0.27).
            m_position = point->asPoint2d() + shift;
        }
    }
    else if (!m_idAssembly.isNull())
    {
        AcDbObjectPointer<VdDbAssembly> assembly(m_idAssembly, AcDb::kForRead);
        if (assembly.openStatus() == Acad::eOk)
            m_position = assembly->assemblyOffsetPosition(m_basePointLink.offsetNumber) + shift;
    }
    else
        m_position = AcGePoint2d(shift.x, shift.y);

    VdCrCalculatedState state(objectId(), VdCrCalculatedState::kCalculateInAssembly);
    // Must follow the placement above, because the state takes its base point from m_position.
    calculateCalcState(state);
    // The kind has worked on the state alone; this step brings its result into the entity's own
    // applied subassembly, where the point queries look.
    state.setAppliedSubassembly(m_appliedSubassembly);
    m_appliedSubassembly->setBaseSubassemblyId(objectId());
}

void VdDbSubassembly::calculateCalcState(VdCrCalculatedState& state) const
{
    VdCrSubassembly* kind = subassemblyBaseClass();
    if (kind == nullptr)
        return;
    // Starts from a fresh state, so whatever the caller had put into it is dropped. The test for a
    // kind comes first, which leaves the caller's state alone when there is none.
    state = VdCrCalculatedState(objectId(), VdCrCalculatedState::kCalculateInAssembly);
    VdRsParamValueMap values;
    m_appliedSubassembly->getParamsChanged(values, 1, 0);
    state.addInputParameters(values);
    state.setSubassemblyBasePoint(m_position);
    if (!m_idAssembly.isNull())
    {
        // Marker points are optional input: with no assembly, or one that cannot be opened, the
        // kind still runs, just without them.
        AcDbObjectPointer<VdDbAssembly> assembly(m_idAssembly, AcDb::kForRead);
        if (assembly.openStatus() == Acad::eOk)
        {
            AcArray<VdCrMarkerPoint> markers;
            assembly->getMarkerPoints(markers);
            state.setMarkerPoints(markers);
        }
    }
    kind->calculate(state);
}

// --- points of the own result --------------------------------------------------------------

VdRsCorridorPoint* VdDbSubassembly::pointByNumber(int number) const
{
    assertReadEnabled();
    return m_appliedSubassembly->pointByNumber(number);
}

AcGePoint2d VdDbSubassembly::point2dByNumber(int number) const
{
    assertReadEnabled();
    // Searches the list itself instead of calling pointByNumber, whose fallback to a point
    // numbered 10000 would answer with a different point's place.
    for (const VdRsCorridorPoint* point : m_appliedSubassembly->points())
        if (point->number() == number)
            return point->asPoint2d();
    return m_position;
}

int VdDbSubassembly::numberOfClosestPointTo(const AcGePoint2d& point) const
{
    assertReadEnabled();
    int number = 0;
    double best = 0.0;
    bool found = false;
    for (const VdRsCorridorPoint* own : m_appliedSubassembly->points())
    {
        const double distance = own->asPoint2d().distanceTo(point);
        // The flag lets the first point in whatever its distance, as best starts at 0. The strict
        // comparison keeps the earlier of equal points: distances 5, 3, 3 give the second point's
        // number.
        if (!found || distance < best)
        {
            found = true;
            best = distance;
            number = static_cast<int>(own->number());
        }
    }
    return number;
}

// --- parameter values ----------------------------------------------------------------------

void VdDbSubassembly::setInputParamValue(VdRsParamValue* value, int copy)
{
    assertWriteEnabled();
    m_appliedSubassembly->addParamChanged(value, copy);
}

void VdDbSubassembly::setInputParamValue(const VdRsParamValue& value)
{
    VdRsParamValue copy(value);
    // The local value dies when this method returns, so the store has to copy it; with 0 it would
    // keep a pointer to a dead object.
    setInputParamValue(&copy, 1);
}

void VdDbSubassembly::setGripPointsParamValue(VdRsParamValue* value, int copy)
{
    assertWriteEnabled();
    m_appliedSubassembly->addParamGripPoints(value, copy);
}

void VdDbSubassembly::setGripPointsParamValue(const VdRsParamValue& value)
{
    VdRsParamValue copy(value);
    // Copies for the same reason as the input value overload: the store must not hold the address
    // of a local.
    setGripPointsParamValue(&copy, 1);
}

namespace vdDbSubassembly
{
// Each declaration whose key the map holds takes a copy of that value.
void overlay(AcArray<VdCrParam>& params, const VdRsParamValueMap& values)
{
    for (VdCrParam& param : params)
    {
        VdRsParamValue* value = nullptr;
        // A key held with a null value counts as not held, leaving the kind's declared default in
        // place.
        if (values.Lookup(param.key(), value) && value != nullptr)
            param.setParamValue(*value);
    }
}
} // namespace vdDbSubassembly

void VdDbSubassembly::getInputParams(AcArray<VdCrParam>& params, int option) const
{
    assertReadEnabled();
    params.removeAll();
    if (const VdCrSubassembly* kind = subassemblyBaseClass())
    {
        kind->GetInputParameters(params, option);
        // The kind's declarations decide what is listed: a stored value whose key the kind does
        // not declare stays in the store but does not appear.
        vdDbSubassembly::overlay(params, m_appliedSubassembly->m_changed);
    }
}

void VdDbSubassembly::getOutputParams(AcArray<VdCrParam>& params) const
{
    assertReadEnabled();
    params.removeAll();
    // No overlay here, since output values come from the applied subassembly handed to the kind
    // and not from stored changes.
    if (const VdCrSubassembly* kind = subassemblyBaseClass())
        kind->GetOutputParameters(*m_appliedSubassembly, params);
}

void VdDbSubassembly::getParamsGripPoints(AcArray<VdCrParam>& params) const
{
    assertReadEnabled();
    params.removeAll();
    if (const VdCrSubassembly* kind = subassemblyBaseClass())
    {
        kind->GetGripPontsParameters(params);
        vdDbSubassembly::overlay(params, m_appliedSubassembly->m_grip);
    }
}

int VdDbSubassembly::getInputParamByKey(const CString& key, VdCrParam& param) const
{
    assertReadEnabled();
    const VdCrSubassembly* kind = subassemblyBaseClass();
    if (kind == nullptr)
        return 0;
    AcArray<VdCrParam> params;
    kind->GetInputParameters(params, 0);
    for (const VdCrParam& declared : params)
    {
        // This match is case-sensitive while isParamExist ignores case: for a declared "Width",
        // the key "width" exists there but yields 0 here, with param unchanged.
        if (declared.key().Compare(key) != 0)
            continue;
        param = declared;
        if (const VdRsParamValue* changed = m_appliedSubassembly->changedParamByKey(key))
            param.setParamValue(*changed);
        return 1;
    }
    return 0;
}

int VdDbSubassembly::isParamExist(const CString& key) const
{
    assertReadEnabled();
    const VdCrSubassembly* kind = subassemblyBaseClass();
    if (kind == nullptr)
        return 0;
    AcArray<VdCrParam> params;
    kind->GetInputParameters(params, 0);
    for (const VdCrParam& declared : params)
        if (declared.key().CompareNoCase(key) == 0)
            return 1;
    return 0;
}

// --- targets -------------------------------------------------------------------------------

void VdDbSubassembly::getTargets(AcArray<VdRsTarget*>& targets, AcDbObject* owner) const
{
    assertReadEnabled();
    const VdCrSubassembly* kind = subassemblyBaseClass();
    if (kind == nullptr)
        return;
    VdCrCalculatedState state(objectId(), VdCrCalculatedState::kCalculateInAssembly);
    VdRsParamValueMap values;
    m_appliedSubassembly->getParamsChanged(values, 1, 0);
    // A design section's values redefined for this subassembly win over its own.
    if (auto* section = VdDbRedSection::cast(owner))
        if (const VdRsAppliedSubassembly* applied = section->appliedAssembly().appliedSubassembly(objectId()))
            applied->getParamsChanged(values, 0, 1);
    state.setInputParameters(values);

    AcArray<VdRsTarget*> made;
    kind->GetTargets(made, state);
    for (VdRsTarget* target : made)
    {
        if (target == nullptr)
            continue;
        CString description;
        // A description changed on this instance, found by the target's name, replaces the one the
        // kind supplied.
        if (m_appliedSubassembly->getChangedTargetDescription(target->name(), description) != 0)
            target->setDescription(description);
        target->setSubassemblyId(objectId());
        target->setOwnerDbObject(owner);
        targets.append(target);
    }
}

int VdDbSubassembly::hasDistanceToSurface() const
{
    assertReadEnabled();
    const VdCrSubassembly* kind = subassemblyBaseClass();
    if (kind == nullptr || !kind->hasDistanceToSurface())
        return 0;
    // The kind's flag alone is not enough: the targets it makes for the current parameter values
    // must include a surface.
    AcArray<VdRsTarget*> targets;
    getTargets(targets, nullptr);
    int surface = 0;
    for (VdRsTarget* target : targets)
    {
        if (target->type() == VdRsTarget::kTargetSurface)
            surface = 1;
        // The targets belong to this method, so the loop runs to the end instead of stopping at
        // the first surface, which would leak the rest.
        delete target;
    }
    return surface;
}

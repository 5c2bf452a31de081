// The interval's fields, its sample data and its target copies. The stations of imaginary
// design sections are in VdRsCorridorIntervalStations.cpp, the filing in
// VdRsCorridorIntervalFiling.cpp.

#include "VdRsCorridorInterval.h"

#include "VdDbAssembly.h"
#include "VdDbCorridorData.h"
#include "VdRsTarget.h"

#include "db/AcDbObjectPointer.h"

// The sample data is given this interval's address as its parent, which is why copying and
// assigning have to set the parent anew.
VdRsCorridorInterval::VdRsCorridorInterval(double stationStart, double stationEnd, AcDbObject* owner)
    : VdRsObject(owner), m_stationStart(stationStart), m_stationEnd(stationEnd), m_sampleData(this, owner)
{
}

// The base part takes over the source's owner first, and the assignment then hands that owner to
// the copied targets. The target list is still empty at this point, so the deletion inside the
// assignment has nothing to do.
VdRsCorridorInterval::VdRsCorridorInterval(const VdRsCorridorInterval& source)
    : VdRsObject(source), m_sampleData(this, source.ownerDbObject())
{
    *this = source;
}

// The base assignment is not called: the interval keeps its own owner object and takes the rest,
// the number included, from the source.
VdRsCorridorInterval& VdRsCorridorInterval::operator=(const VdRsCorridorInterval& source)
{
    // Without this test, self-assignment would delete the targets before they could be copied.
    if (this == &source)
        return *this;
    m_number = source.m_number;
    m_name = source.m_name;
    m_stationStart = source.m_stationStart;
    m_stationEnd = source.m_stationEnd;
    m_isTransition = source.m_isTransition;
    m_assemblyId = source.m_assemblyId;
    m_sampleData = source.m_sampleData;
    // Owner and parent are set after the copy, so that they refer to this interval whatever the
    // assignment brought along.
    m_sampleData.setOwnerDbObject(ownerDbObject());
    m_sampleData.setParentInterval(this);
    deleteTargets();
    for (const VdRsTarget* target : source.m_targets)
    {
        auto* copy = new VdRsTarget(*target);
        copy->setOwnerDbObject(ownerDbObject());
        m_targets.append(copy);
    }
    return *this;
}

VdRsCorridorInterval::~VdRsCorridorInterval()
{
    deleteTargets();
}

// The length is reset so that no deleted pointer stays in the list and a second call does no harm.
void VdRsCorridorInterval::deleteTargets()
{
    for (VdRsTarget* target : m_targets)
        delete target;
    m_targets.setLogicalLength(0);
}

void VdRsCorridorInterval::setOwnerDbObject(AcDbObject* owner)
{
    VdRsObject::setOwnerDbObject(owner);
    m_sampleData.setOwnerDbObject(owner);
    m_sampleData.setParentInterval(this);
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(owner);
}

unsigned long VdRsCorridorInterval::number() const
{
    assertReadEnabled();
    return m_number;
}

void VdRsCorridorInterval::setNumber(unsigned long number)
{
    assertWriteEnabled();
    m_number = number;
}

CString VdRsCorridorInterval::name() const
{
    assertReadEnabled();
    return m_name;
}

void VdRsCorridorInterval::setName(const CString& name)
{
    assertWriteEnabled();
    m_name = name;
    // With no owner, or an owner of another class, there are no other intervals to compare with
    // and the name stays as given.
    const auto* data = dynamic_cast<const VdDbCorridorData*>(ownerDbObject());
    if (data == nullptr)
        return;
    // An interval with the same number is treated as this one and does not block the name. If
    // others hold "A" and "A (1)", setting "A" gives "A (2)".
    m_name = VdDbCorridorData::uniqueName(name,
                                          [&](const CString& candidate)
                                          {
                                              for (int i = 0; i < data->intervalCount(); ++i)
                                              {
                                                  const VdRsCorridorInterval* other = data->intervalAt(i);
                                                  if (other != this && other->m_number != m_number &&
                                                      other->m_name.Compare(candidate) == 0)
                                                      return true;
                                              }
                                              return false;
                                          });
}

double VdRsCorridorInterval::stationStart() const
{
    assertReadEnabled();
    return m_stationStart;
}

void VdRsCorridorInterval::setStationStart(double station)
{
    assertWriteEnabled();
    m_stationStart = station;
}

double VdRsCorridorInterval::stationEnd() const
{
    assertReadEnabled();
    return m_stationEnd;
}

void VdRsCorridorInterval::setStationEnd(double station)
{
    assertWriteEnabled();
    m_stationEnd = station;
}

int VdRsCorridorInterval::isTransition() const
{
    assertReadEnabled();
    return m_isTransition;
}

void VdRsCorridorInterval::setIsTransition(int transition)
{
    assertWriteEnabled();
    m_isTransition = transition;
}

AcDbObjectId VdRsCorridorInterval::assemblyId() const
{
    assertReadEnabled();
    return m_assemblyId;
}

// The old targets go before the assembly is opened, so pointers taken from targets() become
// invalid even when opening fails. Their objects and settings are lost too, even for an unchanged
// id; updateTargetData is the way to keep them.
void VdRsCorridorInterval::setAssemblyId(const AcDbObjectId& id)
{
    assertWriteEnabled();
    m_assemblyId = id;
    deleteTargets();
    AcDbObjectPointer<VdDbAssembly> assembly(id, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return;
    assembly->getAllTargets(m_targets, ownerDbObject());
    for (VdRsTarget* target : m_targets)
        target->setOwnerDbObject(ownerDbObject());
}

const AcArray<VdRsTarget*>& VdRsCorridorInterval::targets() const
{
    assertReadEnabled();
    return m_targets;
}

// The list still owns its entries: whoever removes one must delete it, and an appended one will be
// deleted by the interval.
AcArray<VdRsTarget*>& VdRsCorridorInterval::targets()
{
    assertWriteEnabled();
    return m_targets;
}

void VdRsCorridorInterval::getTargetClones(AcArray<VdRsTarget*>& clones, AcDbObject* owner) const
{
    assertReadEnabled();
    for (const VdRsTarget* target : m_targets)
    {
        auto* copy = new VdRsTarget(*target);
        copy->setOwnerDbObject(owner);
        clones.append(copy);
    }
}

const VdRsCorridorIntervalSampleData& VdRsCorridorInterval::intervalSampleData() const
{
    assertReadEnabled();
    return m_sampleData;
}

VdRsCorridorIntervalSampleData& VdRsCorridorInterval::intervalSampleData()
{
    assertWriteEnabled();
    return m_sampleData;
}

// Matches old and new targets first, then deletes, then appends. With old targets A and B and an
// assembly that yields B and C, the old B stays, the new B and the old A are deleted, and C is
// appended, leaving B, C.
void VdRsCorridorInterval::updateTargetData()
{
    assertWriteEnabled();
    AcDbObjectPointer<VdDbAssembly> assembly(m_assemblyId, AcDb::kForRead);
    if (assembly.openStatus() != Acad::eOk)
        return;
    AcArray<VdRsTarget*> fresh;
    assembly->getAllTargets(fresh, ownerDbObject());
    // The constructor argument only reserves room; the array is still empty, so the flags are
    // appended one by one, at the same indices as the old targets.
    AcArray<bool> kept(m_targets.length());
    for (int i = 0; i < m_targets.length(); ++i)
        kept.append(false);
    AcArray<VdRsTarget*> added;
    for (VdRsTarget* target : fresh)
    {
        int found = -1;
        for (int i = 0; i < m_targets.length() && found < 0; ++i)
        {
            if (m_targets[i]->subassemblyId() == target->subassemblyId() &&
                m_targets[i]->key().Compare(target->key()) == 0)
                found = i;
        }
        if (found >= 0)
        {
            // The stored target wins because it carries the objects and settings. The fresh one
            // belongs to this method and is deleted here.
            kept[found] = true;
            delete target;
        }
        else
        {
            added.append(target);
        }
    }
    // Going backwards keeps the indices still to be visited unchanged by removeAt, so kept[i] goes
    // on matching m_targets[i].
    for (int i = m_targets.length() - 1; i >= 0; --i)
    {
        if (!kept[i])
        {
            delete m_targets[i];
            m_targets.removeAt(i);
        }
    }
    // Appended only now, since the flags cover just the old targets.
    for (VdRsTarget* target : added)
    {
        target->setOwnerDbObject(ownerDbObject());
        m_targets.append(target);
    }
}

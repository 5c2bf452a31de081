/*
 * Holds the values of one trench segment run, in two groups: input values describing the net,
 * vertices, stations, pipe and elevations, and four user values for pouring height, filing-up
 * height, joint connection and work zone. The groups can be reset separately, and the user group
 * can be copied alone from another object. Members are reached through accessors that assert read
 * or write access first. For DWG filing, one method writes a version number followed by the
 * fields, and a private-style reader takes them back in the same order, so the two must change
 * together.
 */
#include "VdRsNetTrenchSegmentParams.h"

#include "vdntRecordFiling.h"

#include "db/AcDbDwgFiler.h"

#include <utility>

using Params = VdRsNetTrenchSegment::VdRsNetTrenchSegmentParams;

Params::VdRsNetTrenchSegmentParams() = default;

Params::~VdRsNetTrenchSegmentParams() = default;

// Returns a new heap object that nothing here keeps hold of, so the caller has to manage its
// lifetime. The owner is cleared after copying so that the duplicate is not tied to the owner of
// the source.
Params* Params::getCopy() const
{
    assertReadEnabled();
    auto* copy = new VdRsNetTrenchSegmentParams(*this);
    copy->setOwnerDbObject(nullptr);
    return copy;
}

// Takes over just the four user values and leaves names, ids and geometry alone. Write access is
// asserted before the null test, so it is needed even when a null argument makes the call change
// nothing. The getters on the other object assert read access there.
void Params::copyUserParams(const VdRsNetTrenchSegmentParams* other)
{
    assertWriteEnabled();
    if (other == nullptr)
        return;
    m_pouringHeight = other->pouringHeight();
    m_filingUpHeight = other->filingUpHeight();
    m_jointConnection = other->jointConnection();
    m_workZone = other->workZone();
}

void Params::revert()
{
    assertWriteEnabled();
    std::swap(m_startVertexId, m_endVertexId);
    std::swap(m_startStation, m_endStation);
    std::swap(m_startParam, m_endParam);
    std::swap(m_startPipeCoordinate, m_endPipeCoordinate);
    std::swap(m_startElevation, m_endElevation);
}

void Params::resetInputParams()
{
    assertWriteEnabled();
    m_netName.Empty();
    m_pipeInscription.Empty();
    // Here -1 marks an id as unset; readFields starts its ids from the same value.
    m_ownerSegmentId = m_startVertexId = m_endVertexId = -1;
    m_startStation = m_endStation = m_startParam = 0.0;
    // The end parameter resets to 1.0, not 0.0, so a reset run spans 0 to 1 instead of having no
    // length.
    m_endParam = 1.0;
    m_startPipeCoordinate = m_endPipeCoordinate = AcGePoint3d::kOrigin;
    m_pipeDiameter = m_pipeWallWidth = m_startElevation = m_endElevation = 0.0;
}

void Params::resetUserParams()
{
    assertWriteEnabled();
    m_pouringHeight = m_filingUpHeight = m_workZone = 0.0;
    m_jointConnection = VdRsNetTrenchSegment::kJointNone;
}

// Needs no access check of its own, because both calls assert write access.
void Params::resetAll()
{
    resetInputParams();
    resetUserParams();
}

// Plain accessors: read check for the getters, write check for the setters.
#define VDNT_RUN_FIELD(Type, getter, setter, member)                                                         \
    Type Params::getter() const                                                                              \
    {                                                                                                        \
        assertReadEnabled();                                                                                 \
        return member;                                                                                       \
    }                                                                                                        \
    void Params::setter(VDNT_ARG(Type) value)                                                                \
    {                                                                                                        \
        assertWriteEnabled();                                                                                \
        member = value;                                                                                      \
    }
// The accessor macro expands this name at each use, so the definition in force at that point
// decides how a setter takes its argument. Strings and points go by const reference, as in
// setNetName(const CString&); after the redefinition below, numbers and the enum go by value, as
// in setStartStation(double).
#define VDNT_ARG(Type) const Type&

VDNT_RUN_FIELD(CString, netName, setNetName, m_netName)
VDNT_RUN_FIELD(CString, pipeInscription, setPipeInscription, m_pipeInscription)
VDNT_RUN_FIELD(AcGePoint3d, startPipeCoordinate, setStartPipeCoordinate, m_startPipeCoordinate)
VDNT_RUN_FIELD(AcGePoint3d, endPipeCoordinate, setEndPipeCoordinate, m_endPipeCoordinate)
#undef VDNT_ARG
#define VDNT_ARG(Type) Type
VDNT_RUN_FIELD(int, ownerSegmentId, setOwnerSegmentId, m_ownerSegmentId)
VDNT_RUN_FIELD(int, startVertexId, setStartVertexId, m_startVertexId)
VDNT_RUN_FIELD(int, endVertexId, setEndVertexId, m_endVertexId)
VDNT_RUN_FIELD(double, startStation, setStartStation, m_startStation)
VDNT_RUN_FIELD(double, endStation, setEndStation, m_endStation)
VDNT_RUN_FIELD(double, startParam, setStartParam, m_startParam)
VDNT_RUN_FIELD(double, endParam, setEndParam, m_endParam)
VDNT_RUN_FIELD(double, pipeDiameter, setPipeDiameter, m_pipeDiameter)
VDNT_RUN_FIELD(double, pipeWallWidth, setPipeWallWidth, m_pipeWallWidth)
VDNT_RUN_FIELD(double, startElevation, setStartElevation, m_startElevation)
VDNT_RUN_FIELD(double, endElevation, setEndElevation, m_endElevation)
VDNT_RUN_FIELD(double, pouringHeight, setPouringHeight, m_pouringHeight)
VDNT_RUN_FIELD(double, filingUpHeight, setFilingUpHeight, m_filingUpHeight)
VDNT_RUN_FIELD(VdRsNetTrenchSegment::JointConnectionType, jointConnection, setJointConnection,
               m_jointConnection)
VDNT_RUN_FIELD(double, workZone, setWorkZone, m_workZone)
#undef VDNT_ARG
#undef VDNT_RUN_FIELD

Acad::ErrorStatus Params::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    // The version goes first because the reader needs it to decide whether it can interpret the
    // rest. Only this write is checked at once; later ones are covered by the filer status
    // returned at the end.
    if (const Acad::ErrorStatus es = filer->writeUInt32(kCurrentVersionNumber); es != Acad::eOk)
        return es;
    filer->writeString(m_netName);
    filer->writeString(m_pipeInscription);
    filer->writeInt32(m_ownerSegmentId);
    filer->writeInt32(m_startVertexId);
    filer->writeInt32(m_endVertexId);
    for (const double value : {m_startStation, m_endStation, m_startParam, m_endParam})
        filer->writeDouble(value);
    filer->writePoint3d(m_startPipeCoordinate);
    filer->writePoint3d(m_endPipeCoordinate);
    // Field order here is the file layout, not the grouping used by the resets: user heights
    // follow the pipe sizes, and the elevations come last. Moving an entry without the same move
    // in readFields would put values into the wrong members.
    for (const double value : {m_pipeDiameter, m_pipeWallWidth, m_pouringHeight, m_filingUpHeight})
        filer->writeDouble(value);
    filer->writeInt32(m_jointConnection);
    for (const double value : {m_workZone, m_startElevation, m_endElevation})
        filer->writeDouble(value);
    return filer->filerStatus();
}

Acad::ErrorStatus Params::dwgInFields(AcDbDwgFiler* filer)
{
    // Hands over both directions, readFields for loading and dwgOutFields for writing the current
    // state.
    return readWhole(
        filer, [this](AcDbDwgFiler* in) { return readFields(in); },
        [this](AcDbDwgFiler* out) { return dwgOutFields(out); });
}

Acad::ErrorStatus Params::readFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // Data with a higher version than this code knows is refused before any member is touched,
    // since its layout can't be assumed.
    if (version > kCurrentVersionNumber)
        return Acad::eMakeMeProxy;
    // Version 0 carries no fields for this reader: nothing more is consumed and the members keep
    // their values.
    if (version == 0)
        return filer->filerStatus();
    vdnt::readText(filer, m_netName);
    vdnt::readText(filer, m_pipeInscription);
    Adesk::Int32 ids[3] = {-1, -1, -1};
    for (Adesk::Int32& id : ids)
        filer->readInt32(&id);
    m_ownerSegmentId = ids[0];
    m_startVertexId = ids[1];
    m_endVertexId = ids[2];
    for (double* value : {&m_startStation, &m_endStation, &m_startParam, &m_endParam})
        filer->readDouble(value);
    filer->readPoint3d(&m_startPipeCoordinate);
    filer->readPoint3d(&m_endPipeCoordinate);
    for (double* value : {&m_pipeDiameter, &m_pipeWallWidth, &m_pouringHeight, &m_filingUpHeight})
        filer->readDouble(value);
    // The enum is filed as a 32-bit integer, so it is read into a local of that type and then
    // converted.
    Adesk::Int32 joint = VdRsNetTrenchSegment::kJointNone;
    filer->readInt32(&joint);
    m_jointConnection = static_cast<VdRsNetTrenchSegment::JointConnectionType>(joint);
    for (double* value : {&m_workZone, &m_startElevation, &m_endElevation})
        filer->readDouble(value);
    return filer->filerStatus();
}

/*
 * Reads, writes, copies and converts a circular vertical curve held as start, end and centre
 * points with a direction flag. dwgInFields fills the members in the order in which dwgOutFields
 * files them, and convertToEntityCurve passes them on to a new VdDbProfileEntityCurveCircular. The
 * class sits directly on VdDbStyleCurve and not on VdDbProfileEntity, so it keeps and files the
 * owner view and the arrow flag itself. No geometry is computed here.
 */
#include "VdDbProfileEntityCurve.h"
#include "VdPf.h"

#include "VdDbProfileEntityCurveCircular.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

VD_ACRX_DEFINE_DESC(VdDbProfileEntityCurve)
VD_ACRX_DEFINE_RXINIT(
    VdDbProfileEntityCurve, VdDbStyleCurve, 29, 6, 3071, []() -> AcRxObject* { return new VdDbProfileEntityCurve(); },
    ACRX_T("VDDBPROFILEENTITYCURVE"), VDPF_PROXY_DESCRIPTION(L"Примитив профиля - Кривая"))

namespace vdDbProfileEntityCurve
{
constexpr Adesk::UInt32 kCurrentVersion = 1;
} // namespace vdDbProfileEntityCurve

VdDbProfileEntityCurve::VdDbProfileEntityCurve() = default;

// Delegating to the default constructor gives the members their initial values before the
// assignment copies over them.
VdDbProfileEntityCurve::VdDbProfileEntityCurve(const VdDbProfileEntityCurve& source)
    : VdDbProfileEntityCurve()
{
    *this = source;
}

VdDbProfileEntityCurve::~VdDbProfileEntityCurve() = default;

VdDbProfileEntityCurve& VdDbProfileEntityCurve::operator=(const VdDbProfileEntityCurve& source)
{
    if (this == &source)
        return *this;
    VdDbStyleCurve::operator=(source);
    m_start = source.m_start;
    m_end = source.m_end;
    m_center = source.m_center;
    m_clockWise = source.m_clockWise;
    m_segmentCount = source.m_segmentCount;
    for (int i = 0; i < 6; ++i)
        m_block[i] = source.m_block[i];
    m_ownerView = source.m_ownerView;
    m_arrowVisible = source.m_arrowVisible;
    return *this;
}

VdDbProfileEntityCurveCircular* VdDbProfileEntityCurve::convertToEntityCurve() const
{
    assertReadEnabled();
    auto* curve = new VdDbProfileEntityCurveCircular();
    // The entity properties and the styled part first, the geometry after them.
    curve->setPropertiesFrom(this, true);
    curve->copyStyledPart(*this);
    curve->set(m_start, m_center, m_end, m_clockWise);
    curve->setArrowVisible(m_arrowVisible);
    // The flags as stored, without the coupling that setting them one by one applies.
    for (int i = 0; i < 6; ++i)
        curve->m_block[i] = m_block[i];
    curve->setSegmentCount(m_segmentCount);
    curve->setOwnerView(m_ownerView);
    return curve;
}

Acad::ErrorStatus VdDbProfileEntityCurve::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgOutFields(filer); es != Acad::eOk)
        return es;
    if (const Acad::ErrorStatus es = filer->writeUInt32(vdDbProfileEntityCurve::kCurrentVersion);
        es != Acad::eOk)
        return es;
    // The single writes are not tested one by one: the filer status after the last one answers for
    // them all.
    filer->writePoint2d(m_start);
    filer->writePoint2d(m_end);
    filer->writePoint2d(m_center);
    filer->writeBoolean(m_clockWise != 0);
    filer->writeBoolean(m_arrowVisible != 0);
    for (int block : m_block)
        filer->writeBoolean(block != 0);
    // Filed with a fixed width of 32 bits, whatever the size of long on the platform.
    filer->writeInt32(static_cast<Adesk::Int32>(m_segmentCount));
    filer->writeHardPointerId(m_ownerView);
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbProfileEntityCurve::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (const Acad::ErrorStatus es = VdDbStyleCurve::dwgInFields(filer); es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if (const Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk)
        return es;
    // A record of a newer version may be laid out differently, so nothing more is read and AutoCAD
    // keeps the object as a proxy with its data.
    if (version > vdDbProfileEntityCurve::kCurrentVersion)
        return Acad::eMakeMeProxy;
    // Versions 0 and 1 hold the same record.
    AcGePoint2d start;
    AcGePoint2d end;
    AcGePoint2d center;
    Adesk::Boolean clockWise = false;
    Adesk::Boolean arrowVisible = false;
    Adesk::Boolean block[6] = {false, false, false, false, false, false};
    Adesk::Int32 segmentCount = 0;
    AcDbHardPointerId ownerView;
    // The reads must follow the order of dwgOutFields exactly, because the record carries no field
    // names.
    filer->readPoint2d(&start);
    filer->readPoint2d(&end);
    filer->readPoint2d(&center);
    filer->readBoolean(&clockWise);
    filer->readBoolean(&arrowVisible);
    for (Adesk::Boolean& flag : block)
        filer->readBoolean(&flag);
    filer->readInt32(&segmentCount);
    filer->readHardPointerId(&ownerView);
    // The members are set only after the whole record was read, so a failed read leaves the
    // geometry, flags and owner view as they were; the styled part has been read by then.
    if (const Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk)
        return es;
    m_start = start;
    m_end = end;
    m_center = center;
    m_clockWise = clockWise ? 1 : 0;
    m_arrowVisible = arrowVisible ? 1 : 0;
    for (int i = 0; i < 6; ++i)
        m_block[i] = block[i] ? 1 : 0;
    m_segmentCount = segmentCount;
    m_ownerView = ownerView;
    return Acad::eOk;
}

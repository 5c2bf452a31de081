/*
 * Static forwarders expose a PVI's private links, calculation, filing and geometry queries, and
 * the helpers below build on them. ThreePVIs joins its members through link, while filedPVI and
 * readPVI carry a PVI's record out to bytes and back through a memory filer. FiledPVI offers the
 * same two filing calls as ordinary members, for code that expects an object with dwgOutFields and
 * dwgInFields.
 */
#pragma once
// Three PVIs linked as a profile links them, without a profile: (0, 100), (500, 110),
// (1000, 95), grades +0.02 and -0.03 about the middle one. The access struct reaches the
// members a profile uses (links, calculation, filing, the queries of a PVI's stretch).

#include "VdRsProfilePVI.h"

#include "db/DwgMemoryFiler.h"
#include "ge/AcGeMatrix3d.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

struct VdRsProfilePVITestAccess
{
    // Sets both directions together, so the neighbours agree about each other. The pointers are
    // raw and pass no ownership: both PVIs must stay at their addresses while linked.
    static void link(VdRsProfilePVI& first, VdRsProfilePVI& second)
    {
        first.m_pNextPVI = &second;
        second.m_pPrevPVI = &first;
    }
    static void setNumber(VdRsProfilePVI& pvi, Adesk::UInt32 number) { pvi.m_nNumber = number; }
    static int calculate(VdRsProfilePVI& pvi) { return pvi.calculate(); }
    static int resetCurve(VdRsProfilePVI& pvi) { return pvi.resetCurve(); }
    static Acad::ErrorStatus dwgOutFields(const VdRsProfilePVI& pvi, AcDbDwgFiler* filer)
    {
        return pvi.dwgOutFields(filer);
    }
    static Acad::ErrorStatus dwgInFields(VdRsProfilePVI& pvi, AcDbDwgFiler* filer)
    {
        return pvi.dwgInFields(filer);
    }
    static int getDataAt(const VdRsProfilePVI& pvi, double station, double& elevation, double& grade)
    {
        return pvi.getDataAt(station, elevation, grade);
    }
    static double areaAt(const VdRsProfilePVI& pvi, double a, double b, double shift)
    {
        return pvi.areaAt(a, b, shift);
    }
    static double distanceTo(const VdRsProfilePVI& pvi, const AcGePoint2d& point, AcGePoint2d& closest)
    {
        return pvi.distanceTo(point, closest);
    }
    static void getPolyline(const VdRsProfilePVI& pvi, const VdDbProfileStyle* style,
                            AcGePoint2dArray& points)
    {
        pvi.getPolyline(style, points);
    }
    static int getPointsForClip(const VdRsProfilePVI& pvi, AcGePoint3dArray& points, VdDbProfileView* view,
                                VdDbProfileStyle* style)
    {
        return pvi.getPointsForClip(points, view, style);
    }
    static void worldDraw(const VdRsProfilePVI& pvi, AcGiWorldDraw* context, VdDbProfileView* view,
                          VdDbProfileStyle* style)
    {
        pvi.worldDraw(context, view, style);
    }
    // The pick point also serves as the last point, the view transform is identity, and the
    // geometry ids are dropped, so a test sees just the status and the points.
    static Acad::ErrorStatus getOsnapPoints(const VdRsProfilePVI& pvi, AcDb::OsnapMode mode,
                                            const AcGePoint3d& pick, const AcDbObjectId& viewId,
                                            AcGePoint3dArray& points)
    {
        AcDbIntArray ids;
        return pvi.getOsnapPoints(mode, 0, pick, pick, AcGeMatrix3d(), viewId, points, ids);
    }
    static Acad::ErrorStatus intersectWith(const VdRsProfilePVI& pvi, const AcDbEntity* entity,
                                           AcGePoint3dArray& points, const AcDbObjectId& viewId)
    {
        return pvi.intersectWith(entity, AcDb::kOnBothOperands, points, 0, 0, viewId);
    }
};

// A PVI filed through its own record, as the record tests of the support headers file one.
class FiledPVI
{
public:
    // Keeps a reference, not a copy: reading changes the caller's PVI, which must outlive this
    // wrapper.
    explicit FiledPVI(VdRsProfilePVI& pvi) : m_pvi(pvi) {}
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const
    {
        return VdRsProfilePVITestAccess::dwgOutFields(m_pvi, filer);
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer)
    {
        return VdRsProfilePVITestAccess::dwgInFields(m_pvi, filer);
    }

private:
    VdRsProfilePVI& m_pvi;
};

inline std::vector<std::uint8_t> filedPVI(const VdRsProfilePVI& pvi)
{
    vdhost::DwgMemoryFiler filer;
    EXPECT_EQ(VdRsProfilePVITestAccess::dwgOutFields(pvi, &filer), Acad::eOk);
    return filer.bytes();
}

// The status is returned unchecked, unlike in filedPVI, so a test can also feed bytes that it
// expects to be refused.
inline Acad::ErrorStatus readPVI(VdRsProfilePVI& pvi, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer;
    filer.setBytes(bytes);
    return VdRsProfilePVITestAccess::dwgInFields(pvi, &filer);
}

// The three PVIs of the hand examples, linked, unowned.
struct ThreePVIs
{
    // The members are already constructed when this body runs, so their addresses can be linked.
    // It neither numbers the PVIs nor runs calculate; a test that needs either does so itself.
    ThreePVIs()
    {
        VdRsProfilePVITestAccess::link(first, middle);
        VdRsProfilePVITestAccess::link(middle, last);
    }
    // A member-wise copy could leave the copied links pointing into the source object, so copying
    // is ruled out.
    ThreePVIs(const ThreePVIs&) = delete;
    ThreePVIs& operator=(const ThreePVIs&) = delete;

    // The grades follow from these points: (110 - 100) / 500 = +0.02 and (95 - 110) / 500 = -0.03.
    VdRsProfilePVI first{0.0, 100.0};
    VdRsProfilePVI middle{500.0, 110.0};
    VdRsProfilePVI last{1000.0, 95.0};
};

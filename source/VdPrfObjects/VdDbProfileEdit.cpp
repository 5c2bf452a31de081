// Editing the profile as a whole: the host's transforms (applied to the PVIs as drawn in the
// first listed view), and the elevation or grades of every PVI in a station range. Each saves
// the PVIs into a profile outside the database, changes them without recalculating one by one,
// recalculates once and loads the saved PVIs back when the profile came out invalid.

#include "VdDbProfile.h"

#include "VdDbProfileView.h"
#include "VdRsProfilePVI.h"
#include "vdbsCompare.h"

#include "ge/AcGeContext.h"
#include "ge/AcGeMatrix3d.h"

Acad::ErrorStatus VdDbProfile::subTransformBy(const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (m_viewIds.isEmpty() || m_profileType != VdPf::kProfileSimple)
        return Acad::eNotImplementedYet;
    VdDbProfileView* view = viewAt(0, AcDb::kForRead);
    if (view == nullptr)
        return Acad::eNotImplementedYet;
    VdDbProfile saved;
    saved.loadPVIs(this);
    for (VdRsProfilePVI* pvi : m_pvis)
    {
        AcGePoint3d point = view->transToAcad(pvi->m_dStation, pvi->m_dElevation, 0);
        point.transformBy(xform);
        const AcGePoint2d stationElevation = view->transToStEl(point, 0);
        pvi->m_dStation = stationElevation.x;
        pvi->m_dElevation = stationElevation.y;
    }
    view->close();
    if (calculate() != 0)
        return Acad::eOk;
    loadPVIs(&saved);
    return Acad::eNotImplementedYet;
}

int VdDbProfile::changeElevation(double value, int relative, double stationFrom, double stationTo)
{
    if (relative != 0 && isEqual(value, 0.0, AcGeContext::gTol))
        return 1;
    assertWriteEnabled();
    VdDbProfile saved;
    saved.loadPVIs(this);
    for (VdRsProfilePVI* pvi : m_pvis)
        if (stationFrom <= pvi->m_dStation && pvi->m_dStation <= stationTo)
            pvi->m_dElevation = relative != 0 ? pvi->m_dElevation + value : value;
    if (calculate() != 0)
        return 1;
    loadPVIs(&saved);
    return 0;
}

int VdDbProfile::changeGradeIn(double grade, double stationFrom, double stationTo)
{
    assertWriteEnabled();
    VdDbProfile saved;
    saved.loadPVIs(this);
    for (int i = 0; i < m_pvis.length(); ++i)
    {
        VdRsProfilePVI* pvi = m_pvis[i];
        if (stationFrom <= pvi->m_dStation && pvi->m_dStation <= stationTo)
            pvi->setGradeIn(grade, 0);
    }
    if (calculate() != 0)
        return 1;
    loadPVIs(&saved);
    return 0;
}

int VdDbProfile::changeGradeOut(double grade, double stationFrom, double stationTo)
{
    assertWriteEnabled();
    VdDbProfile saved;
    saved.loadPVIs(this);
    for (int i = m_pvis.length() - 1; i >= 0; --i)
    {
        VdRsProfilePVI* pvi = m_pvis[i];
        if (stationFrom <= pvi->m_dStation && pvi->m_dStation <= stationTo)
            pvi->setGradeOut(grade, 0);
    }
    if (calculate() != 0)
        return 1;
    loadPVIs(&saved);
    return 0;
}

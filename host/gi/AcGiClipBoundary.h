#pragma once
// A clip boundary handed to AcGiGeometry::pushClipBoundary. The boundary polygon lies in the
// plane through m_ptPoint with normal m_vNormal (a zero normal reads as +Z); its 2-D points
// are coordinates in that plane, and two points stand for the rectangle of their box.
// m_xToClipSpace maps the model coordinates in force at the push into clip space; front and
// back clipping cut away what lies above m_dFrontClipZ or below m_dBackClipZ along the
// normal. m_bDrawBoundary asks that the boundary itself be drawn.

#include "ge/AcArray.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

struct AcGiClipBoundary
{
    AcGeVector3d m_vNormal;
    AcGePoint3d m_ptPoint;
    AcArray<AcGePoint2d> m_aptPoints;
    AcGeMatrix3d m_xToClipSpace;
    AcGeMatrix3d m_xInverseBlockRefXForm;
    bool m_bClippingFront = false;
    bool m_bClippingBack = false;
    double m_dFrontClipZ = 0.0;
    double m_dBackClipZ = 0.0;
    bool m_bDrawBoundary = false;
};

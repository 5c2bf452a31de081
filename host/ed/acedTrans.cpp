// Coordinate conversions between the WCS, the current UCS and the DCS of the current view.

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "ed/EdInputTrans.h"
#include "ed/EdSysVars.h"

#include <cmath>

namespace
{
// The UCS-to-WCS transform of the working database (identity without one).
AcGeMatrix3d ucsToWorld()
{
    AcGeMatrix3d m;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return m;
    AcGeVector3d x = db->ucsxdir();
    AcGeVector3d y = db->ucsydir();
    m.setCoordSystem(db->ucsorg(), x, y, x.crossProduct(y));
    return m;
}

// The DCS-to-WCS transform: origin at the target (the world origin), Z along the view
// direction, X by the arbitrary-axis rule.
AcGeMatrix3d displayToWorld()
{
    AcGeVector3d z = vdhost::viewState().viewDir.normal();
    AcGeVector3d x = (std::fabs(z.x) < 1.0 / 64.0 && std::fabs(z.y) < 1.0 / 64.0)
                         ? AcGeVector3d::kYAxis.crossProduct(z)
                         : AcGeVector3d::kZAxis.crossProduct(z);
    x.normalize();
    AcGeVector3d y = z.crossProduct(x);
    AcGeMatrix3d m;
    m.setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
    return m;
}

bool toWorld(int code, AcGeMatrix3d& m)
{
    switch (code)
    {
    case 0:
        m = AcGeMatrix3d::kIdentity;
        return true;
    case 1:
        m = ucsToWorld();
        return true;
    case 2:
        m = displayToWorld();
        return true;
    default:
        return false;
    }
}

void apply(const AcGeMatrix3d& m, const ads_point in, ads_point out, bool displacement)
{
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = m.entry[i][0] * in[0] + m.entry[i][1] * in[1] + m.entry[i][2] * in[2] +
               (displacement ? 0.0 : m.entry[i][3]);
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}
} // namespace

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result)
{
    if (pt == nullptr || from == nullptr || to == nullptr || result == nullptr || from->restype != RTSHORT ||
        to->restype != RTSHORT)
        return RTERROR;
    AcGeMatrix3d fromWorld;
    AcGeMatrix3d toWorldOfTarget;
    if (!toWorld(from->resval.rint, fromWorld) || !toWorld(to->resval.rint, toWorldOfTarget))
        return RTERROR;
    // The systems are orthonormal frames, so the inverse is exact enough for conversions.
    apply(toWorldOfTarget.inverse() * fromWorld, pt, result, disp != 0);
    return RTNORM;
}

Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat)
{
    if (acdbHostApplicationServices()->workingDatabase() == nullptr)
        return Acad::eNoDatabase;
    mat = ucsToWorld();
    return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr)
        return Acad::eNoDatabase;
    AcGePoint3d origin;
    AcGeVector3d x;
    AcGeVector3d y;
    AcGeVector3d z;
    mat.getCoordSystem(origin, x, y, z);
    return db->setUcs(origin, x, y);
}

bool acdbUcs2Wcs(const ads_point p, ads_point q, bool vec)
{
    apply(ucsToWorld(), p, q, vec);
    return true;
}

bool acdbWcs2Ucs(const ads_point p, ads_point q, bool vec)
{
    apply(ucsToWorld().inverse(), p, q, vec);
    return true;
}

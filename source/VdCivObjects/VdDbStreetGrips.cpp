// The draw functions of the street grips and what the plan street's grips ask of it of its own:
// grips made one by one, and the check of an edit (every offset line built with free ends). The
// grips themselves are VdDbStreetCommon's.

#include "VdDbStreet.h"
#include "vdcvStreetGrips.h"

#include "vdobGripGlyphs.h"

#include "db/AcDbGripData.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"

#include <vector>

bool segmentGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                          AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    return vdobGripWorldDraw(0, grip, draw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

bool arcGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                      AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    return vdobGripWorldDraw(1, grip, draw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

bool offsetGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                         AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    return vdobGripWorldDraw(2, grip, draw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

bool vertexGripWorldDraw(AcDbGripData* grip, AcGiWorldDraw* draw, const AcDbObjectId& entityId,
                         AcDbGripOperations::DrawType type, AcGePoint3d* imageGripPoint, double gripSize)
{
    return vdobGripWorldDraw(3, grip, draw, entityId, type, imageGripPoint, gripSize, AcGeVector2d::kXAxis);
}

AcDbGripOperations::ReturnValue vertexHotGripFunc(AcDbGripData*, const AcDbObjectId&, int)
{
    return AcDbGripOperations::eOk;
}

AcDbGripData* VdDbStreet::grip_create(const AcGePoint3d& point, void* appData, GripWorldDrawPtr drawFunction) const
{
    assertReadEnabled();
    return makeGrip(point, appData, drawFunction, nullptr);
}

// Every offset line built with free ends, piece by piece.
bool VdDbStreet::offsetLinesBuild() const
{
    const int widthNum = getWidthNum();
    std::vector<AcGePoint3d> left(widthNum > 0 ? widthNum : 0);
    std::vector<AcGePoint3d> right(widthNum > 0 ? widthNum : 0);
    for (int i = 0; i < m_vertices.length(); ++i)
    {
        for (int j = 1; j < widthNum; ++j)
        {
            for (int s : {1, -1})
            {
                int vertexIndex = i;
                int side = s;
                if (localCalcStreet(vertexIndex, s > 0 ? left[j] : right[j], j, side, nullptr, nullptr, nullptr) != 1)
                    return false;
            }
        }
    }
    return true;
}

// The dimensioned sketch of a pit in its own frame: origin at the centre of the well's bottom,
// X along side A, Y along side B, Z up (the pit's position and direction are not applied). The
// well, the pit's bottom and top outlines with their edges, and eight dimensions drawn with
// plain lines and texts whose values are written in metres ("1.80м").

#include "VdRsNetTrenchDitch.h"
#include "VdRsNetTrenchDitchSketch.h"

#include "vdntRecordFiling.h"
#include "vdutNumbers.h"

#include "db/AcDbCircle.h"
#include "db/AcDbLine.h"
#include "db/AcDbMText.h"
#include "db/AcDbPolyline.h"
#include "ge/AcGeVector3d.h"

#include <cmath>

namespace vdRsNetTrenchDitchSketch
{
void appendArrow(AcDbVoidPtrArray& entities, const AcGePoint3d& tip, const AcGeVector3d& into,
                 const AcGeVector3d& side)
{
    // Strokes 0.05 long at 30 degrees to the dimension line.
    const double along = 0.05 * std::cos(vdnt::kHalfPi / 3.0);
    const double across = 0.05 * std::sin(vdnt::kHalfPi / 3.0);
    entities.append(new AcDbLine(tip, tip + into * along + side * across));
    entities.append(new AcDbLine(tip, tip + into * along - side * across));
}

void appendDimension(AcDbVoidPtrArray& entities, const Dimension& d)
{
    entities.append(new AcDbLine(d.extension1[0], d.extension1[1]));
    entities.append(new AcDbLine(d.extension2[0], d.extension2[1]));
    entities.append(new AcDbLine(d.line[0], d.line[1]));
    const AcGeVector3d into = (d.tips[1] - d.tips[0]).normal();
    const AcGeVector3d side = (d.extension1[1] - d.extension1[0]).normal();
    appendArrow(entities, d.tips[0], into, side);
    appendArrow(entities, d.tips[1], -into, side);
    auto* text = new AcDbMText();
    text->setLocation(d.textAt);
    CString contents = vdutDoubleToStr(d.value, 2, TRUE);
    contents += L"м";
    text->setContents(contents);
    text->setTextHeight(0.1);
    // The plane first: a direction is taken only within the text's plane.
    text->setNormal(d.normal);
    text->setDirection(d.textDirection);
    text->setAttachment(d.attachment);
    entities.append(text);
}

AcDbPolyline* rectangle(double halfX, double halfY, double elevation)
{
    auto* polyline = new AcDbPolyline();
    const double corners[4][2] = {{-halfX, -halfY}, {-halfX, halfY}, {halfX, halfY}, {halfX, -halfY}};
    for (unsigned int i = 0; i < 4; ++i)
        polyline->addVertexAt(i, AcGePoint2d(corners[i][0], corners[i][1]));
    polyline->setClosed(true);
    polyline->setElevation(elevation);
    return polyline;
}

// Lines between the two curves' points at parameters 0, 0.2, ... up to the end parameter
// (by repeated addition, as the curve is walked); a parameter either cannot evaluate gives none.
void appendGenerators(AcDbVoidPtrArray& entities, const AcDbCurve& bottom, const AcDbCurve& top,
                      double endParam)
{
    for (double p = 0.0; p <= endParam; p += 0.2)
    {
        AcGePoint3d a, b;
        if (bottom.getPointAtParam(p, a) == Acad::eOk && top.getPointAtParam(p, b) == Acad::eOk)
            entities.append(new AcDbLine(a, b));
    }
}
} // namespace vdRsNetTrenchDitchSketch

void VdRsNetTrenchDitch::getPreviewEntities(AcDbVoidPtrArray& entities) const
{
    using namespace vdRsNetTrenchDitchSketch;
    assertReadEnabled();
    const double hs = m_sandBaseHeight;
    const double h = m_shaftHeight;
    const double w = m_workZone;
    const double l1 = bottomSideX();
    const double l2 = bottomSideY();
    const double t = widening(hs + h);
    const double t1 = l1 + t;
    const double t2 = l2 + t;
    // Half the well along X: the value test (not the magnitude) picks the radius.
    const double hw = m_shaftDiameter > vdnt::kTolerance ? m_shaftDiameter / 2.0 : m_shaftA / 2.0;
    const AcGeVector3d kX = AcGeVector3d::kXAxis, kY = AcGeVector3d::kYAxis, kZ = AcGeVector3d::kZAxis;

    // The well.
    if (isRound())
    {
        const double radius = std::fabs(m_shaftDiameter) / 2.0;
        auto* bottom = new AcDbCircle(AcGePoint3d::kOrigin, kZ, radius);
        auto* top = new AcDbCircle(AcGePoint3d(0.0, 0.0, h), kZ, radius);
        entities.append(bottom);
        entities.append(top);
        double endParam = 0.0;
        top->getEndParam(endParam);
        appendGenerators(entities, *bottom, *top, endParam);
    }
    else
    {
        AcDbPolyline* bottom = rectangle(m_shaftA / 2.0, m_shaftB / 2.0, 0.0);
        AcDbPolyline* top = rectangle(m_shaftA / 2.0, m_shaftB / 2.0, h);
        entities.append(bottom);
        entities.append(top);
        double endParam = 0.0;
        bottom->getEndParam(endParam);
        appendGenerators(entities, *bottom, *top, endParam);
    }

    // The pit: bottom under the sand base, top at the well's top, and the four edges.
    entities.append(rectangle(l1 / 2.0, l2 / 2.0, -hs));
    entities.append(rectangle(t1 / 2.0, t2 / 2.0, h));
    const double signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    for (const auto& s : signs)
        entities.append(new AcDbLine(AcGePoint3d(s[0] * l1 / 2.0, s[1] * l2 / 2.0, -hs),
                                     AcGePoint3d(s[0] * t1 / 2.0, s[1] * t2 / 2.0, h)));

    const double outX = t1 / 2.0 + 0.6;
    const double dimX = t1 / 2.0 + 0.5;
    // Pit depth, on the -X side in the plane Y = 0.
    appendDimension(entities, {{AcGePoint3d(-l1 / 2.0, 0, -hs), AcGePoint3d(-outX, 0, -hs)},
                               {AcGePoint3d(-t1 / 2.0, 0, h), AcGePoint3d(-outX, 0, h)},
                               {AcGePoint3d(-dimX, 0, -hs), AcGePoint3d(-dimX, 0, h)},
                               {AcGePoint3d(-dimX, 0, -hs), AcGePoint3d(-dimX, 0, h)},
                               hs + h,
                               AcGePoint3d(-dimX, 0, (h - hs) / 2.0),
                               AcDbMText::kBottomCenter,
                               kZ,
                               -kY});
    // Well height, on the +X side.
    appendDimension(entities, {{AcGePoint3d(hw, 0, 0), AcGePoint3d(outX, 0, 0)},
                               {AcGePoint3d(hw, 0, h), AcGePoint3d(outX, 0, h)},
                               {AcGePoint3d(dimX, 0, 0), AcGePoint3d(dimX, 0, h)},
                               {AcGePoint3d(dimX, 0, 0), AcGePoint3d(dimX, 0, h)},
                               h,
                               AcGePoint3d(dimX, 0, h / 2.0),
                               AcDbMText::kTopCenter,
                               kZ,
                               -kY});
    // Sand base; the dimension line runs on 0.5 below the span to carry the text.
    if (hs > vdnt::kTolerance)
        appendDimension(entities, {{AcGePoint3d(l1 / 2.0, 0, -hs), AcGePoint3d(outX, 0, -hs)},
                                   {AcGePoint3d(hw, 0, 0), AcGePoint3d(outX, 0, 0)},
                                   {AcGePoint3d(dimX, 0, -hs - 0.5), AcGePoint3d(dimX, 0, 0)},
                                   {AcGePoint3d(dimX, 0, -hs), AcGePoint3d(dimX, 0, 0)},
                                   hs,
                                   AcGePoint3d(dimX, 0, -hs - 0.1),
                                   AcDbMText::kTopRight,
                                   kZ,
                                   -kY});
    // Bottom sizes along Y (on the -X side) and along X (on the -Y side).
    appendDimension(
        entities,
        {{AcGePoint3d(-l1 / 2.0, l2 / 2.0, -hs), AcGePoint3d(-l1 / 2.0 - 0.6, l2 / 2.0, -hs)},
         {AcGePoint3d(-l1 / 2.0, -l2 / 2.0, -hs), AcGePoint3d(-l1 / 2.0 - 0.6, -l2 / 2.0, -hs)},
         {AcGePoint3d(-l1 / 2.0 - 0.5, l2 / 2.0, -hs), AcGePoint3d(-l1 / 2.0 - 0.5, -l2 / 2.0, -hs)},
         {AcGePoint3d(-l1 / 2.0 - 0.5, l2 / 2.0, -hs), AcGePoint3d(-l1 / 2.0 - 0.5, -l2 / 2.0, -hs)},
         l2,
         AcGePoint3d(-l1 / 2.0 - 0.5, 0, -hs),
         AcDbMText::kBottomRight,
         kY,
         kZ});
    appendDimension(
        entities,
        {{AcGePoint3d(-l1 / 2.0, -l2 / 2.0, -hs), AcGePoint3d(-l1 / 2.0, -l2 / 2.0 - 0.6, -hs)},
         {AcGePoint3d(l1 / 2.0, -l2 / 2.0, -hs), AcGePoint3d(l1 / 2.0, -l2 / 2.0 - 0.6, -hs)},
         {AcGePoint3d(-l1 / 2.0, -l2 / 2.0 - 0.5, -hs), AcGePoint3d(l1 / 2.0, -l2 / 2.0 - 0.5, -hs)},
         {AcGePoint3d(-l1 / 2.0, -l2 / 2.0 - 0.5, -hs), AcGePoint3d(l1 / 2.0, -l2 / 2.0 - 0.5, -hs)},
         l1,
         AcGePoint3d(0, -l2 / 2.0 - 0.5, -hs),
         AcDbMText::kBottomCenter,
         kX,
         kZ});
    // Top sizes along Y (on the +X side) and along X (on the +Y side).
    appendDimension(entities, {{AcGePoint3d(t1 / 2.0, t2 / 2.0, h), AcGePoint3d(outX, t2 / 2.0, h)},
                               {AcGePoint3d(t1 / 2.0, -t2 / 2.0, h), AcGePoint3d(outX, -t2 / 2.0, h)},
                               {AcGePoint3d(dimX, t2 / 2.0, h), AcGePoint3d(dimX, -t2 / 2.0, h)},
                               {AcGePoint3d(dimX, t2 / 2.0, h), AcGePoint3d(dimX, -t2 / 2.0, h)},
                               t2,
                               AcGePoint3d(dimX, 0, h),
                               AcDbMText::kBottomRight,
                               kY,
                               kZ});
    appendDimension(entities,
                    {{AcGePoint3d(-t1 / 2.0, t2 / 2.0, h), AcGePoint3d(-t1 / 2.0, t2 / 2.0 + 0.6, h)},
                     {AcGePoint3d(t1 / 2.0, t2 / 2.0, h), AcGePoint3d(t1 / 2.0, t2 / 2.0 + 0.6, h)},
                     {AcGePoint3d(-t1 / 2.0, t2 / 2.0 + 0.5, h), AcGePoint3d(t1 / 2.0, t2 / 2.0 + 0.5, h)},
                     {AcGePoint3d(-t1 / 2.0, t2 / 2.0 + 0.5, h), AcGePoint3d(t1 / 2.0, t2 / 2.0 + 0.5, h)},
                     t1,
                     AcGePoint3d(0, t2 / 2.0 + 0.5, h),
                     AcDbMText::kBottomCenter,
                     kX,
                     kZ});
    // Work zone, from the well's face to the pit wall on the -Y side; the line runs on past the span.
    if (w > vdnt::kTolerance)
    {
        const double face = -l2 / 2.0 + w;
        appendDimension(
            entities,
            {{AcGePoint3d(l1 / 2.0, face, -hs), AcGePoint3d(l1 / 2.0 + 0.6, face, -hs)},
             {AcGePoint3d(l1 / 2.0, -l2 / 2.0, -hs), AcGePoint3d(l1 / 2.0 + 0.6, -l2 / 2.0, -hs)},
             {AcGePoint3d(l1 / 2.0 + 0.5, face, -hs), AcGePoint3d(l1 / 2.0 + 0.5, -l2 / 2.0 - 0.6, -hs)},
             {AcGePoint3d(l1 / 2.0 + 0.5, face, -hs), AcGePoint3d(l1 / 2.0 + 0.5, -l2 / 2.0, -hs)},
             w,
             AcGePoint3d(l1 / 2.0 + 0.5, -l2 / 2.0 - 0.1, -hs),
             AcDbMText::kBottomRight,
             kY,
             kZ});
    }
}

#pragma once
// Label styles and recorded label graphics for the alignment label tests. A test style holds a
// tick (a line of length 1 starting at one anchor of the labelled object) and a text at the
// same anchor with the given contents, so each drawn label shows up as a two-point polyline
// whose start is the anchor, followed by the text lines of its contents.

#include "VdDbLabelStyle.h"
#include "VdRsAlignmentPlan.h"
#include "VdRsEntityCurve.h"
#include "VdRsEntitySpiral.h"
#include "VdRsEntityTangent.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDatabase.h"
#include "ed/EdSysVars.h"
#include "gi/GiDisplayList.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace algLabelDrawing
{
// Builds a plan element by element from a running end point and direction of travel (radians
// from the X axis). Radii of spirals are signed, positive turning clockwise, 1e20 at a tangent.
class RoadBuilder
{
public:
    RoadBuilder(VdRsAlignmentPlan& plan, const AcGePoint2d& start = AcGePoint2d(0, 0), double direction = 0.0)
        : m_plan(plan), m_point(start), m_direction(direction)
    {
    }
    void tangent(double length)
    {
        add(new VdRsEntityTangent(m_point, m_point + AcGeVector2d(std::cos(m_direction), std::sin(m_direction)) * length));
    }
    // A circular curve turning right (clockwise) or left through the angle.
    void curve(double radius, double sweep, bool right)
    {
        const double side = right ? -1.0 : 1.0;
        const double towards = m_direction + side * 1.5707963267948966;
        const AcGePoint2d centre = m_point + AcGeVector2d(std::cos(towards), std::sin(towards)) * radius;
        AcGeVector2d spoke = m_point - centre;
        spoke.rotateBy(side * sweep);
        add(new VdRsEntityCurve(m_point, centre, centre + spoke, right ? 1 : 0));
    }
    void spiral(double startRadius, double endRadius, double length)
    {
        add(new VdRsEntitySpiral(m_point, startRadius, m_direction, endRadius, length, 0.0));
    }
    AcGePoint2d point() const { return m_point; }

    // Appends an element made by the caller (numbered like the others).
    void add(VdRsEntity* element)
    {
        element->setNumber(m_plan.count() + 1);
        m_plan.append(element);
        m_point = element->endPoint(0);
        m_direction = element->endDirection(0);
    }

private:
    VdRsAlignmentPlan& m_plan;
    AcGePoint2d m_point;
    double m_direction;
};

// The token of a caption of the value kind, with a precision when one is given.
inline CString token(VdSt::ValueType type, const wchar_t* caption, int precision = -1)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, caption, nullptr));
    if (precision >= 0)
        if (VdStValueDouble* number = value->asDouble())
            number->setPrecision(static_cast<VdSt::PrecisionType>(precision));
    return value->formatString();
}

// A new label style in the database (closed) with a tick and a text at the anchor.
inline AcDbObjectId addStyle(AcDbDatabase& db, unsigned long anchor, const CString& contents, bool visible = true)
{
    auto* style = new VdDbLabelStyle;
    auto* tick = new VdRsLabelEntityLine(nullptr);
    tick->setName(L"tick");
    tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    tick->startPointAnchorPoint().setValue(anchor);
    tick->useEndPointAnchor().setValue(0);
    tick->length().setValue(1.0);
    tick->angle().setValue(0.0);
    style->layout().append(tick);
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(L"text");
    text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    text->anchorPoint().setValue(anchor);
    text->height().setValue(1.0);
    text->contents().setValue(contents);
    style->layout().append(text);
    style->visibility().setValue(visible ? 1 : 0);
    AcDbObjectId id;
    if (db.addAcDbObject(id, style) != Acad::eOk)
    {
        delete style;
        return AcDbObjectId::kNull;
    }
    style->close();
    return id;
}

// One drawn label: where its tick starts, the marker it was drawn under and its text lines.
struct Drawn
{
    AcGePoint3d at;
    Adesk::GsMarker marker = 0;
    std::wstring text;
};

inline std::vector<Drawn> labelsOf(const vdhost::GiDisplayList& list)
{
    std::vector<Drawn> labels;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
            labels.push_back({p.points[0], p.traits.marker, L""});
        else if (p.kind == vdhost::GiPrimitive::kText && !labels.empty())
            labels.back().text += (labels.back().text.empty() ? L"" : L"\n") + p.text;
    }
    return labels;
}

// Plan views look straight down.
inline void lookDown()
{
    vdhost::EdViewState view = vdhost::viewState();
    view.viewDir = AcGeVector3d(0, 0, 1);
    view.viewSize = 300.0;
    vdhost::setViewState(view);
}
} // namespace algLabelDrawing

#pragma once
// A drawing for the projection drawings of the band styles: an alignment (one tangent from the
// origin east, 2000 long, so plan stations are drawing lengths), a profile view over it with a
// plain or reversed view style, in-memory profiles, and helpers that draw into a display list
// and pick its lines and texts.

#include "ProfileViewTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbProfile.h"
#include "VdDbProfileView.h"
#include "VdDbProfileViewBandStyle.h"
#include "VdMtProfile.h"
#include "VdRsDisplayStyle.h"
#include "VdRsEntityTangent.h"

#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bandProj
{
// A drawn straight line (a two-point polyline primitive).
struct Line
{
    AcGePoint3d start;
    AcGePoint3d end;
    int color = 0;
};

// A drawn text: its string, the box corners (lower left, upper right of the corners' extents),
// its direction and height.
struct Text
{
    std::wstring text;
    AcGePoint3d min;
    AcGePoint3d max;
    AcGeVector3d direction;
    double height = 0.0;
    int color = 0;
    double midX() const { return (min.x + max.x) / 2.0; }
    double midY() const { return (min.y + max.y) / 2.0; }
};

inline std::vector<Line> linesOf(const vdhost::GiDisplayList& list)
{
    std::vector<Line> lines;
    for (const vdhost::GiPrimitive& primitive : list)
        if (primitive.kind == vdhost::GiPrimitive::kPolyline && primitive.points.size() == 2)
            lines.push_back({primitive.points[0], primitive.points[1], primitive.traits.color.colorIndex()});
    return lines;
}

inline std::vector<Text> textsOf(const vdhost::GiDisplayList& list)
{
    std::vector<Text> texts;
    for (const vdhost::GiPrimitive& primitive : list)
    {
        if (primitive.kind != vdhost::GiPrimitive::kText)
            continue;
        Text text;
        text.text = primitive.text;
        text.min = text.max = primitive.points.empty() ? AcGePoint3d() : primitive.points[0];
        for (const AcGePoint3d& point : primitive.points)
        {
            text.min.set(std::min(text.min.x, point.x), std::min(text.min.y, point.y), 0.0);
            text.max.set(std::max(text.max.x, point.x), std::max(text.max.y, point.y), 0.0);
        }
        text.direction = primitive.direction;
        text.height = primitive.height;
        text.color = primitive.traits.color.colorIndex();
        texts.push_back(text);
    }
    return texts;
}

// The lines from a to b in either direction, within the tolerance.
inline int countLines(const std::vector<Line>& lines, const AcGePoint2d& a, const AcGePoint2d& b, double tol = 1e-6)
{
    const auto same = [tol](const AcGePoint3d& p, const AcGePoint2d& q) {
        return std::abs(p.x - q.x) <= tol && std::abs(p.y - q.y) <= tol;
    };
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& line) {
        return (same(line.start, a) && same(line.end, b)) || (same(line.start, b) && same(line.end, a));
    }));
}

inline const Text* findText(const std::vector<Text>& texts, const std::wstring& string)
{
    for (const Text& text : texts)
        if (text.text == string)
            return &text;
    return nullptr;
}
} // namespace bandProj

class BandProjTest : public ProfileViewTest
{
protected:
    // Which of the base band style and a kind the test registered itself (the module's
    // application may already have done it).
    struct RegisteredClasses
    {
        bool base = false;
        bool kind = false;
    };
    template <class Kind> static RegisteredClasses registerBandStyle(const wchar_t* name)
    {
        RegisteredClasses registered;
        if (acrxClassDictionary->at(L"VdDbProfileViewBandStyle") == nullptr)
        {
            VdDbProfileViewBandStyle::rxInit();
            registered.base = true;
        }
        if (acrxClassDictionary->at(name) == nullptr)
        {
            Kind::rxInit();
            registered.kind = true;
        }
        acrxBuildClassHierarchy();
        return registered;
    }
    template <class Kind> static void unregisterBandStyle(const RegisteredClasses& registered)
    {
        if (registered.kind)
            deleteAcRxClass(Kind::desc());
        if (registered.base)
            deleteAcRxClass(VdDbProfileViewBandStyle::desc());
    }

    void SetUp() override
    {
        ProfileViewTest::SetUp();
        auto* alignment = new VdDbAlignment;
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 2000.0, 0.0)), 1);
        EXPECT_EQ(db->addAcDbObject(alignmentId, alignment), Acad::eOk);
        alignment->close();
    }
    void TearDown() override
    {
        while (VdMtProfile::s_pAlignmentView)
            VdMtProfile::closeAlignmentView();
        ProfileViewTest::TearDown();
    }

    // A view over the alignment, horizontal scale h, stations s0 to s1 (elevations 0 to 50), at
    // the position; reversed: the graph runs from right to left.
    AcDbObjectId addBandView(double h, double s0, double s1, bool reversed,
                             const AcGePoint3d& position = AcGePoint3d(0.0, 0.0, 0.0))
    {
        const AcDbObjectId viewId = addView(h, 1.0, position, s0, 0.0, s1, 50.0);
        const AcDbObjectId styleId = addViewStyle(reversed);
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForWrite);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        view->setStyleId(styleId);
        view->setAlignmentId(alignmentId);
        return viewId;
    }

    // Draws through the callback with the view open for read and its alignment cached as the
    // view alignment (when `bound`), into a new display list.
    vdhost::GiDisplayList drawWith(const AcDbObjectId& viewId,
                                   const std::function<void(AcGiWorldDraw*, VdDbProfileView*)>& drawBand,
                                   bool bound = true)
    {
        vdhost::GiDisplayList list;
        vdhost::GiDisplayContext context(list);
        AcDbObjectPointer<VdDbProfileView> view(viewId, AcDb::kForRead);
        EXPECT_EQ(view.openStatus(), Acad::eOk);
        if (bound)
        {
            EXPECT_EQ(VdMtProfile::openAlignmentView(view.object()), 1);
        }
        drawBand(&context.worldDraw(), view.object());
        if (bound)
        {
            VdMtProfile::closeAlignmentView();
        }
        return list;
    }

    // A calculated in-memory profile of the PVIs; a curve of the type and length at each
    // middle PVI when given.
    static std::unique_ptr<VdDbProfile> memoryProfile(std::initializer_list<AcGePoint2d> pvis,
                                                      VdRsProfilePVI::CurveType type = VdRsProfilePVI::kCurveNone,
                                                      double curveLength = 0.0)
    {
        auto profile = std::make_unique<VdDbProfile>();
        EXPECT_EQ(appendPVIs(*profile, pvis), 0);
        if (type != VdRsProfilePVI::kCurveNone)
        {
            for (int i = 1; i + 1 < profile->pviCount(); ++i)
            {
                EXPECT_EQ(profile->pviAt(i)->setCurve(type, VdRsProfilePVI::kConditionLengthProjection,
                                                      curveLength, 0.0, 0.0),
                          1);
            }
        }
        EXPECT_EQ(profile->calculate(), 1);
        return profile;
    }

    AcDbObjectId alignmentId;
};

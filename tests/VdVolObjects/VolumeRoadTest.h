#pragma once
// A road for the tests of the volumes module: the design-section road (alignment at 30 degrees
// from (10, 20), profile 100 at station 0 to 110 at 200, assembly with the lane "Lane") with the
// volumes module loaded, four sample lines at stations 50, 75, 100 and 125 (widths -30 and 30;
// the first is the road's own line, with its design section) listed in a sample group (groupId),
// cross sections made by addCrossSection, a ditch (shape coded "Ditch") by addDitch,
// and a test surface-section provider that answers the surfaces set by setSurface.
//
// The provider's surfaces are given in section coordinates (offset, elevation) as pieces; a
// piece is answered along any section line as fit points at distance offset + 30 from the
// line's first end (the fixture's lines all have the left width -30), so the module's
// (distance - |left width|) gives the offsets back.

#include "../VdCorObjects/RedSectionRoadTest.h"

#include "VdDbVolumeMaterialSection.h"

#include "VdDbCrossSection.h"
#include "VdDbSampleGroup.h"
#include "vdcrFunctions.h"

#include "ge/AcGePolyline2d.h"
#include "ge/AcGePolyline3d.h"
#include "rx/AcRxClass.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

// The registration the module's classes share: the class name, the parent, DWG version 29 and
// maintenance release 6, proxy flags 3071, the DXF name, and a proxy description of four fields
// ("|" between them) that names the module and holds the class's text.
inline void expectVolumeClassRegistration(const AcRxClass* cls, const wchar_t* name, const wchar_t* parent,
                                          const wchar_t* dxf, const wchar_t* text)
{
    ASSERT_NE(cls, nullptr) << CString(name).toUtf8();
    EXPECT_STREQ(cls->name(), name);
    ASSERT_NE(cls->myParent(), nullptr) << CString(name).toUtf8();
    EXPECT_STREQ(cls->myParent()->name(), parent);
    EXPECT_STREQ(cls->dxfName(), dxf);
    EXPECT_EQ(cls->proxyFlags(), 3071) << CString(name).toUtf8();
    int dwg = 0;
    int maintenance = 0;
    EXPECT_EQ(cls->getClassVersion(dwg, maintenance), Acad::eOk);
    EXPECT_EQ(dwg, 29) << CString(name).toUtf8();
    EXPECT_EQ(maintenance, 6) << CString(name).toUtf8();
    const std::wstring app = cls->appName() != nullptr ? cls->appName() : L"";
    EXPECT_NE(app.find(L"VdVolObjects"), std::wstring::npos) << CString(app.c_str()).toUtf8();
    EXPECT_NE(app.find(text), std::wstring::npos) << CString(app.c_str()).toUtf8();
    EXPECT_EQ(std::count(app.begin(), app.end(), L'|'), 3) << CString(app.c_str()).toUtf8();
}

class VolumeRoadTest : public RedSectionRoadTest
{
public:
    using Piece = std::vector<AcGePoint2d>;
    static inline const double kLeftWidth = 30.0;

protected:
    void SetUp() override
    {
        RedSectionRoadTest::SetUp();
        // The module registers its classes.
        ASSERT_TRUE(acrxLoadModule(L"VdVolObjects10.dbx", false));
        surfaces().clear();
        providerCalls() = 0;
        vdcrSetCorridorGetSurfaceSectionFunc(&testSurfaceSection);

        auto* group = new VdDbSampleGroup;
        group->setSectionsId(sectionsId);
        AcDbObjectId id;
        ASSERT_EQ(db->addAcDbObject(id, group), Acad::eOk);
        group->close();
        groupId = id;
        lineIds = {lineId, addSampleLine(75.0), addSampleLine(100.0), addSampleLine(125.0)};
        AcDbObjectPointer<VdDbSampleGroup> open(groupId, AcDb::kForWrite);
        ASSERT_EQ(open.openStatus(), Acad::eOk);
        for (const AcDbObjectId& line : lineIds)
            EXPECT_EQ(open->lineAppend(line), 1);
    }

    void TearDown() override
    {
        vdcrSetCorridorGetSurfaceSectionFunc(nullptr);
        surfaces().clear();
        acDocManager->closeAll();
        RedSectionRoadTest::TearDown();
    }

    // The provider's surface of the name: its pieces in section coordinates. A piece may be
    // empty (a polyline without fit points).
    static void setSurface(const CString& name, const std::vector<Piece>& pieces)
    {
        surfaces()[name] = pieces;
    }
    // How often the provider was asked.
    static int& providerCalls()
    {
        static int calls = 0;
        return calls;
    }

    // A cross section of the line under the name with the points (offset, elevation).
    AcDbObjectId addCrossSection(const AcDbObjectId& line, const wchar_t* name, const Piece& points)
    {
        auto* made = new VdDbCrossSection;
        made->setSampleLineId(line);
        made->setName(name);
        for (const AcGePoint2d& point : points)
            made->pointAppend(point.x, point.y);
        const AcDbObjectId id = addToModelSpace(made);
        AcDbObjectPointer<VdDbCrossSection> open(id, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() == Acad::eOk)
        {
            EXPECT_EQ(open->updateReferences(nullptr), 1);
        }
        return id;
    }

    // The ditch ("Ditch": corners (0, 0), (1, -1), (2, -1), (3, 0) from the lane's edge point,
    // area 2) on the lane's edge, and the road's design section calculated; its origin's
    // elevation (the profile's 102.5 at station 50) is added to the shape by the section.
    AcDbObjectId addDitch()
    {
        const AcDbObjectId id = addSubassembly(L"Ditch", assemblyId, link(laneId, 1, 0), L"Кювет");
        withSection([](VdDbRedSection& s) { s.reloadTargets(); });
        calculate();
        return id;
    }

    // A material section of the line and compute object, appended to model space and listed by
    // the line as the module's append notification lists it.
    AcDbObjectId addMaterialSection(const AcDbObjectId& line, const AcDbObjectId& computeObject,
                                    VdDbVolumeMaterialSection* made = nullptr)
    {
        if (made == nullptr)
            made = new VdDbVolumeMaterialSection;
        setLine(*made, line);
        made->setComputeMaterialId(computeObject);
        const AcDbObjectId id = addToModelSpace(made);
        const std::vector<AcDbObjectId> listed = materialSectionsOf(line);
        if (std::find(listed.begin(), listed.end(), id) == listed.end())
        {
            AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForWrite);
            EXPECT_EQ(open.openStatus(), Acad::eOk);
            if (open.openStatus() == Acad::eOk)
                open->addVolumeMaterialSectionId(id);
        }
        return id;
    }

    // The ids of the line's material sections, in its order.
    std::vector<AcDbObjectId> materialSectionsOf(const AcDbObjectId& line) const
    {
        std::vector<AcDbObjectId> ids;
        AcDbObjectPointer<VdDbSampleLine> open(line, AcDb::kForRead);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() == Acad::eOk)
            for (int i = 0; i < open->volumeMaterialSectionCount(); ++i)
                ids.push_back(open->volumeMaterialSectionId(i));
        return ids;
    }

    AcDbObjectId groupId;
    // The group's lines by station: 50, 75, 100, 125.
    std::vector<AcDbObjectId> lineIds;

private:
    // The sample line is set by the compute object, a friend of the section; the fixture does
    // the same through this derived access.
    struct SectionAccess : VdDbVolumeMaterialSection
    {
        static void setLine(VdDbVolumeMaterialSection& section, const AcDbObjectId& line)
        {
            (section.*(&SectionAccess::setSampleLineId))(line);
        }
    };
    static void setLine(VdDbVolumeMaterialSection& section, const AcDbObjectId& line)
    {
        SectionAccess::setLine(section, line);
    }

    static std::map<CString, std::vector<Piece>>& surfaces()
    {
        static std::map<CString, std::vector<Piece>> known;
        return known;
    }

    static int testSurfaceSection(const CString& name, AcGePolyline2d* sectionLine, AcArray<void*>& lines3d,
                                  AcArray<void*>& lines2d)
    {
        ++providerCalls();
        const auto found = surfaces().find(name);
        if (found == surfaces().end() || sectionLine == nullptr || sectionLine->numFitPoints() < 2)
            return 0;
        const AcGePoint2d start = sectionLine->fitPointAt(0);
        AcGeVector2d along = sectionLine->fitPointAt(sectionLine->numFitPoints() - 1) - start;
        along.normalize();
        for (const Piece& piece : found->second)
        {
            AcGePoint3dArray heights;
            AcGePoint2dArray distances;
            for (const AcGePoint2d& point : piece)
            {
                const double distance = point.x + kLeftWidth;
                const AcGePoint2d plan = start + along * distance;
                heights.append(AcGePoint3d(plan.x, plan.y, point.y));
                distances.append(AcGePoint2d(distance, point.y));
            }
            lines3d.append(new AcGePolyline3d(heights));
            lines2d.append(new AcGePolyline2d(distances));
        }
        return 1;
    }
};

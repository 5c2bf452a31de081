#pragma once
// Geological sections for the tests: a road (a straight alignment along +x from the origin,
// 200 long, with a ground profile) and the extended data that takes a section along it through
// boreholes; soil classes with hatch patterns for elements; the primitives a section draws
// (dragging or not); and a picture of drawing entities rendered through the host's graphics
// system (an offscreen device showing a window about a target point), with a count of the
// pixels a rectangle of it inks.

#include "DrawablePicture.h"
#include "GeologyPictureApplication.h"
#include "GeologyTestSupport.h"

#include "VdDbAlignment.h"
#include "VdDbGeologyClassGround.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologyExtendedData.h"
#include "VdDbGeologySection.h"
#include "VdDbProfile.h"
#include "VdRsEntityTangent.h"

#include "db/AcDbEntity.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectPointer.h"
#include "ge/AcGePoint3d.h"
#include "gi/GiDisplayContext.h"
#include "gi/GiDisplayList.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <vector>

inline vdhost::GiDisplayList geologySectionDrawn(const VdDbGeologySection& section, bool dragging = false)
{
    vdhost::GiDisplayList list;
    vdhost::GiDisplayContext context(list);
    context.setDragging(dragging);
    EXPECT_TRUE(const_cast<VdDbGeologySection&>(section).worldDraw(&context.worldDraw()));
    return list;
}

// Draws the drawing's entities in order, each opened for read, as the host draws them.
class GeologyEntitiesDrawable : public AcDbEntity
{
public:
    GeologyEntitiesDrawable(std::initializer_list<AcDbObjectId> ids) : m_ids(ids) {}

protected:
    Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override
    {
        for (const AcDbObjectId& id : m_ids)
        {
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
            if (entity.openStatus() == Acad::eOk)
                entity->worldDraw(worldDraw);
        }
        return true;
    }

private:
    std::vector<AcDbObjectId> m_ids;
};

// The picture of the drawable in a window of width x height drawing units about the target,
// rendered at the given pixel size.
inline QImage geologyPicture(AcDbEntity& drawable, const AcGePoint3d& target, double width, double height,
                             int pixelsWide, int pixelsHigh)
{
    vdgoTestPictureApplication();
    return vdtest::drawablePicture(drawable, target, width, height, pixelsWide, pixelsHigh);
}

// The pixels of the rectangle (corners in either order) that differ from the picture's corner.
inline int geologyInked(const QImage& image, int x0, int x1, int y0, int y1)
{
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = std::max(0, std::min(y0, y1)); y < std::min(image.height(), std::max(y0, y1)); ++y)
        for (int x = std::max(0, std::min(x0, x1)); x < std::min(image.width(), std::max(x0, x1)); ++x)
            count += image.pixel(x, y) != background ? 1 : 0;
    return count;
}

class GeologySectionTest : public GeologyTest
{
protected:
    // The road with its ground profile through the (station, elevation) points.
    void addRoad(std::initializer_list<AcGePoint2d> ground, AcDbObjectId& alignmentId, AcDbObjectId& profileId) const
    {
        auto* alignment = new VdDbAlignment;
        EXPECT_EQ(alignment->plan().append(new VdRsEntityTangent(0.0, 0.0, 200.0, 0.0)), 1);
        alignmentId = addToModelSpace(alignment);
        auto* profile = new VdDbProfile;
        profile->setAlignmentId(alignmentId);
        for (const AcGePoint2d& point : ground)
            profile->pviAppend(point.x, point.y);
        profileId = addObject(profile);
    }

    // The extended data of a section along the road through the boreholes in order, linked to
    // its site and the road.
    AcDbObjectId addRoadData(const AcDbObjectId& site, const AcDbObjectId& alignmentId, const AcDbObjectId& profileId,
                             const AcDbObjectId* holes, std::size_t count) const
    {
        auto* data = new VdDbGeologyExtendedData(site, alignmentId);
        for (std::size_t i = 0; i < count; ++i)
            data->boreholeAppend(holes[i]);
        data->setAlignmentProfileId(profileId);
        const AcDbObjectId id = addToModelSpace(data);
        AcDbObjectPointer<VdDbGeologyExtendedData> open(id, AcDb::kForWrite);
        open->updateReferences();
        return id;
    }

    // Each element's main soil class: a new class with the hatch pattern and scale.
    struct Pattern
    {
        AcDbObjectId element;
        const wchar_t* name;
        double scale;
    };
    void giveGroundClasses(std::initializer_list<Pattern> patterns) const
    {
        for (const Pattern& p : patterns)
        {
            auto* ground = new VdDbGeologyClassGround;
            ground->setHatchMainName(p.name);
            ground->setHatchMainScale(p.scale);
            const AcDbObjectId groundId = addObject(ground);
            AcDbObjectPointer<VdDbGeologyElement> element(p.element, AcDb::kForWrite);
            element->setGroundMain(groundId);
        }
    }
};

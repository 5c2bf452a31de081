// The match-properties protocol extension: registered with the host's classes and found
// through the class it is attached to, by that class and its children.

#include "db/AcDbCircle.h"
#include "db/AcDbCurve.h"
#include "db/AcDbLine.h"
#include "db/AcDbMatchProperties.h"
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

namespace dbMatchPropertiesTest
{
namespace
{
// Copies the colour only, and only when the flags allow it.
class ColourOnly : public AcDbMatchProperties
{
public:
    void copyProperties(AcDbEntity* source, AcDbEntity* target, unsigned int matchFlags) const override
    {
        if ((matchFlags & kColorFlag) != 0)
            target->setColorIndex(source->colorIndex());
    }
};

TEST(DbMatchProperties, AnExtensionAttachedToAClassCopiesForItsObjects)
{
    ASSERT_NE(AcDbMatchProperties::desc(), nullptr);
    EXPECT_EQ(AcDbMatchProperties::desc()->myParent(), AcRxObject::desc());
    EXPECT_EQ(AcDbMatchProperties::kColorFlag | AcDbMatchProperties::kLayerFlag | AcDbMatchProperties::kLtypeFlag |
                  AcDbMatchProperties::kThicknessFlag | AcDbMatchProperties::kLtscaleFlag,
              0x1Fu);

    ColourOnly extension;
    ASSERT_EQ(AcDbCurve::desc()->addX(AcDbMatchProperties::desc(), &extension), nullptr);
    AcDbLine source;
    source.setColorIndex(3);
    AcDbCircle target;
    const auto* found = AcDbMatchProperties::cast(target.isA()->queryX(AcDbMatchProperties::desc()));
    ASSERT_EQ(found, &extension);
    found->copyProperties(&source, &target, AcDbMatchProperties::kLayerFlag);
    EXPECT_EQ(target.colorIndex(), 256);
    found->copyProperties(&source, &target, AcDbMatchProperties::kColorFlag);
    EXPECT_EQ(target.colorIndex(), 3);
    // Classes outside the one it is attached to do not see it.
    EXPECT_EQ(AcDbEntity::desc()->queryX(AcDbMatchProperties::desc()), nullptr);
    EXPECT_EQ(AcDbCurve::desc()->delX(AcDbMatchProperties::desc()), &extension);
    EXPECT_EQ(AcDbLine::desc()->queryX(AcDbMatchProperties::desc()), nullptr);
}
} // namespace
} // namespace dbMatchPropertiesTest

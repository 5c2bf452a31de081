// The property-filter protocol extension: a class's extension rules on the user's
// customisation of the filters and on single properties, for the class and its children.

#include "db/AcDbCircle.h"
#include "db/AcDbCurve.h"
#include "db/AcDbLine.h"
#include "db/AcDbPropertyFilterCustomizationPE.h"
#include "rx/AcRxClass.h"

#include <gtest/gtest.h>

#include <string>

namespace dbPropertyFilterCustomizationTest
{
namespace
{
// Refuses customisation of the quick properties only and hides the property "Thickness".
class QuickOnly : public AcDbPropertyFilterCustomizationPE
{
public:
    bool vetoCustomization(int filterKind, AcRxClass* /*classObj*/) const override
    {
        return filterKind == kQuickProperties;
    }
    bool hidesProperty(int /*filterKind*/, const ACHAR* propertyName) const override
    {
        return std::wstring(propertyName) == L"Thickness";
    }
};

TEST(DbPropertyFilterCustomization, AClassExtensionRulesForItselfAndItsChildren)
{
    ASSERT_NE(AcDbPropertyFilterCustomizationPE::desc(), nullptr);
    EXPECT_EQ(AcDbPropertyFilterCustomizationPE::desc()->myParent(), AcRxObject::desc());

    // Without an extension everything may be customised and listed.
    EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isCustomizable(AcDbLine::desc(), 0));
    EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isPropertyListed(AcDbLine::desc(), 1, L"Thickness"));
    EXPECT_FALSE(AcDbPropertyFilterCustomizationPE::isCustomizable(nullptr, 0));
    EXPECT_FALSE(AcDbPropertyFilterCustomizationPE::isPropertyListed(AcDbLine::desc(), 0, nullptr));

    QuickOnly extension;
    ASSERT_EQ(AcDbCurve::desc()->addX(AcDbPropertyFilterCustomizationPE::desc(), &extension), nullptr);
    for (AcRxClass* cls : {AcDbCurve::desc(), AcDbLine::desc(), AcDbCircle::desc()})
    {
        EXPECT_FALSE(AcDbPropertyFilterCustomizationPE::isCustomizable(cls, AcDbPropertyFilterCustomizationPE::kQuickProperties));
        EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isCustomizable(cls, AcDbPropertyFilterCustomizationPE::kRolloverTooltip));
        EXPECT_FALSE(AcDbPropertyFilterCustomizationPE::isPropertyListed(cls, 0, L"Thickness"));
        EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isPropertyListed(cls, 0, L"Layer"));
    }
    // The extension is found through its protocol class.
    EXPECT_EQ(AcDbPropertyFilterCustomizationPE::cast(AcDbLine::desc()->queryX(AcDbPropertyFilterCustomizationPE::desc())), &extension);
    // The parent's classes are not affected.
    EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isCustomizable(AcDbEntity::desc(), 0));

    EXPECT_EQ(AcDbCurve::desc()->delX(AcDbPropertyFilterCustomizationPE::desc()), &extension);
    EXPECT_TRUE(AcDbPropertyFilterCustomizationPE::isCustomizable(AcDbLine::desc(), 0));
}
} // namespace
} // namespace dbPropertyFilterCustomizationTest

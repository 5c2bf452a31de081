#include "vdpfDemoLabels.h"

#include "VdDbLabelStyle.h"
#include "VdDbProfile.h"
#include "VdDbProfileLabelSet.h"
#include "VdPfStyleManager.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"
#include "VdRsProfileGenerator.h"

#include "db/AcDbObjectPointer.h"

namespace vdpfDemoLabelStyles
{
// The grade of each tangent 15 units before its middle, along it: at the middle of the road's
// fourth tangent the ground line crosses the design line and would run through the grade.
constexpr double kGradeBack = -15.0;

// Moves the texts of the tangent label style back along the tangent.
void moveGradeBack(const AcDbObjectId& styleId)
{
    AcDbObjectPointer<VdDbLabelStyle> style(styleId, AcDb::kForWrite);
    if (style.openStatus() != Acad::eOk)
        return;
    VdRsLabelLayout& layout = style->layout();
    for (int i = 0; i < layout.count(); ++i)
        if (VdRsLabelEntityText* text = layout.at(i)->asText())
            text->offsetX().setValue(kGradeBack);
}
} // namespace vdpfDemoLabelStyles

int vdpfDemoLabels(VdDbProfile& profile, AcDbDatabase* db)
{
    const VdPfStyleManager manager;
    if (db == nullptr || manager.profileRoot(db).isNull())
        return 0;
    {
        AcDbObjectPointer<VdDbProfileLabelSet> standard(manager.styleStandard(VdPf::kStyleLabelSet, db),
                                                        AcDb::kForRead);
        if (standard.openStatus() != Acad::eOk)
            return 0;
        profile.labelSet() = *standard.object();
    }
    VdDbProfileLabelSet& labels = profile.labelSet();
    for (int i = 0; i < labels.count(); ++i)
    {
        VdRsProfileGenerator* generator = labels.at(i);
        if (generator->generatorType() != VdRsProfileGenerator::kTangent)
            continue;
        vdpfDemoLabelStyles::moveGradeBack(generator->styleId());
    }
    return 1;
}

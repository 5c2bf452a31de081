// Updates and labels of the objects projected into a section view. Points are view coordinates
// (offset, elevation) that the view maps to the drawing.

#include "VdRsSectionViewProjectionSet.h"

#include "VdDbLabelStyle.h"
#include "VdDbSectionView.h"
#include "VdRsLabel.h"
#include "VdRsSectionViewProjection.h"
#include "vdscLabelFeatures.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

#include <iterator>

VdRsSectionViewProjectionSet::LayoutData VdRsSectionViewProjectionSet::layout_data;

namespace vdRsSectionViewProjectionSetDraw
{
constexpr double kUndefined = -1e20;
// The one selection marker of every projection label.
constexpr int kLabelMarker = -2147483647 - 1;
} // namespace vdRsSectionViewProjectionSetDraw

void VdRsSectionViewProjectionSet::updateProjections(const VdDbSampleLine* sampleLine)
{
    assertWriteEnabled();
    for (VdRsSectionViewProjection* projection : m_projections)
        projection->updateProjection(sampleLine);
}

void VdRsSectionViewProjectionSet::generateProjections(AcGiWorldDraw* draw) const
{
    using namespace vdRsSectionViewProjectionSetDraw;
    VdDbSectionView* view = ownerView();
    if (view == nullptr)
        return;
    layout_data.view = view;
    VdRsLabel label(nullptr);
    const AcGeBoundBlock2d window = view->bound();
    for (const VdRsSectionViewProjection* projection : m_projections)
    {
        if (projection->visibility() == 0 || projection->isValid() == 0 || !window.contains(projection->position()))
            continue;
        layout_data.projection = projection;
        AcDbObjectPointer<VdDbLabelStyle> style(projection->labelStyleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk || style->visibility() == 0)
            continue;
        draw->subEntityTraits().setSelectionMarker(kLabelMarker);
        connectToLabelStyleProjection(style.object());
        label.drawLabel(draw, style.object(), view);
        disconnectFromLabelStyle(style.object());
    }
}

void VdRsSectionViewProjectionSet::connectToLabelStyleProjection(VdDbLabelStyle* style)
{
    static const VdScLabelFeature kFeatures[] = {{L"Смещение", VdSt::kValueDistance},
                                                 {L"Отметка", VdSt::kValueElevation},
                                                 {L"Название проекции", VdSt::kValueString},
                                                 {L"Описание проекции", VdSt::kValueString},
                                                 {L"Тип объекта", VdSt::kValueString},
                                                 {L"Семантика - Материал", VdSt::kValueString},
                                                 {L"Семантика - Диаметр", VdSt::kValueDistance},
                                                 {L"Семантика - Количество", VdSt::kValueInteger},
                                                 {L"Семантика - Примечание", VdSt::kValueString},
                                                 {L"Название слоя", VdSt::kValueString}};
    static const VdScLabelAnchor kAnchors[] = {
        {L"Точка вставки", 90}, {L"Верх окна сечения", 91}, {L"Низ окна сечения", 92}};
    vdscConnectLabelStyle(style, kFeatures, std::size(kFeatures), kAnchors, std::size(kAnchors),
                          &layout_FeatureGetValue, &layout_FeatureGetLocation, &layout_FeatureGetDirection);
}

void VdRsSectionViewProjectionSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    vdscDisconnectLabelStyle(style);
}

int VdRsSectionViewProjectionSet::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue*)
{
    const VdRsSectionViewProjection* p = layout_data.projection;
    if (p == nullptr)
        return 1;
    if (name == L"Смещение")
        value = COleVariant(p->offset());
    else if (name == L"Отметка")
        value = COleVariant(p->elevation());
    else if (name == L"Название проекции")
        value = COleVariant(p->name());
    else if (name == L"Описание проекции")
        value = COleVariant(p->description());
    else if (name == L"Тип объекта")
        value = COleVariant(p->objectTypeLabel());
    else if (name == L"Семантика - Материал")
        value = COleVariant(p->semanticMaterial());
    else if (name == L"Семантика - Диаметр")
        value = COleVariant(p->semanticDiameter());
    else if (name == L"Семантика - Количество")
        value = COleVariant(static_cast<LONG>(p->semanticCount()));
    else if (name == L"Семантика - Примечание")
        value = COleVariant(p->semanticNote());
    else if (name == L"Название слоя")
        value = COleVariant(p->objectLayerName());
    return 1;
}

int VdRsSectionViewProjectionSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                            const VdRsLabelEntity*)
{
    const LayoutData& d = layout_data;
    if (d.projection == nullptr || d.view == nullptr)
        return 1;
    double elevation = 0.0;
    switch (anchor)
    {
    case 90:
        elevation = d.projection->elevation();
        break;
    case 91:
        elevation = d.view->maximumElevation();
        break;
    case 92:
        elevation = d.view->datumElevation();
        break;
    default:
        return 1;
    }
    const AcGePoint3d placed = d.view->transToAcad(d.projection->offset(), elevation, 0);
    point.set(placed.x, placed.y);
    return 1;
}

int VdRsSectionViewProjectionSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    direction = AcGeVector2d::kXAxis;
    return 1;
}

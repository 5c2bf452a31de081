// Updates and point labels of a sample line's projections in a section view. Points are
// section coordinates (offset, elevation) that the view maps to the drawing.

#include "VdRsProjectionSectionSet.h"

#include "VdDbLabelStyle.h"
#include "VdDbSectionView.h"
#include "VdRsLabel.h"
#include "VdRsProjectionSection.h"
#include "vdscLabelFeatures.h"

#include "db/AcDbObjectPointer.h"
#include "ge/AcGeBoundBlock2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector2d.h"
#include "gi/AcGiSubEntityTraits.h"
#include "gi/AcGiWorldDraw.h"
#include "mfc/COleVariant.h"

#include <iterator>

VdRsProjectionSectionSet::LayoutData VdRsProjectionSectionSet::layout_data;

namespace vdRsProjectionSectionSetDraw
{
// The one selection marker of every projection label.
constexpr int kLabelMarker = -2147483647 - 1;
} // namespace vdRsProjectionSectionSetDraw

void VdRsProjectionSectionSet::updateProjections(const VdDbSampleLine*, const VdDbSection*)
{
    assertWriteEnabled();
    for (VdRsProjectionSection* projection : m_projections)
        projection->updateProjection();
}

void VdRsProjectionSectionSet::generateProjections(AcGiWorldDraw* draw, const VdDbSectionView* view) const
{
    if (view == nullptr)
        return;
    layout_data.view = view;
    VdRsLabel label(nullptr);
    const AcGeBoundBlock2d window = view->bound();
    for (const VdRsProjectionSection* projection : m_projections)
    {
        layout_data.projection = projection;
        AcDbObjectPointer<VdDbLabelStyle> style(projection->pointLabelStyleId(), AcDb::kForRead);
        if (style.openStatus() != Acad::eOk || projection->visibility() == 0)
            continue;
        for (int i = 0; i < projection->pointCount(); ++i)
        {
            const AcGePoint2d point = projection->pointAt(i);
            if (!window.contains(point))
                continue;
            layout_data.point = point;
            draw->subEntityTraits().setSelectionMarker(vdRsProjectionSectionSetDraw::kLabelMarker);
            connectToLabelStyleProjection(style.object());
            label.drawLabel(draw, style.object(), const_cast<VdDbSectionView*>(view));
            disconnectFromLabelStyle(style.object());
        }
    }
}

void VdRsProjectionSectionSet::connectToLabelStyleProjection(VdDbLabelStyle* style)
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

void VdRsProjectionSectionSet::disconnectFromLabelStyle(VdDbLabelStyle* style)
{
    vdscDisconnectLabelStyle(style);
}

int VdRsProjectionSectionSet::layout_FeatureGetValue(const CString& name, COleVariant& value, const VdStValue*)
{
    const VdRsProjectionSection* p = layout_data.projection;
    if (p == nullptr)
        return 1;
    const VdRsProjectionSource& source = p->source();
    if (name == L"Смещение")
        value = COleVariant(layout_data.point.x);
    else if (name == L"Отметка")
        value = COleVariant(layout_data.point.y);
    else if (name == L"Название проекции")
        value = COleVariant(p->name());
    else if (name == L"Описание проекции")
        value = COleVariant(p->description());
    else if (name == L"Тип объекта")
        value = COleVariant(source.objectTypeName());
    else if (name == L"Семантика - Материал")
        value = COleVariant(source.semanticMaterial());
    else if (name == L"Семантика - Диаметр")
        value = COleVariant(source.semanticDiameter());
    else if (name == L"Семантика - Количество")
        value = COleVariant(static_cast<LONG>(source.semanticCount()));
    else if (name == L"Семантика - Примечание")
        value = COleVariant(source.semanticNote());
    else if (name == L"Название слоя")
        value = COleVariant(source.objectLayerName());
    return 1;
}

int VdRsProjectionSectionSet::layout_FeatureGetLocation(unsigned long anchor, AcGePoint2d& point,
                                                        const VdRsLabelEntity*)
{
    const LayoutData& d = layout_data;
    if (d.view == nullptr)
        return 1;
    double elevation = 0.0;
    switch (anchor)
    {
    case 90:
        elevation = d.point.y;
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
    const AcGePoint3d placed = d.view->transToAcad(d.point.x, elevation, 0);
    point.set(placed.x, placed.y);
    return 1;
}

int VdRsProjectionSectionSet::layout_FeatureGetDirection(AcGeVector2d& direction)
{
    direction = AcGeVector2d::kXAxis;
    return 1;
}

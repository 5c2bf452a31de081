/*
 * Ties projection label styles to fixed tables of values and anchors, and turns an anchor number
 * into a drawing point. The numbers in the anchor table are the cases of the switch in
 * vdscProjectionAnchorPoint, so the two must change together. The feature names must likewise
 * match, character for character, the strings compared in vdscProjectionFeatureValue, which leaves
 * the value as it was for any other name.
 */
#include "vdscProjectionLabels.h"

#include "VdDbSectionView.h"
#include "vdscLabelFeatures.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"

#include <iterator>

void vdscConnectProjectionLabelStyle(VdDbLabelStyle* style, VdStFeatureData::FeatureGetValueFunc value,
                                     VdStFeatureData::FeatureGetLocationFunc location,
                                     VdStFeatureData::FeatureGetDirectionFunc direction)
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
    vdscConnectLabelStyle(style, kFeatures, std::size(kFeatures), kAnchors, std::size(kAnchors), value, location,
                          direction);
}

void vdscProjectionAnchorPoint(unsigned long anchor, AcGePoint2d& point, const VdDbSectionView& view,
                               double offset, double elevation)
{
    double placedElevation = 0.0;
    switch (anchor)
    {
    case 90:
        placedElevation = elevation;
        break;
    case 91:
        placedElevation = view.maximumElevation();
        break;
    case 92:
        placedElevation = view.datumElevation();
        break;
    default:
        // Leaves before the transform, so the caller's point keeps whatever it held.
        return;
    }
    // The anchor changes only the elevation, never the offset: with offset 5, elevation 120 and a
    // datum of 100, anchor 90 transforms (5, 120) and anchor 92 transforms (5, 100). The z of the
    // result is dropped.
    const AcGePoint3d placed = view.transToAcad(offset, placedElevation, 0);
    point.set(placed.x, placed.y);
}

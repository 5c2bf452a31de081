#pragma once
// The labels of objects projected into a section view (not exported): the ten values and the
// three anchors every projection label style is connected to, the value of one feature and the
// drawing point of one anchor. A projection stands at (offset, elevation) in view coordinates.

#include "VdStFeatureData.h"

#include "mfc/COleVariant.h"
#include "mfc/CString.h"

class AcGePoint2d;
class VdDbLabelStyle;
class VdDbSectionView;

// Connects the style to the projection features ("Смещение" ... "Название слоя") and anchors
// (90 insertion point, 91 top of the view window, 92 bottom) with the given callbacks.
void vdscConnectProjectionLabelStyle(VdDbLabelStyle* style, VdStFeatureData::FeatureGetValueFunc value,
                                     VdStFeatureData::FeatureGetLocationFunc location,
                                     VdStFeatureData::FeatureGetDirectionFunc direction);

// The drawing point of an anchor: the projection's own elevation (90), the view's highest
// elevation (91) or its datum (92), at the projection's offset; point unchanged for any other.
void vdscProjectionAnchorPoint(unsigned long anchor, AcGePoint2d& point, const VdDbSectionView& view,
                               double offset, double elevation);

// Sets value to the feature called name; value unchanged for a name that is no feature. The
// projection gives its name and description, the source (the projected object, which may be
// the projection itself) its type text (through typeText) and its semantic texts and layer.
template <class Projection, class Source>
void vdscProjectionFeatureValue(const CString& name, COleVariant& value, double offset, double elevation,
                                const Projection& projection, const Source& source,
                                CString (Source::*typeText)() const)
{
    if (name == L"Смещение")
        value = COleVariant(offset);
    else if (name == L"Отметка")
        value = COleVariant(elevation);
    else if (name == L"Название проекции")
        value = COleVariant(projection.name());
    else if (name == L"Описание проекции")
        value = COleVariant(projection.description());
    else if (name == L"Тип объекта")
        value = COleVariant((source.*typeText)());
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
}

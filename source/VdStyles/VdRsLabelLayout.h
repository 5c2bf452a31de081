#pragma once
// The layout of a label style: the drawing recipe of a label. It holds an ordered list of label
// components with unique names (lines, texts and blocks drawn in list order), the typed
// properties that hold for the whole label (text style, visibility, display mode, output
// scaling, layer, orientation, plan readability, insertion), the permissions that the label
// editors read, and the feature data through which the labelled object supplies token values,
// anchor points and directions while a label is drawn. It is kept by value inside its label
// style, which is its owner style and its owner object, so editing a property or a component
// asserts write access on the style. The layout owns its components.
//
// Filing: version (UInt32, 2), the ten properties (text style, visibility, display mode, use
// scale, layer, orientation reference, plan readable text, plan readable bias, forced insertion
// type, forced inside curve), the entity type mask (UInt8), the display-tag, inside-curve and
// station-data permissions (Booleans; version 1 has no station-data permission), then the
// number of components (Int32) and for each its kind (Int32, VdSt::LabelEntityType) and its own
// fields. Version 0 reads nothing; a version above 2 is refused with eMakeMeProxy. A stored
// component of an unknown kind answers eIllegalEntityType, a count the stream cannot hold
// eFilerError; a refused read leaves the layout as it was, its components the same objects.
// The station-data view scales and the feature data are not filed.

#include "VdRsObject.h"
#include "VdSt.h"
#include "VdStFeatureData.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyLayer.h"
#include "VdStPropertyTextStyle.h"
#include "VdStylesExport.h"

#include "ge/AcArray.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class AcDbEntity;
class AcGiWorldDraw;
class VdRsLabelEntity;

class VD_STYLES_API VdRsLabelLayout : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // 110 degrees in radians: texts pointing between this and 360 degrees less are turned.
    static constexpr double kDefaultPlanReadableBias = 1.9198621771937625;
    // Lines, texts and blocks.
    static constexpr Adesk::UInt8 kAllEntityTypes = 7;

    // Properties at their defaults (the Standard text style and layer "0" of the working
    // database); the owner is the owner style and the owner object.
    explicit VdRsLabelLayout(AcDbObject* owner = nullptr);
    // A layout without owner that then takes the source's properties, settings and components.
    VdRsLabelLayout(const VdRsLabelLayout& source);
    // Copies the properties, the mask and the permissions, the station-data view scales, the
    // feature data and clones of the components (their names as they are); the copies belong
    // to this layout's own owner style, which is not copied.
    VdRsLabelLayout& operator=(const VdRsLabelLayout& source);
    // Deletes the components.
    ~VdRsLabelLayout() override;

    // Passes the owner on to every property and every component.
    void setOwnerDbObject(AcDbObject* owner) override;
    AcDbObject* ownerStyle() const { return m_pOwnerStyle; }
    // Stores the style and makes it the owner object of the layout and its properties.
    void setOwnerStyle(AcDbObject* style);

    VdStPropertyTextStyle& textStyle();
    const VdStPropertyTextStyle& textStyle() const;
    VdStPropertyBoolean& visibility();
    const VdStPropertyBoolean& visibility() const;
    VdStPropertyEnum& displayMode();
    const VdStPropertyEnum& displayMode() const;
    // On: components scale offsets and lengths by the drawing's output scale.
    VdStPropertyBoolean& useScale();
    const VdStPropertyBoolean& useScale() const;
    VdStPropertyLayer& layer();
    const VdStPropertyLayer& layer() const;
    VdStPropertyEnum& orientationReference();
    const VdStPropertyEnum& orientationReference() const;
    VdStPropertyBoolean& planReadableText();
    const VdStPropertyBoolean& planReadableText() const;
    VdStPropertyDouble& planReadableBias();
    const VdStPropertyDouble& planReadableBias() const;
    VdStPropertyEnum& forceInsertionType();
    const VdStPropertyEnum& forceInsertionType() const;
    VdStPropertyBoolean& forceInsideCurve();
    const VdStPropertyBoolean& forceInsideCurve() const;

    // The mask of component kinds that editors may add, and their three permissions.
    Adesk::UInt8 entityAllowedType() const;
    void setEntityAllowedType(Adesk::UInt8 mask);
    int allowDisplayTag() const;
    void setAllowDisplayTag(int allow);
    int allowInsideCurve() const;
    void setAllowInsideCurve(int allow);
    int allowStationData() const;
    void setAllowStationData(int allow);

    VdStFeatureData& featureData();
    const VdStFeatureData& featureData() const;

    // The components, in drawing order.
    int count() const;
    // Appends the component, which the layout then owns: 1. An unnamed component is named first
    // by nextEntityName of its kind. 0, with layout and component unchanged and the component
    // still the caller's, when a component of the layout has its name (or it is null).
    int append(VdRsLabelEntity* entity);
    // The component at the index; null outside 0..count-1.
    VdRsLabelEntity* at(int index) const;
    // The first component of the name (case-sensitive), or null.
    VdRsLabelEntity* at(const CString& name) const;
    // The index of the component of the name, or -1.
    int indexByName(const CString& name) const;
    int isNameExist(const CString& name) const;
    // Deletes the component; first every anchor of any component that names it returns to the
    // labelled object. An index outside the list changes nothing.
    void removeAt(int index);
    // 0 when no component has the name, else removes it as above and answers 1.
    int removeAt(const CString& name);
    // Deletes every component; no write access is asserted (reading uses it too).
    void removeAll();
    // Swap the component with its neighbour before or after it: 1, or 0 with nothing changed at
    // the first or last index (or outside the list). No write access is asserted: the caller
    // has the style open for write.
    int moveEntityUp(int index);
    int moveEntityDown(int index);

    // The base itself when neither a component nor the extra list has it, else the base
    // followed by " (1)", " (2)", ... : the first that is free.
    CString nextName(const CString& base, const AcArray<CString>* extra = nullptr) const;
    // "Отрезок.1", "Текст.2", "Блок.3", "Примитив.1" (another kind): the kind's caption
    // followed by the smallest number from 1 whose name neither a component nor the extra list
    // has; numbers freed by removed components are given again.
    CString nextEntityName(VdSt::LabelEntityType type, const AcArray<CString>* extra = nullptr) const;

    // The direction that components anchored to the labelled object at the anchor number are
    // turned by, not normalised: by the orientation reference, 0 the feature data's direction
    // (on location when it has that callback), 1 the X axis of the current UCS, otherwise (and
    // when the feature gives none) the world X axis.
    AcGeVector2d referenceDirection(unsigned long anchor) const;

    // Draws every component in list order; the layout's visibility is not tested here.
    void drawLayout(AcGiWorldDraw* worldDraw, AcDbEntity* labelled) const;
    // The leader of a dragged label: one two-point polyline from the location of anchor 12 to
    // that of anchor 13 (each (0, 0) unless the location callback gives it).
    void drawDragged(AcGiWorldDraw* worldDraw, AcDbEntity* labelled) const;
    // Appends, in list order, the plain entity of every component that has one; the caller owns
    // them. Answers 0.
    int getAcadEntities(AcArray<void*>& entities) const;

    // The horizontal and vertical scales of the profile view whose station data a label shows;
    // 1 by default. No access is asserted.
    void setViewScaleSD(double horizontal, double vertical);
    double scaleViewHorizontalSD() const;
    double scaleViewVerticalSD() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

private:
    VdStPropertyTextStyle m_textStyle;
    VdStPropertyBoolean m_visibility;
    VdStPropertyEnum m_displayMode;
    VdStPropertyBoolean m_useScale;
    VdStPropertyLayer m_layer;
    VdStPropertyEnum m_orientationReference;
    VdStPropertyBoolean m_planReadableText;
    VdStPropertyDouble m_planReadableBias;
    VdStPropertyEnum m_forceInsertionType;
    VdStPropertyBoolean m_forceInsideCurve;
    Adesk::UInt8 m_entityAllowedType = kAllEntityTypes;
    int m_allowDisplayTag = 0;
    int m_allowInsideCurve = 0;
    int m_allowStationData = 0;
    double m_scaleViewHorizontalSD = 1.0;
    double m_scaleViewVerticalSD = 1.0;
    AcArray<VdRsLabelEntity*> m_entities;
    VdStFeatureData m_featureData;
    AcDbObject* m_pOwnerStyle = nullptr; // not owned
};

#pragma once
// The layout of a label style: the typed properties that hold for the whole label (text style,
// visibility, display mode, output scaling, layer, orientation, plan readability, insertion)
// and the permissions that the label editors read. It is kept by value inside its label style,
// which is its owner style and its owner object, so editing a property asserts write access
// on the style. Label components are not part of this layout yet: it holds none.
//
// Filing: version (UInt32, 2), the ten properties (text style, visibility, display mode, use
// scale, layer, orientation reference, plan readable text, plan readable bias, forced insertion
// type, forced inside curve), the entity type mask (UInt8), the display-tag, inside-curve and
// station-data permissions (Booleans; version 1 has no station-data permission), then the
// number of components (Int32). Version 0 reads nothing; a version above 2 is refused with
// eMakeMeProxy; a stored layout with components cannot be read here and answers
// eNotImplementedYet; a count the stream cannot hold answers eFilerError.

#include "VdRsObject.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyLayer.h"
#include "VdStPropertyTextStyle.h"
#include "VdStylesExport.h"

#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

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
    // A layout without owner that then takes the source's properties and settings.
    VdRsLabelLayout(const VdRsLabelLayout& source);
    // Copies the properties, the mask and the permissions; the copies belong to this layout's
    // own owner style, which is not copied.
    VdRsLabelLayout& operator=(const VdRsLabelLayout& source);
    ~VdRsLabelLayout() override;

    // Passes the owner on to every property.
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
    AcDbObject* m_pOwnerStyle = nullptr; // not owned
};

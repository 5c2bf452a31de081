#pragma once
// A component of a label layout: a line, a text or a block placed relative to an anchor. The
// anchor is either a numbered point of the labelled object (the anchor entity g_strObject,
// "<ОБЪЕКТ>", with an anchor number that the feature data's location callback understands) or
// a point of another component of the same layout (that component's name with a point code of
// its kind: a line's 0 start, 1 middle, 2 end; a text's or block's 3 to 11, the nine points of
// its box row by row from the top left; a block's 12, its insertion point).
//
// Names are unique within the owning layout, never empty once appended and never g_strObject;
// they compare case-sensitively. The component belongs to the layout's owner object (the label
// style): every getter asserts read access on it, every setter write access.
//
// Filing of the base part, before each kind's own version and fields: version (UInt32, 2),
// name and description (Strings), then the visibility, plot-generation, display-mode and the
// three station-data name properties. Version 1 has the first two properties only (the others
// keep their values); version 0 holds nothing more; a newer version answers eMakeMeProxy.

#include "VdRsObject.h"
#include "VdSt.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyString.h"
#include "VdStylesExport.h"

#include "ge/AcGePoint2d.h"
#include "ge/AcGeVector2d.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <initializer_list>

class AcDbDwgFiler;
class AcDbEntity;
class AcGiWorldDraw;
class VdRsLabelEntityBlock;
class VdRsLabelEntityLine;
class VdRsLabelEntityText;
class VdRsLabelLayout;

class VD_STYLES_API VdRsLabelEntity : public VdRsObject
{
    friend class VdRsLabelLayout;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    ~VdRsLabelEntity() override;

    // Sets the owner of the record and of its six properties; each kind passes it on to its own
    // properties as well.
    void setOwnerDbObject(AcDbObject* owner) override;
    virtual VdSt::LabelEntityType type() const = 0;
    // A new component of the same kind with the same settings, owned by the caller; it keeps
    // this component's owner layout until a layout adopts it.
    virtual VdRsLabelEntity* clone() const = 0;
    // 1 when one of the component's anchor entities is the name, whether or not the anchor is
    // in use.
    virtual int isAnchor(const CString& name) const = 0;
    // Every anchor naming the name returns to the labelled object (write access).
    virtual void removeAnchor(const CString& name) = 0;
    // Whether the component called name may anchor itself to this one: 0 when one of this
    // component's anchors is that name or leads to it through other components, else 1.
    virtual int checkAnchor(const CString& name) const = 0;
    // A new plain entity of the component as drawn, owned by the caller; null when there is none.
    virtual AcDbEntity* acadEntity() const;
    // The point of a point code of the kind in drawing coordinates (g_ptUndefined2d when it has
    // none).
    virtual AcGePoint2d acadPointLocation(Adesk::UInt8 pointCode) const = 0;
    // The direction of the component; the X axis here.
    virtual AcGeVector2d acadDirection() const;
    // Draws the component for the labelled entity.
    virtual void drawEntity(AcGiWorldDraw* worldDraw, AcDbEntity* labelled) = 0;

protected:
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

public:
    CString name() const;
    // 1 when the name is the current one or was stored; 0, with nothing changed, for an empty
    // name, for g_strObject and for a name another component of the owner layout has. Anchors
    // of other components that name the old name are not updated.
    int setName(const CString& name);
    CString description() const;
    void setDescription(const CString& description);

    VdRsLabelLayout* ownerLayout() const;
    // 1 when some component of the owner layout, this one included, is anchored to this
    // component's name; 0 without an owner layout.
    int isNameUsed() const;

    VdStPropertyBoolean& visibility();
    const VdStPropertyBoolean& visibility() const;
    // On: the component is drawn while the drawing is plotted too.
    VdStPropertyBoolean& isPlotGeneration();
    const VdStPropertyBoolean& isPlotGeneration() const;
    VdStPropertyEnum& displayMode();
    const VdStPropertyEnum& displayMode() const;
    // Names of the station-data items whose values give the elevation of the component, of a
    // line's start and of its end. They are read by the labelled module's location callback,
    // which receives the component; the layout does not interpret them.
    VdStPropertyString& elevationSD();
    const VdStPropertyString& elevationSD() const;
    VdStPropertyString& startElevationSD();
    const VdStPropertyString& startElevationSD() const;
    VdStPropertyString& endElevationSD();
    const VdStPropertyString& endElevationSD() const;
    CString elevationSDString() const;
    CString startElevationSDString() const;
    CString endElevationSDString() const;

    // The point code that an anchor takes when a component of the kind becomes its anchor entity:
    // a line's start 0, a text's top left 3, a block's insertion point 12; 0 for another value.
    static Adesk::UInt32 defaultAnchorPoint(VdSt::LabelEntityType type);

    // The component as its kind, or null when it is of another kind.
    VdRsLabelEntityLine* asLine();
    const VdRsLabelEntityLine* asLine() const;
    VdRsLabelEntityText* asText();
    const VdRsLabelEntityText* asText() const;
    VdRsLabelEntityBlock* asBlock();
    const VdRsLabelEntityBlock* asBlock() const;

protected:
    // Empty name and description, properties at their defaults with the owner set first, no
    // owner layout.
    explicit VdRsLabelEntity(AcDbObject* owner);
    // The owner object, name, description, the six properties and the owner layout.
    VdRsLabelEntity(const VdRsLabelEntity& source);
    VdRsLabelEntity& operator=(const VdRsLabelEntity& source);

    void setOwnerLayout(VdRsLabelLayout* layout);

    // What the anchor setters of the kinds share. For g_strObject the anchor point becomes the
    // first anchor number registered in the owner layout's feature data (0 when none is
    // registered). For a component name the component must exist in the owner layout, must not
    // be this one and its checkAnchor must accept this component's name; the anchor point then
    // becomes defaultAnchorPoint of its kind. 1 with the anchor point set, 0 with it unchanged
    // when the anchor is refused. Nothing is asserted: the setter asserts write access.
    int prepareAnchor(const CString& anchorEntity, Adesk::UInt32& anchorPoint) const;
    // The anchor number that anchors returning to the labelled object take: the first one
    // registered in the owner layout's feature data, 0 when there is none.
    unsigned long featureAnchorNumber() const;
    // checkAnchor of a kind whose anchor entities are the list (start before end for a line).
    // A chain that comes back to a component already being checked (a cycle in stored data)
    // answers 0; a name no component has cannot lead anywhere and is passed over.
    int checkAnchorEntities(const CString& name, std::initializer_list<CString> anchorEntities) const;
    // The point of an anchor: for g_strObject the location callback's point of the anchor
    // number; for a component name that component's acadPointLocation of the point code.
    // g_ptUndefined2d when the callback gives none, the component is missing, the chain of
    // anchors leads back to a component already being resolved, or there is no owner layout.
    AcGePoint2d anchorPointLocation(const CString& anchorEntity, unsigned long anchorPoint) const;
    // The direction at an anchor: the owner layout's reference direction of the anchor number
    // for g_strObject, the anchor component's acadDirection otherwise; the zero vector when the
    // component is missing or the chain comes back to a component being resolved.
    AcGeVector2d anchorDirection(const CString& anchorEntity, unsigned long anchorPoint) const;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    // The anchor component named so, or null when it is missing, is this component or is
    // already resolving its own anchor (a cycle).
    const VdRsLabelEntity* anchorComponent(const CString& anchorEntity) const;

    CString m_name;
    CString m_description;
    VdStPropertyBoolean m_visibility;
    VdStPropertyBoolean m_isPlotGeneration;
    VdStPropertyEnum m_displayMode;
    VdStPropertyString m_elevationSD;
    VdStPropertyString m_startElevationSD;
    VdStPropertyString m_endElevationSD;
    VdRsLabelLayout* m_pOwnerLayout = nullptr; // not owned
    // How many anchor resolutions or checks of this component are under way; a chain of
    // anchors that meets a component with a non-zero count has closed into a cycle.
    mutable int m_anchorDepth = 0;
};

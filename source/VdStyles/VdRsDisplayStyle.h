#pragma once
// One named, separately switchable part of an object's graphics (the tangents, the curves, the
// arrows of an alignment...) with the properties it is drawn with: visibility, layer, colour,
// linetype, linetype scale and lineweight. Kept by value inside an object style, which owns,
// files and copies it.
//
// Resolution against the entity being drawn: layer "0" (or no layer), the linetype BYBLOCK,
// the colour BYBLOCK, the linetype scale -1e20 and the lineweight -2 take the entity's own
// value; the linetype BYLAYER and the lineweight -1 take the resolved layer's. The entity is
// known only within visibleForDraw, setSubEntityTraits and setEntityProperties, so one
// component serves every object that uses the style.
//
// Filing: version (UInt32, 2), name, visible, layer (hard pointer), colour, linetype (hard
// pointer), linetype scale, lineweight (Int32), hidden. Version 1 has no hidden flag; version
// 0 reads nothing; a version above 2 is refused with eMakeMeProxy. A layer read as null
// becomes layer "0" of the working database, a lineweight that is none of AcDb::LineWeight
// BYLAYER.

#include "VdRsObject.h"
#include "VdStylesExport.h"

#include "db/AcCmColor.h"
#include "db/AcDb.h"
#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class AcDbEntity;
class AcDbLayerTableRecord;
class AcGiSubEntityTraits;

class VD_STYLES_API VdRsDisplayStyle : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 2
    };

    // The linetype scale that stands for the entity's own.
    static constexpr double kByEntityScale = -1e20;

    // A component on layer "0" of the working database, colour BYLAYER, linetype BYBLOCK,
    // the entity's linetype scale and lineweight BYLAYER.
    VdRsDisplayStyle(const CString& name, AcDbObject* owner, int visible = 1, int hidden = 0);
    // An empty component (no layer, no linetype) to be read from a filer.
    explicit VdRsDisplayStyle(AcDbObject* owner = nullptr);
    // Every field and the owner reference; nothing is asserted.
    VdRsDisplayStyle(const VdRsDisplayStyle& source);
    VdRsDisplayStyle& operator=(const VdRsDisplayStyle& source);
    ~VdRsDisplayStyle() override;

    CString name() const;
    void setName(const CString& name);
    int visible() const;
    void setVisible(int visible);
    // The stored layer, not resolved.
    AcDbObjectId layerId() const;
    void setLayerId(const AcDbObjectId& id);
    // BYBLOCK resolves to the colour of the entity being drawn; BYLAYER stays as it is.
    AcCmColor color() const;
    void setColor(const AcCmColor& color);
    AcDbObjectId linetypeId() const;
    void setLinetypeId(const AcDbObjectId& id);
    double linetypeScale() const;
    void setLinetypeScale(double scale);
    AcDb::LineWeight lineWeight() const;
    void setLineWeight(AcDb::LineWeight weight);
    int isHidden() const;
    void setHidden(int hidden);

    // 0 when the component is switched off or its resolved layer is off or frozen.
    int visibleForDraw(AcDbEntity* entity) const;
    // Sets layer (not while a preview draws), colour, linetype, linetype scale and lineweight,
    // resolved against the entity, as the traits of what is drawn next.
    void setSubEntityTraits(AcGiSubEntityTraits* traits, AcDbEntity* entity) const;
    // The same five properties, resolved against the source, given to a plain entity made for
    // export (sub-entities included).
    void setEntityProperties(AcDbEntity* target, AcDbEntity* source) const;

    // The texts that the style editors show.
    CString visibleString() const;
    CString layerString() const;
    CString colorString() const;
    CString linetypeString() const;
    CString linetypeScaleString() const;
    CString lineWeightString() const;

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    // The resolved layer opened for read (the caller closes it), or null.
    AcDbLayerTableRecord* realLayer() const;

private:
    // The fields as filed, read by dwgInFields through readWhole.
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    // Whether the stored layer stands for the entity's: none, or layer "0".
    bool isEntityLayer() const;
    AcDbObjectId resolvedLayerId() const;

    mutable AcDbEntity* m_pCurrentEntity = nullptr; // not owned, set only during a call
    CString m_name;
    int m_visible = 1;
    AcDbObjectId m_layerId;
    AcCmColor m_color;
    AcDbObjectId m_linetypeId;
    double m_linetypeScale = kByEntityScale;
    AcDb::LineWeight m_lineWeight = AcDb::kLnWtByLayer;
    int m_hidden = 0;
};

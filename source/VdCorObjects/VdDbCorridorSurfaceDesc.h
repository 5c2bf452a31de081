#pragma once
// The surface or slope description of a corridor as older drawings kept it: an object of its
// own in the alignment's tree of corridor surface descriptions. Current drawings keep the
// descriptions inside the corridor data; at drawing load the module converts every such object
// into a description of the alignment's corridor data (exactly one of the two conversions acts,
// by isSlopeDescription) and erases it.
//
// So far the object holds the fields the conversions carry over. The legacy sampling values and
// the filing come with the rest of the corridor model; the class is not yet registered by the
// module.

#include "VdCorObjectsExport.h"

#include "VdCrAdditionalStationSet.h"
#include "VdCrSelectedCode.h"
#include "VdDbStyleObject.h"
#include "VdRsCorridorSlopeDescription.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"

class VdDbCorridorData;

class VD_COROBJECTS_API VdDbCorridorSurfaceDesc : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorSurfaceDesc);

    static constexpr Adesk::UInt32 kCurrentVersionNumber = 6;

    // A surface description (boundary type 1, different-type links on) made for the
    // construction object; the object's owner id is cleared.
    explicit VdDbCorridorSurfaceDesc(const AcDbObjectId& constructionId = AcDbObjectId::kNull);
    VdDbCorridorSurfaceDesc(const VdDbCorridorSurfaceDesc& source);
    VdDbCorridorSurfaceDesc& operator=(const VdDbCorridorSurfaceDesc& source);
    ~VdDbCorridorSurfaceDesc() override;
    // A copy made by the copy constructor.
    AcRxObject* clone() const override;

    // The corridor data open for write, this object for read. A surface description becomes a
    // new surface description of the corridor data: name (made unique), text, style, boundary,
    // side, link priority, the codes in order, every interval of the corridor in array order
    // (asking for its implicit stations when this object has any additional station set) and the
    // different-type-links switch. Nothing for a slope description.
    void convertToCoridorSurfaceDescription(VdDbCorridorData* data) const;
    // A slope description becomes a new slope description: name, text, style, side, link
    // priority, both edges' side, counting order and line number, every interval as above.
    // Nothing for a surface description.
    void convertToCoridorSlopeDescription(VdDbCorridorData* data) const;

    AcDbObjectId constructionId() const;
    // The selected codes of a surface description.
    const AcArray<VdCrSelectedCode>& codes() const;
    void appendCode(const VdCrSelectedCode& code);
    const AcArray<VdCrAdditionalStationSet>& additionalStationSets() const;
    void appendAdditionalStationSet(const VdCrAdditionalStationSet& set);
    AcDbObjectId styleId() const;
    void setStyleId(const AcDbObjectId& id);
    int boundaryType() const;
    void setBoundaryType(int type);
    int directionType() const;
    void setDirectionType(int type);
    int priorityLink() const;
    void setPriorityLink(int priority);
    int useDifferentTypeLinks() const;
    void setUseDifferentTypeLinks(int use);
    int isSlopeDescription() const;
    void setIsSlopeDescription(int slope);

    // The two edges of a slope description: side, counting order and line number.
    struct SlopeEdge
    {
        int directionType = 0;
        int calculateDirection = 2;
        int lineNumber = 0;
    };
    SlopeEdge slopeEdgeMin() const;
    void setSlopeEdgeMin(const SlopeEdge& edge);
    SlopeEdge slopeEdgeMax() const;
    void setSlopeEdgeMax(const SlopeEdge& edge);

private:
    AcArray<VdCrSelectedCode> m_codes;
    AcDbObjectId m_styleId;
    int m_boundaryType = 1;
    AcDbObjectId m_constructionId;
    int m_directionType = 0;
    int m_priorityLink = 0;
    int m_useDifferentTypeLinks = 1;
    int m_isSlopeDescription = 0;
    SlopeEdge m_slopeMin;
    SlopeEdge m_slopeMax;
    AcArray<VdCrAdditionalStationSet> m_additionalStationSets;
};

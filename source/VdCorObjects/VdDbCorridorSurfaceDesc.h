#pragma once
// The surface or slope description of a corridor as older drawings kept it: an object of its
// own in the alignment's tree of corridor surface descriptions. Current drawings keep the
// descriptions inside the corridor data; at drawing load the module converts every such object
// into a description of the alignment's corridor data (exactly one of the two conversions acts,
// by isSlopeDescription) and erases it.
//
// Besides what the conversions carry over, the object keeps what older drawings filed with it
// and nothing reads any more (legacy ids and flag, a sampling block, the slope code lists, the
// former owner): kept, copied and filed so that such a drawing saves as it was read.

#include "VdCorObjectsExport.h"

#include "VdCrAdditionalStationSet.h"
#include "VdCrSelectedCode.h"
#include "VdDbStyleObject.h"
#include "VdRsCorridorSlopeDescription.h"

#include "db/AcDbObjectId.h"
#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class VdDbCorridorData;

class VD_COROBJECTS_API VdDbCorridorSurfaceDesc : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbCorridorSurfaceDesc);

    // 1 the codes, legacy ids and flag, sampling block, boundary, construction, owner, style and
    // side; 2 adds the slope description's switch, code lists and edges; 3 the link priority;
    // 4 the different-type-links switch (after a Boolean and a double of no meaning now, filed
    // by version 4 only); 5 the additional station sets; 6 the former owner.
    static constexpr Adesk::UInt32 kCurrentVersionNumber = 6;

    // The sampling settings older drawings kept with a description: a switch, then three
    // rules of a kind, a step and a count. Only kept, copied and filed.
    struct LegacySamplingRule
    {
        int kind = 0;
        double step = 10.0;
        int count = 10;
    };
    struct LegacySampling
    {
        int enabled = 1;
        LegacySamplingRule rules[3];
    };

    // A surface description (boundary type 1, different-type links on) made for the
    // construction object; the object's owner id is cleared.
    explicit VdDbCorridorSurfaceDesc(const AcDbObjectId& constructionId = AcDbObjectId::kNull);
    VdDbCorridorSurfaceDesc(const VdDbCorridorSurfaceDesc& source);
    VdDbCorridorSurfaceDesc& operator=(const VdDbCorridorSurfaceDesc& source);
    ~VdDbCorridorSurfaceDesc() override;
    // A copy made by the copy constructor.
    AcRxObject* clone() const override;

    // After the style object's record: version (UInt32); code count (UInt32) and each code's
    // four items; legacy id count (UInt32) and the ids (hard pointers); the legacy flag
    // (Boolean); the sampling block (Boolean, then kind Int32, step Double, count Int32 of each
    // rule); boundary (Int32); construction, owner and style (hard pointers); side (Int32); from
    // version 2 the slope switch (Boolean), then for each edge its code count (UInt32), the
    // codes (String) and its side, counting order and line number (Int32); from 3 the link
    // priority (Int32); from 4 the different-type-links switch (Boolean); from 5 the station
    // set count (UInt32) and each set's record; from 6 the former owner (hard pointer).
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    // Reads versions 0 to 6 whole: a refused read (the style object's record refused, a
    // version above 6 (301), a count beyond what the filer holds, a failed item) leaves the
    // object as it was and answers the status. The owner filed with the record becomes the
    // object's owner; a record before version 6 was filed when the owner meant another thing,
    // so it becomes the former owner and the object has none. A drawing's record of version 6
    // leaves no former owner (the one filed is dropped); undo and copies keep it.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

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
    // The codes of each edge of a slope description (not converted).
    const AcArray<CString>& slopeCodesMin() const;
    void setSlopeCodesMin(const AcArray<CString>& codes);
    const AcArray<CString>& slopeCodesMax() const;
    void setSlopeCodesMax(const AcArray<CString>& codes);

    // What older drawings filed and nothing reads any more.
    const AcArray<AcDbObjectId>& legacyIds() const;
    void setLegacyIds(const AcArray<AcDbObjectId>& ids);
    int legacyFlag() const;
    void setLegacyFlag(int flag);
    LegacySampling legacySampling() const;
    void setLegacySampling(const LegacySampling& sampling);
    // The owner a record before version 6 named. Undo and copies keep it; a drawing's record
    // of version 6 leaves it null, as does a new object.
    AcDbObjectId formerOwnerId() const;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    AcArray<VdCrSelectedCode> m_codes;
    AcArray<AcDbObjectId> m_legacyIds;
    int m_legacyFlag = 0;
    AcDbObjectId m_styleId;
    LegacySampling m_legacySampling;
    int m_boundaryType = 1;
    AcDbObjectId m_constructionId;
    int m_directionType = 0;
    int m_priorityLink = 0;
    int m_useDifferentTypeLinks = 1;
    int m_isSlopeDescription = 0;
    AcArray<CString> m_slopeCodesMin;
    SlopeEdge m_slopeMin;
    AcArray<CString> m_slopeCodesMax;
    SlopeEdge m_slopeMax;
    AcArray<VdCrAdditionalStationSet> m_additionalStationSets;
    AcDbObjectId m_formerOwnerId;
};

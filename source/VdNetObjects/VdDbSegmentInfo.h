#pragma once
// The record of one segment of a utility line (from vertex i to vertex i + 1 of the net's
// plan polyline): the pipe (material, type, outer diameter, bottom elevations at both ends,
// slope), how it is laid (in a channel, in casings, number of pipes and cables, foundation)
// and a water value (-1: none). The net owns one per segment, in segment order, and files
// them inside its own record. The record owns its casings and embeds its channel.
//
// Filing: Int16 version 3, Boolean natural foundation, String foundation name, Double
// foundation width, Boolean in channel, the channel's record, Int32 pipe count, Int32 cable
// count (older records filed both counts as Boolean items of the same width, which read
// alike), Double diameter, Double start and end elevations, Double slope, String material,
// String type, Double water, Int16 casing count and each casing's record. A net read with a
// filing version below 6 stored no version item (read as 0); version 0 has neither casings
// nor channel, version 1 no channel, version 2 no foundation. A version above 3 answers
// eMakeMeProxy (301) and changes nothing.

#include "VdNetObjectsExport.h"

#include "VdDbChannel.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"

class AcDbDwgFiler;
class VdDbCase;
class VdDbNet;

class VD_NETOBJECTS_API VdDbSegmentInfo
{
public:
    // Diameter and slope start as the net's defaults (pipeDiamDefault, minBias).
    explicit VdDbSegmentInfo(VdDbNet* ownerNet);
    VdDbSegmentInfo(const VdDbSegmentInfo&) = delete;
    VdDbSegmentInfo& operator=(const VdDbSegmentInfo&) = delete;
    // Deletes the casings.
    virtual ~VdDbSegmentInfo();

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

    // Takes over the other record's owner net, diameter, slope, material, type, elevations,
    // in-channel flag, channel sizes, counts and foundation; water, casings and version stay.
    void copy(const VdDbSegmentInfo* other);

    // Setters checked through the owner net (write).
    CString materialPipe() const { return m_strMaterialPipe; }
    void setMaterialPipe(const CString& material);
    CString typePipe() const { return m_strTypePipe; }
    void setTypePipe(const CString& type);
    double pipeDiam() const { return m_dPipeDiam; }
    void setPipeDiam(double diameter);
    double zInStartOfSegment() const { return m_dZStart; }
    void setZInStartOfSegment(double z);
    double zInEndOfSegment() const { return m_dZEnd; }
    void setZInEndOfSegment(double z);
    double bias() const { return m_dBias; }
    void setBias(double bias);
    // The bulge of this segment in the net's polyline (by the record's position in the net's
    // list): 0 when not there; setBulge answers 0 then, else 1.
    double bulge() const;
    int setBulge(double bulge);

    // Setters without a check.
    int isInChannel() const { return m_bInChannel; }
    void setInChannel(int inChannel) { m_bInChannel = inChannel; }
    VdDbChannel* getChannel() { return &m_channel; }
    const VdDbChannel* getChannel() const { return &m_channel; }
    int pipeCount() const { return m_nPipeCount; }
    void setPipeCount(int count) { m_nPipeCount = count; }
    int cableCount() const { return m_nCableCount; }
    void setCableCount(int count) { m_nCableCount = count; }
    double water() const { return m_dWater; }
    void setWater(double water) { m_dWater = water; }
    int isFoundationNatural() const { return m_bFoundationNatural; }
    void setIsFoundationNatural(int natural) { m_bFoundationNatural = natural; }
    CString foundationName() const { return m_strFoundationName; }
    void setFoundationName(const CString& name) { m_strFoundationName = name; }
    double foundationWidth() const { return m_dFoundationWidth; }
    void setFoundationWidth(double width) { m_dFoundationWidth = width; }
    VdDbNet* ownerNet() const { return m_pOwnerNet; }
    short versionVdDbSegmentInfo() const { return m_nVersion; }

    // Casings: the record takes over an added casing and becomes its owner segment;
    // removeCase hands entry i to the caller without deleting it.
    int numberCases() const { return m_cases.length(); }
    VdDbCase* getCase(int index) const;
    void addCase(VdDbCase* casing);
    void removeCase(int index);

private:
    void assertNetWrite() const;
    int segmentIndex() const;

    CString m_strMaterialPipe;
    CString m_strTypePipe;
    double m_dPipeDiam = 0.0;
    double m_dZStart = 0.0;
    double m_dZEnd = 0.0;
    double m_dBias = 0.0;
    int m_bInChannel = 0;
    VdDbChannel m_channel;
    int m_nPipeCount = 1;
    int m_nCableCount = 1;
    double m_dWater = -1.0;
    VdDbNet* m_pOwnerNet = nullptr; // not owned
    AcArray<VdDbCase*> m_cases;     // owned
    int m_bFoundationNatural = 0;
    CString m_strFoundationName;
    double m_dFoundationWidth = 0.0;
    short m_nVersion = 3;
};

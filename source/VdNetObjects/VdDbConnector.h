#pragma once
// A connector vertex: a vertex at which other utility lines are joined. It keeps one entry
// per joined line in five parallel lists: the joined line's unique name, the id of the
// virtual copy of this connector at that line's end (the key), a join offset, a join
// projection and the joined segment's elevation. The same name may occur more than once.
// A connector in virtual mode (the copy at a joined line's end) refuses the list operations
// that would read or add entries (they answer 0).
//
// Filing: the vertex record, Int16 version 1, Double leaving and arriving segment offsets,
// Double leaving and arriving segment projections, Int32 count n, n Strings (names), then the
// keys (int list) and the offsets, projections and elevations (double lists) through
// AcGeDwgIO. A version above 1 answers eMakeMeProxy (301) and changes nothing.

#include "VdDbVertex.h"

#include "ge/AcArray.h"
#include "mfc/CString.h"

class VD_NETOBJECTS_API VdDbConnector : public VdDbVertex
{
public:
    explicit VdDbConnector(VdDbNet* ownerNet);
    VdDbConnector(const VdDbConnector& source) = default;
    VdDbConnector& operator=(const VdDbConnector& source) = default;
    ~VdDbConnector() override;

    int copyFrom(VdDbVertex* other) override;
    int copyDrawingParam(VdDbVertex* other) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    TypeVertex typeVertex() const override;
    int isKindOf(TypeVertex kind) const override;
    // The stored number kind.
    TypeVertexNumber typeVertexNumber() const override;

    int numJoinNet() const;
    int addJoinedNet(const CString& name, int key);
    int delJoinedNet(const CString& name);
    int delJoinedNet(int index);
    int getJoinedNet(int index, CString& name, int& key) const;
    int getJoinIndex(const CString& name, int key, int& index) const;
    int setJoinOffset(int index, double value);
    double joinOffset(int index) const;
    int setJoinProjection(int index, double value);
    double joinProjection(int index) const;
    int setElevationJoinSegment(int index, double value);
    double elevationJoinSegment(int index) const;
    // flag non-zero: the segment leaving the vertex; 0: the segment arriving.
    void setOffsetSegment(int flag, double value);
    double offsetSegment(int flag) const;
    void setProjectionSegment(int flag, double value);
    double projectionSegment(int flag) const;
    short versionVdDbConnector() const { return m_nVersionConnector; }

protected:
    Acad::ErrorStatus readConnectorRecord(AcDbDwgFiler* filer);
    Acad::ErrorStatus writeConnectorRecord(AcDbDwgFiler* filer) const;

private:
    bool validIndex(int index) const { return index >= 0 && index < m_joinNames.length(); }

    AcArray<CString> m_joinNames;
    AcArray<int> m_joinKeys;
    AcArray<double> m_joinOffsets;
    AcArray<double> m_joinProjections;
    AcArray<double> m_joinElevations;
    double m_dOffsetOut = 0.0;
    double m_dOffsetIn = 0.0;
    double m_dProjectionOut = 0.0;
    double m_dProjectionIn = 0.0;
    short m_nVersionConnector = 1;
};

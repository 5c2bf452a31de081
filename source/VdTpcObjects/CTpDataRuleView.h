#pragma once
// One drawing variant of a rule, selected by its number: the lines that run parallel to the
// polyline, each at its offset. With the offset request set the polyline supplies a width of
// its own and the view's offsets are scaled to it; with plinegen set the vertex border keeps
// signs clear of the polyline's vertices. A new view holds one line with all values 0.
//
// DWG: view number (Int16); flags (UInt8: bit 0 plinegen, bit 1 offset request); vertex border
// (Double); line count (Int16); each line.
// DXF: 280 view number; 90 flags; 40 vertex border; 70 line count; each line. A view numbered
// outside 0 to 255 has no DXF form.

#include "CTpDataRuleLine.h"

class VD_TPCOBJECTS_API CTpDataRuleView : public CTpDataBase
{
public:
    CTpDataRuleView();
    CTpDataRuleView(const CTpDataRuleView& other);
    CTpDataRuleView& operator=(const CTpDataRuleView& other);
    ~CTpDataRuleView() override;

    void SetVertexBorder(const double& border) { m_vertexBorder = border; }
    double GetVertexBorder() const { return m_vertexBorder; }
    // 1 for a value of 1, otherwise 0.
    void SetPlinegen(int value) { m_plinegen = value == 1 ? 1 : 0; }
    int GetPlinegen() const { return m_plinegen; }
    void SetOffsetRequest(int value) { m_offsetRequest = value == 1 ? 1 : 0; }
    int GetOffsetRequest() const { return m_offsetRequest; }
    int SetView(const int& number);
    int GetView() const { return m_view; }

    int GetCountLine() const { return static_cast<int>(m_lines.GetSize()); }
    // Null out of range; the view keeps the line.
    CTpDataRuleLine* GetLine(const int& index) const;
    // Appends lines with all values 0 up to count lines; never removes one.
    void SetLineCount(const int& count);
    // Has no effect: the line is neither stored nor deleted.
    void SetLine(const int& index, CTpDataRuleLine*& line);

    // The largest offset among lines at offsets >= 0 (0 when none); false with 0 for a view of
    // fewer than two lines.
    bool getWidthLeft(double& width) const;
    // The size of the most negative offset (0 when none); false with 0 below two lines.
    bool getWidthRight(double& width) const;
    // Left plus right part over all lines, whatever their number.
    double width() const;

    void Dump() override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

private:
    void removeAll();
    double leftPart() const;
    double rightPart() const;

    int m_offsetRequest = 0;
    int m_view = 0;
    int m_plinegen = 1;
    double m_vertexBorder = 0.1;
    CTypedPtrArray<CPtrArray, CTpDataRuleLine*> m_lines;
};

#pragma once
// One line of a rule view: a signed offset from the polyline's axis (positive to the left of
// the direction of travel), a width, an indent where the element sequence starts, and the
// ordered, repeating elements, which the line owns.
//
// DWG: offset, width, indent (Double each); element count (Int16); each element.
// DXF: 40 offset; 40 indent; 40 width; 70 element count; each element.

#include "CTpDataRuleSign.h"

#include "mfc/CPtrArray.h"
#include "mfc/CTypedPtrArray.h"

class VD_TPCOBJECTS_API CTpDataRuleLine : public CTpDataBase
{
public:
    CTpDataRuleLine();
    CTpDataRuleLine(const CTpDataRuleLine& other);
    CTpDataRuleLine& operator=(const CTpDataRuleLine& other);
    ~CTpDataRuleLine() override;

    void SetOffset(const double& offset) { m_offset = offset; }
    double GetOffset() const { return m_offset; }
    void SetIndent(const double& indent) { m_indent = indent; }
    double GetIndent() const { return m_indent; }
    // A negative width is ignored.
    void SetWidth(const double& width);
    double GetWidth() const { return m_width; }

    // Appends a valid element and takes it (1); a null or invalid one stays the caller's (0).
    int AddSubObject(CTpDataRuleSign*& element);
    int GetCountSubObject() const { return static_cast<int>(m_signs.GetSize()); }
    // Null out of range; the line keeps the element.
    CTpDataRuleSign* GetSubObject(const int& index) const;

    void Dump() override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

private:
    void removeAll();

    double m_indent = 0.0;
    double m_width = 0.0;
    double m_offset = 0.0;
    CTypedPtrArray<CPtrArray, CTpDataRuleSign*> m_signs;
};

#pragma once
// A geological index of the geology style tree: three parts, each a main text (n1 .. n3) with
// an upper index (h1 .. h3) and a lower index (l1 .. l3), and a colour (index 7 when new).
// indexFormat gives the whole index as an MText string with each part's indexes stacked at 0.6
// of the height.
//
// Filing (after the styled object's record): version (UInt32, 1), then n1, l1, h1, n2, l2, h2,
// n3, l3, h3 (String: each part's lower index before its upper index) and the colour. Version
// 0 reads nothing more; a newer version answers 301.

#include "VdGeoObjectsExport.h"

#include "VdDbStyleObject.h"

#include "db/AcCmColor.h"
#include "mfc/CString.h"

class VD_GEOOBJECTS_API VdDbGeologyClassGeoindex : public VdDbStyleObject
{
public:
    ACRX_DECLARE_MEMBERS(VdDbGeologyClassGeoindex);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdDbGeologyClassGeoindex();
    VdDbGeologyClassGeoindex(const VdDbGeologyClassGeoindex& source);
    VdDbGeologyClassGeoindex& operator=(const VdDbGeologyClassGeoindex& source);
    ~VdDbGeologyClassGeoindex() override;

    CString n1() const;
    void setN1(const CString& text);
    CString h1() const;
    void setH1(const CString& text);
    CString l1() const;
    void setL1(const CString& text);
    CString n2() const;
    void setN2(const CString& text);
    CString h2() const;
    void setH2(const CString& text);
    CString l2() const;
    void setL2(const CString& text);
    CString n3() const;
    void setN3(const CString& text);
    CString h3() const;
    void setH3(const CString& text);
    CString l3() const;
    void setL3(const CString& text);
    AcCmColor color() const;
    void setColor(const AcCmColor& color);

    // "\\Q0;\\A1;" then per part its main text and "{\\H0.6x;\\S<upper>^<lower>;}".
    CString indexFormat() const;

    // With any hard reference to the index, the drawing's borehole views and then its
    // geological sections redraw; with none nothing happens.
    void referenceUpdate() const override;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    // Parts 1 to 3: main text, upper index, lower index.
    CString m_text[3][3];
    AcCmColor m_color;
};

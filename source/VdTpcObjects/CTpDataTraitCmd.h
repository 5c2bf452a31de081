#pragma once
// One drawing command of a sign: its code and its parameter value (CTpDataTraitValue).
//
// DWG: code (UInt8); kind (UInt8); the payload by kind: 2, 3 UInt8; 4 Int16; 5 UInt16;
// 6 Int32; 7 UInt32; 8 Double; 9 the double list (AcGeDwgIO); 10 string; 11 x, y (Double),
// text (string), justification (UInt8); 12 height, width factor, obliquing angle (Double),
// font file (string). A code or kind of -1 reads back as 255.
// DXF: 70 code; 70 kind; the payload: 280; 70; 70; 90; 90; 40; the list (AcGeDxfIO); 1;
// 10 (x, y), 1, 280; 40, 40, 40, 1.

#include "CTpDataBase.h"
#include "CTpDataTraitValue.h"

class CTpDataTraitCmd : public CTpDataBase
{
public:
    // Code -1 with no value.
    CTpDataTraitCmd();
    // Prepared for the record form: code 20 an empty label, 22 an empty text style, 23 a
    // byte; any other code gives code -1.
    explicit CTpDataTraitCmd(int code);
    CTpDataTraitCmd(int code, const CTpDataTraitValue& value);
    CTpDataTraitCmd(const CTpDataTraitCmd& other);
    CTpDataTraitCmd& operator=(const CTpDataTraitCmd& other);
    ~CTpDataTraitCmd() override;

    int code() const { return m_code; }
    const CTpDataTraitValue& value() const { return m_value; }

    void Dump() override {}
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

private:
    int m_code = -1;
    CTpDataTraitValue m_value;
};

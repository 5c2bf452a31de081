#pragma once
// The value of one subassembly parameter, found by its key: a double, a boolean, an integer
// and a string slot (which one means something follows from the parameter's declaration,
// VdCrParam) and a redefined flag that callers set on a value changed in one design section.
// Kept inside a subassembly's or a design section's applied subassembly, whose owner object
// checks reads and writes.
//
// Drawing filing: version (UInt32, 0); key (String); redefined (Boolean); double (Double);
// boolean (Boolean); integer (Int32); string (String). A newer version is refused with 301.
// Archive filing (assembly archive): version (i32, 0); key (str); redefined (i32); double
// (f64); boolean (i32); integer (i32); string (str). A loaded value is never redefined.

#include "VdCorObjectsExport.h"

#include "VdRsObject.h"

#include "mfc/CMapStringToPtr.h"
#include "mfc/CString.h"
#include "mfc/CTypedPtrMap.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;
class CArchive;

class VD_COROBJECTS_API VdRsParamValue : public VdRsObject
{
public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 0
    };
    // The fewest bytes a value takes in an archive (two empty 8-bit strings of one byte):
    // what a count of values read from an archive is bounded by.
    static constexpr unsigned kMinArchiveBytes = 4 + 1 + 4 + 8 + 4 + 4 + 1;
    // The filer items of one value in a drawing.
    static constexpr int kFilerItems = 7;

    VdRsParamValue();
    // Key, flag and slots; no owner.
    VdRsParamValue(const VdRsParamValue& source);
    // Key, flag and slots; keeps its own owner.
    VdRsParamValue& operator=(const VdRsParamValue& source);
    ~VdRsParamValue() override;

    // Key and string case-sensitive, the double exactly.
    int operator==(const VdRsParamValue& other) const;

    CString key() const;
    void setKey(const CString& key);
    double valueDouble() const;
    void setValueDouble(double value);
    int valueBoolean() const;
    void setValueBoolean(int value);
    int valueInteger() const;
    void setValueInteger(int value);
    CString valueString() const;
    void setValueString(const CString& value);
    int isRedifined() const;
    void setRedifined(int redefined);

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    // Whole or not at all: a refused read (a newer version answers 301, a damaged stream the
    // filer's status) leaves the value as it was.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    // Stores or loads. 1 when written or read whole; 0 for a record of a newer version, which
    // leaves the value as it was after its version field. A stream that ends early throws the
    // archive's exception and leaves the value as it was.
    virtual int serialize(CArchive& ar);

private:
    void copyFields(const VdRsParamValue& source);

    CString m_key;
    int m_redefined = 0;
    double m_double = 0.0;
    int m_boolean = 0;
    int m_integer = 0;
    CString m_string;
};

// Values by their key (case-sensitive); who owns the values is the holder's business.
using VdRsParamValueMap = CTypedPtrMap<CMapStringToPtr, CString, VdRsParamValue*>;

#pragma once
// One column of a trench table style: the number of the segment or pit property it shows
// (VdRsNetTrenchSegment::PropertyType in a segment table, VdRsNetTrenchDitch::PropertyType in a
// pit table), its caption, width, visibility, editability, prefix, suffix, value kind, format
// string and totals switch. Columns are made by their style (createNewSegmentColumn,
// createNewDitchColumn), which owns the columns of its list. Accessors check nothing.
//
// Filing (version 1, UInt32): property type (Int32), caption (string), caption set, visible,
// editable (Booleans), width (double), prefix, suffix, format string (strings), value type
// (Int32), total value enabled (Boolean). The table type is not filed: it comes from the style.
// A version above 1 answers eMakeMeProxy (301) and reads nothing more; version 0 reads nothing.

#include "VdNetObjectsExport.h"

#include "VdRsObject.h"

#include "mfc/CString.h"
#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

class AcDbDwgFiler;

class VD_NETOBJECTS_API VdRsNetTrenchTableColumn : public VdRsObject
{
    friend class VdDbNetTrenchTableStyle;

public:
    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    VdRsNetTrenchTableColumn(const VdRsNetTrenchTableColumn& source);
    VdRsNetTrenchTableColumn& operator=(const VdRsNetTrenchTableColumn& source);
    ~VdRsNetTrenchTableColumn() override;

    // The table type of the column's style: 0 segment, 1 pit, 2 summary, -1 none.
    int tableType() const { return m_tableType; }
    int typeAsInt() const { return m_type; }
    // The property number in a segment table (resp. a pit table), -1 in any other.
    int typeAsTrenchSegment() const;
    int typeAsTrenchDitch() const;

    // The property's caption for the column's table type.
    CString name() const;
    // The segment property's caption for table type 0, the pit property's for 1, else empty.
    static CString name(int tableType, int property);

    // The caption stored by setCaption (even an empty one), else name().
    CString caption() const;
    void setCaption(const CString& caption);
    bool isCaptionSet() const { return m_captionSet; }

    bool visibility() const { return m_visibility; }
    void setVisibility(bool visibility) { m_visibility = visibility; }
    bool editable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }
    double width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    bool totalValueEnabled() const { return m_totalValueEnabled; }
    void setTotalValueEnabled(bool enabled) { m_totalValueEnabled = enabled; }
    CString prefix() const { return m_prefix; }
    void setPrefix(const CString& prefix) { m_prefix = prefix; }
    CString suffix() const { return m_suffix; }
    void setSuffix(const CString& suffix) { m_suffix = suffix; }
    CString formatString() const { return m_formatString; }
    void setFormatString(const CString& format) { m_formatString = format; }
    // A VdSt::ValueType; -1 for none.
    int valueType() const { return m_valueType; }
    void setValueType(int valueType) { m_valueType = valueType; }

    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);

protected:
    VdRsNetTrenchTableColumn(int tableType, int property);
    explicit VdRsNetTrenchTableColumn(int tableType);

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);

    int m_tableType = -1;
    Adesk::Int32 m_type = -1;
    CString m_caption;
    bool m_captionSet = false;
    bool m_visibility = false;
    bool m_editable = false;
    double m_width = 50.0;
    bool m_totalValueEnabled = false;
    CString m_prefix;
    CString m_suffix;
    CString m_formatString;
    Adesk::Int32 m_valueType = -1;
};

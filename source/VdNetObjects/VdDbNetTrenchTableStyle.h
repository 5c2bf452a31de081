#pragma once
// A trench table style: how a table of one trench's segments (table type 0), pits (1) or its
// summary (2) is laid out. It holds an ordered list of columns, each naming a numbered property
// of the segment or pit records, and the table-wide settings: the CAD table style to use (by
// name), the row height, the text of empty items, the separator of listed values, single-row
// mode, grouping by network type and the totals switch. The style owns its columns.
//
// Filing: the table style part, version (UInt32, 1), table type (Int32), empty item text
// (string), row height (double), CAD table style (string), separator (string), totals enabled,
// single row, group by network type (Booleans), column count (Int32), each column's own filing.
// A version above 1 answers eMakeMeProxy (301) with the style unchanged; a refused read changes
// nothing.

#include "VdNetObjectsExport.h"

#include "VdDbTableStyle.h"

#include "db/AcDbObjectId.h"
#include "mfc/CString.h"
#include "ge/AcArray.h"

class VdRsNetTrenchTableColumn;

class VD_NETOBJECTS_API VdDbNetTrenchTableStyle : public VdDbTableStyle
{
public:
    ACRX_DECLARE_MEMBERS(VdDbNetTrenchTableStyle);

    enum : Adesk::UInt32
    {
        kCurrentVersionNumber = 1
    };

    enum TableType : int
    {
        kTableNone = -1,
        kTableSegment = 0,
        kTableDitch = 1,
        kTableSummary = 2,
    };

    VdDbNetTrenchTableStyle();
    explicit VdDbNetTrenchTableStyle(TableType tableType);
    // Copies every field; the copy owns copies of the columns.
    VdDbNetTrenchTableStyle(const VdDbNetTrenchTableStyle& source);
    VdDbNetTrenchTableStyle& operator=(const VdDbNetTrenchTableStyle& source);
    ~VdDbNetTrenchTableStyle() override;

    TableType tableType() const;
    void setTableType(TableType tableType);
    CString emptyItemText() const;
    void setEmptyItemText(const CString& text);
    double rowHeight() const;
    void setRowHeight(double height);
    CString cadTableStyle() const;
    void setCadTableStyle(const CString& name);
    // The CAD table style named by cadTableStyle in the working database's table-style
    // dictionary; the database's current table style when it is not there.
    AcDbObjectId cadTableStyleId() const;
    CString separator() const;
    void setSeparator(const CString& separator);
    int totalValuesEnabled() const;
    void setTotalValuesEnabled(int enabled);
    int singleRow() const;
    void setSingleRow(int singleRow);
    int groupByTypeNet() const;
    void setGroupByTypeNet(int group);

    // Deletes every column, then builds the default column set of the table type: 29 segment
    // columns, 26 pit columns, none for the summary table (and any other type).
    virtual void createDefault();

    // A new column for the property, owned by the caller until appended or inserted; its owner
    // object is this style.
    VdRsNetTrenchTableColumn* createNewSegmentColumn(int property);
    VdRsNetTrenchTableColumn* createNewDitchColumn(int property);

    void append(VdRsNetTrenchTableColumn* column);
    // Index 0 to count; outside that range nothing changes and the caller keeps the column
    // (answer false).
    bool insertAt(int index, VdRsNetTrenchTableColumn* column);
    // Null outside 0 to count - 1.
    VdRsNetTrenchTableColumn* at(int index) const;
    // Deletes the column at the index; nothing outside 0 to count - 1.
    void removeAt(int index);
    void removeAll();
    int count() const;
    // 1 when the column swapped with its neighbour, 0 at the ends of the list.
    int moveColumnUp(int index);
    int moveColumnDown(int index);
    // The first column showing the property; null when none.
    VdRsNetTrenchTableColumn* columnByType(int property) const;
    // 1 when the style has at least one column.
    int isInited() const;

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
    Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
    void deleteColumns();

    TableType m_tableType = kTableNone;
    CString m_emptyItemText;
    double m_rowHeight = 5.0;
    CString m_cadTableStyle;
    CString m_separator = L"; ";
    bool m_totalValuesEnabled = true;
    bool m_singleRow = false;
    bool m_groupByTypeNet = true;
    AcArray<VdRsNetTrenchTableColumn*> m_columns;
};

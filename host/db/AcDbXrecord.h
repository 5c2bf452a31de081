#pragma once
// An xrecord: an object holding a chain of result buffers (any group codes but 5 and 105).
// Ids in groups 330-369 are filed as references (soft/hard pointer/ownership by range), so
// they survive save, reload and cloning.

#include "db/AcDbObject.h"

struct resbuf;

class AcDbXrecord : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(AcDbXrecord);
    AcDbXrecord();
    ~AcDbXrecord() override;

    // A copy of the data (null for none), which the caller frees with acutRelRb.
    Acad::ErrorStatus rbChain(resbuf** chain, AcDbDatabase* auxDb = nullptr) const;
    // Replaces the data with a copy of the chain starting at chain (a node with restype 0 and
    // no successor, or an empty chain, clears it). eInvalidResBuf for a group code that
    // cannot be stored (5, 105, an unknown code), nothing changed.
    Acad::ErrorStatus setFromRbChain(const resbuf& chain, AcDbDatabase* auxDb = nullptr);
    bool isXlateReferences() const { return m_xlateReferences; }
    void setXlateReferences(bool translate);
    AcDb::DuplicateRecordCloning mergeStyle() const { return m_mergeStyle; }
    void setMergeStyle(AcDb::DuplicateRecordCloning style);

    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
    resbuf* m_data = nullptr;
    bool m_xlateReferences = true;
    AcDb::DuplicateRecordCloning m_mergeStyle = AcDb::kDrcIgnore;
};

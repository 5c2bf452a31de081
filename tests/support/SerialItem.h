#pragma once
// A small serial class for archive and collection tests: an int and a WORD, schema 1. Its
// first object record is the new-class record FF FF 01 00 0A 00 'SerialItem' (tag, schema,
// name length, name), then the int and the WORD, little-endian. The test program defines it
// once with IMPLEMENT_SERIAL (SerialItem.cpp beside its tests).

#include "mfc/CArchive.h"
#include "mfc/CObject.h"

class SerialItem : public CObject
{
    DECLARE_SERIAL(SerialItem)
public:
    SerialItem() = default;
    SerialItem(int id, WORD flags) : m_id(id), m_flags(flags) {}
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << m_id << m_flags;
        else
            ar >> m_id >> m_flags;
    }
    int m_id = 0;
    WORD m_flags = 0;
};

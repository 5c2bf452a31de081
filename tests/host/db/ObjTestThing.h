#pragma once
// A small database class for the object-protocol tests: a value, a hard and a soft pointer,
// and an erase veto. Its run-time class is defined in DbObjectTableTest.cpp; tests call
// ObjTestThing::rxInit() before making one.

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObject.h"

class ObjTestThing : public AcDbObject
{
public:
    ACRX_DECLARE_MEMBERS(ObjTestThing);
    ObjTestThing() = default;
    explicit ObjTestThing(int value) : m_value(value) {}

    int value() const
    {
        assertReadEnabled();
        return m_value;
    }
    // The value without the open-state check, for reactors that look at closed objects.
    int rawValue() const { return m_value; }
    void setValue(int value)
    {
        assertWriteEnabled();
        m_value = value;
    }
    AcDbObjectId hardRef() const { return m_hard; }
    void setHardRef(AcDbObjectId id)
    {
        assertWriteEnabled();
        m_hard = id;
    }
    void setSoftRef(AcDbObjectId id)
    {
        assertWriteEnabled();
        m_soft = id;
    }
    // What subErase answers (eOk lets the erase happen).
    Acad::ErrorStatus eraseVeto = Acad::eOk;
    int subEraseCalls = 0;

    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeUInt32(kVersion);
        filer->writeInt32(m_value);
        filer->writeHardPointerId(m_hard);
        filer->writeSoftPointerId(m_soft);
        return filer->filerStatus();
    }
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        if (version > kVersion)
            return Acad::eMakeMeProxy;
        Adesk::Int32 value = 0;
        AcDbHardPointerId hard;
        AcDbSoftPointerId soft;
        filer->readInt32(&value);
        filer->readHardPointerId(&hard);
        filer->readSoftPointerId(&soft);
        if (filer->filerStatus() == Acad::eOk)
        {
            m_value = value;
            m_hard = hard;
            m_soft = soft;
        }
        return filer->filerStatus();
    }

protected:
    Acad::ErrorStatus subErase(Adesk::Boolean erasing) override
    {
        const Acad::ErrorStatus es = AcDbObject::subErase(erasing);
        if (es != Acad::eOk)
            return es;
        ++subEraseCalls;
        return eraseVeto;
    }

private:
    static constexpr Adesk::UInt32 kVersion = 1;
    int m_value = 0;
    AcDbObjectId m_hard;
    AcDbObjectId m_soft;
};

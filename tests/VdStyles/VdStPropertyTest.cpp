// Style properties: defaults and flags, comparison of values alone, copies, the owner's access
// checks, the names of the referenced records and the filing of every kind through a DWG
// filer and a drawing file, with the version ladder of the base part.

#include "StoreTestSupport.h"
#include "SymbolTableSupport.h"

#include "VdStPropertyBlock.h"
#include "VdStPropertyBoolean.h"
#include "VdStPropertyColor.h"
#include "VdStPropertyDouble.h"
#include "VdStPropertyEnum.h"
#include "VdStPropertyInteger.h"
#include "VdStPropertyLayer.h"
#include "VdStPropertyLinetype.h"
#include "VdStPropertyString.h"
#include "VdStPropertyTextStyle.h"

#include "AbortRecorder.h"
#include "TempFolder.h"

#include "db/AcDbDwgFiler.h"
#include "rx/AcRxMembers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vdStPropertyTest
{
namespace
{
// An object that holds one property of every kind and files them in order after its version.
class PropertyHolder : public AcDbObject
{
public:
    // Supplies desc() and rxInit(), which the fixture uses to register the class at run time;
    // without registration the drawing-file test could not get a PropertyHolder back.
    ACRX_DECLARE_MEMBERS(PropertyHolder);

    // Only five of the ten members receive the owner in the initializer list; the colour and the
    // four references start without one, so the loop sets it for all of them.
    PropertyHolder()
        : m_double(0.0, this), m_string(CString(), this), m_enum(0, this), m_boolean(1, this),
          m_integer(0, this)
    {
        for (VdStProperty* property : all())
            property->setOwnerDbObject(this);
    }

    // The order of this list is the filing order: dwgOutFields and dwgInFields both walk it, so a
    // reordering changes the stream, and a property left out is neither filed, flagged nor
    // checked.
    std::vector<VdStProperty*> all()
    {
        return {&m_double,  &m_string, &m_enum,     &m_boolean,   &m_color,
                &m_integer, &m_layer,  &m_linetype, &m_textStyle, &m_block};
    }

    // Files the base object first, then the holder's own version 1, then the properties. The
    // results of single properties are not looked at; a write error stays in the filer and comes
    // back as filerStatus.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
    {
        assertReadEnabled();
        const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
        if (es != Acad::eOk)
            return es;
        filer->writeUInt32(1);
        // all() is not const because it hands out writable pointers; the cast makes it usable
        // here, where the properties are only written to the filer.
        for (VdStProperty* property : const_cast<PropertyHolder*>(this)->all())
            property->dwgOutFields(filer);
        return filer->filerStatus();
    }
    // Mirrors dwgOutFields and stops at the first property that fails, since the rest of the
    // stream can no longer be matched to the properties.
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
    {
        assertWriteEnabled();
        Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
        if (es != Acad::eOk)
            return es;
        Adesk::UInt32 version = 0;
        filer->readUInt32(&version);
        for (VdStProperty* property : all())
            if ((es = property->dwgInFields(filer)) != Acad::eOk)
                return es;
        return filer->filerStatus();
    }

    VdStPropertyDouble m_double;
    VdStPropertyString m_string;
    VdStPropertyEnum m_enum;
    VdStPropertyBoolean m_boolean;
    VdStPropertyColor m_color;
    VdStPropertyInteger m_integer;
    VdStPropertyLayer m_layer;
    VdStPropertyLinetype m_linetype;
    VdStPropertyTextStyle m_textStyle;
    VdStPropertyBlock m_block;
};
} // namespace
} // namespace vdStPropertyTest

using vdStPropertyTest::PropertyHolder;
// Defined at global scope under the unqualified name that the using declaration provides.
// PROPERTYHOLDER is the DXF name and VdStylesTest the application name of the class.
ACRX_DXF_DEFINE_MEMBERS(PropertyHolder, AcDbObject, 29, 6, 0, PROPERTYHOLDER, VdStylesTest)

namespace vdStPropertyTest
{
namespace
{
using vdStoreTest::fileOut;

class VdStPropertyTest : public vdStoreTest::StoreTest
{
protected:
    // This static function hides the one of StoreTest, which must therefore be called by name. The
    // class is registered next, and the hierarchy is rebuilt last so that the new class takes part
    // in it.
    static void SetUpTestSuite()
    {
        vdStoreTest::StoreTest::SetUpTestSuite();
        PropertyHolder::rxInit();
        acrxBuildClassHierarchy();
    }
    static void TearDownTestSuite()
    {
        deleteAcRxClass(PropertyHolder::desc());
        vdStoreTest::StoreTest::TearDownTestSuite();
    }
};

struct Records
{
    AcDbObjectId layer, linetype, textStyle, block;
};

// The braces fill Records by position, so the calls must follow the order of its members: layer,
// linetype, text style, block. The ids belong to db and are of use only while it exists.
Records addRecords(AcDbDatabase& db)
{
    return {vdSymbolTest::addLayer(db, L"Оси"), vdSymbolTest::addLinetype(db, L"Штрих"),
            vdSymbolTest::addTextStyle(db, L"Надписи"), vdSymbolTest::addBlock(db, L"Знак")};
}

// Gives every property of the holder a value other than its default and flags 1, 1, 0.
void fill(PropertyHolder& holder, const Records& records)
{
    holder.m_double = 2.75;
    holder.m_string = CString(L"Пикет");
    holder.m_enum = 4u;
    holder.m_boolean = 0;
    AcCmColor red;
    red.setColorIndex(1);
    holder.m_color = red;
    // The smallest 32-bit integer, written as a subtraction because 2147483648 does not fit an
    // int; it checks that the full negative range survives filing.
    holder.m_integer = -2147483647 - 1;
    holder.m_layer = records.layer;
    holder.m_linetype = records.linetype;
    holder.m_textStyle = records.textStyle;
    holder.m_block = records.block;
    // The opposite of the fresh flags 0, 0, 1, so a flag that was not filed shows.
    for (VdStProperty* property : holder.all())
    {
        property->setLocked(1);
        property->setOverridden(1);
        property->setOverrideable(0);
    }
}

// The counterpart of fill for a holder read within the same database, since the references are
// compared as ids. The drawing-file test reads into another database and compares names instead.
void expectFilled(PropertyHolder& holder, const Records& records)
{
    EXPECT_EQ(holder.m_double.value(), 2.75);
    EXPECT_STREQ(holder.m_string.value(), L"Пикет");
    EXPECT_EQ(holder.m_enum.value(), 4u);
    EXPECT_EQ(holder.m_boolean.value(), 0);
    EXPECT_EQ(holder.m_color.value().colorIndex(), 1);
    EXPECT_EQ(holder.m_integer.value(), -2147483647 - 1);
    EXPECT_EQ(holder.m_layer.value(), records.layer);
    EXPECT_EQ(holder.m_linetype.value(), records.linetype);
    EXPECT_EQ(holder.m_textStyle.value(), records.textStyle);
    EXPECT_EQ(holder.m_block.value(), records.block);
    for (VdStProperty* property : holder.all())
    {
        EXPECT_EQ(property->locked(), 1);
        EXPECT_EQ(property->overridden(), 1);
        EXPECT_EQ(property->overrideable(), 0);
    }
}

TEST_F(VdStPropertyTest, AFreshPropertyHoldsItsKindsDefaultAndTheEditorFlags)
{
    VdStPropertyDouble number;
    VdStPropertyString text;
    VdStPropertyEnum choice;
    VdStPropertyBoolean flag;
    VdStPropertyColor color;
    VdStPropertyInteger integer;
    VdStPropertyLayer layer;
    VdStPropertyLinetype linetype;
    VdStPropertyTextStyle textStyle;
    VdStPropertyBlock block;
    const VdStProperty* all[] = {&number,  &text,  &choice,   &flag,      &color,
                                 &integer, &layer, &linetype, &textStyle, &block};
    for (const VdStProperty* property : all)
    {
        EXPECT_EQ(property->locked(), 0);
        EXPECT_EQ(property->overridden(), 0);
        EXPECT_EQ(property->overrideable(), 1);
        EXPECT_EQ(property->ownerDbObject(), nullptr);
    }
    EXPECT_EQ(number.value(), 0.0);
    EXPECT_STREQ(text.value(), L"");
    EXPECT_EQ(choice.value(), 0u);
    // The boolean starts at 1, unlike the other numbers, which start at 0.
    EXPECT_EQ(flag.value(), 1);
    EXPECT_TRUE(color.value().isByLayer());
    EXPECT_EQ(color.value().colorIndex(), 256);
    EXPECT_EQ(integer.value(), 0);
    EXPECT_TRUE(layer.value().isNull());
    EXPECT_TRUE(linetype.value().isNull());
    EXPECT_TRUE(textStyle.value().isNull());
    EXPECT_TRUE(block.value().isNull());
}

TEST_F(VdStPropertyTest, ComparesValuesAloneAndCopiesOwnerFlagsAndValue)
{
    VdStPropertyDouble a(1.5), b(1.5);
    b.setLocked(1);
    b.setOverrideable(0);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    EXPECT_TRUE(a == 1.5);
    // No tolerance is applied: a difference of 1e-10 already makes the values unequal.
    EXPECT_TRUE(a != 1.5000000001);
    // NaN follows the IEEE rule through both operators: it equals nothing, itself included, so ==
    // is false and != is true.
    const VdStPropertyDouble nan(std::numeric_limits<double>::quiet_NaN());
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(nan != std::numeric_limits<double>::quiet_NaN());

    const VdStPropertyString upper(L"Ось"), lower(L"ось");
    EXPECT_TRUE(upper != lower);
    EXPECT_TRUE(upper == CString(L"Ось"));

    AcCmColor red, alsoRed, green;
    red.setColorIndex(1);
    alsoRed.setColorIndex(1);
    green.setColorIndex(3);
    EXPECT_TRUE(VdStPropertyColor(red, nullptr) == alsoRed);
    EXPECT_TRUE(VdStPropertyColor(red, nullptr) != VdStPropertyColor(green, nullptr));
    EXPECT_TRUE(VdStPropertyBoolean(1) == 1);
    EXPECT_TRUE(VdStPropertyEnum(3u) != 2u);
    EXPECT_TRUE(VdStPropertyInteger(-7) == -7);

    // Declared before the properties that point to it, so it is destroyed after them.
    PropertyHolder owner;
    VdStPropertyString source(L"Текст", &owner);
    source.setOverridden(1);
    VdStPropertyString copy;
    copy = source;
    EXPECT_EQ(copy.ownerDbObject(), &owner);
    EXPECT_EQ(copy.overridden(), 1);
    EXPECT_STREQ(copy.value(), L"Текст");
    copy.value() += L" правка"; // the string is edited in place
    EXPECT_STREQ(copy.value(), L"Текст правка");
    EXPECT_STREQ(source.value(), L"Текст");
    const VdStPropertyString constructed(source);
    EXPECT_EQ(constructed.overridden(), 1);
    EXPECT_EQ(constructed.ownerDbObject(), &owner);
}

TEST_F(VdStPropertyTest, ReadsAndWritesGoThroughTheOwnersAccessChecks)
{
    AcDbDatabase db;
    AcDbObjectId id;
    // addAcDbObject passes the object to the database and leaves it open; from then on it must be
    // closed, not deleted.
    auto* made = new PropertyHolder;
    ASSERT_EQ(db.addAcDbObject(id, made), Acad::eOk);
    made->close();

    // Collects the messages of failed access checks, so that a forbidden write can be counted in
    // the test.
    AbortRecorder aborts;
    {
        AcDbObjectPointer<PropertyHolder> holder(id, AcDb::kForRead);
        ASSERT_EQ(holder.openStatus(), Acad::eOk);
        EXPECT_EQ(holder->m_double.value(), 0.0);
        EXPECT_TRUE(aborts.messages().empty());
        holder->m_double.setValue(3.0); // the owner is open for read only
    }
    // The read of value() added no message and the write exactly one. The count is then cleared,
    // so the next check sees only what happens under an open for write.
    EXPECT_EQ(aborts.messages().size(), 1u);
    aborts.clear();
    {
        AcDbObjectPointer<PropertyHolder> holder(id, AcDb::kForWrite);
        holder->m_double = 3.0;
        holder->m_block.setLocked(1);
    }
    EXPECT_TRUE(aborts.messages().empty());
    AcDbObjectPointer<PropertyHolder> holder(id, AcDb::kForRead);
    EXPECT_EQ(holder->m_double.value(), 3.0);
    EXPECT_EQ(holder->m_block.locked(), 1);
}

TEST_F(VdStPropertyTest, NamesTheReferencedRecordOrShowsThePlaceholder)
{
    AcDbDatabase db;
    const Records records = addRecords(db);
    EXPECT_STREQ(VdStPropertyLayer(records.layer, nullptr).name(), L"Оси");
    EXPECT_STREQ(VdStPropertyLinetype(records.linetype, nullptr).name(), L"Штрих");
    EXPECT_STREQ(VdStPropertyTextStyle(records.textStyle, nullptr).name(), L"Надписи");
    EXPECT_STREQ(VdStPropertyBlock(records.block, nullptr).name(), L"Знак");

    // The placeholder depends on the kind, not on the cause: a block shows the НЕТ text both when
    // unset and when its id is a layer, while the other kinds show the ERROR text.
    EXPECT_STREQ(VdStPropertyBlock().name(), L"**НЕТ**");
    EXPECT_STREQ(VdStPropertyLayer().name(), L"**ERROR**");
    // A record of another table is no record of the kind.
    EXPECT_STREQ(VdStPropertyLinetype(records.layer, nullptr).name(), L"**ERROR**");
    EXPECT_STREQ(VdStPropertyTextStyle(records.block, nullptr).name(), L"**ERROR**");
    EXPECT_STREQ(VdStPropertyBlock(records.layer, nullptr).name(), L"**НЕТ**");
    {
        AcDbObjectPointer<AcDbLayerTableRecord> layer(records.layer, AcDb::kForWrite);
        ASSERT_EQ(layer->erase(), Acad::eOk);
    }
    EXPECT_STREQ(VdStPropertyLayer(records.layer, nullptr).name(), L"**ERROR**");
}

TEST_F(VdStPropertyTest, EveryKindRoundTripsThroughTheOwnersFiler)
{
    AcDbDatabase db;
    const Records records = addRecords(db);
    PropertyHolder source;
    fill(source, records);
    vdhost::DwgMemoryFiler filer;
    // Reading starts below with no rewind, so fileOut has to leave the filer at its beginning.
    fileOut(source, filer);
    PropertyHolder read;
    ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    expectFilled(read, records);
    // The owner is not taken from the stream: each property still points to the holder that was
    // read, not to the source.
    for (VdStProperty* property : read.all())
        EXPECT_EQ(property->ownerDbObject(), &read);
}

TEST_F(VdStPropertyTest, TheBasePartsVersionLadder)
{
    struct Case
    {
        Adesk::UInt32 version;
        Acad::ErrorStatus status;
        int locked;   // after reading into a property locked 0
        double value; // after reading a value of 9.5 into one holding 1
    };
    // Version 0 has no flags, so locked stays 0 and 9.5 is read next; version 1 brings the flags
    // before the value; version 2 gives eMakeMeProxy and leaves both locked and the value 1.0 as
    // they were.
    const Case cases[] = {
        {0, Acad::eOk, 0, 9.5}, // no flags, the value still read
        {1, Acad::eOk, 1, 9.5},
        {2, Acad::eMakeMeProxy, 0, 1.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        vdhost::DwgMemoryFiler filer;
        // Builds the stream by hand in the order the property reads it: the version, the three
        // flags when there are any, and the value.
        filer.writeUInt32(c.version);
        if (c.version >= 1)
        {
            filer.writeBoolean(true);
            filer.writeBoolean(true);
            filer.writeBoolean(false);
        }
        filer.writeDouble(9.5);
        filer.rewind();
        VdStPropertyDouble property(1.0);
        EXPECT_EQ(property.dwgInFields(&filer), c.status);
        EXPECT_EQ(property.locked(), c.locked);
        // Only version 1 carries the false that turns overrideable to 0; the other two keep the
        // fresh value 1.
        EXPECT_EQ(property.overrideable(), c.version == 1 ? 0 : 1);
        EXPECT_EQ(property.value(), c.value);
    }

    // A stream that ends before the version.
    vdhost::DwgMemoryFiler empty;
    VdStPropertyString property(L"Остаётся");
    // The failed read must leave the text as it was, so an error does not cost the property its
    // old value.
    EXPECT_EQ(property.dwgInFields(&empty), Acad::eFilerError);
    EXPECT_STREQ(property.value(), L"Остаётся");
}

TEST_F(VdStPropertyTest, EveryKindRoundTripsThroughTheDrawingFile)
{
    TempFolder folder("vd-style-property");
    const std::filesystem::path file = folder / "properties.vdw";
    AcDbObjectId holderId;
    {
        // This database ends with the block, so the values checked afterwards come from the file.
        AcDbDatabase db;
        const Records records = addRecords(db);
        auto* holder = new PropertyHolder;
        fill(*holder, records);
        ASSERT_EQ(db.addAcDbObject(holderId, holder), Acad::eOk);
        holder->close();
        ASSERT_EQ(db.saveAs(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    }
    // Built without a default drawing, as readDwgFile requires, and tied to no document.
    AcDbDatabase read(false, true);
    ASSERT_EQ(read.readDwgFile(vdStoreTest::widePath(file).c_str()), Acad::eOk);
    AcDbObjectId id;
    ASSERT_EQ(read.getAcDbObjectId(id, false, holderId.handle()), Acad::eOk);
    AcDbObjectPointer<PropertyHolder> holder(id, AcDb::kForRead);
    ASSERT_EQ(holder.openStatus(), Acad::eOk);
    EXPECT_EQ(holder->m_double.value(), 2.75);
    EXPECT_STREQ(holder->m_string.value(), L"Пикет");
    EXPECT_EQ(holder->m_enum.value(), 4u);
    EXPECT_EQ(holder->m_boolean.value(), 0);
    EXPECT_EQ(holder->m_color.value().colorIndex(), 1);
    EXPECT_EQ(holder->m_integer.value(), -2147483647 - 1);
    // The ids are the records of the read drawing.
    EXPECT_STREQ(holder->m_layer.name(), L"Оси");
    EXPECT_STREQ(holder->m_linetype.name(), L"Штрих");
    EXPECT_STREQ(holder->m_textStyle.name(), L"Надписи");
    EXPECT_STREQ(holder->m_block.name(), L"Знак");
    for (VdStProperty* property : holder->all())
        EXPECT_EQ(property->locked(), 1);
}
} // namespace
} // namespace vdStPropertyTest

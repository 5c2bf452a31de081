/*
 * Checks that an xrecord keeps a resbuf chain unchanged through filers, copies and DXF, and that
 * it refuses chains and streams it cannot store. The fixture sets up a database with two target
 * objects and builds a sample chain that points to them, together with the text this chain must
 * give. Chains are compared through describe, and dataOf reads a record's data that way and frees
 * the copy. SetUp must have filled the ids and names before the sample or its text is built.
 */
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbXrecord.h"
#include "db/DwgIdCollector.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"
#include "rx/AcadErrorStatus.h"

#include "AbortRecorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace dbXrecordTest
{
namespace
{
// A chain written out as text, one "code:value" per node, so chains compare as strings. Ids
// show as the id's old id, binary chunks as their bytes in hexadecimal.
std::wstring describe(const resbuf* chain)
{
    std::wstring text;
    for (const resbuf* node = chain; node != nullptr; node = node->rbnext)
    {
        wchar_t buffer[128];
        // The code is formatted in the buffer, but strings are appended to the text directly, so a
        // long string is not cut off at 128 characters.
        std::swprintf(buffer, 128, L"%d:", node->restype);
        text += buffer;
        switch (vdResbufValueType(node->restype))
        {
        case VdResbufValueType::kString:
        case VdResbufValueType::kHandle:
            text += node->resval.rstring != nullptr ? node->resval.rstring : L"(null)";
            break;
        case VdResbufValueType::kReal:
            // 17 significant digits tell any two doubles apart, so a value that lost its last bit
            // on the way would show.
            std::swprintf(buffer, 128, L"%.17g", node->resval.rreal);
            text += buffer;
            break;
        case VdResbufValueType::kPoint3d:
            std::swprintf(buffer, 128, L"%.17g,%.17g,%.17g", node->resval.rpoint[0], node->resval.rpoint[1],
                          node->resval.rpoint[2]);
            text += buffer;
            break;
        case VdResbufValueType::kInt16:
        case VdResbufValueType::kBool:
            text += std::to_wstring(node->resval.rint);
            break;
        case VdResbufValueType::kInt32:
            text += std::to_wstring(node->resval.rlong);
            break;
        case VdResbufValueType::kInt64:
            text += std::to_wstring(node->resval.mnInt64);
            break;
        case VdResbufValueType::kName:
            // The first element of the name holds the old id, so the text can be matched against
            // asOldId without turning the name into an id.
            text += L"#" + std::to_wstring(node->resval.rlname[0]);
            break;
        case VdResbufValueType::kBinary:
            for (int i = 0; i < node->resval.rbinary.clen; ++i)
            {
                // Where char is signed, the byte ff would be widened to -1 and print as ffffffff;
                // the cast keeps it at two digits.
                std::swprintf(buffer, 128, L"%02x", static_cast<unsigned char>(node->resval.rbinary.buf[i]));
                text += buffer;
            }
            break;
        default:
            text += L"?";
            break;
        }
        text += L"|";
    }
    return text;
}

std::wstring dataOf(const AcDbXrecord& record)
{
    // rbChain allocates a copy that the caller frees. An empty record gives a null chain and
    // therefore an empty text.
    resbuf* chain = nullptr;
    EXPECT_EQ(record.rbChain(&chain), Acad::eOk);
    const std::wstring text = describe(chain);
    if (chain != nullptr)
        acutRelRb(chain);
    return text;
}

class DbXrecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Two objects the record's data points to.
        auto* softTarget = new AcDbXrecord;
        ASSERT_EQ(db.addAcDbObject(softId, softTarget), Acad::eOk);
        softTarget->close();
        auto* hardTarget = new AcDbXrecord;
        ASSERT_EQ(db.addAcDbObject(hardId, hardTarget), Acad::eOk);
        hardTarget->close();
        // The chain stores references as ads_name values, so the ids are converted once here for
        // use in the sample.
        ASSERT_EQ(acdbGetAdsName(softName, softId), Acad::eOk);
        ASSERT_EQ(acdbGetAdsName(hardName, hardId), Acad::eOk);
    }

    // The chain of the settings store and the product dictionary, with a point, a short, an
    // int64 and a binary chunk besides.
    resbuf* sampleChain()
    {
        // Code 330 is a soft pointer and 340 a hard one, so the sample holds both kinds of
        // reference. The caller must free the chain.
        resbuf* chain = acutBuildList(1, L"Имя", 40, 2.5, 90, -7, 330, softName, 340, hardName, 1000,
                                      L"Vardino", 10, point, 70, 12, 0);
        resbuf* tail = chain;
        while (tail->rbnext != nullptr)
            tail = tail->rbnext;
        // These nodes are filled in by hand. The chunk has a zero byte in the middle, so it
        // survives only if its length is used and it is not handled as a string. The integer is
        // beyond the 32-bit range, so a narrowed value would differ.
        tail->rbnext = acutNewRb(310);
        tail->rbnext->resval.rbinary.clen = 3;
        tail->rbnext->resval.rbinary.buf = new char[3]{'\x01', '\x00', '\xff'};
        tail->rbnext->rbnext = acutNewRb(160);
        tail->rbnext->rbnext->resval.mnInt64 = -5000000000LL;
        return chain;
    }

    std::wstring expectedSample() const
    {
        // The reals are sums of powers of two, so they are exact in binary and print short even
        // with 17 digits. The chunk 1, 0, 255 reads as 0100ff.
        return L"1:Имя|40:2.5|90:-7|330:#" + std::to_wstring(softId.asOldId()) + L"|340:#" +
               std::to_wstring(hardId.asOldId()) +
               L"|1000:Vardino|10:1,-2,3.25|70:12|310:0100ff|160:-5000000000|";
    }

    AcDbDatabase db{false};
    AcDbObjectId softId;
    AcDbObjectId hardId;
    ads_name softName;
    ads_name hardName;
    ads_point point = {1.0, -2.0, 3.25};
};

TEST_F(DbXrecordTest, DataRoundTripsThroughFilersAndCopies)
{
    auto* record = new AcDbXrecord;
    AcDbObjectId recordId;
    ASSERT_EQ(db.addAcDbObject(recordId, record), Acad::eOk);
    resbuf* chain = sampleChain();
    ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain); // the record keeps its own copy
    // Both settings are changed before filing, so that the checks on the copy can tell values that
    // were read from those a new record may start with.
    record->setMergeStyle(AcDb::kDrcReplace);
    record->setXlateReferences(false);
    EXPECT_EQ(dataOf(*record), expectedSample());

    // A copy filer keeps ids as they are; a drawing file's filer turns them into handles and back.
    struct Case
    {
        AcDb::FilerType type;
        AcDbDatabase* filerDb;
    };
    // The copy filer gets no database, while the file filer needs one to find the objects again
    // from their handles.
    for (const Case& c :
         {Case{AcDb::kCopyFiler, nullptr}, Case{AcDb::kFileFiler, &db}, Case{AcDb::kUndoFiler, &db}})
    {
        vdhost::DwgMemoryFiler filer(c.type, c.filerDb);
        ASSERT_EQ(record->dwgOutFields(&filer), Acad::eOk);
        filer.rewind();
        AcDbXrecord copy;
        ASSERT_EQ(copy.dwgInFields(&filer), Acad::eOk) << c.type;
        // The reader must stop exactly where the writer did; a remainder would mean that a field
        // was written and not read.
        EXPECT_TRUE(filer.atEnd());
        EXPECT_EQ(dataOf(copy), expectedSample()) << c.type;
        EXPECT_EQ(copy.mergeStyle(), AcDb::kDrcReplace);
        EXPECT_FALSE(copy.isXlateReferences());
    }

    AcDbXrecord copy;
    ASSERT_EQ(copy.copyFrom(record), Acad::eOk);
    EXPECT_EQ(dataOf(copy), expectedSample());
    record->close();

    // The ids found again are the targets' own.
    ASSERT_EQ(acdbOpenObject(record, recordId, AcDb::kForRead), Acad::eOk);
    resbuf* data = nullptr;
    ASSERT_EQ(record->rbChain(&data), Acad::eOk);
    record->close();
    AcDbObjectId id;
    // The three steps lead past codes 1, 40 and 90 to the fourth node, the 330 pointer.
    ASSERT_EQ(acdbGetObjectId(id, data->rbnext->rbnext->rbnext->resval.rlname), Acad::eOk);
    EXPECT_EQ(id, softId);
    acutRelRb(data);
}

TEST_F(DbXrecordTest, SetFromRbChainReplacesClearsAndRefusesCodesItCannotStore)
{
    AcDbXrecord record;
    resbuf* first = acutBuildList(1, L"a", 90, 1, 0);
    ASSERT_EQ(record.setFromRbChain(*first), Acad::eOk);
    acutRelRb(first);
    // The second chain shares no code with the first, so the expected text would show any node
    // left over from it.
    resbuf* second = acutBuildList(40, 0.5, 0);
    ASSERT_EQ(record.setFromRbChain(*second), Acad::eOk);
    acutRelRb(second);
    EXPECT_EQ(dataOf(record), L"40:0.5|");

    // Refused: the object's own handle codes, codes outside the DXF ranges, unknown codes;
    // the data stays as it was.
    for (int code : {5, 105, -1, static_cast<int>(RTSTR), 2000, 1072})
    {
        // A valid node comes first, so a record that stored nodes one by one would have changed
        // before it met the bad code.
        resbuf* bad = acutBuildList(1, L"kept?", 0);
        bad->rbnext = acutNewRb(code);
        // A node of a string type gets a real string, so the refusal is due to its code and not to
        // a null value.
        if (vdResbufValueType(code) == VdResbufValueType::kString ||
            vdResbufValueType(code) == VdResbufValueType::kHandle)
            bad->rbnext->resval.rstring = acutNewString(L"x");
        EXPECT_EQ(record.setFromRbChain(*bad), Acad::eInvalidResBuf) << code;
        acutRelRb(bad);
        EXPECT_EQ(dataOf(record), L"40:0.5|") << code;
    }

    // A lone code-0 node clears the data.
    resbuf* empty = acutNewRb(0);
    ASSERT_EQ(record.setFromRbChain(*empty), Acad::eOk);
    acutRelRb(empty);
    // The pointer starts as a value that is not null, so the check below proves that rbChain sets
    // it to null and does not just leave it alone. It is never followed.
    resbuf* none = reinterpret_cast<resbuf*>(1);
    ASSERT_EQ(record.rbChain(&none), Acad::eOk);
    EXPECT_EQ(none, nullptr);
}

TEST_F(DbXrecordTest, HardPointersInTheDataAreHardReferences)
{
    auto* record = new AcDbXrecord;
    ASSERT_EQ(db.addAcDbObject(record), Acad::eOk);
    resbuf* chain = sampleChain();
    ASSERT_EQ(record->setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);

    vdhost::DwgIdCollector collector(&db);
    ASSERT_EQ(record->dwgOutFields(&collector), Acad::eOk);
    std::vector<vdhost::DwgIdCollector::Kind> kinds;
    for (const vdhost::DwgIdCollector::Reference& reference : collector.references())
    {
        // The object's own fields may refer to other objects too, so just the two targets are
        // kept. Their kinds follow the order of the chain, 330 before 340.
        if (reference.id == softId || reference.id == hardId)
            kinds.push_back(reference.kind);
    }
    EXPECT_EQ(kinds, (std::vector<vdhost::DwgIdCollector::Kind>{vdhost::DwgIdCollector::Kind::kSoftPointer,
                                                                vdhost::DwgIdCollector::Kind::kHardPointer}));
    record->close();

    AcDbObjectIdArray ids;
    ids.append(softId);
    ids.append(hardId);
    // The counts start at 99, so the expected 0 for the soft target must have been written by the
    // call. The hard target counts 1, from the single 340 node in the sample.
    Adesk::UInt32 counts[2] = {99, 99};
    ASSERT_EQ(db.countHardReferences(ids, counts), Acad::eOk);
    EXPECT_EQ(counts[0], 0u);
    EXPECT_EQ(counts[1], 1u);
}

TEST_F(DbXrecordTest, DxfFilingWritesTheDataWithItsOwnCodes)
{
    AcDbXrecord record;
    resbuf* chain = acutBuildList(1, L"Width", 40, 2.5, 280, 3, 340, hardName, 0);
    ASSERT_EQ(record.setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    record.setMergeStyle(AcDb::kDrcMangleName);

    vdhost::DxfMemoryFiler filer;
    ASSERT_EQ(record.dxfOutFields(&filer), Acad::eOk);
    std::vector<int> codes;
    bool afterMarker = false;
    for (const vdhost::DxfMemoryFiler::Item& item : filer.items())
    {
        // Everything before the marker belongs to the base class and is skipped. The flag is set
        // ahead of the second test, so the marker's own code 100 is the first in the list.
        if (item.code == AcDb::kDxfSubclass && item.text == L"AcDbXrecord")
            afterMarker = true;
        if (afterMarker)
            codes.push_back(item.code);
    }
    // The merge style comes first as 280; a 280 of the data later is data.
    EXPECT_EQ(codes, (std::vector<int>{100, 280, 1, 40, 280, 340}));

    filer.rewind();
    AcDbXrecord copy;
    ASSERT_EQ(copy.dxfInFields(&filer), Acad::eOk);
    // The first 280 must be taken as the merge style and the second left in the data as 280:3.
    // Mixing them up would change both this value and the text below.
    EXPECT_EQ(copy.mergeStyle(), AcDb::kDrcMangleName);
    EXPECT_EQ(dataOf(copy), L"1:Width|40:2.5|280:3|340:#" + std::to_wstring(hardId.asOldId()) + L"|");

    // Without the subclass marker the read fails with the sequence status.
    vdhost::DxfMemoryFiler wrong;
    wrong.writeItem(1, L"no marker");
    wrong.rewind();
    EXPECT_EQ(copy.dxfInFields(&wrong), Acad::eBadDxfSequence);
}

TEST_F(DbXrecordTest, DamagedOrNewerStreamsLeaveTheDataAsItWas)
{
    AcDbXrecord source;
    resbuf* chain = sampleChain();
    ASSERT_EQ(source.setFromRbChain(*chain), Acad::eOk);
    acutRelRb(chain);
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    ASSERT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    const std::vector<std::uint8_t> whole = filer.bytes();

    AcDbXrecord target;
    resbuf* kept = acutBuildList(1000, L"kept", 0);
    ASSERT_EQ(target.setFromRbChain(*kept), Acad::eOk);
    acutRelRb(kept);
    // Every length short of the full stream is tried, from no bytes up to one byte missing, so
    // each field is cut off at some point. The same target is used throughout, so a partial change
    // in any pass would be seen.
    for (size_t length = 0; length < whole.size(); ++length)
    {
        filer.setBytes(whole.data(), length);
        EXPECT_NE(target.dwgInFields(&filer), Acad::eOk) << length;
        EXPECT_EQ(dataOf(target), L"1000:kept|") << length;
    }

    vdhost::DwgMemoryFiler newer(AcDb::kCopyFiler);
    // The qualified call writes a valid base part, so the read gets as far as the record's own
    // fields. There it finds the number 2 and answers with eMakeMeProxy, a status of its own that
    // differs from a plain read error.
    ASSERT_EQ(source.AcDbObject::dwgOutFields(&newer), Acad::eOk);
    newer.writeUInt32(2);
    newer.rewind();
    EXPECT_EQ(target.dwgInFields(&newer), Acad::eMakeMeProxy);
    EXPECT_EQ(dataOf(target), L"1000:kept|");
}

TEST_F(DbXrecordTest, ChangingARecordOpenForReadGoesThroughTheAbortHandler)
{
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    ASSERT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    record->close();
    ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForRead), Acad::eOk);
    // The recorder is created after the open, so the one message counted comes from the change.
    // The chain is freed by the caller here as well, since the record does not take it over.
    AbortRecorder recorder;
    resbuf* chain = acutBuildList(90, 5, 0);
    record->setFromRbChain(*chain);
    acutRelRb(chain);
    EXPECT_EQ(recorder.messages().size(), 1u);
    record->close();
}
} // namespace
} // namespace dbXrecordTest

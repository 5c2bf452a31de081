// Result buffers: value types by group code, acutBuildList (ranges, splicing, failure),
// freeing, strings, ADS names, and chains filed through DWG filers.

#include "db/AcDbDatabase.h"
#include "db/AcDbXrecord.h"
#include "db/DbResbufFiling.h"
#include "db/DwgIdCollector.h"
#include "db/DwgMemoryFiler.h"
#include "db/resbuf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace dbResbufTest
{
using vdhost::DwgIdCollector;
using vdhost::DwgMemoryFiler;

namespace
{
// Follows rbnext from the head to null and keeps the order, so a test can check the shape of a
// chain apart from its values. A null chain gives an empty vector. The chain is only read; the
// caller still has to release it.
std::vector<int> codesOf(const resbuf* chain)
{
    std::vector<int> codes;
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
        codes.push_back(rb->restype);
    return codes;
}

// Puts an empty xrecord into the database just to obtain a live id. The database owns the record
// once it is added, so it is closed here and not deleted.
AcDbObjectId addObject(AcDbDatabase& db)
{
    auto* record = new AcDbXrecord;
    AcDbObjectId id;
    EXPECT_EQ(db.addAcDbObject(id, record), Acad::eOk);
    record->close();
    return id;
}
} // namespace

TEST(DbResbuf, ValueTypeFollowsTheGroupCodeRanges)
{
    using T = VdResbufValueType;
    // Most entries sit at the edges of a range, so a boundary moved by one shows up: 9 is a string
    // but 10 a point, 37 has no value but 38 is a real. Others are exceptions inside a range, such
    // as 5 and 105, which are handles among string codes, and 1005 among the extended data
    // strings.
    const struct
    {
        int code;
        T type;
    } cases[] = {
        {0, T::kString},        {9, T::kString},          {10, T::kPoint3d},   {19, T::kPoint3d},
        {20, T::kNone},         {37, T::kNone},           {38, T::kReal},      {59, T::kReal},
        {60, T::kInt16},        {79, T::kInt16},          {80, T::kNone},      {90, T::kInt32},
        {99, T::kInt32},        {100, T::kString},        {102, T::kString},   {105, T::kHandle},
        {110, T::kPoint3d},     {140, T::kReal},          {160, T::kInt64},    {170, T::kInt16},
        {210, T::kPoint3d},     {270, T::kInt16},         {280, T::kInt16},    {289, T::kInt16},
        {290, T::kBool},        {299, T::kBool},          {300, T::kString},   {310, T::kBinary},
        {320, T::kHandle},      {329, T::kHandle},        {330, T::kName},     {340, T::kName},
        {369, T::kName},        {370, T::kInt16},         {390, T::kName},     {400, T::kInt16},
        {410, T::kString},      {420, T::kInt32},         {430, T::kString},   {440, T::kInt32},
        {460, T::kReal},        {470, T::kString},        {480, T::kName},     {482, T::kNone},
        {999, T::kString},      {1000, T::kString},       {1003, T::kString},  {1004, T::kBinary},
        {1005, T::kHandle},     {1009, T::kString},       {1010, T::kPoint3d}, {1013, T::kPoint3d},
        {1014, T::kNone},       {1040, T::kReal},         {1042, T::kReal},    {1043, T::kNone},
        {1070, T::kInt16},      {1071, T::kInt32},        {5, T::kHandle},     {-1, T::kName},
        {-2, T::kName},         {-3, T::kNone},           {-4, T::kString},    {RTSTR, T::kString},
        {RTSHORT, T::kInt16},   {RTLONG, T::kInt32},      {RTREAL, T::kReal},  {RTANG, T::kReal},
        {RTPOINT, T::kPoint3d}, {RT3DPOINT, T::kPoint3d}, {RTENAME, T::kName}, {RTINT64, T::kInt64},
        {RTRESBUF, T::kChain},  {RTLB, T::kNone},         {RTNORM, T::kNone},  {RTDXF0, T::kString},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vdResbufValueType(c.code), c.type) << "code " << c.code;
}

// The arguments are variadic, so the compiler converts nothing to the type a code needs. Each
// value must already have the C type that its code reads, or the arguments after it are misread as
// well.
TEST(DbResbuf, BuildListTakesEachCodesValueType)
{
    const ads_point point = {1.5, -2.5, 3.5};
    const ads_name name = {12345, 0};
    // The zero in the middle shows that the chunk is copied by its length: a copy that stopped at
    // a terminator would lose the 9.
    const char raw[] = {7, 0, 9};
    const ads_binary chunk{3, const_cast<char*>(raw)};
    // Code 160 reads 64 bits, hence the cast before the shift. RTLB and RTLE take no value, so the
    // next argument after each is already another code. The final 0 stands where a code is
    // expected and ends the list.
    resbuf* chain = acutBuildList(1, L"Настройки", 10, point, 40, 2.75, 70, -3, 90, 100000, 160,
                                  static_cast<Adesk::Int64>(1) << 40, 290, 1, 330, name, 310, &chunk, 1005,
                                  L"1F", RTLB, 1070, 12, RTLE, RTPOINT, point, 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(codesOf(chain),
              (std::vector<int>{1, 10, 40, 70, 90, 160, 290, 330, 310, 1005, RTLB, 1070, RTLE, RTPOINT}));
    const resbuf* rb = chain;
    EXPECT_STREQ(rb->resval.rstring, L"Настройки");
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rpoint[0], 1.5);
    EXPECT_EQ(rb->resval.rpoint[2], 3.5);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rreal, 2.75);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rint, -3);
    rb = rb->rbnext;
    // 100000 does not fit in 16 bits, so this also shows that code 90 uses the long member and not
    // the short one.
    EXPECT_EQ(rb->resval.rlong, 100000);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.mnInt64, static_cast<Adesk::Int64>(1) << 40);
    rb = rb->rbnext;
    // A boolean code has no member of its own; its value is kept in the 16-bit integer.
    EXPECT_EQ(rb->resval.rint, 1);
    rb = rb->rbnext;
    EXPECT_EQ(rb->resval.rlname[0], 12345);
    rb = rb->rbnext;
    // Asserted rather than expected, because the comparison below reads three bytes from the
    // buffer.
    ASSERT_EQ(rb->resval.rbinary.clen, 3);
    EXPECT_EQ(std::memcmp(rb->resval.rbinary.buf, raw, 3), 0);
    EXPECT_NE(rb->resval.rbinary.buf, raw); // copied
    rb = rb->rbnext;
    EXPECT_STREQ(rb->resval.rstring, L"1F");
    // Two steps: from the handle string over the RTLB node, which has no value to check, to the
    // 1070 node. The next double step passes RTLE in the same way.
    rb = rb->rbnext->rbnext;
    EXPECT_EQ(rb->resval.rint, 12);
    rb = rb->rbnext->rbnext;
    EXPECT_EQ(rb->resval.rpoint[1], -2.5);
    // The same array was given to code 10, where its z of 3.5 was kept, so the zero here comes
    // from the RTPOINT code and not from the input.
    EXPECT_EQ(rb->resval.rpoint[2], 0.0); // a 2D point has no z
    EXPECT_EQ(acutRelRb(chain), RTNORM);
}

// The selection filters the modules build: an OR of DXF names, and the colour filter that
// splices the records built so far in front with 5023.
TEST(DbResbuf, BuildListMakesFilterChainsAndSplicesExistingOnes)
{
    // Group code 0 is passed as RTDXF0, since 0 ends the arguments.
    resbuf* orFilter = acutBuildList(-4, L"<OR", RTDXF0, L"VDDBPROFILEENTITYCURVE", -4, L"OR>", 0);
    ASSERT_NE(orFilter, nullptr);
    // RTDXF0 is only a way to pass the code: the node itself carries 0, as the middle entry shows.
    EXPECT_EQ(codesOf(orFilter), (std::vector<int>{-4, 0, -4}));
    EXPECT_STREQ(orFilter->rbnext->resval.rstring, L"VDDBPROFILEENTITYCURVE");
    EXPECT_STREQ(orFilter->rbnext->rbnext->resval.rstring, L"OR>");
    acutRelRb(orFilter);

    resbuf* chain = acutBuildList(420, 0x00123456, 0);
    // The earlier chain passes into the new one, so the variable is overwritten and the old head
    // is not released on its own.
    chain = acutBuildList(RTRESBUF, chain, 430, L"VARDINO$Sand", 0);
    // The 0 after 420 is that code's value and does not end the list, because it is read as a
    // value and not as a code. Only the last 0 is in the place of a code.
    chain = acutBuildList(RTRESBUF, chain, 62, 3, -4, L"<NOT", -4, L"*", 420, 0, -4, L"NOT>", 0);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(codesOf(chain), (std::vector<int>{420, 430, 62, -4, -4, 420, -4}));
    EXPECT_EQ(chain->resval.rlong, 0x00123456);
    EXPECT_STREQ(chain->rbnext->resval.rstring, L"VARDINO$Sand");
    EXPECT_EQ(chain->rbnext->rbnext->resval.rint, 3);

    // A chain spliced in the middle keeps its order and what follows comes after it.
    resbuf* middle = acutBuildList(1000, L"a", 1000, L"b", 0);
    // The null chain given to the second RTRESBUF adds no node and is no error, so the result has
    // four nodes: 1001, the two from the middle chain, and 1040.
    resbuf* whole = acutBuildList(1001, L"APP", RTRESBUF, middle, 1040, 0.5, RTRESBUF, nullptr, 0);
    EXPECT_EQ(codesOf(whole), (std::vector<int>{1001, 1000, 1000, 1040}));
    EXPECT_STREQ(whole->rbnext->rbnext->resval.rstring, L"b");

    // One release frees everything, spliced nodes included (the sanitizer checks the rest).
    EXPECT_EQ(acutRelRb(chain), RTNORM);
    // The middle chain must not be released separately, since its nodes now belong to this one.
    EXPECT_EQ(acutRelRb(whole), RTNORM);
}

TEST(DbResbuf, BuildListRefusesAnUnknownCodeWithoutLeaking)
{
    resbuf* spliced = acutBuildList(1, L"spliced", 0);
    // Code 25 has no value type, so the call fails after the text, the spliced chain and the real
    // were already taken. The test does not release the spliced chain afterwards: the call takes
    // it over even when it fails.
    EXPECT_EQ(acutBuildList(1, L"text", RTRESBUF, spliced, 40, 1.0, 25, 3, 0), nullptr);
    EXPECT_EQ(acutBuildList(20, 1.0, 0), nullptr);
    // With the end marker first there are no nodes, and the answer is null, the same as for a
    // refused code.
    EXPECT_EQ(acutBuildList(0), nullptr);
    // A null string value becomes an empty string.
    resbuf* empty = acutBuildList(1000, static_cast<const ACHAR*>(nullptr), 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_STREQ(empty->resval.rstring, L"");
    acutRelRb(empty);
}

TEST(DbResbuf, NewNodesAreZeroedAndReleaseTakesWholeChains)
{
    resbuf* rb = acutNewRb(1000);
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->restype, 1000);
    EXPECT_EQ(rb->rbnext, nullptr);
    EXPECT_EQ(rb->resval.rstring, nullptr);
    // The nodes get payloads of different kinds, a string and a binary buffer, both on the heap.
    // The single release below has to free each by its group code, so a payload must match the
    // restype of its node.
    rb->resval.rstring = acutNewString(L"owned");
    rb->rbnext = acutNewRb(310);
    rb->rbnext->resval.rbinary.buf = new char[2];
    rb->rbnext->resval.rbinary.clen = 2;
    rb->rbnext->rbnext = acutNewRb(RT3DPOINT);
    EXPECT_EQ(rb->rbnext->rbnext->resval.rpoint[2], 0.0);
    EXPECT_EQ(acutRelRb(rb), RTNORM);

    // RTRESBUF only tells the list builder to splice, so no node can be made with it.
    EXPECT_EQ(acutNewRb(RTRESBUF), nullptr);
    EXPECT_EQ(acutRelRb(nullptr), RTERROR);
}

TEST(DbResbuf, StringHelpersOwnTheirCopies)
{
    ACHAR* text = acutNewString(L"Ось");
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, L"Ось");
    // The new text comes first and the pointer to replace second. The pointer is changed in place,
    // so the old address must not be used after the call.
    EXPECT_EQ(acutUpdString(L"Профиль", text), Acad::eOk);
    EXPECT_STREQ(text, L"Профиль");
    // A null source succeeds and leaves the pointer null, unlike the list builder, which turns a
    // null string into an empty one.
    EXPECT_EQ(acutUpdString(nullptr, text), Acad::eOk);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(acutNewString(nullptr), nullptr);
    text = acutNewString(L"");
    acutDelBuffer(text);
    EXPECT_EQ(text, nullptr);
    acutDelString(text); // deleting null is harmless
}

TEST(DbResbuf, AdsNamesCarryTheOldId)
{
    AcDbDatabase db(false);
    const AcDbObjectId id = addObject(db);
    // Starts with values other than zero, so the checks below prove that both elements are
    // written.
    ads_name name = {7, 7};
    EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    EXPECT_EQ(name[0], id.asOldId());
    EXPECT_EQ(name[1], 0);
    AcDbObjectId back;
    EXPECT_EQ(acdbGetObjectId(back, name), Acad::eOk);
    EXPECT_EQ(back, id);

    // A null id is an error, yet the name is still overwritten with nil. The next call relies on
    // that nil name and must in turn clear the id left in back by the earlier success.
    EXPECT_EQ(acdbGetAdsName(name, AcDbObjectId::kNull), Acad::eNullObjectId);
    EXPECT_TRUE(ads_name_nil(name));
    EXPECT_EQ(acdbGetObjectId(back, name), Acad::eInvalidAdsName);
    EXPECT_TRUE(back.isNull());
    // Not nil, but it matches no object, so the lookup has to reject it instead of turning the
    // number into an id.
    const ads_name stranger = {0x7FFFFFF0, 0};
    EXPECT_EQ(acdbGetObjectId(back, stranger), Acad::eInvalidAdsName);
}

TEST(DbResbufFiling, ChainsRoundTripThroughTheMemoryFiler)
{
    AcDbDatabase db(false);
    const AcDbObjectId soft = addObject(db);
    const AcDbObjectId hard = addObject(db);
    ads_name softName;
    ads_name hardName;
    acdbGetAdsName(softName, soft);
    acdbGetAdsName(hardName, hard);
    const ads_point point = {1, 2, 3};
    const char raw[] = {1, 2};
    const ads_binary chunk{2, const_cast<char*>(raw)};
    resbuf* chain =
        acutBuildList(1, L"Имя", 40, 0.125, 90, -7, 70, 300, 330, softName, 340, hardName, 1000, L"xdata",
                      1010, point, 1004, &chunk, 160, static_cast<Adesk::Int64>(-9), 290, 1, 1005, L"A0", 0);
    ASSERT_NE(chain, nullptr);

    DwgMemoryFiler filer(AcDb::kCopyFiler, &db);
    EXPECT_EQ(vdhost::dwgOutResbufChain(&filer, chain), Acad::eOk);
    filer.rewind();
    resbuf* back = nullptr;
    ASSERT_EQ(vdhost::dwgInResbufChain(&filer, back), Acad::eOk);
    // Reading must use up exactly what was written; bytes left over would mean that the two
    // directions disagree on some value.
    EXPECT_TRUE(filer.atEnd());

    EXPECT_EQ(codesOf(back), codesOf(chain));
    const resbuf* a = chain;
    const resbuf* b = back;
    // The loop stops at the shorter chain, so a missing node would go unnoticed here; the
    // comparison of codes above catches it.
    for (; a != nullptr && b != nullptr; a = a->rbnext, b = b->rbnext)
    {
        SCOPED_TRACE(a->restype);
        switch (vdResbufValueType(a->restype))
        {
        case VdResbufValueType::kString:
        case VdResbufValueType::kHandle:
            EXPECT_STREQ(a->resval.rstring, b->resval.rstring);
            break;
        case VdResbufValueType::kBinary:
            ASSERT_EQ(a->resval.rbinary.clen, b->resval.rbinary.clen);
            EXPECT_EQ(std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf, 2), 0);
            break;
        case VdResbufValueType::kPoint3d:
            EXPECT_EQ(std::memcmp(a->resval.rpoint, b->resval.rpoint, sizeof(ads_point)), 0);
            break;
        case VdResbufValueType::kReal:
            EXPECT_EQ(a->resval.rreal, b->resval.rreal);
            break;
        case VdResbufValueType::kInt16:
        case VdResbufValueType::kBool:
            EXPECT_EQ(a->resval.rint, b->resval.rint);
            break;
        case VdResbufValueType::kInt32:
            EXPECT_EQ(a->resval.rlong, b->resval.rlong);
            break;
        case VdResbufValueType::kInt64:
            EXPECT_EQ(a->resval.mnInt64, b->resval.mnInt64);
            break;
        case VdResbufValueType::kName:
            EXPECT_EQ(a->resval.rlname[0], b->resval.rlname[0]);
            break;
        // Reached only if the chain gains a code whose value type has no comparison above, so that
        // such a node cannot pass unchecked.
        default:
            ADD_FAILURE();
        }
    }
    acutRelRb(chain);
    acutRelRb(back);

    // An empty chain files as a count of 0 and reads back as null.
    DwgMemoryFiler empty(AcDb::kCopyFiler);
    EXPECT_EQ(vdhost::dwgOutResbufChain(&empty, nullptr), Acad::eOk);
    empty.rewind();
    // A pointer that is not null and is never followed, so the null check below proves that the
    // reader sets its result even for an empty chain.
    resbuf* none = reinterpret_cast<resbuf*>(&empty);
    EXPECT_EQ(vdhost::dwgInResbufChain(&empty, none), Acad::eOk);
    EXPECT_EQ(none, nullptr);
}

// Ids in a chain are filed with the reference kind of their group code, so the database
// sees hard references and ownership in extended data and xrecords.
TEST(DbResbufFiling, IdGroupsFileAsTheirReferenceKind)
{
    AcDbDatabase db(false);
    ads_name names[6];
    for (ads_name& name : names)
        acdbGetAdsName(name, addObject(db));
    // Seven nodes but six ids: the string between them must not appear among the references.
    resbuf* chain = acutBuildList(330, names[0], 340, names[1], 350, names[2], 360, names[3], 390, names[4],
                                  1, L"not an id", -1, names[5], 0);
    DwgIdCollector collector(&db);
    EXPECT_EQ(vdhost::dwgOutResbufChain(&collector, chain), Acad::eOk);
    acutRelRb(chain);

    using Kind = DwgIdCollector::Kind;
    // In the order of the chain. Code 390 files as a hard pointer like 340, and -1 as a soft
    // pointer like 330.
    const Kind expected[] = {Kind::kSoftPointer,   Kind::kHardPointer, Kind::kSoftOwnership,
                             Kind::kHardOwnership, Kind::kHardPointer, Kind::kSoftPointer};
    // Stops the test on a wrong count, since the loop indexes the references up to 5.
    ASSERT_EQ(collector.references().size(), 6u);
    for (size_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(collector.references()[i].kind, expected[i]) << i;
        EXPECT_EQ(collector.references()[i].id.asOldId(), names[i][0]) << i;
    }
}

TEST(DbResbufFiling, DamagedChainsFailWithoutLeaking)
{
    // A count far beyond the items: the end of the data stops the read.
    DwgMemoryFiler longCount(AcDb::kCopyFiler);
    // The layout written by hand is a 32-bit count, then for each node a 16-bit group code
    // followed by its value. Here the count claims a million nodes and one follows.
    longCount.writeInt32(1000000);
    longCount.writeInt16(1000);
    longCount.writeString(L"only one");
    longCount.rewind();
    resbuf* chain = nullptr;
    EXPECT_EQ(vdhost::dwgInResbufChain(&longCount, chain), Acad::eEndOfFile);
    EXPECT_EQ(chain, nullptr);

    DwgMemoryFiler negative(AcDb::kCopyFiler);
    negative.writeInt32(-1);
    negative.rewind();
    EXPECT_EQ(vdhost::dwgInResbufChain(&negative, chain), Acad::eFilerError);
    EXPECT_EQ(chain, nullptr);

    // A node whose value does not match its group code.
    DwgMemoryFiler mismatch(AcDb::kCopyFiler);
    // The first node is sound, so the failure comes at the second, when one node is already built.
    // That node must be freed and the result left null.
    mismatch.writeInt32(2);
    mismatch.writeInt16(1);
    mismatch.writeString(L"fine");
    mismatch.writeInt16(40);
    mismatch.writeString(L"not a real");
    mismatch.rewind();
    EXPECT_EQ(vdhost::dwgInResbufChain(&mismatch, chain), Acad::eFilerError);
    EXPECT_EQ(chain, nullptr);

    // A splice marker is no value.
    DwgMemoryFiler splice(AcDb::kCopyFiler);
    splice.writeInt32(1);
    splice.writeInt16(RTRESBUF);
    splice.rewind();
    EXPECT_EQ(vdhost::dwgInResbufChain(&splice, chain), Acad::eFilerError);

    // Writing a node that cannot be filed writes nothing.
    resbuf* picks = acutNewRb(RTPICKS);
    DwgMemoryFiler refused(AcDb::kCopyFiler);
    EXPECT_EQ(vdhost::dwgOutResbufChain(&refused, picks), Acad::eInvalidResBuf);
    // Not even the count is written, so an unfit node has to be found before the first write.
    EXPECT_EQ(refused.byteSize(), 0u);
    acutRelRb(picks);
}
} // namespace dbResbufTest

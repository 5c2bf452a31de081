#pragma once
// Result buffers: the host's linked lists of typed values (extended data, xrecord data,
// selection filters, system variables), and ADS names. The restype of a node is a DXF group
// code (the value's type follows from the code's range, see acutBuildList) or one of the RT
// type codes below.
//
// An ADS name is two words; word 0 holds the object's old id (AcDbObjectId::asOldId), so an
// id survives the trip through a result buffer.

#include "rx/AdeskTypes.h"
#include "rx/AcadErrorStatus.h"

typedef Adesk::LongPtr ads_name[2];
typedef double ads_point[3];
typedef double ads_real;
typedef double ads_matrix[4][4];

struct ads_binary
{
    short clen;
    char* buf;
};

union ads_u_val
{
    ads_real rreal;
    ads_point rpoint;
    short rint;
    ACHAR* rstring;
    ads_name rlname;
    Adesk::Int32 rlong;
    Adesk::Int64 mnInt64;
    ads_binary rbinary;
    unsigned char ihandle[8];
};

struct resbuf
{
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

// Result codes of the host's functions and the type codes of result buffers.
enum : int
{
    RTNONE = 5000,    // no result
    RTREAL = 5001,    // real
    RTPOINT = 5002,   // 2D point
    RTSHORT = 5003,   // 16-bit integer
    RTANG = 5004,     // angle
    RTSTR = 5005,     // string
    RTENAME = 5006,   // entity name
    RTPICKS = 5007,   // selection set name
    RTORINT = 5008,   // orientation
    RT3DPOINT = 5009, // 3D point
    RTLONG = 5010,    // 32-bit integer
    RTVOID = 5014,    // blank symbol
    RTLB = 5016,      // list begin
    RTLE = 5017,      // list end
    RTDOTE = 5018,    // dotted pair
    RTNIL = 5019,     // nil
    RTDXF0 = 5020,    // group code 0 in a filter list
    RTT = 5021,       // T atom
    RTRESBUF = 5023,  // acutBuildList: splice in an existing chain
    RTINT64 = 5031,   // 64-bit integer
    RTNORM = 5100,    // success
    RTERROR = -5001,
    RTCAN = -5002,
    RTREJ = -5003,
    RTFAIL = -5004,
    RTKWORD = -5005,
    RTINPUTTRUNCATED = -5008
};

// The value type of a group code: what acutBuildList takes for it, what xrecords file.
enum class VdResbufValueType
{
    kNone,
    kString,  // const ACHAR*: 0-9, 100-102, 300-309, 410-419, 430-439, 470-479, 999, 1000-1009, -4, RTSTR,
              // RTDXF0 (group 0 in a filter list, as 0 ends acutBuildList's arguments)
    kPoint3d, // three doubles: 10-19, 110-119, 210-219, 1010-1013, RT3DPOINT, RTPOINT
    kReal,    // double: 38-59, 140-149, 460-469, 1040-1042, RTREAL, RTANG
    kInt16,   // int (short): 60-79, 170-179, 270-289, 370-389, 400-409, 1060-1070, RTSHORT
    kInt32,   // int32: 90-99, 420-429, 440-459, 1071, RTLONG
    kInt64,   // int64: 160-169, RTINT64
    kBool,    // int (short 0/1): 290-299
    kName,    // ads_name (old id in word 0): 330-369, 390-399, 480-481, -1, -2, RTENAME, RTPICKS
    kBinary,  // ads_binary: 310-319, 1004
    kHandle,  // handle text: 5, 105, 320-329, 1005
    kChain,   // RTRESBUF: an existing chain, spliced in
};
VdResbufValueType vdResbufValueType(int restype);

// A new node of the type, its value zeroed (strings null); null for RTRESBUF.
resbuf* acutNewRb(int restype);
// Frees the whole chain: nodes, their strings and binary chunks. RTNORM (RTERROR for null).
int acutRelRb(resbuf* rb);
// Builds a chain from (code, value) pairs ended by a 0 code, the value's C type following
// the code's type (see VdResbufValueType; 16-bit values are passed as int). RTLB/RTLE/RTDOTE/
// RTNIL/RTT/RTVOID and -3 take no value; binary codes take a const ads_binary*. RTRESBUF takes
// an existing chain, which becomes part of the result (the caller no longer frees it). An
// unknown code ends the list with null returned and nothing leaked (a spliced chain included).
resbuf* acutBuildList(int restype, ...);

// Strings of the host's allocator.
ACHAR* acutNewString(const ACHAR* text);
void acutDelString(ACHAR*& text);
// Replaces dst with a copy of src (null src: dst becomes null), freeing the old dst.
Acad::ErrorStatus acutUpdString(const ACHAR* src, ACHAR*& dst);
void acutDelBuffer(ACHAR*& buffer);

class AcDbObjectId;
// ADS names of objects: word 0 = the old id, word 1 = 0.
Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id);
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name);
inline void ads_name_set(const ads_name from, ads_name to)
{
    to[0] = from[0];
    to[1] = from[1];
}
inline void ads_name_clear(ads_name name)
{
    name[0] = 0;
    name[1] = 0;
}
inline bool ads_name_nil(const ads_name name)
{
    return name[0] == 0 && name[1] == 0;
}
inline bool ads_name_equal(const ads_name a, const ads_name b)
{
    return a[0] == b[0] && a[1] == b[1];
}

#pragma once
// Runs archive code against memory: the bytes a storing archive writes, a loading archive over
// given bytes, and the cause of the CArchiveException a load throws.

#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CFile.h"
#include "mfc/CMemFile.h"

#include "HexBytes.h"
#include "MfcThrows.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The whole content of `file`, read from its start.
inline Bytes fileBytes(CFile& file)
{
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    EXPECT_EQ(file.Read(bytes.data(), static_cast<UINT>(bytes.size())), bytes.size());
    return bytes;
}

// The bytes `write` stores; `bufferSize` > 0 gives the archive a caller buffer that small, so
// multi-byte values straddle flushes.
inline Bytes storeArchive(const std::function<void(CArchive&)>& write, int bufferSize = 0)
{
    CMemFile file;
    std::vector<BYTE> buffer(bufferSize > 0 ? bufferSize : 1);
    {
        CArchive ar(&file, CArchive::store, bufferSize > 0 ? bufferSize : 4096,
                    bufferSize > 0 ? buffer.data() : nullptr);
        write(ar);
        ar.Close();
    }
    return fileBytes(file);
}

// Runs `read` on a loading archive over `bytes`; `bufferSize` as for storeArchive.
inline void loadArchive(Bytes bytes, const std::function<void(CArchive&)>& read, int bufferSize = 0)
{
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    std::vector<BYTE> buffer(bufferSize > 0 ? bufferSize : 1);
    CArchive ar(&file, CArchive::load, bufferSize > 0 ? bufferSize : 4096,
                bufferSize > 0 ? buffer.data() : nullptr);
    read(ar);
}

// The m_cause of the CArchiveException that `read` throws on `bytes`, or -1 when none is thrown.
inline int loadCause(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    return mfcCause<CArchiveException>([&] { loadArchive(bytes, read); });
}

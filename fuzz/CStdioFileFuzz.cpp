// Text lines from arbitrary bytes: CStdioFile::ReadString over a file holding the input (in
// text or binary mode, mixed with Read and Seek as the first byte says), and CArchive's own
// ReadString over a CMemFile of the same bytes. Every line read must be shorter than the
// file, and the lines must end (the one seek back reads the file twice at most).

#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"
#include "mfc/CStdioFile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string filePath;

void readLines(CStdioFile& file, BYTE control, size_t size)
{
    CString line;
    size_t lines = 0;
    for (;;)
    {
        if (!file.ReadString(line))
            break;
        if (static_cast<size_t>(line.GetLength()) > size || ++lines > 2 * size + 2)
            std::abort();
        // Every fourth line a raw read, or a seek back to the start of the file.
        if ((control & 2) && lines % 4 == 0)
        {
            char raw[5];
            (void)file.Read(raw, sizeof raw);
        }
        if ((control & 4) && lines == 3)
            file.SeekToBegin();
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    filePath = "/tmp/vd-stdiofuzz-" + std::to_string(::getpid()) + ".txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const BYTE control = data[0];
    std::vector<BYTE> bytes(data + 1, data + size);

    FILE* out = std::fopen(filePath.c_str(), "wb");
    if (out == nullptr)
        std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
        std::abort();
    std::fclose(out);

    const std::wstring name(filePath.begin(), filePath.end());
    try
    {
        CStdioFile file(name.c_str(), CFile::modeRead | ((control & 1) ? CFile::typeBinary : 0));
        readLines(file, control, bytes.size());
        file.Close();
    }
    catch (CException* e)
    {
        e->Delete();
    }

    try
    {
        CMemFile memory(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
        CArchive ar(&memory, CArchive::load, 128 + (control >> 3));
        CString line;
        size_t lines = 0;
        while (ar.ReadString(line))
        {
            if (static_cast<size_t>(line.GetLength()) > bytes.size() || ++lines > bytes.size())
                std::abort();
        }
    }
    catch (CException* e)
    {
        e->Delete();
    }
    ::unlink(filePath.c_str());
    return 0;
}

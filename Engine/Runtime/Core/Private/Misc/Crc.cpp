#include "Misc/Crc.h"

#include <zlib.h>

#include <array>

namespace
{
constexpr uint32 Crc32Polynomial = 0xEDB88320u;

// One table entry per byte value: the register after shifting that byte through it.
constexpr std::array<uint32, 256> MakeCrc32Table()
{
    std::array<uint32, 256> Table{};
    for (uint32 Byte = 0; Byte < 256; ++Byte)
    {
        uint32 Value = Byte;
        for (int32 Bit = 0; Bit < 8; ++Bit)
        {
            Value = (Value & 1u) ? (Value >> 1) ^ Crc32Polynomial : Value >> 1;
        }
        Table[Byte] = Value;
    }
    return Table;
}

constexpr std::array<uint32, 256> Crc32Table = MakeCrc32Table();

uint32 UpdateRegister(uint32 Register, uint8 Byte)
{
    return (Register >> 8) ^ Crc32Table[(Register ^ Byte) & 0xFFu];
}
} // namespace

uint32 FCrc::MemCrc32(const void* Data, int32 Length, uint32 CRC)
{
    if (!Data || Length <= 0)
    {
        return CRC;
    }
    // zlib's crc32 is the same checksum, computed several bytes at a time.
    return static_cast<uint32>(crc32(CRC, static_cast<const Bytef*>(Data), static_cast<uInt>(Length)));
}

uint32 FCrc::StrCrc32(const char* Text, uint32 CRC)
{
    if (!Text)
    {
        return CRC;
    }
    uint32 Register = ~CRC;
    for (; *Text; ++Text)
    {
        Register = UpdateRegister(Register, static_cast<uint8>(*Text));
    }
    return ~Register;
}

uint32 FCrc::Strihash_DEPRECATED(const char* Text)
{
    if (!Text)
    {
        return 0;
    }
    uint32 Register = ~0u;
    for (; *Text; ++Text)
    {
        const char Character = (*Text >= 'a' && *Text <= 'z') ? static_cast<char>(*Text - 'a' + 'A') : *Text;
        Register = UpdateRegister(Register, static_cast<uint8>(Character));
    }
    return ~Register;
}

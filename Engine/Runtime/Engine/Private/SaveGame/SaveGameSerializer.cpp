/*
 * Turns a save game object into one self-describing byte array and back. The array is a fixed
 * header, the class path, then the object's properties as JSON text, with a checksum over all but
 * its own field. Saving writes the payload first and fills the header last, once the lengths and
 * checksum are known. Loading goes the other way: the header must pass every check before the
 * class is looked up, and the class before an object is made. The one state shared between calls
 * is a locked table of payload sizes, which only tunes how much memory is reserved.
 */
#include "SaveGame/SaveGameSerializer.h"

#include "Misc/Crc.h"
#include "SaveGame/SaveGame.h"
#include "SaveGame/SaveGameTypes.h"
#include "UObject/Class.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstring>
#include <mutex>
#include <string>
#include <string_view>

namespace
{
// Writes the lowest byte first whatever the machine's own byte order: 0x01020304 is stored as 04
// 03 02 01. The four bytes must already exist in the array.
void WriteUInt32(TArray<uint8>& Bytes, int32 Offset, uint32 Value)
{
    for (int32 Index = 0; Index < 4; ++Index)
    {
        Bytes[Offset + Index] = static_cast<uint8>(Value >> (8 * Index));
    }
}

uint32 ReadUInt32(const TArray<uint8>& Bytes, int32 Offset)
{
    uint32 Value = 0;
    for (int32 Index = 0; Index < 4; ++Index)
    {
        // The byte is widened before the shift; as a plain uint8 it would promote to signed int,
        // where 0x80 shifted by 24 does not fit.
        Value |= static_cast<uint32>(Bytes[Offset + Index]) << (8 * Index);
    }
    return Value;
}

// CRC-32 over every byte but the checksum field, which ends the header.
uint32 ComputeChecksum(const TArray<uint8>& Bytes)
{
    using namespace SaveGameFormat;
    // The two ranges below skip just the four checksum bytes; a field placed after them would go
    // unchecked.
    static_assert(ChecksumOffset + 4 == HeaderBytes, "the checksum is the header's last field");
    const uint32 HeaderPart = FCrc::MemCrc32(Bytes.GetData(), ChecksumOffset);
    return FCrc::MemCrc32(Bytes.GetData() + HeaderBytes, Bytes.Num() - HeaderBytes, HeaderPart);
}

// The payload size of the last save of each class: the size to reserve for the next one.
std::mutex& PayloadHintLock()
{
    static std::mutex Lock;
    return Lock;
}

// Callers hold PayloadHintLock. The class pointer serves only as a key and is not followed.
TMap<const UClass*, uint32>& PayloadHints()
{
    static TMap<const UClass*, uint32> Hints;
    return Hints;
}

// Gives 0 for a class not saved before. The size is copied out under the lock, since an Add on
// another thread may move the map's entries.
uint32 ExpectedPayloadBytes(const UClass* Class)
{
    std::lock_guard<std::mutex> Lock(PayloadHintLock());
    const uint32* Found = PayloadHints().Find(Class);
    return Found ? *Found : 0;
}

void RememberPayloadBytes(const UClass* Class, uint32 PayloadBytes)
{
    std::lock_guard<std::mutex> Lock(PayloadHintLock());
    PayloadHints().Add(Class, PayloadBytes);
}

// The constant false lets a caller report and leave in one return statement; a null OutError drops
// the reason.
bool Fail(FString* OutError, const FString& Reason)
{
    if (OutError)
    {
        *OutError = Reason;
    }
    return false;
}

// The class named by a header: a concrete save-game class, else null with the reason.
UClass* FindSaveGameClass(const FString& ClassPath, FString& OutError)
{
    UClass* Class = UClass::FindByPath(ClassPath);
    if (!Class)
    {
        OutError = FString::Printf(TEXT("the saved class %s is not known"), *ClassPath);
        return nullptr;
    }
    // The path comes from the data and may name any known class, yet LoadFromBytes handles the new
    // object as a USaveGame.
    if (!Class->IsChildOf(USaveGame::StaticClass()))
    {
        OutError = FString::Printf(TEXT("the saved class %s is not a save game class"), *ClassPath);
        return nullptr;
    }
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        OutError = FString::Printf(TEXT("the saved class %s is abstract"), *ClassPath);
        return nullptr;
    }
    return Class;
}
} // namespace

// Saving and loading share these options, so a property skipped on the way out is skipped on the
// way in, and both have the same depth limit.
FJsonSerializeOptions FSaveGameSerializer::GetSerializeOptions()
{
    FJsonSerializeOptions Options;
    Options.RequiredFlags = CPF_None;
    Options.SkipFlags = CPF_Transient | CPF_SkipSerialization;
    Options.MaxDepth = SaveGameFormat::MaxPayloadDepth;
    return Options;
}

bool FSaveGameSerializer::SaveToBytes(const USaveGame* SaveGameObject, TArray<uint8>& OutBytes)
{
    using namespace SaveGameFormat;
    if (!SaveGameObject)
    {
        UE_LOG(LogSaveGame, Warning, TEXT("Cannot save a null save game object"));
        return false;
    }
    const FString ClassPath = SaveGameObject->GetClass()->GetPathName();
    if (static_cast<uint32>(ClassPath.Len()) > MaxClassPathBytes)
    {
        UE_LOG(LogSaveGame, Warning, TEXT("The class path of the save game %s is too long to save"),
               *SaveGameObject->GetName());
        return false;
    }
    // Header, class path, then the payload written straight after them as it is serialized, into
    // an array sized for the last save of the class, so that a repeated save grows it rarely.
    TArray<uint8> File;
    const uint32 PayloadHint = ExpectedPayloadBytes(SaveGameObject->GetClass());
    // An eighth is added for growth: a last payload of 8000 bytes reserves 9000. With no hint only
    // the header and class path are reserved, and the array grows as needed.
    File.Reserve(HeaderBytes + ClassPath.Len() + static_cast<int32>(PayloadHint + PayloadHint / 8));
    // Holds the header's place with zeros; the payload length and checksum that belong in it are
    // not known yet.
    File.AddZeroed(HeaderBytes);
    File.Append(reinterpret_cast<const uint8*>(ClassPath.View().data()), ClassPath.Len());
    const int32 PayloadStart = File.Num();
    uint32 PayloadCrc = 0;
    if (!FPropertyJson::AppendObjectJsonText(SaveGameObject, File, GetSerializeOptions(), PayloadCrc))
    {
        UE_LOG(LogSaveGame, Warning, TEXT("Could not serialize the save game %s"),
               *SaveGameObject->GetName());
        return false;
    }
    const SIZE_T PayloadBytes = static_cast<SIZE_T>(File.Num() - PayloadStart);
    // Tested at full width, before the size is narrowed to the header's 32-bit field.
    if (PayloadBytes > MaxPayloadBytes)
    {
        UE_LOG(LogSaveGame, Warning, TEXT("The save game %s is too large to save (%llu bytes)"),
               *SaveGameObject->GetName(), static_cast<unsigned long long>(PayloadBytes));
        return false;
    }
    RememberPayloadBytes(SaveGameObject->GetClass(), static_cast<uint32>(PayloadBytes));
    // Every failure has returned by now, so a failed save leaves the caller's array as it was.
    OutBytes = std::move(File);
    // The tag starts the header, followed by the version at 4, the class path length at 8 and the
    // payload length at 12. ReadHeader uses the same offsets, so both must change together.
    std::memcpy(OutBytes.GetData(), FileTag, sizeof(FileTag));
    WriteUInt32(OutBytes, 4, FormatVersion);
    WriteUInt32(OutBytes, 8, static_cast<uint32>(ClassPath.Len()));
    WriteUInt32(OutBytes, 12, static_cast<uint32>(PayloadBytes));
    // The checksum of the header's fields and the class path, carried on over the payload by the
    // payload's own checksum (taken as it was written), so the payload is not read again.
    const uint32 HeadCrc = FCrc::MemCrc32(OutBytes.GetData() + HeaderBytes, ClassPath.Len(),
                                          FCrc::MemCrc32(OutBytes.GetData(), ChecksumOffset));
    // Combining needs the payload's length as well as both checksums. The result equals what
    // ComputeChecksum gets by reading the bytes in order. It must come after the other header
    // fields are written, because it covers them.
    WriteUInt32(OutBytes, ChecksumOffset,
                FCrc::MemCrc32Combine(HeadCrc, PayloadCrc, static_cast<int64>(PayloadBytes)));
    return true;
}

bool FSaveGameSerializer::ReadHeader(const TArray<uint8>& Bytes, FSaveGameHeader& OutHeader,
                                     FString& OutError)
{
    using namespace SaveGameFormat;
    // The reads below use fixed offsets and need a whole header to be present.
    if (Bytes.Num() < HeaderBytes)
    {
        return Fail(&OutError,
                    FString::Printf(TEXT("the data is too short for a save header (%d bytes)"), Bytes.Num()));
    }
    if (std::memcmp(Bytes.GetData(), FileTag, sizeof(FileTag)) != 0)
    {
        return Fail(&OutError, TEXT("the data is not a save game (wrong format tag)"));
    }
    FSaveGameHeader Header;
    Header.FormatVersion = ReadUInt32(Bytes, 4);
    const uint32 ClassPathBytes = ReadUInt32(Bytes, 8);
    Header.PayloadBytes = ReadUInt32(Bytes, 12);
    Header.Checksum = ReadUInt32(Bytes, ChecksumOffset);
    // Checked ahead of the lengths, so that data of another version is reported as such and not as
    // damaged.
    if (Header.FormatVersion != FormatVersion)
    {
        return Fail(&OutError, FString::Printf(TEXT("save format version %u is not supported (expected %u)"),
                                               Header.FormatVersion, FormatVersion));
    }
    // An empty class path is refused, but a payload length of 0 passes here and is left to the
    // JSON reader.
    if (ClassPathBytes == 0 || ClassPathBytes > MaxClassPathBytes || Header.PayloadBytes > MaxPayloadBytes)
    {
        return Fail(&OutError, FString::Printf(
                                   TEXT("the header's lengths are out of bounds (class path %u, payload %u)"),
                                   ClassPathBytes, Header.PayloadBytes));
    }
    // The sum is taken in 64 bits so that it cannot wrap. A class path of 20 and a payload of 100
    // need exactly HeaderBytes + 120 bytes; a cut-off file and one with extra bytes at the end
    // both fail.
    const int64 ExpectedBytes = static_cast<int64>(HeaderBytes) + ClassPathBytes + Header.PayloadBytes;
    if (ExpectedBytes != Bytes.Num())
    {
        return Fail(&OutError, FString::Printf(TEXT("the data holds %d bytes but its header describes %lld"),
                                               Bytes.Num(), static_cast<long long>(ExpectedBytes)));
    }
    if (ComputeChecksum(Bytes) != Header.Checksum)
    {
        return Fail(&OutError, TEXT("the checksum does not match: the data is damaged"));
    }
    Header.ClassPath = FString(reinterpret_cast<const char*>(Bytes.GetData() + HeaderBytes),
                               static_cast<int32>(ClassPathBytes));
    // The caller's header is filled only after all checks, never in part.
    OutHeader = Header;
    return true;
}

// Returns null on any failure, with the reason in OutError when one is given. A null Outer puts
// the object in the transient package.
USaveGame* FSaveGameSerializer::LoadFromBytes(const TArray<uint8>& Bytes, FString* OutError, UObject* Outer)
{
    FSaveGameHeader Header;
    FString Error;
    if (!ReadHeader(Bytes, Header, Error))
    {
        Fail(OutError, Error);
        return nullptr;
    }
    UClass* Class = FindSaveGameClass(Header.ClassPath, Error);
    if (!Class)
    {
        Fail(OutError, Error);
        return nullptr;
    }
    const int32 PayloadOffset = SaveGameFormat::HeaderBytes + Header.ClassPath.Len();
    // A view into Bytes, not a copy, so the array must stay unchanged until parsing ends.
    const std::string_view PayloadText(reinterpret_cast<const char*>(Bytes.GetData() + PayloadOffset),
                                       Header.PayloadBytes);
    USaveGame* SaveGameObject = NewObject<USaveGame>(Outer ? Outer : GetTransientPackage(), Class);
    if (!SaveGameObject)
    {
        Fail(OutError, FString::Printf(TEXT("could not make an object of %s"), *Header.ClassPath));
        return nullptr;
    }
    // The payload is read into the object as it is parsed.
    EJsonTextReadError ErrorKind = EJsonTextReadError::None;
    if (!FPropertyJson::JsonTextToObject(PayloadText, SaveGameObject, &Error, GetSerializeOptions(),
                                         &ErrorKind))
    {
        // A partly read object must not reach the caller.
        SaveGameObject->MarkAsGarbage();
        Fail(OutError,
             ErrorKind == EJsonTextReadError::NotJsonObject
                 ? FString::Printf(TEXT("the payload is not a JSON object: %s"), *Error)
                 : FString::Printf(TEXT("the payload does not fit %s: %s"), *Header.ClassPath, *Error));
        return nullptr;
    }
    return SaveGameObject;
}

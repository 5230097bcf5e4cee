/*
 * Checks the byte format of saved games from both ends: saves are written and loaded back, and
 * damaged or hand-built bytes are fed to the reader. A file is a fixed header with a tag, version,
 * two lengths and a checksum, followed by the class path and a JSON object of properties. The
 * checksum runs over everything except its own field, so a test that wants to reach the class or
 * JSON checks must first make it right, which BytesWithPayload does. Tests of damage leave it
 * wrong on purpose.
 */
#include "SaveGame/SaveGameSerializer.h"

#include "Kismet/GameplayStatics.h"
#include "Logging/LogCapture.h"
#include "Misc/Crc.h"
#include "SaveGame/SaveGameTypes.h"
#include "SaveGameTestHelpers.h"
#include "Serialization/PropertyJson.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <string>

namespace
{
// Made through the same public call a game would use, then filled with values that differ from the
// defaults.
UTestEverySaveGame* MakeFilledSave()
{
    auto* Save =
        Cast<UTestEverySaveGame>(UGameplayStatics::CreateSaveGameObject(UTestEverySaveGame::StaticClass()));
    Save->SetNonDefaultValues(SaveGameTest::GetReferencedAsset());
    return Save;
}

// Bytes in the slot layout around a hand-written payload, with a correct checksum.
TArray<uint8> BytesWithPayload(const FString& ClassPath, const FString& Payload)
{
    // Saved just for its header, which supplies a valid tag and version; its class path and
    // payload are thrown away.
    UTestMarkerSaveGame* Template = NewObject<UTestMarkerSaveGame>();
    TArray<uint8> Bytes;
    EXPECT_TRUE(FSaveGameSerializer::SaveToBytes(Template, Bytes));
    // Rebuild with the given class path and payload: header lengths, then the checksum.
    TArray<uint8> Result;
    // Len is used as a byte count, so both strings must be plain single-byte text.
    Result.SetNumZeroed(SaveGameFormat::HeaderBytes + ClassPath.Len() + Payload.Len());
    std::memcpy(Result.GetData(), Bytes.GetData(), SaveGameFormat::HeaderBytes);
    const uint32 ClassBytes = static_cast<uint32>(ClassPath.Len());
    const uint32 PayloadBytes = static_cast<uint32>(Payload.Len());
    // Bytes 8 to 11 hold the class path length and 12 to 15 the payload length. Both must be
    // written before the checksum is taken, because it covers them.
    std::memcpy(Result.GetData() + 8, &ClassBytes, 4);
    std::memcpy(Result.GetData() + 12, &PayloadBytes, 4);
    std::memcpy(Result.GetData() + SaveGameFormat::HeaderBytes, *ClassPath, ClassPath.Len());
    std::memcpy(Result.GetData() + SaveGameFormat::HeaderBytes + ClassPath.Len(), *Payload, Payload.Len());
    // The inner call runs first, over the header up to the checksum field, and its result seeds
    // the run over the class path and payload. The two together give one checksum of the file with
    // its own four bytes left out.
    const uint32 Checksum = FCrc::MemCrc32(Result.GetData() + SaveGameFormat::HeaderBytes,
                                           Result.Num() - SaveGameFormat::HeaderBytes,
                                           FCrc::MemCrc32(Result.GetData(), SaveGameFormat::ChecksumOffset));
    std::memcpy(Result.GetData() + SaveGameFormat::ChecksumOffset, &Checksum, 4);
    return Result;
}
} // namespace

TEST(SaveGameSerializer, EveryPropertyKindLoadsBackEqual)
{
    UTestEverySaveGame* Saved = MakeFilledSave();
    const UObject* Defaults = UTestEverySaveGame::StaticClass()->GetDefaultObject();
    // The round trip only shows something for values that differ from the defaults.
    for (TFieldIterator<FProperty> It(UTestEverySaveGame::StaticClass()); It; ++It)
    {
        // A property left at its default would compare equal after loading even if it had never
        // been written. This also catches a new property that MakeFilledSave does not fill.
        EXPECT_FALSE(It->Identical_InContainer(Saved, Defaults))
            << *It->GetName() << " still has its default";
    }

    TArray<uint8> Bytes;
    ASSERT_TRUE(UGameplayStatics::SaveGameToMemory(Saved, Bytes));
    USaveGame* Loaded = UGameplayStatics::LoadGameFromMemory(Bytes);

    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->GetClass(), UTestEverySaveGame::StaticClass());
    // Loading must build a new object, or the comparison below would compare the save with itself.
    EXPECT_NE(Loaded, Saved);
    // Transient properties are skipped here because they are not written; the next check expects
    // the counter back at its default of 0.
    SaveGameTest::ExpectSameProperties(Saved, Loaded, CPF_Transient);
    EXPECT_EQ(Cast<UTestEverySaveGame>(Loaded)->TransientCounter, 0) << "transient properties are not saved";
}

TEST(SaveGameSerializer, HeaderNamesTheClassAndPayloadHoldsPropertiesByName)
{
    UTestMarkerSaveGame* Saved = NewObject<UTestMarkerSaveGame>();
    Saved->Marker = 42;
    TArray<uint8> Bytes;
    ASSERT_TRUE(FSaveGameSerializer::SaveToBytes(Saved, Bytes));

    FSaveGameHeader Header;
    FString Error;
    ASSERT_TRUE(FSaveGameSerializer::ReadHeader(Bytes, Header, Error)) << *Error;
    EXPECT_EQ(Header.FormatVersion, SaveGameFormat::FormatVersion);
    EXPECT_STREQ(*Header.ClassPath, "/Script/EngineTests.TestMarkerSaveGame");
    EXPECT_EQ(std::memcmp(Bytes.GetData(), "SAVG", 4), 0);
    // The payload has no terminator, so its start and length both come from the header: it begins
    // right after the class path.
    const FString Payload(
        reinterpret_cast<const char*>(Bytes.GetData() + SaveGameFormat::HeaderBytes + Header.ClassPath.Len()),
        static_cast<int32>(Header.PayloadBytes));
    const nlohmann::json Properties = nlohmann::json::parse(Payload.ToStdString());
    EXPECT_EQ(Properties.at("Marker"), 42);
}

TEST(SaveGameSerializer, FieldsMissingFromTheFileKeepTheirDefaultsAndUnknownOnesAreIgnored)
{
    // Stands for a save whose class has changed since: one field is known, one no longer exists,
    // and the others are absent.
    const TArray<uint8> Bytes = BytesWithPayload(TEXT("/Script/EngineTests.TestEverySaveGame"),
                                                 TEXT("{\"Int32Value\":5,\"RemovedField\":[1,2]}"));
    auto* Loaded = Cast<UTestEverySaveGame>(FSaveGameSerializer::LoadFromBytes(Bytes));

    ASSERT_NE(Loaded, nullptr);
    EXPECT_EQ(Loaded->Int32Value, 5);
    const auto* Defaults = GetDefault<UTestEverySaveGame>();
    EXPECT_EQ(Loaded->StringValue, Defaults->StringValue);
    EXPECT_EQ(Loaded->IntArray, Defaults->IntArray);
}

TEST(SaveGameSerializer, RefusesWhatIsNotAConcreteSaveGameWithTheReason)
{
    struct FCase
    {
        const char* ClassPath;
        const char* Payload;
        const char* Reason;
    };
    // The rows follow the reader inwards: an unknown class, a known class of the wrong kind, JSON
    // that is not an object or is cut short, and values that do not fit the property. 1e20 is
    // beyond even a 64-bit integer.
    const FCase Cases[] = {
        {"/Script/EngineTests.NoSuchClass", "{}", "is not known"},
        {"/Script/EngineTests.TestNotASaveGame", "{\"Marker\":1}", "is not a save game class"},
        {"/Script/EngineTests.TestMarkerSaveGame", "[1,2,3]", "not a JSON object"},
        {"/Script/EngineTests.TestMarkerSaveGame", "{\"Marker\":", "not a JSON object"},
        {"/Script/EngineTests.TestMarkerSaveGame", "{\"Marker\":\"many\"}", "does not fit"},
        {"/Script/EngineTests.TestMarkerSaveGame", "{\"Marker\":1e20}", "does not fit"},
    };
    for (const FCase& Case : Cases)
    {
        FString Error;
        // The checksum is correct here, so a refusal must come from the class or the payload and
        // not from damage. The reason is checked too, since a null result alone would not tell
        // which check refused.
        EXPECT_EQ(FSaveGameSerializer::LoadFromBytes(BytesWithPayload(Case.ClassPath, Case.Payload), &Error),
                  nullptr)
            << Case.ClassPath << " " << Case.Payload;
        EXPECT_TRUE(Error.Contains(Case.Reason)) << *Error;
    }
}

TEST(SaveGameSerializer, EveryFlippedBitAndEveryTruncationIsDetected)
{
    UTestMarkerSaveGame* Saved = NewObject<UTestMarkerSaveGame>();
    Saved->Marker = 7;
    TArray<uint8> Good;
    ASSERT_TRUE(FSaveGameSerializer::SaveToBytes(Saved, Good));
    // Without this, a reader that refused everything would pass the loops below.
    ASSERT_NE(FSaveGameSerializer::LoadFromBytes(Good), nullptr);

    FSaveGameHeader Header;
    FString Error;
    for (int32 Bit = 0; Bit < Good.Num() * 8; ++Bit)
    {
        TArray<uint8> Damaged = Good;
        // Bit 37, for example, is byte 4 with mask 32, which lies in the version field. The loop
        // also reaches the checksum's own bits, where the data is intact but the stored value no
        // longer matches.
        Damaged[Bit / 8] ^= static_cast<uint8>(1u << (Bit % 8));
        EXPECT_FALSE(FSaveGameSerializer::ReadHeader(Damaged, Header, Error)) << "bit " << Bit;
        EXPECT_EQ(FSaveGameSerializer::LoadFromBytes(Damaged), nullptr) << "bit " << Bit;
    }
    // Starts at 0, so empty input is covered, and ends one byte short of the full file.
    for (int32 Length = 0; Length < Good.Num(); ++Length)
    {
        TArray<uint8> Truncated(Good.GetData(), Length);
        EXPECT_EQ(FSaveGameSerializer::LoadFromBytes(Truncated), nullptr) << "length " << Length;
    }
    TArray<uint8> Longer = Good;
    // Even one extra byte must be refused, because the lengths in the header no longer add up to
    // the file.
    Longer.Add(0);
    EXPECT_EQ(FSaveGameSerializer::LoadFromBytes(Longer), nullptr) << "trailing bytes";
}

TEST(SaveGameSerializer, AbsurdLengthsAndForeignVersionsAreRefusedBeforeParsing)
{
    UTestMarkerSaveGame* Saved = NewObject<UTestMarkerSaveGame>();
    TArray<uint8> Good;
    ASSERT_TRUE(FSaveGameSerializer::SaveToBytes(Saved, Good));
    struct FCase
    {
        int32 Offset;
        uint32 Value;
        const char* Reason;
    };
    // The offsets are the version at 4, the class path length at 8 and the payload length at 12.
    // The last row is within bounds but does not match the real size of the file, so it gets a
    // different reason.
    const FCase Cases[] = {
        {12, 0xFFFFFFFFu, "out of bounds"},
        {8, SaveGameFormat::MaxClassPathBytes + 1, "out of bounds"},
        {8, 0u, "out of bounds"},
        {4, SaveGameFormat::FormatVersion + 1, "version"},
        {12, 3u, "describes"},
    };
    for (const FCase& Case : Cases)
    {
        TArray<uint8> Damaged = Good;
        std::memcpy(Damaged.GetData() + Case.Offset, &Case.Value, 4);
        FSaveGameHeader Header;
        FString Error;
        // The checksum is not repaired after the change, yet the reason must name the field. The
        // version and lengths therefore have to be checked before the checksum, and before a
        // length is used to find data.
        EXPECT_FALSE(FSaveGameSerializer::ReadHeader(Damaged, Header, Error));
        EXPECT_TRUE(Error.Contains(Case.Reason)) << *Error;
    }
}

TEST(SaveGameSerializer, SavingNothingFailsWithAMessage)
{
    // Must exist before the calls whose messages it records.
    FScopedLogCapture Capture;
    TArray<uint8> Bytes;
    EXPECT_FALSE(UGameplayStatics::SaveGameToMemory(nullptr, Bytes));
    EXPECT_TRUE(Capture.Contains("LogSaveGame: Warning:"));
    EXPECT_EQ(UGameplayStatics::LoadGameFromMemory(TArray<uint8>()), nullptr);
    EXPECT_TRUE(Capture.Contains("LoadGameFromMemory found no valid save"));
}

// Slot files are compared byte for byte (replays, the host's tests): the whole file of a save,
// header and checksum included, stays exactly this.
TEST(SaveGameSerializer, TheBytesOfASaveStayTheSame)
{
    UTestMarkerSaveGame* Saved = NewObject<UTestMarkerSaveGame>();
    Saved->Marker = -42;
    for (int32 Line = 0; Line < 12; ++Line)
    {
        // Ends in a real line break, which JSON writes as a backslash and an n; the expected
        // payload below spells out those two characters.
        Saved->Padding += FString::Printf(TEXT("line %d of the padding\n"), Line);
    }
    TArray<uint8> Bytes;
    ASSERT_TRUE(FSaveGameSerializer::SaveToBytes(Saved, Bytes));
    const std::string ClassPath = "/Script/EngineTests.TestMarkerSaveGame";
    // Fixes the layout of the JSON as well: Marker before Padding, and no spaces between tokens.
    std::string Payload = "{\"Marker\":-42,\"Padding\":\"";
    for (int32 Line = 0; Line < 12; ++Line)
    {
        Payload += "line " + std::to_string(Line) + " of the padding\\n";
    }
    Payload += "\"}";
    // The standard CRC-32 of the header before it, the class path and the payload.
    const uint32 Checksum = 0xF002FA45u;
    std::string Expected = "SAVG";
    for (const uint32 Field : {SaveGameFormat::FormatVersion, static_cast<uint32>(ClassPath.size()),
                               static_cast<uint32>(Payload.size()), Checksum})
    {
        // Writes each field lowest byte first. The payload here is 305 bytes, 0x131, so its length
        // becomes 31 01 00 00.
        for (int32 Shift = 0; Shift < 32; Shift += 8)
        {
            Expected += static_cast<char>((Field >> Shift) & 0xFFu);
        }
    }
    Expected += ClassPath + Payload;
    // The length is passed because the header contains zero bytes, which would end a plain C
    // string early.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Bytes.GetData()), static_cast<SIZE_T>(Bytes.Num())),
              Expected);

    // A payload written in many pieces gets the checksum of the whole file too.
    for (int32 Line = 0; Line < 3000; ++Line)
    {
        Saved->Padding += FString::Printf(TEXT("line %d of the longer padding\n"), Line);
    }
    // Bytes still holds the first save, so saving must replace its content and not append to it.
    ASSERT_TRUE(FSaveGameSerializer::SaveToBytes(Saved, Bytes));
    // Makes sure that the payload really is long; the 3000 added lines are over 30 characters
    // each.
    ASSERT_GT(Bytes.Num(), 50000);
    uint32 Stored = 0;
    std::memcpy(&Stored, Bytes.GetData() + SaveGameFormat::ChecksumOffset, 4);
    EXPECT_EQ(Stored, FCrc::MemCrc32(Bytes.GetData() + SaveGameFormat::HeaderBytes,
                                     Bytes.Num() - SaveGameFormat::HeaderBytes,
                                     FCrc::MemCrc32(Bytes.GetData(), SaveGameFormat::ChecksumOffset)));
    FSaveGameHeader Header;
    FString Error;
    EXPECT_TRUE(FSaveGameSerializer::ReadHeader(Bytes, Header, Error)) << *Error;
}

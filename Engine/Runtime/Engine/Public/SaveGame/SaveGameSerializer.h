// FSaveGameSerializer: a save-game object to the bytes of a slot file and back (layout in
// SaveGame/SaveGameTypes.h). Memory only: FSaveGameSlots puts the bytes in files.
//
// Rules a caller must know:
// - Saved: every reflected property of the object that is not transient (CPF_Transient) and not
//   CPF_SkipSerialization, in the object model's JSON form (Serialization/PropertyJson.h).
// - Loading checks the header and checksum before anything is parsed, then finds the class by
//   its path; it must be a concrete USaveGame class. Damaged, truncated or foreign bytes give
//   null with the reason in OutError, never a partly read object.
// - SaveToBytes and LoadFromBytes make or read objects: game thread. ReadHeader only looks at
//   bytes and may run on any thread.
#pragma once

#include "CoreMinimal.h"
#include "Serialization/PropertyJson.h"

class UObject;
class USaveGame;

struct ENGINE_API FSaveGameHeader
{
    uint32 FormatVersion = 0;
    FString ClassPath;
    uint32 PayloadBytes = 0;
    uint32 Checksum = 0;
};

class ENGINE_API FSaveGameSerializer
{
public:
    // The properties the save-game format writes and reads.
    static FJsonSerializeOptions GetSerializeOptions();

    // False (logged) for a null object or one whose data exceeds the format's limits.
    static bool SaveToBytes(const USaveGame* SaveGameObject, TArray<uint8>& OutBytes);

    // Checks tag, version, lengths, total size and checksum. The payload is not parsed.
    static bool ReadHeader(const TArray<uint8>& Bytes, FSaveGameHeader& OutHeader, FString& OutError);

    // A new object of the saved class (in Outer, the transient package when null) with the saved
    // properties, or null with the reason.
    static USaveGame* LoadFromBytes(const TArray<uint8>& Bytes, FString* OutError = nullptr,
                                    UObject* Outer = nullptr);
};

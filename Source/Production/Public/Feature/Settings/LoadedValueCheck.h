// FLoadedValueCheck: puts the fields of a record read from outside (a save slot, a content asset)
// back into the ranges they can take. A field outside its range (a NaN volume, preset 255, a
// monitor index of two billion, an enemy count of minus two billion) falls back to its default,
// and a warning names the operation or asset, the field, the value found and the default used, so
// that a damaged or hand-edited file cannot push absurd values into the game.
//
// Rules a caller must know:
// - Construct it with the operation's name ("LoadGameSettings") or the asset's path; the text must
//   outlive the check. Call one check per field right after the load, before anything applies the
//   record; GetReplacedCount tells how many fell back.
// - Game thread only (it logs).
#pragma once

#include "CoreMinimal.h"

struct GraphicSettingPreset;

class PRODUCTION_API FLoadedValueCheck
{
public:
    explicit FLoadedValueCheck(const TCHAR* InOperation) : Operation(InOperation) {}

    // A whole number within [Min, Max].
    void Range(const FString& Field, int32& Value, int32 Min, int32 Max, int32 Default);
    void Range(const FString& Field, uint8& Value, uint8 Min, uint8 Max, uint8 Default);
    // A finite number within [Min, Max].
    void Range(const FString& Field, float& Value, float Min, float Max, float Default);
    // A finite number, any size.
    void Finite(const FString& Field, float& Value, float Default);
    // An enumeration whose values run from 0 to MaxValue.
    template <typename EnumType>
    void Enum(const FString& Field, EnumType& Value, EnumType MaxValue, EnumType Default)
    {
        uint8 Raw = static_cast<uint8>(Value);
        Range(Field, Raw, 0, static_cast<uint8>(MaxValue), static_cast<uint8>(Default));
        Value = static_cast<EnumType>(Raw);
    }
    // The ten quality levels (Low to Cinematic) and the anti-aliasing method of a preset.
    void Preset(const FString& Field, GraphicSettingPreset& Value);
    // A name that can name a save slot, or none.
    void SlotName(const FString& Field, FName& Value);

    // A field whose value is in range but makes no sense with the rest ("is not set: the entry
    // is never drawn"): a warning "[<operation>] <Field> <What>", nothing is changed.
    void Note(const FString& Field, const FString& What) const;

    int32 GetReplacedCount() const { return ReplacedCount; }

private:
    void Report(const FString& Field, const FString& Found, const FString& Used);

    const TCHAR* Operation;
    int32 ReplacedCount = 0;
};

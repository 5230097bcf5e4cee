/*
 * Holds a list of sound references and hands them out by index, all at once or at random. Every
 * getter goes through GetSound, which checks the index and loads the sound on demand, so callers
 * must expect null. The state behind unique picks belongs to the caller, which leaves the asset
 * itself unchanged.
 */
#include "Feature/Narrative/SoundSetAsset.h"

#include "Audio/SoundBase.h"
#include "Feature/Narrative/SetAssetEntries.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogSoundSet, Log, All);

IMPLEMENT_CLASS(USoundSetAsset, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, Sounds, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, Count, {}, Pure);
    REFLECT_FUNCTION(Class, GetSound, {"Index"}, Pure);
    REFLECT_FUNCTION(Class, GetAllSounds, {"OutSounds"}, Pure);
    REFLECT_FUNCTION(Class, GetRandomSound, {}, Pure);
    // Not pure, unlike the others: it takes the caller's state by non-const reference, and
    // Blueprint may evaluate a pure node again for each use of its result.
    REFLECT_FUNCTION(Class, GetRandomUniqueSound, {"InUniqueRandomIndex"}, FUNC_BlueprintCallable);
}

USoundBase* USoundSetAsset::GetSound(int32 Index) const
{
    // An empty slot is treated like a bad index: null without a warning.
    if (!Sounds.IsValidIndex(Index) || Sounds[Index].IsNull())
    {
        return nullptr;
    }
    // Blocks the calling thread until the asset is loaded.
    USoundBase* Sound = Sounds[Index].LoadSynchronous();
    if (!Sound)
    {
        UE_LOG(LogSoundSet, Warning, TEXT("Sound set %s: entry %d (%s) is not a sound"), *GetName(), Index,
               *Sounds[Index].ToString());
    }
    return Sound;
}

void USoundSetAsset::GetAllSounds(TArray<USoundBase*>& OutSounds) const
{
    OutSounds.Reset(Sounds.Num());
    for (int32 Index = 0; Index < Sounds.Num(); ++Index)
    {
        // Null results are added too, so OutSounds[i] still matches Sounds[i].
        OutSounds.Add(GetSound(Index));
    }
}

USoundBase* USoundSetAsset::GetRandomSound() const
{
    // RandRange includes both ends: three entries give 0 to 2. The empty check avoids the range 0
    // to -1.
    return Sounds.IsEmpty() ? nullptr : GetSound(FMath::RandRange(0, Sounds.Num() - 1));
}

USoundBase* USoundSetAsset::GetRandomUniqueSound(UniqueRandomIndex& InUniqueRandomIndex) const
{
    return GetSound(SetAssetEntries::NextUniqueIndex(Sounds.Num(), InUniqueRandomIndex));
}

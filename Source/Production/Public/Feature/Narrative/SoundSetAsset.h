// USoundSetAsset: a list of sounds that gameplay draws from at random (a character's voice lines,
// the variations of one effect). Content fills it.
//
// Rules a caller must know: every read loads the entry synchronously; an entry that is unset,
// missing or not a sound gives none in its place (a missing one is logged with its path). The
// unique pick draws from the caller's bag, resized to the set first when its size differs; an
// empty set never draws.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "Data/DataAsset.h"
#include "UObject/SoftObjectPtr.h"

class USoundBase;
struct UniqueRandomIndex;

class PRODUCTION_API USoundSetAsset : public UDataAsset
{
    DECLARE_CLASS(USoundSetAsset, UDataAsset)
public:
    TArray<TSoftObjectPtr<USoundBase>> Sounds;

    int32 Count() const { return Sounds.Num(); }
    // The sound at Index, or none outside 0..Count-1.
    USoundBase* GetSound(int32 Index) const;
    // Every entry in order, Count elements (none where an entry does not load).
    void GetAllSounds(TArray<USoundBase*>& OutSounds) const;
    // An entry drawn uniformly with the engine's integer random range; none for an empty set.
    USoundBase* GetRandomSound() const;
    // The next entry of the caller's bag, so that no entry comes again before all have come.
    USoundBase* GetRandomUniqueSound(UniqueRandomIndex& InUniqueRandomIndex) const;
};

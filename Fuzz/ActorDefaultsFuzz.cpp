// Fuzzes content's actor defaults (Content/Characters/Player/DA_PlayerDefaults.json and the like):
// arbitrary text as the asset's properties, and an accepted asset applied to a character as it
// spawns, the way the game mode applies the player's. Nothing may crash; an asset that is accepted
// always spawns its character, with every component the asset names.
// Fuzz-links: Core CoreUObject Engine GameplayTags Production

#include "Feature/GameCore/ActorDefaultsDataAsset.h"
#include "FuzzPlayerWorld.h"
#include "GameFramework/Character.h"
#include "Serialization/PropertyJson.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr const TCHAR* Map = TEXT("/Game/Maps/ActorDefaultsFuzz");
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    if (Size > 16384)
    {
        return 0;
    }
    FFuzzPlayerWorld& Game = GetFuzzPlayerWorld(Map);
    const FString Text(reinterpret_cast<const char*>(Data), static_cast<int32>(Size));
    UActorDefaultsDataAsset* Asset = NewObject<UActorDefaultsDataAsset>(GetTransientPackage());
    if (FPropertyJson::JsonStringToObject(Text, Asset))
    {
        FString Error;
        FActorSpawnParameters Params;
        Params.CustomPreSpawnInitalization = [Asset, &Error](AActor* Actor)
        { Asset->ApplyTo(*Actor, Error); };
        AActor* Spawned = Game.Loop.GetWorld()->SpawnActor(ACharacter::StaticClass(), nullptr, Params);
        if (!Spawned)
        {
            std::abort();
        }
        for (const UActorDefaultsDataAsset::FComponentEntry& Entry : Asset->Components)
        {
            if (Error.IsEmpty() && !Spawned->FindComponentByName(Entry.Name))
            {
                std::abort();
            }
        }
        Game.Loop.TickFrames(1);
        Spawned->Destroy();
    }
    Asset->MarkAsGarbage();
    Game.Loop.TickFrames(1);
    return 0;
}

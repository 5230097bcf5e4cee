// The identifier a subtitle box saves itself under: "<world>_<box>_<32 uppercase hex digits>",
// made once (a box whose identifier is set keeps it), and the box's claim of it in the save.
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "GameFramework/Actor.h"
#include "Misc/Guid.h"

namespace SubtitleBoxUniqueID
{
inline void MakeWhenNone(const AActor& Box, FName& UniqueID)
{
    if (!UniqueID.IsNone())
    {
        return;
    }
    const UWorld* World = Box.GetWorld();
    UniqueID = FName(*FString::Printf(TEXT("%s_%s_%s"), World ? *World->GetName() : TEXT(""), *Box.GetName(),
                                      *FGuid::NewGuid().ToString(EGuidFormats::Digits)));
}

// True (and the identifier added to the save, written at once) the first time in a playthrough;
// false when the identifier is saved already or the game's instance is not there.
inline bool ClaimInSave(const AActor& Box, FName UniqueID)
{
    const UWorld* World = Box.GetWorld();
    IProductionGameInstance* Game = IProductionGameInstance::Of(World ? World->GetGameInstance() : nullptr);
    if (!Game || Game->HasObjectUniqueID(UniqueID))
    {
        return false;
    }
    Game->AddObjectUniqueIDAndSave(UniqueID);
    return true;
}
} // namespace SubtitleBoxUniqueID

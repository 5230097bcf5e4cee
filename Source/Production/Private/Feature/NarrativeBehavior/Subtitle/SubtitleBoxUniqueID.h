// The identifier a subtitle box saves itself under: "<world>_<box>_<32 uppercase hex digits>",
// made once (a box whose identifier is set keeps it).
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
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
} // namespace SubtitleBoxUniqueID

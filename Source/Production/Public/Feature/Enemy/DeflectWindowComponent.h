// UDeflectWindowComponent: the deflect window the AI opens on an enemy: hits carrying one of the
// accepted tags are deflected (or parried, for the parry tags) while it is open.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UDeflectWindowComponent : public UActorComponent
{
    DECLARE_CLASS(UDeflectWindowComponent, UActorComponent)
public:
    void Open(const FGameplayTagContainer& InAcceptedTags, const FGameplayTagContainer& InParryTags);
    void Close();

    bool bWindowOpen = false;
    bool bWindowUsed = false;
    FGameplayTagContainer AcceptedTags;
    FGameplayTagContainer ParryTags;
};

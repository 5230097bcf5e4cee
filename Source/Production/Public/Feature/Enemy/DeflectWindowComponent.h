// UDeflectWindowComponent: a window the AI opens when it means to deflect or parry the next
// attack. While open and unused, the first Normal or Heavy hit carrying an accepted tag is
// deflected, or parried when it also carries a parry tag; the window then takes no other hit.
//
// Rules a caller must know:
// - Open replaces the tags of a previous window; the accepted tags include the parry tags.
// - The window closes by Close or when the owner goes back to its pool.
// - No tick; game thread only.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/HitModelTypes.h"
#include "GameplayTagContainer.h"

class PRODUCTION_API UDeflectWindowComponent : public UActorComponent
{
    DECLARE_CLASS(UDeflectWindowComponent, UActorComponent)
public:
    UDeflectWindowComponent();
    explicit UDeflectWindowComponent(const FObjectInitializer& ObjectInitializer);

    void Open(const FGameplayTagContainer& InAcceptedTags, const FGameplayTagContainer& InParryTags);
    void Close();
    // Takes the hit when the window is open and unused, the attack is Normal or Heavy and one of
    // its tags (or a parent of one) is accepted: OutResolve is Parried or Deflected and the window
    // is used up. False otherwise (OutResolve untouched).
    bool TryResolveHit(const DamageProperty& Damage, EDamageResolve& OutResolve);

    bool IsWindowOpen() const { return bWindowOpen; }
    bool IsWindowUsed() const { return bWindowUsed; }
    const FGameplayTagContainer& GetAcceptedTags() const { return AcceptedTags; }
    const FGameplayTagContainer& GetParryTags() const { return ParryTags; }

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

private:
    bool bWindowOpen = false;
    bool bWindowUsed = false;
    FGameplayTagContainer AcceptedTags;
    FGameplayTagContainer ParryTags;
};

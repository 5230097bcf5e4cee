// UCombatControlComponent: a character's combat-control budget. Enemies that act against the
// character take tokens from it, each paying its power; held tokens and tokens still cooling down
// may not use more than the total power, except that a forced request evicts tokens of lower or
// equal weight at random. A preventation delay refuses every request for a while.
//
// Rules a caller must know:
// - Total power is TotalPower's filtered value for the empty channel (the character registers it
//   under the filter id CombatPower, so filters change it); the player sets TotalPower.Value at
//   begin play and the combat-control trigger boxes set it per area.
// - A request by an enemy that already holds a token returns that token unchanged.
// - A held token whose holder or target is gone stays held (its power in use) until the next
//   request or can-request query validates the list.
// - The component ticks every 0.1 s: cooldowns run out, then the preventation delay runs down.
#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Feature/GameCore/Types/FilterTypes.h"
#include "Feature/HitModel/CombatControlInterface.h"

class AActor;
class UCombatControlToken;

// A returned token whose power is still in use.
struct PRODUCTION_API FInCooldownCombatControlTokenData
{
    DECLARE_STRUCT(FInCooldownCombatControlTokenData)
    UCombatControlToken* Token = nullptr;
    float RemainingCooldown = 0.0f;
};

class PRODUCTION_API UCombatControlComponent : public UActorComponent, public ICombatControlInterface
{
    DECLARE_CLASS(UCombatControlComponent, UActorComponent)
public:
    static constexpr float TickSeconds = 0.1f;
    // Delays at or below this (the float epsilon) count as none.
    static constexpr float DelayFloor = 1.1920929e-7f;

    UCombatControlComponent();

    // Null when refused (a preventation delay, or not enough power for an unforced request).
    UCombatControlToken* RequestCombatControlToken(AActor* RequestActor, int32 InPower, int32 InWeight,
                                                   bool bForce);
    bool CanRequestCombatControlToken(AActor* RequestActor, int32 InPower, int32 InWeight, bool bForce);
    UCombatControlToken* GetCombatControlTokenByOwner(AActor* Actor) const;
    // Power of the held tokens plus that of the cooling ones.
    int32 GetUsedPowerAmount() const;
    int32 GetTotalPowerAmount() const;
    void SetCombatControlPreventationDelay(float InSeconds);
    // Drops the held tokens whose holder or target is gone into the pool.
    void Validate();
    void ReturnCombatControlToken(UCombatControlToken* Token, bool bUseCooldown) override;

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    FilterIntegerVariable TotalPower;
    float TokenCooldown = 0.0f;
    TArray<UCombatControlToken*> AllCombatControlTokens;
    float CombatControlPreventationDelay = 0.0f;
    TArray<FInCooldownCombatControlTokenData> InCooldownCombatControlTokenDataArray;
    TArray<UCombatControlToken*> UnusedCombatControlTokens;

private:
    int32 FindHeldTokenOf(const AActor* Actor) const;
    // Resets the token, takes every entry of it out of the held list and pools it.
    void PoolHeldToken(UCombatControlToken* Token);
    int32 PowerLeftAfter(int32 InPower) const;
};

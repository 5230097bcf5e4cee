/*
 * Limits how many actors may act against the owner at once by handing out tokens that cost power
 * from a fixed budget. A token moves between three lists: held, cooling down and unused. Held and
 * cooling tokens both use up power, and unused ones are recycled for later requests. Requests
 * first run Validate, which takes back tokens whose actors are gone, and TickComponent ends the
 * cooldowns and the delay that blocks requests.
 */
#include "Feature/HitModel/CombatControlComponent.h"

#include "Feature/HitModel/CombatControlToken.h"
#include "GameFramework/Actor.h"
#include "GameplayTagContainer.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

IMPLEMENT_STRUCT(FInCooldownCombatControlTokenData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Token, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UCombatControlComponent, "/Script/Production")
{
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    Class.Interface<ICombatControlInterface>();
    REFLECT_PROPERTY(Class, TotalPower, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, TokenCooldown, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, AllCombatControlTokens, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, CombatControlPreventationDelay, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InCooldownCombatControlTokenDataArray, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, UnusedCombatControlTokens, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, RequestCombatControlToken, {"RequestActor", "InPower", "InWeight", "bForce"});
    REFLECT_FUNCTION(Class, CanRequestCombatControlToken, {"RequestActor", "InPower", "InWeight", "bForce"});
    REFLECT_FUNCTION(Class, GetCombatControlTokenByOwner, {"Actor"}, Pure);
    REFLECT_FUNCTION(Class, GetUsedPowerAmount, {}, Pure);
    REFLECT_FUNCTION(Class, SetCombatControlPreventationDelay, {"InSeconds"});
    REFLECT_FUNCTION(Class, Validate, {});
    REFLECT_FUNCTION(Class, ReturnCombatControlToken, {"Token", "bUseCooldown"});
}

UCombatControlComponent::UCombatControlComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickInterval = TickSeconds;
    TotalPower.Value = 1;
}

int32 UCombatControlComponent::GetTotalPowerAmount() const
{
    return TotalPower.GetFilteredValue(FGameplayTag());
}

// Cooling tokens keep their power value and still count, so a cooldown really delays the next
// request.
int32 UCombatControlComponent::GetUsedPowerAmount() const
{
    int32 Used = 0;
    for (const UCombatControlToken* Token : AllCombatControlTokens)
    {
        Used += Token ? Token->GetPower() : 0;
    }
    for (const FInCooldownCombatControlTokenData& Cooling : InCooldownCombatControlTokenDataArray)
    {
        Used += Cooling.Token ? Cooling.Token->GetPower() : 0;
    }
    return Used;
}

// Negative when the request does not fit: a total of 3 with 2 used and 2 requested leaves -1.
int32 UCombatControlComponent::PowerLeftAfter(int32 InPower) const
{
    return GetTotalPowerAmount() - InPower - GetUsedPowerAmount();
}

// Returns an index into the held tokens or INDEX_NONE. Cooling tokens are not searched, so an
// actor whose token is cooling down counts as holding none.
int32 UCombatControlComponent::FindHeldTokenOf(const AActor* Actor) const
{
    for (int32 Index = 0; Index < AllCombatControlTokens.Num(); ++Index)
    {
        const UCombatControlToken* Token = AllCombatControlTokens[Index];
        if (Token && Token->GetOwnerActor() == Actor)
        {
            return Index;
        }
    }
    return INDEX_NONE;
}

UCombatControlToken* UCombatControlComponent::GetCombatControlTokenByOwner(AActor* Actor) const
{
    const int32 Index = FindHeldTokenOf(Actor);
    return Index == INDEX_NONE ? nullptr : AllCombatControlTokens[Index];
}

void UCombatControlComponent::SetCombatControlPreventationDelay(float InSeconds)
{
    // Replaces a running delay instead of adding to it; a negative value becomes 0, which lifts
    // the block.
    CombatControlPreventationDelay = FMath::Max(InSeconds, 0.0f);
}

// Takes a token from its holder without a cooldown, so its power is free at once. The former
// holder may still have the pointer, and the same object can next be assigned to another actor.
void UCombatControlComponent::PoolHeldToken(UCombatControlToken* Token)
{
    Token->Reset();
    AllCombatControlTokens.Remove(Token);
    UnusedCombatControlTokens.Add(Token);
}

void UCombatControlComponent::Validate()
{
    // Runs backwards because entries are removed on the way, which leaves the indices still to be
    // visited unchanged.
    for (int32 Index = AllCombatControlTokens.Num() - 1; Index >= 0; --Index)
    {
        if (Index >= AllCombatControlTokens.Num())
        {
            continue; // an earlier removal took several entries
        }
        UCombatControlToken* Token = AllCombatControlTokens[Index];
        if (!Token)
        {
            AllCombatControlTokens.RemoveAt(Index);
        }
        else if (!Token->OwnerActor.IsValid() || !Token->TargetActor.IsValid())
        {
            PoolHeldToken(Token);
        }
    }
}

// Tells whether a request would fit, without handing out a token, though Validate may still change
// the lists. An actor that already holds a token gets true whatever power it asks for.
bool UCombatControlComponent::CanRequestCombatControlToken(AActor* RequestActor, int32 InPower,
                                                           int32 InWeight, bool bForce)
{
    if (CombatControlPreventationDelay > 0.0f)
    {
        return false;
    }
    Validate();
    if (FindHeldTokenOf(RequestActor) != INDEX_NONE)
    {
        return true;
    }
    int32 Evictable = 0;
    if (bForce)
    {
        for (const UCombatControlToken* Token : AllCombatControlTokens)
        {
            // Validate has removed null entries, so Token needs no check here.
            Evictable += Token->GetWeight() <= InWeight ? Token->GetPower() : 0;
        }
    }
    // With a total of 3, a held token of power 2 and a request for 2, the power left is -1 and the
    // answer is no. With bForce and a weight at least that of the held token, 2 can be evicted,
    // and 2 - 1 = 1 passes.
    return Evictable + PowerLeftAfter(InPower) >= 0;
}

UCombatControlToken* UCombatControlComponent::RequestCombatControlToken(AActor* RequestActor, int32 InPower,
                                                                        int32 InWeight, bool bForce)
{
    if (CombatControlPreventationDelay > 0.0f)
    {
        return nullptr;
    }
    Validate();
    // An actor holds one token at most; asking again returns the same one with its old power and
    // weight.
    if (UCombatControlToken* Held = GetCombatControlTokenByOwner(RequestActor))
    {
        return Held;
    }
    if (bForce)
    {
        for (;;)
        {
            // Collected afresh on each pass because PoolHeldToken changes the held list.
            TArray<UCombatControlToken*> Eligible;
            for (UCombatControlToken* Token : AllCombatControlTokens)
            {
                if (Token->GetWeight() <= InWeight)
                {
                    Eligible.Add(Token);
                }
            }
            if (Eligible.IsEmpty())
            {
                break;
            }
            // FRand can return exactly 1: with 3 eligible tokens that would give index 3, which
            // Min brings back to 2.
            const int32 Pick =
                FMath::Min(FMath::TruncToInt(FMath::FRand() * float(Eligible.Num())), Eligible.Num() - 1);
            PoolHeldToken(Eligible[Pick]);
            if (PowerLeftAfter(InPower) > 0)
            {
                break;
            }
        }
    }
    else if (PowerLeftAfter(InPower) < 0)
    {
        return nullptr;
    }
    UCombatControlToken* Token = nullptr;
    if (!UnusedCombatControlTokens.IsEmpty())
    {
        // Recycles the token that has been unused longest before a new object is created.
        Token = UnusedCombatControlTokens[0];
        UnusedCombatControlTokens.RemoveAt(0);
    }
    else
    {
        Token = NewObject<UCombatControlToken>(this);
    }
    // The requesting actor becomes the owner of the token, and the actor carrying this component
    // becomes its target.
    Token->Assign(this, InPower, InWeight, RequestActor, GetOwner());
    AllCombatControlTokens.Add(Token);
    return Token;
}

void UCombatControlComponent::ReturnCombatControlToken(UCombatControlToken* Token, bool bUseCooldown)
{
    // Tokens that are not held are ignored, so returning one twice cannot put it in the pool
    // twice.
    if (!Token || !AllCombatControlTokens.Contains(Token))
    {
        return;
    }
    AllCombatControlTokens.Remove(Token);
    if (bUseCooldown && TokenCooldown > 0.0f)
    {
        // The token is not reset yet, since its power has to stay counted until TickComponent ends
        // the cooldown.
        InCooldownCombatControlTokenDataArray.Add({Token, TokenCooldown});
        return;
    }
    Token->Reset();
    UnusedCombatControlTokens.Add(Token);
}

void UCombatControlComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                            FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // Goes backwards so that RemoveAt does not shift entries that are still to be visited.
    for (int32 Index = InCooldownCombatControlTokenDataArray.Num() - 1; Index >= 0; --Index)
    {
        FInCooldownCombatControlTokenData& Cooling = InCooldownCombatControlTokenDataArray[Index];
        Cooling.RemainingCooldown -= DeltaTime;
        if (Cooling.RemainingCooldown <= 0.0f)
        {
            if (Cooling.Token)
            {
                // Reset sets the power to 0 and clears the actors before the token can be handed
                // out again.
                Cooling.Token->Reset();
                UnusedCombatControlTokens.Add(Cooling.Token);
            }
            InCooldownCombatControlTokenDataArray.RemoveAt(Index);
        }
    }
    if (CombatControlPreventationDelay > DelayFloor)
    {
        CombatControlPreventationDelay -= DeltaTime;
        if (CombatControlPreventationDelay < DelayFloor)
        {
            // Set to exactly 0 because the request methods refuse as long as the delay is above 0.
            CombatControlPreventationDelay = 0.0f;
        }
    }
}

/*
 * Makes the owner's capsule ignore chosen collision channels for a while and puts the earlier
 * responses back afterwards. BeginBypass and EndBypass are counted per channel, so several users
 * can share a bypass, and RemoveBypass does the restoring. For FallProofChannel the end is put off
 * while the capsule still overlaps an object of that type, and ticking serves just this wait.
 */
#include "Feature/Character/Component/CharacterCollisionBypassComponent.h"

#include "Components/CapsuleComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogCollisionBypass, Log, All);

IMPLEMENT_CLASS(UCharacterCollisionBypassComponent, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, FallProofChannel, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, BeginBypass, {"Channel"}, Callable);
    REFLECT_FUNCTION(Class, EndBypass, {"Channel"}, Callable);
    REFLECT_FUNCTION(Class, RemoveBypass, {"Channel"}, Callable);
    REFLECT_FUNCTION(Class, ReapplyBypass, {}, Callable);
    REFLECT_FUNCTION(Class, IsOverlappingFallProof, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetOwnerCapsule, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

namespace
{
bool IsCollisionChannel(ECollisionChannel Channel, const TCHAR* Operation)
{
    if (static_cast<int32>(Channel) < 32)
    {
        return true;
    }
    UE_LOG(LogCollisionBypass, Warning, TEXT("%s: channel %d is not one of the 32 collision channels"),
           Operation, static_cast<int32>(Channel));
    return false;
}
} // namespace

UCharacterCollisionBypassComponent::UCharacterCollisionBypassComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UCharacterCollisionBypassComponent::UCharacterCollisionBypassComponent(
    const FObjectInitializer& ObjectInitializer)
    : UCharacterCollisionBypassComponent()
{
    (void)ObjectInitializer;
}

UCapsuleComponent* UCharacterCollisionBypassComponent::GetOwnerCapsule() const
{
    const ACharacter* Character = Cast<ACharacter>(GetOwner());
    return Character ? Character->GetCapsuleComponent() : nullptr;
}

void UCharacterCollisionBypassComponent::BeginBypass(ECollisionChannel Channel)
{
    UCapsuleComponent* Capsule = GetOwnerCapsule();
    if (!Capsule || !IsCollisionChannel(Channel, TEXT("BeginBypass")))
    {
        return;
    }
    // Changing a single response turns the capsule's profile name into Custom. The name is
    // therefore taken before the first bypass, and again if a named profile has been set since, so
    // that the last RemoveBypass returns to the newest one.
    if (Bypasses.IsEmpty() ||
        Capsule->GetCollisionProfileName() != UCollisionProfile::CustomCollisionProfileName)
    {
        StoredProfileName = Capsule->GetCollisionProfileName();
    }
    BypassEntry& Entry = Bypasses.FindOrAdd(Channel);
    // While an end is pending the channel is still ignored and SavedResponse still holds the
    // earlier value. Reading the capsule again here would save ECR_Ignore as the response to
    // restore.
    if (Entry.bEndPending)
    {
        Entry.bEndPending = false;
    }
    else if (Entry.Count == 0)
    {
        Entry.SavedResponse = Capsule->GetCollisionResponseToChannel(Channel);
    }
    ++Entry.Count;
    Capsule->SetCollisionResponseToChannel(Channel, ECR_Ignore);
}

void UCharacterCollisionBypassComponent::EndBypass(ECollisionChannel Channel)
{
    if (!IsCollisionChannel(Channel, TEXT("EndBypass")))
    {
        return;
    }
    BypassEntry* Entry = Bypasses.Find(Channel);
    if (!Entry || Entry->bEndPending)
    {
        return;
    }
    // Two begins need two ends: the first takes the count from 2 to 1 and returns, the second
    // reaches 0 and goes on to the restore.
    Entry->Count = FMath::Max(0, Entry->Count - 1);
    if (Entry->Count > 0)
    {
        return;
    }
    // Restoring the response now would make the capsule collide with something it is already
    // inside, so TickComponent does it once the capsule is clear.
    if (Channel == FallProofChannel && IsOverlappingFallProof())
    {
        Entry->bEndPending = true;
        SetComponentTickEnabled(true);
        return;
    }
    RemoveBypass(Channel);
}

// Drops the bypass of this channel at once, whatever its count and even if its end is pending.
void UCharacterCollisionBypassComponent::RemoveBypass(ECollisionChannel Channel)
{
    const BypassEntry* Entry = Bypasses.Find(Channel);
    if (!Entry)
    {
        return;
    }
    // Copied first, because Entry points into the map and is invalid after Remove.
    const ECollisionResponse SavedResponse = Entry->SavedResponse;
    Bypasses.Remove(Channel);
    UCapsuleComponent* Capsule = GetOwnerCapsule();
    // A named profile means that the responses were set anew during the bypass, so they are left
    // alone.
    if (!Capsule || Capsule->GetCollisionProfileName() != UCollisionProfile::CustomCollisionProfileName)
    {
        return;
    }
    // While other channels are bypassed, going back to the whole profile would end those bypasses
    // too, so just this response is restored. The same is done if the capsule started out as
    // Custom, which names no fixed set of responses.
    if (!Bypasses.IsEmpty() || StoredProfileName == UCollisionProfile::CustomCollisionProfileName)
    {
        Capsule->SetCollisionResponseToChannel(Channel, SavedResponse);
        return;
    }
    Capsule->SetCollisionProfileName(StoredProfileName, true);
}

void UCharacterCollisionBypassComponent::ReapplyBypass()
{
    UCapsuleComponent* Capsule = GetOwnerCapsule();
    if (Capsule && Bypasses.Contains(FallProofChannel) && IsOverlappingFallProof())
    {
        Capsule->SetCollisionResponseToChannel(FallProofChannel, ECR_Ignore);
    }
}

bool UCharacterCollisionBypassComponent::IsOverlappingFallProof() const
{
    const UCapsuleComponent* Capsule = GetOwnerCapsule();
    const UWorld* World = GetWorld();
    if (!Capsule || !World || static_cast<int32>(FallProofChannel) >= 32)
    {
        return false;
    }
    const FCollisionQueryParams Params(FName(TEXT("FallProofBypassOverlap")), false, GetOwner());
    return World->OverlapAnyTestByObjectType(Capsule->GetComponentLocation(), Capsule->GetComponentQuat(),
                                             FCollisionObjectQueryParams(FallProofChannel),
                                             Capsule->GetCollisionShape(), Params);
}

// Forgets the bypasses without touching the capsule, whose responses stay as they are.
void UCharacterCollisionBypassComponent::ResetBypasses()
{
    Bypasses.Reset();
    StoredProfileName = NAME_None;
    SetComponentTickEnabled(false);
}

void UCharacterCollisionBypassComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    SetComponentTickEnabled(false);
    Super::EndPlay(EndPlayReason);
}

void UCharacterCollisionBypassComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                       FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    const BypassEntry* Entry = Bypasses.Find(FallProofChannel);
    if (Entry && Entry->bEndPending)
    {
        if (IsOverlappingFallProof())
        {
            // The response is set again on each waiting tick, as a profile change in the meantime
            // would have undone it.
            if (UCapsuleComponent* Capsule = GetOwnerCapsule())
            {
                Capsule->SetCollisionResponseToChannel(FallProofChannel, ECR_Ignore);
            }
            return;
        }
        RemoveBypass(FallProofChannel);
    }
    SetComponentTickEnabled(false);
}

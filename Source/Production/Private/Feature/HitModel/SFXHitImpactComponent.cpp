/*
 * Plays impact sounds when the owner's damage event or its revive event fires. BeginPlay binds
 * HandleCharacterTookDamage to both events and EndPlay unbinds it, using BoundOwner as the shared
 * record of whom it bound to. The handler looks up a sound group for each hit tag, picks a sound
 * by damage outcome and turns to a fallback if nothing played. Lookups run through a data asset
 * and then its bases, so a derived asset overrides only the entries it holds itself.
 */
#include "Feature/HitModel/SFXHitImpactComponent.h"

#include "Audio/SoundBase.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/HitModel/DamageableInterface.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

IMPLEMENT_ENUM(ESFXHitImpactLocationSource, "/Script/Production")
{
    Enum.Value(ESFXHitImpactLocationSource::Owner, "Owner");
    Enum.Value(ESFXHitImpactLocationSource::HitActor, "HitActor");
    Enum.Value(ESFXHitImpactLocationSource::ProjectileActor, "ProjectileActor");
}

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
// The player's event, found by name: the player sits above this folder.
const FName ReviveClaimedHitEventName(TEXT("OnEventReviveClaimedHit"));
// Must equal the name of the reflected function, because the revive event is bound and unbound by
// this text.
const FName HandlerName(TEXT("HandleCharacterTookDamage"));

// The first answer of Find along Asset and its bases (at most MaxBaseDepth below it), each asset
// asked once.
template <class T, class FindType> const T* FindAlongChain(const USFXHitImpactDataAsset* Asset, FindType Find)
{
    // The inline capacity equals the greatest number of assets the loop can visit, so this list
    // needs no heap allocation.
    TArray<const USFXHitImpactDataAsset*, TInlineAllocator<USFXHitImpactDataAsset::MaxBaseDepth + 1>> Visited;
    // The depth limit ends long chains and Visited ends loops such as A to B to A. With a
    // MaxBaseDepth of 2, at most three assets are asked: the first and two bases.
    for (int32 Depth = 0; Asset && Depth <= USFXHitImpactDataAsset::MaxBaseDepth && !Visited.Contains(Asset);
         ++Depth)
    {
        if (const T* Found = Find(*Asset))
        {
            return Found;
        }
        Visited.Add(Asset);
        Asset = Asset->BaseHitImpactDataAsset;
    }
    return nullptr;
}
} // namespace

IMPLEMENT_STRUCT(SFXHitImpactSound, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SoundCue, Edit);
    REFLECT_PROPERTY(Struct, SocketName, Edit);
    REFLECT_PROPERTY(Struct, LocationSource, Edit);
}

IMPLEMENT_STRUCT(SFXHitImpactEntry, "/Script/Production")
{
    // A bit mask over damage outcomes, so one entry can serve several of them; the handler tests
    // it with a single bit.
    REFLECT_PROPERTY(Struct, DamageResolveFlags, Edit);
    REFLECT_PROPERTY(Struct, ResolveSound, Edit);
}

IMPLEMENT_STRUCT(SFXHitImpactGroup, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, ResolveSounds, Edit);
    REFLECT_PROPERTY(Struct, DefaultSound, Edit);
}

IMPLEMENT_CLASS(USFXHitImpactDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitImpactGroupMap, Edit);
    REFLECT_PROPERTY(Class, ResolveFallbackSoundMap, Edit);
    REFLECT_PROPERTY(Class, BaseHitImpactDataAsset, Edit);
}

IMPLEMENT_CLASS(USFXHitImpactComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, HitImpactDataAsset, Edit);
    REFLECT_FUNCTION(Class, HandleCharacterTookDamage, {"HitResult", "DamageProperty", "DamageResult"});
}

// The nearest asset that has the tag supplies the whole group; groups from its bases are not
// merged in.
const SFXHitImpactGroup* USFXHitImpactDataAsset::FindGroup(const FGameplayTag& HitTag) const
{
    return FindAlongChain<SFXHitImpactGroup>(this, [&HitTag](const USFXHitImpactDataAsset& Asset)
                                             { return Asset.HitImpactGroupMap.Find(HitTag); });
}

const SFXHitImpactSound* USFXHitImpactDataAsset::FindFallback(EDamageResolve Resolve) const
{
    return FindAlongChain<SFXHitImpactSound>(this, [Resolve](const USFXHitImpactDataAsset& Asset)
                                             { return Asset.ResolveFallbackSoundMap.Find(Resolve); });
}

void USFXHitImpactComponent::HandleCharacterTookDamage(const FHitResult& HitResult,
                                                       const DamageProperty& Damage,
                                                       const DamageResult& Result)
{
    if (!HitImpactDataAsset)
    {
        return;
    }
    // An outcome with the value 3 gives the bit 8. An entry with flags 10 (8 + 2) matches it,
    // while flags 6 (4 + 2) do not. Outcome values must therefore stay below the width of the
    // mask.
    const int32 ResolveBit = 1 << static_cast<int32>(Result.Resolve);
    bool bPlayed = false;
    for (const FGameplayTag& Tag : Result.HitTags.GetGameplayTagArray())
    {
        const SFXHitImpactGroup* Group = HitImpactDataAsset->FindGroup(Tag);
        if (!Group)
        {
            continue;
        }
        // The default holds unless an entry matches. The first match wins, so the order of
        // ResolveSounds matters where masks overlap.
        const SFXHitImpactSound* Sound = &Group->DefaultSound;
        for (const SFXHitImpactEntry& Entry : Group->ResolveSounds)
        {
            if ((Entry.DamageResolveFlags & ResolveBit) != 0)
            {
                Sound = &Entry.ResolveSound;
                break;
            }
        }
        // The call stands on the right of |=, so it runs for each tag with a group, and one hit
        // can play several sounds.
        bPlayed |= PlayImpactSound(*Sound, HitResult, Damage, Result);
    }
    if (bPlayed)
    {
        return;
    }
    // Reached when no tag had a group or when each sound found was unset, failed to load or had no
    // actor to play at.
    if (const SFXHitImpactSound* Fallback = HitImpactDataAsset->FindFallback(Result.Resolve))
    {
        PlayImpactSound(*Fallback, HitResult, Damage, Result);
    }
}

bool USFXHitImpactComponent::PlayImpactSound(const SFXHitImpactSound& Sound, const FHitResult& HitResult,
                                             const DamageProperty& Damage, const DamageResult& Result) const
{
    if (Sound.SoundCue.IsNull())
    {
        return false;
    }
    // Loads the asset on the spot if it is not in memory, which can stall the first hit that uses
    // it.
    USoundBase* Cue = Sound.SoundCue.LoadSynchronous();
    if (!Cue)
    {
        return false;
    }
    AActor* Owner = GetOwner();
    AActor* DamagedActor = Result.DamagedActor.Get();
    AActor* Chosen = nullptr;
    switch (Sound.LocationSource)
    {
    case ESFXHitImpactLocationSource::HitActor:
        Chosen = DamagedActor;
        break;
    case ESFXHitImpactLocationSource::ProjectileActor:
        Chosen = Damage.ProjectileDamageActor.Get();
        break;
    default:
        Chosen = Owner;
        break;
    }
    // If the chosen source is missing, for example a projectile that is already gone, the damaged
    // actor stands in, and after it the owner.
    Chosen = Chosen ? Chosen : (DamagedActor ? DamagedActor : Owner);
    if (!Chosen)
    {
        return false;
    }
    const ACharacter* Character = Cast<ACharacter>(Chosen);
    USkeletalMeshComponent* Mesh = Character ? Character->GetMesh() : nullptr;
    // An attached sound follows the socket as the character moves. A missing mesh, name or socket
    // leads to a sound at a fixed point below.
    if (Mesh && !Sound.SocketName.IsNone() && Mesh->DoesSocketExist(Sound.SocketName))
    {
        UGameplayStatics::SpawnSoundAttached(Cue, Mesh, Sound.SocketName);
        return true;
    }
    if (Chosen == DamagedActor)
    {
        UGameplayStatics::PlaySoundAtLocation(this, Cue, HitResult.Location,
                                              HitResult.ImpactNormal.Rotation());
    }
    else
    {
        UGameplayStatics::PlaySoundAtLocation(this, Cue, Chosen->GetActorLocation());
    }
    return true;
}

// Returns a pointer into the owner object itself, so it must not be kept beyond the owner's life.
// Null means there is no owner, no property of that name or one that is not a multicast delegate.
FMulticastScriptDelegate* USFXHitImpactComponent::FindReviveClaimedHitEvent() const
{
    AActor* Owner = BoundOwner.Get();
    const FMulticastDelegateProperty* Property =
        Owner ? CastField<FMulticastDelegateProperty>(
                    Owner->GetClass()->FindPropertyByName(ReviveClaimedHitEventName))
              : nullptr;
    return Property ? Property->ContainerPtrToValuePtr<FMulticastScriptDelegate>(Owner) : nullptr;
}

void USFXHitImpactComponent::BeginPlay()
{
    Super::BeginPlay();
    AActor* Owner = GetOwner();
    IDamageableInterface* Damageable = Cast<IDamageableInterface>(Owner);
    if (!Damageable)
    {
        return;
    }
    // Must be set before FindReviveClaimedHitEvent is called, which reads the owner from here.
    BoundOwner = Owner;
    if (FOnEventCharacterTakeDamage* TakeDamage = Damageable->GetOnEventCharacterTakeDamage())
    {
        TakeDamage->AddUniqueDynamic(this, &USFXHitImpactComponent::HandleCharacterTookDamage);
    }
    if (FMulticastScriptDelegate* ReviveClaimedHit = FindReviveClaimedHitEvent())
    {
        FScriptDelegate Handler;
        // Binding by name skips the compiler's signature check, so the event's parameters have to
        // match those of the handler.
        Handler.BindUFunction(this, HandlerName);
        ReviveClaimedHit->AddUnique(Handler);
    }
}

void USFXHitImpactComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // Works on the actor recorded in BeginPlay. If that actor is gone or was never recorded, the
    // cast gives null and there is nothing to unbind.
    if (IDamageableInterface* Damageable = Cast<IDamageableInterface>(BoundOwner.Get()))
    {
        if (FOnEventCharacterTakeDamage* TakeDamage = Damageable->GetOnEventCharacterTakeDamage())
        {
            TakeDamage->RemoveDynamic(this, &USFXHitImpactComponent::HandleCharacterTookDamage);
        }
        if (FMulticastScriptDelegate* ReviveClaimedHit = FindReviveClaimedHitEvent())
        {
            ReviveClaimedHit->Remove(this, HandlerName);
        }
    }
    // Cleared only after unbinding, because the revive lookup above still needs it.
    BoundOwner.Reset();
    Super::EndPlay(EndPlayReason);
}

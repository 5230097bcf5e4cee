// The damage entry, hit boxes, collision profiles and tag windows of ACharacterBase.
#include "Audio/SoundBase.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AdditionalSoftLockActor.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/Component/CharacterCollisionBypassComponent.h"
#include "Feature/Character/Component/CharacterDamageMapComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/AttackHitEffectDataAsset.h"
#include "Feature/HitModel/AttackManagerComponent.h"
#include "Feature/HitModel/AttackTraceComponent.h"
#include "Feature/HitModel/HitStopRunnerComponent.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UObjectGlobals.h"

namespace
{
// The characters whose outcome redirect is being followed right now. A redirect never goes to a
// character already on the chain, so a cycle of redirects ends instead of recursing for ever.
TArray<const ACharacterBase*>& RedirectChain()
{
    // One list shared by every character, filled only while a redirect call is on the stack.
    // TryRedirectDamageResult pushes before the nested call and pops after it, so the list is
    // empty again once the outermost call returns. It has no locking, so damage results must be
    // reported from one thread.
    static TArray<const ACharacterBase*> Chain;
    return Chain;
}

} // namespace

// ---- Attacker side ---------------------------------------------------------------------------------------

DamageCalculation
ACharacterBase::GetDamageCalculation(FGameplayTag DamageTag,
                                     const DamageCalculationOverrideContext& OverrideContext) const
{
    // Without a damage map component the caller gets a default-constructed calculation, so it need
    // not test for the component itself.
    return DamageMapComponent ? DamageMapComponent->GetDamageCalculation(DamageTag, OverrideContext)
                              : DamageCalculation();
}

// Opens a window on the trace component of one slot. Listeners hear true only when that slot goes
// from no open window to one, so overlapping windows of a combo do not repeat the signal.
void ACharacterBase::EnableAttackCollision(FName SlotName, int32 WindowId,
                                           const DamageCalculation& Calculation,
                                           const FGameplayTagContainer& ShapeTags)
{
    UAttackTraceComponent* Trace =
        AttackManagerComp ? AttackManagerComp->GetAttackComponent(SlotName) : nullptr;
    if (!Trace)
    {
        return;
    }
    // Must be read before OpenAttackWindow, because afterwards the slot would always look as if it
    // had been open already.
    const bool bHadWindow = Trace->HasOpenWindow();
    Trace->OpenAttackWindow(WindowId, Calculation, ShapeTags);
    if (!bHadWindow)
    {
        OnAttackCollisionChanged.Broadcast(true);
    }
}

// Counterpart of EnableAttackCollision. With windows 1 and 2 open on a slot, closing 1 broadcasts
// nothing and closing 2 broadcasts false.
void ACharacterBase::DisableAttackCollision(FName SlotName, int32 WindowId)
{
    UAttackTraceComponent* Trace =
        AttackManagerComp ? AttackManagerComp->GetAttackComponent(SlotName) : nullptr;
    if (!Trace)
    {
        return;
    }
    const bool bHasHit = Trace->CloseAttackWindow(WindowId);
    if (!Trace->HasOpenWindow())
    {
        OnAttackCollisionChanged.Broadcast(false);
    }
    if (!bHasHit)
    {
        // A swing that ends without a hit still reports an outcome: a default result goes through
        // the same path as a real one, redirects included, so listeners of OnEventDamageResult
        // hear of misses too.
        OnDamageResult(DamageResult());
    }
}

// Carries one trace hit from raw contact to reported outcome: find the real target, build the
// damage, let tag windows reject it, hand it to the target, then play effects, apply status
// effects and broadcast. Every early return drops the hit entirely, so neither OnAttackHit nor
// OnDamageResult fires for it.
void ACharacterBase::OnAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation)
{
    // Runs ahead of all filtering, so the script also hears of contacts that turn out to deal no
    // damage.
    OnEventAttackTraceHit(HitResult, Calculation);
    // The actor that was touched may stand in for another one; from here on Target is the resolved
    // actor, while HitResult still describes the component that was touched.
    AActor* Target = IDamageRedirectorInterface::ResolveDamageTarget(HitResult.GetActor());
    if (!Target)
    {
        return;
    }
    IDamageableInterface* Damageable = Cast<IDamageableInterface>(Target);
    if (!Damageable || !IsValid(Target))
    {
        return;
    }
    DamageProperty Damage;
    OnDamageCalculate(Damage, Target, HitResult, Calculation);

    ACharacterBase* TargetCharacter = Cast<ACharacterBase>(Target);
    if (TargetCharacter)
    {
        if (const UPrimitiveComponent* HitComponent = HitResult.GetComponent())
        {
            const FGameplayTag HitBoxTag = TargetCharacter->GetHitBoxTag(HitComponent);
            if (HitBoxTag.IsValid())
            {
                // The hit box joins the attack's own tags before the two window checks below, so
                // both an ignore window and an attack tag window can be keyed to a body part. It
                // also travels on to the target with the damage.
                Damage.HitTags.AddTag(HitBoxTag);
            }
        }
        // Matching is exact, so a parent tag in the ignore set does not cover its children. This
        // comes before the attack tag windows so that an ignored hit does not use up the target's
        // single hit in one of them.
        if (Damage.HitTags.HasAnyExact(TargetCharacter->IgnoreDamageTagWindowTags))
        {
            return;
        }
    }
    // Gives each window one hit per target. Only the first window whose tag matches is consulted:
    // a target already in its list ends the hit, a new one is recorded and the search stops. Hits
    // that match no window are not limited here.
    for (ActiveAttackTagWindowData& Window : ActiveAttackTagWindowDataArray)
    {
        if (!Damage.HitTags.HasTagExact(Window.Tag))
        {
            continue;
        }
        const TWeakObjectPtr<AActor> Entry(Target);
        if (Window.AlreadyHitActors.Contains(Entry))
        {
            return;
        }
        // Recorded before the target has resolved the damage, so a parried or deflected hit also
        // counts as this window's hit on that actor.
        Window.AlreadyHitActors.Add(Entry);
        break;
    }

    DamageResult Result(Target, Damage);
    // Result is both input and output, which the character's OnReceiveDamage allows by working on
    // a copy. Damage is passed by mutable reference, so whatever the target changes in it is what
    // the status effect step and OnAttackHit below will see.
    Damageable->OnReceiveDamage(HitResult, Damage, Result, Result);

    if (AttackHitEffectDataAsset)
    {
        // Effects are looked up by the tags of the result, not those of the attack, so the
        // target's answer decides what is shown. Each tag can bring several effects.
        for (const FGameplayTag& Tag : Result.HitTags.GetGameplayTagArray())
        {
            TArray<AttackHitEffectData> Effects;
            AttackHitEffectDataAsset->FindHitEffects(Tag, Result, Effects);
            for (const AttackHitEffectData& Effect : Effects)
            {
                SpawnAttackHitEffect(Tag, HitResult, Calculation, Result, Target, Effect);
            }
        }
    }
    if (TargetCharacter && CanTakeStatusEffect(Result))
    {
        if (UStatusEffectComponent* StatusEffects = TargetCharacter->GetStatusEffectComponent())
        {
            StatusEffects->TakeStatusEffectDamage(Damage.StatusEffectDamageData);
        }
    }
    OnAttackHit.Broadcast(HitResult, Damage, Result);
    OnDamageResult(Result);
}

void ACharacterBase::OnDamageCalculate(DamageProperty& OutDamage, AActor* Target, const FHitResult& HitResult,
                                       const DamageCalculation& Calculation)
{
    // The context holds what depends on this attacker, while the calculation holds what depends on
    // the attack; MakeDamageProperty combines the two.
    DamageCalculationContexts Context;
    Context.BaseAttackDamage = CalculateAttackDamage(Calculation.HitTags, Target, HitResult);
    Context.BaseDamageHPToGuardPointRatio = DamageHPToGuardPointRatio;
    Context.GuardDamageMultiplier = 1.0f;
    Calculation.MakeDamageProperty(OutDamage, this, Context);
    // Has to follow MakeDamageProperty, since the directions are derived from the owner, source
    // and knockback flag held in OutDamage.
    CalculateDamageDirections(OutDamage, Target, HitResult);
}

void ACharacterBase::CalculateDamageDirections(DamageProperty& OutDamage, const AActor* Target,
                                               const FHitResult& HitResult)
{
    const AActor* DamageSource = OutDamage.DamageSource.Get();
    // The damage source is the origin only if the flag asks for it and the source still exists;
    // otherwise the direction runs from the owner. A source destroyed before the hit lands
    // therefore falls back to the owner.
    const AActor* From = OutDamage.bUseDamageSourceAsKnockbackTarget && DamageSource
                             ? DamageSource
                             : OutDamage.DamageOwner.Get();
    OutDamage.DamageDirection = FGameCoreLibrary::CalculateHitDirection(From, Target);
    OutDamage.CalculateHitDirection(Target, HitResult);
}

float ACharacterBase::CalculateAttackDamage(const FGameplayTagContainer& HitTags, AActor* Target,
                                            const FHitResult& HitResult) const
{
    (void)Target;
    (void)HitResult;
    TArray<FGameplayTag> Candidates = HitTags.GetGameplayTagArray();
    // Fixed before the loop appends parents, so that only the explicit tags are walked upwards and
    // the growing array does not extend the loop.
    const int32 NumExplicit = Candidates.Num();
    for (int32 Index = 0; Index < NumExplicit; ++Index)
    {
        for (FGameplayTag Parent = Candidates[Index].RequestDirectParent(); Parent.IsValid();
             Parent = Parent.RequestDirectParent())
        {
            // Shared parents are kept once, at the place where they were first met.
            Candidates.AddUnique(Parent);
        }
    }
    for (const FGameplayTag& Candidate : Candidates)
    {
        if (BaseStatusAttackDamage.FilterChannelMap.Contains(Candidate))
        {
            return static_cast<float>(BaseStatusAttackDamage.GetFilteredValue(Candidate));
        }
    }
    // Reached when no candidate has a channel, and also for an empty tag container: the lookup is
    // then made with the empty tag.
    return static_cast<float>(BaseStatusAttackDamage.GetFilteredValue(FGameplayTag()));
}

// Either hands the result to another character or broadcasts it here, never both, so a listener
// must be bound to the character at the end of the redirects.
void ACharacterBase::OnDamageResult(const DamageResult& Result)
{
    if (!TryRedirectDamageResult(Result))
    {
        OnEventDamageResult.Broadcast(Result);
    }
}

bool ACharacterBase::TryRedirectDamageResult(const DamageResult& Result)
{
    ACharacterBase* Redirect = Cast<ACharacterBase>(DamageRedirectActor.Get());
    TArray<const ACharacterBase*>& Chain = RedirectChain();
    // With A redirecting to B and B back to A, A pushes itself and calls B; B finds A on the
    // chain, gets false and broadcasts the result itself.
    if (!Redirect || Redirect == this || Chain.Contains(Redirect))
    {
        return false;
    }
    Chain.Add(this);
    Redirect->OnDamageResult(Result);
    // Removes the entry pushed above; nested calls have already popped theirs, so the last element
    // is this character again.
    Chain.Pop();
    return true;
}

AActor* ACharacterBase::GetDamageRedirectActor() const
{
    AActor* Redirect = DamageRedirectActor.Get();
    // Falls back to this character, so callers get an actor even when no redirect is set or the
    // redirect has been destroyed.
    return Redirect ? Redirect : const_cast<ACharacterBase*>(this);
}

// Outcomes in which the blow did not land properly carry no status effect. Any other outcome,
// including one added to the enum later, lets it through.
bool ACharacterBase::CanTakeStatusEffect(const DamageResult& Result)
{
    switch (Result.Resolve)
    {
    case EDamageResolve::Miss:
    case EDamageResolve::Deflected:
    case EDamageResolve::DodgePerfect:
    case EDamageResolve::Parried:
    case EDamageResolve::ShieldDeflected:
        return false;
    default:
        return true;
    }
}

void ACharacterBase::SpawnAttackHitEffect(const FGameplayTag& HitTag, const FHitResult& HitResult,
                                          const DamageCalculation& Calculation, const DamageResult& Result,
                                          AActor* Target, const AttackHitEffectData& Effect)
{
    // Soft references are resolved on the spot, so an asset that is not yet in memory blocks the
    // game thread while it loads. An unset reference gives null, and that part is skipped below.
    UNiagaraSystem* Particle = Effect.Particle.LoadSynchronous();
    USoundBase* Sound = Effect.Sound.LoadSynchronous();
    UNiagaraComponent* Spawned = nullptr;
    const ACharacter* TargetCharacter = Cast<ACharacter>(Target);
    USkeletalMeshComponent* TargetMesh = TargetCharacter ? TargetCharacter->GetMesh() : nullptr;
    // The effect follows the target's mesh only if a socket is named and really exists there. All
    // other cases, such as a target that is no ACharacter, use the contact point in the world,
    // turned along the impact normal.
    if (TargetMesh && !Effect.SocketName.IsNone() && TargetMesh->DoesSocketExist(Effect.SocketName))
    {
        if (Particle)
        {
            Spawned = UWitchTimeSubsystem::SpawnCustomSystemAttached(
                Particle, TargetMesh, Effect.SocketName, FVector::ZeroVector, FRotator::ZeroRotator,
                EAttachLocation::SnapToTarget, true, true, ENCPoolMethod::None, true,
                Effect.bIgnoreWitchTime);
        }
        if (Sound)
        {
            UGameplayStatics::SpawnSoundAttached(Sound, TargetMesh, Effect.SocketName, FVector::ZeroVector,
                                                 FRotator::ZeroRotator,
                                                 static_cast<uint8>(EAttachLocation::SnapToTarget), true);
        }
    }
    else
    {
        const FRotator Rotation = HitResult.ImpactNormal.Rotation();
        if (Particle)
        {
            Spawned = UWitchTimeSubsystem::SpawnCustomSystemAtLocation(
                this, Particle, HitResult.ImpactPoint, Rotation, GetHitEffectScale(Effect), true, true,
                ENCPoolMethod::None, true, Effect.bIgnoreWitchTime);
        }
        if (Sound)
        {
            UGameplayStatics::PlaySoundAtLocation(this, Sound, HitResult.Location, Rotation);
        }
    }
    if (Spawned)
    {
        OnHitEffectSpawned(Spawned, Result);
    }
    // Sent even when nothing was spawned, so Particle and Sound can be null for the script.
    OnEventAttackHitEffect(HitTag, HitResult, Calculation, Result, Particle, Sound, Effect.SocketName);
}

void ACharacterBase::OnEventAttackTraceHit(const FHitResult& HitResult, const DamageCalculation& Calculation)
{
    // Temporaries are passed here, so nothing the script writes to its arguments reaches the hit
    // being processed.
    DispatchScriptEvent(this, TEXT("OnEventAttackTraceHit"), FHitResult(HitResult),
                        DamageCalculation(Calculation));
}

void ACharacterBase::OnEventAttackHitEffect(FGameplayTag HitTag, const FHitResult& HitResult,
                                            const DamageCalculation& Calculation, const DamageResult& Result,
                                            UNiagaraSystem* Particle, USoundBase* Sound, FName SocketName)
{
    DispatchScriptEvent(this, TEXT("OnEventAttackHitEffect"), FGameplayTag(HitTag), FHitResult(HitResult),
                        DamageCalculation(Calculation), DamageResult(Result), Particle, Sound,
                        FName(SocketName));
}

// ---- Target side -----------------------------------------------------------------------------------------

void ACharacterBase::OnReceiveDamage(const FHitResult& HitResult, DamageProperty& Damage,
                                     const DamageResult& InDamageResult, DamageResult& OutDamageResult)
{
    // Damage whose owner is gone is dropped before anything is changed: OutDamageResult keeps the
    // caller's value and no event fires.
    if (!Damage.DamageOwner.IsValid())
    {
        return;
    }
    // The work is done on a copy because the caller may pass the same object as input and output.
    DamageResult Working = InDamageResult;
    // The slayer bonus is written into Damage before the script event, so the script and all later
    // steps see the boosted values. Damage of 40 with a multiplier of 1.5 becomes 60, and the type
    // and the knockback and stagger levels are replaced outright.
    if (CheckSlayerDamage(Damage))
    {
        const SlayerTypeDamageCalculation& Slayer = Damage.SlayerDamageCalculation;
        Damage.AttackDamage *= Slayer.MultiplyDamage;
        Damage.AttackType = Slayer.OverrideAttackType;
        Damage.KnockbackLevel = Slayer.OverrideKnockbackLevel;
        Damage.StaggerLevel = Slayer.OverrideStaggerLevel;
        Damage.bIsPiercing = Slayer.bIsPiercing;
        Damage.SpecialMontageDamageData = Slayer.OverrideSpecialMontageDamageData;
        Damage.bHitBySlayer = true;
        // Starts the cooldown that CheckSlayerDamage tests, so following hits are handled as
        // ordinary ones until the remaining time is zero or less.
        SlayerCooldownRemaining = TypeSlayerCooldown;
    }
    OnEventReceiveDamage(Damage, Working, Damage, Working);
    // Stored before GetHit so that its listeners can already read this hit as the last one taken.
    // Only the hit tags are refreshed afterwards, from the final result.
    LastTakenDamage = Damage;
    LastAttacker = Damage.DamageOwner;
    GetHit(HitResult, Damage, Working);
    OutDamageResult = Working;
    LastTakenDamage.HitTags = OutDamageResult.HitTags;
    OnDamageReceived.Broadcast(HitResult, Damage, OutDamageResult);
}

bool ACharacterBase::CheckSlayerDamage(const DamageProperty& Damage) const
{
    // HasTag also matches through parents: a character typed A.B is hit by slayer type A, but one
    // typed A is not hit by slayer type A.B.
    return Damage.SlayerType.IsValid() && CharacterTypes.HasTag(Damage.SlayerType) &&
           SlayerCooldownRemaining <= 0.0f && !Damage.bNearlyDeadOverheatAttack;
}

void ACharacterBase::GetHit(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result)
{
    // With nothing bound, Result stays as OnEventReceiveDamage left it.
    OnGetHit.Broadcast(HitResult, Damage, Result);
}

void ACharacterBase::OnEventReceiveDamage(const DamageProperty& InDamageProperty,
                                          const DamageResult& InDamageResult,
                                          DamageProperty& OutDamageProperty, DamageResult& OutDamageResult)
{
    // The inputs may be the outputs: the script gets its own copies of them.
    DamageProperty InProperty = InDamageProperty;
    DamageResult InResult = InDamageResult;
    // When the dispatch reports that a script handled the event, the native body is skipped and
    // the outputs are whatever the script wrote.
    if (DispatchScriptEvent(this, TEXT("OnEventReceiveDamage"), InProperty, InResult, OutDamageProperty,
                            OutDamageResult))
    {
        return;
    }
    OnEventReceiveDamage_Implementation(InProperty, InResult, OutDamageProperty, OutDamageResult);
}

void ACharacterBase::OnEventReceiveDamage_Implementation(const DamageProperty& InDamageProperty,
                                                         const DamageResult& InDamageResult,
                                                         DamageProperty& OutDamageProperty,
                                                         DamageResult& OutDamageResult)
{
    // The native behaviour is a plain pass-through, so a character without a script event takes
    // the damage unchanged.
    OutDamageProperty = InDamageProperty;
    OutDamageResult = InDamageResult;
}

// Offers the hit to the interceptors in the order they were added; the first to return true ends
// it, and hit points are left alone. Interceptors that return false may still have changed Result,
// and the next ones see that.
void ACharacterBase::ReceiveDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                                   DamageResult& Result)
{
    // Interceptors may add or remove interceptors: walk a copy, skipping entries removed meanwhile.
    const TArray<ReceiveAttackEntry> Entries = ReceiveAttackDelegates;
    for (const ReceiveAttackEntry& Entry : Entries)
    {
        // Compared by handle, as the loop runs over copies. An interceptor added during the walk
        // is not in the copy and first takes part in the next hit.
        const bool bStillListed = ReceiveAttackDelegates.ContainsByPredicate(
            [&Entry](const ReceiveAttackEntry& Listed) { return Listed.Handle == Entry.Handle; });
        if (!bStillListed || !Entry.Delegate.IsBound())
        {
            continue;
        }
        if (Entry.Delegate.Execute(HitResult, Damage, Result))
        {
            Result.bIsIntercepted = true;
            return;
        }
    }
    ApplyHitPointDamage(HitResult, Damage, Result);
}

// Returns the handle needed for removal. Each call makes a new one, so the same delegate added
// twice runs twice and is removed separately. An unbound delegate is not stored and yields an
// invalid handle.
FDelegateHandle ACharacterBase::AddReceiveAttackDelegate(const FReceiveAttackDelegate& Delegate)
{
    if (!Delegate.IsBound())
    {
        return FDelegateHandle();
    }
    ReceiveAttackEntry Entry;
    Entry.Handle = FDelegateHandle(FDelegateHandle::GenerateNewHandle);
    Entry.Delegate = Delegate;
    ReceiveAttackDelegates.Add(Entry);
    return Entry.Handle;
}

void ACharacterBase::RemoveReceiveAttackDelegate(FDelegateHandle Handle)
{
    ReceiveAttackDelegates.RemoveAll([&Handle](const ReceiveAttackEntry& Entry)
                                     { return Entry.Handle == Handle; });
}

void ACharacterBase::StartHitStop(const HitStopCurve& Curve)
{
    if (HitStopRunnerComponent)
    {
        HitStopRunnerComponent->StartHitStop(Curve);
    }
}

void ACharacterBase::StopHitStop()
{
    if (HitStopRunnerComponent)
    {
        HitStopRunnerComponent->StopHitStop();
    }
}

// ---- Hit boxes and collision profiles --------------------------------------------------------------------

void ACharacterBase::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    // Construction can run again, for example when the actor is moved in the editor, which is why
    // CreateAdditionalHitBoxes begins by clearing its earlier capsules.
    CreateAdditionalHitBoxes();
}

FName ACharacterBase::GetHitBoxCollisionProfile(EHitBoxCollisionType Type)
{
    switch (Type)
    {
    case EHitBoxCollisionType::NoCollisionNoHitBox:
        return FName(IgnoreAllCollisionProfile);
    case EHitBoxCollisionType::NoCollisionHasHitBox:
        return FName(DamageOnlyCollisionProfile);
    case EHitBoxCollisionType::HasCollisionNoHitBox:
        return FName(IgnoreDamageCollisionProfile);
    case EHitBoxCollisionType::HasCollisionHasHitBox:
        return FName(DefaultCollisionProfile);
    default:
        // An unknown type gives None, which ApplyHitBoxProfile takes as a reason to leave the
        // capsule as it is.
        return NAME_None;
    }
}

namespace
{
// "HitBox<n>" from Number on, skipping numbers that a live component of the character still holds
// (the capsule of an entry a repeated tag replaced may carry the name the count gives).
FName MakeHitBoxName(ACharacterBase* Character, int32 Number)
{
    for (;; ++Number)
    {
        const FName Name(*FString::Printf(ACharacterBase::HitBoxNameFormat, Number));
        const UObject* Existing = StaticFindObjectFast(nullptr, Character, Name);
        // A destroyed component can still be found by name until garbage collection, so its name
        // counts as free. Without this the numbers would climb on each rebuild.
        if (!Existing || Existing->IsGarbage())
        {
            return Name;
        }
    }
}

void DestroyHitBoxCapsule(UCapsuleComponent* Capsule)
{
    if (IsValid(Capsule))
    {
        Capsule->DestroyComponent();
    }
}
} // namespace

// Rebuilds the tag-to-capsule map from the settings. Settings without a valid tag or a socket name
// are skipped; later ones with the same tag win.
void ACharacterBase::CreateAdditionalHitBoxes()
{
    // Capsules of an earlier run go first: the map is their only owner-side record.
    for (auto& Entry : AdditionalHitBoxes)
    {
        DestroyHitBoxCapsule(Entry.Value.Capsule);
    }
    AdditionalHitBoxes.Reset();
    USkeletalMeshComponent* MeshComponent = GetMesh();
    for (const AdditionalHitBoxSetting& Setting : AdditionalHitBoxSettings)
    {
        if (!Setting.HitBoxTag.IsValid() || Setting.AttachSocketName.IsNone())
        {
            continue;
        }
        // A repeated tag replaces the earlier entry: its capsule must not stay behind unmapped.
        if (AdditionalHitBoxData* Replaced = AdditionalHitBoxes.Find(Setting.HitBoxTag))
        {
            DestroyHitBoxCapsule(Replaced->Capsule);
            Replaced->Capsule = nullptr;
        }
        UCapsuleComponent* Capsule =
            NewObject<UCapsuleComponent>(this, MakeHitBoxName(this, AdditionalHitBoxes.Num()));
        if (!Capsule)
        {
            continue;
        }
        Capsule->RegisterComponent();
        if (MeshComponent)
        {
            Capsule->AttachToComponent(MeshComponent,
                                       FAttachmentTransformRules::SnapToTargetNotIncludingScale,
                                       Setting.AttachSocketName);
        }
        Capsule->SetCapsuleRadius(Setting.CapsuleRadius, false);
        Capsule->SetCapsuleHalfHeight(Setting.CapsuleHalfHeight, false);
        const FName Profile = GetHitBoxCollisionProfile(Setting.bOverrideHitBoxCollisionProfile
                                                            ? Setting.HitBoxCollisionType
                                                            : DefaultAdditionalHitBoxCollisionType);
        Capsule->SetCollisionProfileName(Profile);
        Capsule->SetGenerateOverlapEvents(true);
        AdditionalHitBoxData Data;
        Data.Capsule = Capsule;
        // Remembered per hit box so that the ToDefault functions can return to it after a
        // temporary change.
        Data.DefaultCollisionProfile = Profile;
        AdditionalHitBoxes.Add(Setting.HitBoxTag, Data);
    }
}

FGameplayTag ACharacterBase::GetHitBoxTag(const UPrimitiveComponent* HitComp) const
{
    if (!HitComp)
    {
        return FGameplayTag();
    }
    if (HitComp == GetCapsuleComponent())
    {
        // The character's own capsule is not in the map, so it needs its own tag. A component that
        // is neither this capsule nor a mapped one, such as the mesh, yields an empty tag, which
        // OnAttackTraceHit does not add.
        return TAG_HitBox_Main;
    }
    for (const auto& Entry : AdditionalHitBoxes)
    {
        if (Entry.Value.Capsule == HitComp)
        {
            return Entry.Key;
        }
    }
    return FGameplayTag();
}

// Shared worker of the three setters below. Null HitBoxTags means every hit box; otherwise keys
// must match exactly. Profile is ignored when bUseEntryDefault is set.
void ACharacterBase::ApplyHitBoxProfile(const FGameplayTagContainer* HitBoxTags, FName Profile,
                                        bool bUseEntryDefault)
{
    for (auto& Entry : AdditionalHitBoxes)
    {
        if (HitBoxTags && !HitBoxTags->HasTagExact(Entry.Key))
        {
            continue;
        }
        UCapsuleComponent* Capsule = Entry.Value.Capsule;
        const FName Wanted = bUseEntryDefault ? Entry.Value.DefaultCollisionProfile : Profile;
        if (!Capsule || Wanted.IsNone())
        {
            continue;
        }
        // A dead character's hit boxes get the dead body profile whatever was asked for, so an
        // ability that ends after death cannot make them hittable again.
        Capsule->SetCollisionProfileName(IsDead() ? FName(DeadBodyCollisionProfile) : Wanted);
    }
}

void ACharacterBase::SetAdditionalHitBoxCollisionType(const FGameplayTagContainer& HitBoxTags,
                                                      EHitBoxCollisionType NewHitBoxCollisionType)
{
    ApplyHitBoxProfile(&HitBoxTags, GetHitBoxCollisionProfile(NewHitBoxCollisionType), false);
}

void ACharacterBase::SetAdditionalHitBoxCollisionTypeToDefault(const FGameplayTagContainer& HitBoxTags)
{
    ApplyHitBoxProfile(&HitBoxTags, NAME_None, true);
}

void ACharacterBase::SetAllAdditionalHitBoxesCollisionTypeToDefault()
{
    ApplyHitBoxProfile(nullptr, NAME_None, true);
}

void ACharacterBase::SetTransientCollisionProfile(FName ProfileName)
{
    if (UCapsuleComponent* Capsule = GetCapsuleComponent())
    {
        // Changes only the component. DefaultCollisionProfileName stays untouched, which is what
        // lets RestoreCollisionProfile undo this.
        Capsule->SetCollisionProfileName(ProfileName);
    }
}

void ACharacterBase::RestoreCollisionProfile()
{
    UCapsuleComponent* Capsule = GetCapsuleComponent();
    if (Capsule && !DefaultCollisionProfileName.IsNone())
    {
        Capsule->SetCollisionProfileName(DefaultCollisionProfileName);
    }
}

bool ACharacterBase::IsDeadBody() const
{
    const UCapsuleComponent* Capsule = GetCapsuleComponent();
    // Judged by the main capsule's current profile rather than by IsDead, so it turns false again
    // once another profile is set.
    return Capsule && Capsule->GetCollisionProfileName() == FName(DeadBodyCollisionProfile);
}

// ---- Tag windows, nav-mesh hole and bypasses -------------------------------------------------------------

// With bUseDuration the window runs out by itself once the character's ticks have used up Duration
// seconds; without it only EndAttackTagWindow removes it.
void ACharacterBase::StartAttackTagWindow(const FGameplayTag& Tag, bool bUseDuration, float Duration)
{
    ActiveAttackTagWindowData Window;
    Window.Tag = Tag;
    Window.bIsTimed = bUseDuration;
    Window.Duration = Duration;
    // Windows are not merged by tag. A new one starts with an empty hit list, but while an older
    // window with the same tag is open, OnAttackTraceHit stops at the older one.
    ActiveAttackTagWindowDataArray.Add(Window);
}

void ACharacterBase::EndAttackTagWindow(const FGameplayTag& Tag)
{
    for (int32 Index = 0; Index < ActiveAttackTagWindowDataArray.Num(); ++Index)
    {
        if (ActiveAttackTagWindowDataArray[Index].Tag == Tag)
        {
            // Removes one window per call, the oldest with this tag, so each start without a
            // duration needs its own end.
            ActiveAttackTagWindowDataArray.RemoveAt(Index);
            return;
        }
    }
}

void ACharacterBase::ActivateNavMeshHole(float Radius)
{
    ++NavMeshHoleRequestCount;
    if (NavMeshHoleComponent)
    {
        // Negative radii are raised to zero. With several requests open, the latest radius
        // applies.
        NavMeshHoleComponent->SetSphereRadius(FMath::Max(Radius, 0.0f), false);
    }
}

void ACharacterBase::DeactivateNavMeshHole()
{
    --NavMeshHoleRequestCount;
    if (NavMeshHoleRequestCount < 1)
    {
        // Keeps a surplus call from driving the count below zero, so the next activation counts as
        // one again.
        NavMeshHoleRequestCount = 0;
    }
}

ECollisionChannel ACharacterBase::GetFallProofChannel() const
{
    return CollisionBypassComponent ? CollisionBypassComponent->FallProofChannel : ECC_GameTraceChannel3;
}

void ACharacterBase::BeginDeathCollisionBypass()
{
    if (!CollisionBypassComponent)
    {
        return;
    }
    CollisionBypassComponent->BeginBypass(ECC_Pawn);
    CollisionBypassComponent->BeginBypass(ECC_GameTraceChannel5);
    // Each channel gets its own bypass request; without a bypass component none of them is made.
    CollisionBypassComponent->BeginBypass(ECC_GameTraceChannel11);
}

// ---- Begin play: soft-lock actors of the hit boxes -------------------------------------------------------

void ACharacterBase::SpawnAdditionalSoftLockActors()
{
    USkeletalMeshComponent* MeshComponent = GetMesh();
    if (!MeshComponent)
    {
        return;
    }
    for (const AdditionalHitBoxSetting& Setting : AdditionalHitBoxSettings)
    {
        // Uses the same tag and socket conditions as the hit boxes, plus the setting's own opt-in,
        // so a setting that got no capsule gets no soft-lock actor either.
        if (!Setting.HitBoxTag.IsValid() || Setting.AttachSocketName.IsNone() || !Setting.bCanSoftLock)
        {
            continue;
        }
        UWorld* World = GetWorld();
        if (!World)
        {
            // A missing world would be missing for the remaining settings too, so the loop ends
            // here, while one failed spawn only skips its own setting.
            return;
        }
        AAdditionalSoftLockActor* SoftLock = World->SpawnActor<AAdditionalSoftLockActor>();
        if (!SoftLock)
        {
            continue;
        }
        // Attached without taking the socket's scale, so a scaled bone moves and turns the actor
        // but does not resize it.
        SoftLock->AttachToComponent(MeshComponent, FAttachmentTransformRules::SnapToTargetNotIncludingScale,
                                    Setting.AttachSocketName);
        SoftLock->SetOwnerCharacter(this);
        SoftLock->SetIsActive(true);
        SoftLock->SetShowDebug(bShowDebugAdditionalSoftLockActors);
    }
}

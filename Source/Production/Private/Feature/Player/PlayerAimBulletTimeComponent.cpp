/*
 * Runs a bullet time that the player pays for with qi. StartSlowTime checks the conditions, files
 * a request with USlowTimeSubsystem under this component as its key, and turns on the screen
 * effect and the tick. That request is the running state: while it exists, TickComponent refreshes
 * the exempted effects and broadcasts the remaining time. Once it is gone, the next tick calls
 * EndBulletTime, fades the screen effect out and then switches ticking off. EndPlay cleans up
 * directly, as it cannot wait for another tick.
 */
#include "Feature/Player/PlayerAimBulletTimeComponent.h"

#include "Components/PostProcessComponent.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/PlayerCharacterMovementComponent.h"
#include "Feature/Projectile/BulletFlightInterface.h"
#include "Feature/Skill/CharmBulletTimeSkillConfig.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "InputAction.h"
#include "InputMappingContext.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInterface.h"
#include "Materials/MaterialParameterCollection.h"
#include "Materials/MaterialParameterCollectionInstance.h"
#include "NiagaraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UPlayerAimBulletTimeComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, ActivationInputAction, Edit);
    REFLECT_PROPERTY(Class, ActivationInputContext, Edit);
    REFLECT_PROPERTY(Class, QiCost, Edit);
    REFLECT_PROPERTY(Class, FullSpeedSpawnedActorClasses, Edit);
    REFLECT_PROPERTY(Class, PostProcessMaterials, Edit);
    REFLECT_PROPERTY(Class, BlurParameterCollection, Edit);
    REFLECT_PROPERTY(Class, BlurParameterName, Edit);
    REFLECT_PROPERTY(Class, PostProcessFadeOutDuration, Edit);
    REFLECT_PROPERTY(Class, PostProcess, CPF_BlueprintVisible | CPF_Transient);
}

namespace
{
// While bullet time runs the player's falling ignores the player's own time dilation.
void SetAirTimeDilationCompensation(const ACharacterPlayerBase* Player, bool bEnabled)
{
    // A player with a different movement component is skipped, since the flag exists on
    // UPlayerCharacterMovementComponent, whose PhysFalling reads it.
    UCharacterMovementComponent* Movement = Player ? Player->GetCharacterMovement() : nullptr;
    if (auto* PlayerMovement = Cast<UPlayerCharacterMovementComponent>(Movement))
    {
        PlayerMovement->bAirTimeDilationCompensation = bEnabled;
    }
}
} // namespace

UPlayerAimBulletTimeComponent::UPlayerAimBulletTimeComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Ticking is needed just during bullet time and its fade-out. StartSlowTime turns it on and
    // TickComponent turns it off again.
    PrimaryComponentTick.bStartWithTickEnabled = false;
    ActivationInputAction =
        FSoftObjectPath(TEXT("/Game/Input/AimBulletTime/IA_AimBulletTime.IA_AimBulletTime"));
    ActivationInputContext =
        FSoftObjectPath(TEXT("/Game/Input/AimBulletTime/IMC_Player_AimBulletTime.IMC_Player_AimBulletTime"));
    // The _C suffix names the class generated from the Blueprint. A class reference needs it,
    // while the asset paths around it do not.
    FullSpeedSpawnedActorClasses.Add(TSoftClassPtr<AActor>(
        FSoftObjectPath(TEXT("/Game/Collections/VFX/S-C01/YulaiPalmVFX/BP_YulaiPalmHit.BP_YulaiPalmHit_C"))));
    PostProcessMaterials.Add(TSoftObjectPtr<UMaterialInterface>(
        FSoftObjectPath(TEXT("/Game/Collections/VFX/Widget/PP_Blur_PerfectDodge.PP_Blur_PerfectDodge"))));
    PostProcessMaterials.Add(TSoftObjectPtr<UMaterialInterface>(
        FSoftObjectPath(TEXT("/Game/Collections/VFX/Widget/PP_Glow.PP_Glow"))));
    BlurParameterCollection =
        FSoftObjectPath(TEXT("/Game/Collections/VFX/RadialBlur/MC_RadialBlur.MC_RadialBlur"));
    BlurParameterName = FName(TEXT("PerfectDodgeBlur"));
}

ACharacterPlayerBase* UPlayerAimBulletTimeComponent::GetPlayer() const
{
    return Cast<ACharacterPlayerBase>(GetOwner());
}

// The lookup is by this component, so a slow time requested by someone else does not count as a
// running bullet time.
bool UPlayerAimBulletTimeComponent::HasSlowTimeRequest() const
{
    const USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
    return SlowTime && SlowTime->HasSlowTimeRequest(this);
}

bool UPlayerAimBulletTimeComponent::HasPrerequisites() const
{
    const ACharacterPlayerBase* Player = GetPlayer();
    if (!Player)
    {
        return false;
    }
    // Having exactly QiCost is enough. A player who ignores qi costs skips this test altogether.
    if (!Player->ShouldIgnoreQiCost() && Player->GetQiValue() < QiCost)
    {
        return false;
    }
    // On the ground this passes. In the air it passes if IsAwayFromGround agrees, which refuses a
    // start during a fall too close to the ground.
    return !Player->IsFalling() || Player->IsAwayFromGround();
}

// Answers the same question as the checks in StartSlowTime but changes nothing. The values read
// from the charm are dropped here; the call matters for its result, which is false when there are
// no charm settings to use.
bool UPlayerAimBulletTimeComponent::CanStartSlowTime() const
{
    float Duration = 0.0f;
    float TimeDilation = 1.0f;
    float PlayerTimeDilation = 1.0f;
    int32 Level = 0;
    return GetSlowTimeCharmSettings(this, Duration, TimeDilation, PlayerTimeDilation, Level) &&
           !HasSlowTimeRequest() && HasPrerequisites();
}

// Decides by the request and not by the screen effect, so a toggle during the fade-out starts a
// new bullet time.
void UPlayerAimBulletTimeComponent::ToggleSlowTime()
{
    if (HasSlowTimeRequest())
    {
        StopSlowTime();
    }
    else
    {
        StartSlowTime();
    }
}

void UPlayerAimBulletTimeComponent::StartSlowTime()
{
    USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
    ACharacterPlayerBase* Player = GetPlayer();
    float Duration = 0.0f;
    float TimeDilation = 1.0f;
    float PlayerTimeDilation = 1.0f;
    int32 Level = 0;
    // A running bullet time is not paid for twice.
    if (!SlowTime || !Player || SlowTime->HasSlowTimeRequest(this) ||
        !GetSlowTimeCharmSettings(this, Duration, TimeDilation, PlayerTimeDilation, Level) ||
        !HasPrerequisites())
    {
        UE_LOG(LogSlowTime, Log, TEXT("Bullet time: cannot start (charm, qi, ground or slow time missing)"));
        return;
    }
    // Qi is spent after all checks have passed, so a refused start costs nothing.
    Player->ConsumeQiAndCalculateOverheatDamage(QiCost);

    SlowTimeDataParameters Request;
    Request.SlowTimeDuration = Duration;
    Request.GlobalTimeDilation = TimeDilation;
    // Both end values are 1, the normal speed of the world and of the player.
    Request.EndGlobalTimeDilation = 1.0f;
    Request.SlowTimePlayer.TimeDilation = PlayerTimeDilation;
    Request.SlowTimePlayer.EndTimeDilation = 1.0f;
    Request.bAutoDisableByDuration = true;
    Request.bUpdateTimeWithRealTime = true;
    SlowTime->EnableSlowTime(this, true, Request);
    SetAirTimeDilationCompensation(Player, true);

    UWorld* World = GetWorld();
    // The handle can still be valid if bullet time is stopped and started again before a tick has
    // run EndBulletTime. Registering again would overwrite it, and the first handler could then no
    // longer be removed.
    if (World && !ActorSpawnedHandle.IsValid())
    {
        ActorSpawnedHandle = World->AddOnActorSpawnedHandler(
            FOnActorSpawned::FDelegate::CreateUObject(this, &UPlayerAimBulletTimeComponent::OnActorSpawned));
    }
    // Kept here because the last broadcast of OnBulletTimeUpdated needs the full duration after
    // the request is gone.
    BulletTimeDuration = Duration;
    BulletTimeDilation = TimeDilation;
    BulletTimePlayerDilation = PlayerTimeDilation;
    BulletTimeElapsed = 0.0f;

    // Created at the first start and reused by later ones, so changes to PostProcessMaterials
    // after that have no effect on it.
    if (!PostProcess)
    {
        PostProcess = NewObject<UPostProcessComponent>(Player);
        // Unbound makes the effect apply wherever the camera is, not just inside a volume.
        PostProcess->bUnbound = true;
        for (const TSoftObjectPtr<UMaterialInterface>& Material : PostProcessMaterials)
        {
            // Empty references and materials that fail to load are left out, and the others still
            // take effect.
            if (UMaterialInterface* Loaded = Material.IsNull() ? nullptr : Material.LoadSynchronous())
            {
                PostProcess->AddOrUpdateBlendable(Loaded, 1.0f);
            }
        }
        PostProcess->RegisterComponent();
    }
    // A start during the fade-out cancels it here and brings the effect back to full weight.
    bFadingOut = false;
    ApplyEffectWeight(1.0f);
    SetComponentTickEnabled(true);
    UE_LOG(LogSlowTime, Log, TEXT("Bullet time: started for %.2f s (world %.3f, player %.3f)"), Duration,
           TimeDilation, PlayerTimeDilation);
}

// Withdraws the request and ends the falling compensation at once. The remaining cleanup and the
// fade follow in the next tick, which notices that the request is missing.
void UPlayerAimBulletTimeComponent::StopSlowTime()
{
    SetAirTimeDilationCompensation(GetPlayer(), false);
    if (USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this))
    {
        SlowTime->DisableSlowTime(this);
    }
}

void UPlayerAimBulletTimeComponent::TrackBullet(AActor* Bullet)
{
    // Pruning comes before the null test, so even a call with null clears out bullets that are no
    // longer in flight.
    TrackedBullets.RemoveAll([](const TWeakObjectPtr<AActor>& Tracked)
                             { return !IBulletFlightInterface::IsActorInFlight(Tracked.Get()); });
    if (!Bullet)
    {
        return;
    }
    TrackedBullets.Add(Bullet);
    ExemptActor(Bullet);
}

void UPlayerAimBulletTimeComponent::ExemptActor(AActor* Actor)
{
    if (!Actor)
    {
        return;
    }
    TArray<UNiagaraComponent*> Effects;
    Actor->GetComponents<UNiagaraComponent>(Effects);
    for (UNiagaraComponent* Effect : Effects)
    {
        // A fixed value is enough here because the actor itself is registered below with a
        // dilation of 1. Effects passed to ExemptSpawnedActor have no such registration and are
        // recalculated each tick instead.
        Effect->SetCustomTimeDilation(1.001f);
    }
    if (USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this))
    {
        SlowTime->AddSlowTimeActor(this, Actor, 1.0f);
    }
}

void UPlayerAimBulletTimeComponent::ExemptSpawnedActor(UNiagaraComponent* EffectComponent)
{
    if (!EffectComponent || !HasSlowTimeRequest())
    {
        return;
    }
    // AddUnique keeps an effect that is passed in twice from being listed twice. The refresh right
    // after it sets the new effect's speed now rather than at the next tick.
    ExemptEffects.AddUnique(TWeakObjectPtr<UNiagaraComponent>(EffectComponent));
    RefreshEffectDilations();
}

// Gives null unless the owner is a pawn controlled by a local player, so the input context is
// neither added nor removed for other owners.
UEnhancedInputLocalPlayerSubsystem* UPlayerAimBulletTimeComponent::GetInputSubsystem() const
{
    const APawn* Owner = Cast<APawn>(GetOwner());
    const APlayerController* Controller = Owner ? Cast<APlayerController>(Owner->GetController()) : nullptr;
    const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr;
    return LocalPlayer ? LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>() : nullptr;
}

void UPlayerAimBulletTimeComponent::AddActivationInputContext()
{
    UEnhancedInputLocalPlayerSubsystem* Input = GetInputSubsystem();
    const UInputMappingContext* Context =
        Input && !ActivationInputContext.IsNull() ? ActivationInputContext.LoadSynchronous() : nullptr;
    if (Context)
    {
        // Priority 1 puts this context ahead of contexts added with priority 0 when they share a
        // key.
        Input->AddMappingContext(Context, 1);
    }
}

void UPlayerAimBulletTimeComponent::OnActorSpawned(AActor* Actor)
{
    if (!Actor)
    {
        return;
    }
    for (const TSoftClassPtr<AActor>& ClassRef : FullSpeedSpawnedActorClasses)
    {
        const UClass* Class = ClassRef.IsNull() ? nullptr : ClassRef.LoadSynchronous();
        // IsA also accepts subclasses of the listed class. One match is enough, so the loop ends
        // after the first and the actor is exempted once.
        if (Class && Actor->IsA(Class))
        {
            ExemptActor(Actor);
            return;
        }
    }
}

void UPlayerAimBulletTimeComponent::RefreshEffectDilations()
{
    // Dead effects have to go first, because the loop below uses the weak pointers without testing
    // them.
    ExemptEffects.RemoveAll([](const TWeakObjectPtr<UNiagaraComponent>& Effect)
                            { return !Effect.IsValid() || Effect->IsBeingDestroyed(); });
    const float Global = UGameplayStatics::GetGlobalTimeDilation(this);
    for (const TWeakObjectPtr<UNiagaraComponent>& Effect : ExemptEffects)
    {
        const AActor* Owner = Effect->GetOwner();
        // An effect is slowed by its owner's dilation and the world's, so the inverse of their
        // product cancels both. With an owner at 0.5 and a world at 0.1 the product is 0.05 and
        // the effect gets 20. The values can change while bullet time runs, hence the refresh in
        // each tick.
        const float Product = (Owner ? Owner->CustomTimeDilation : 1.0f) * Global;
        // A product of 0 cannot be inverted, and the effect then gets 1.
        const float Dilation = Product > 0.0f ? 1.0f / Product : 1.0f;
        // A result within 0.001 of 1 is replaced by 1.001, so an exempted effect is never given
        // exactly 1 here. EndBulletTime sets 1 when the exemption ends.
        Effect->SetCustomTimeDilation(FMath::Abs(Dilation - 1.0f) <= 0.001f ? 1.001f : Dilation);
    }
}

void UPlayerAimBulletTimeComponent::ApplyEffectWeight(float Weight)
{
    if (PostProcess)
    {
        PostProcess->BlendWeight = Weight;
    }
    const UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(this);
    // The blur parameter is left alone while witch time is active. The weight of this component's
    // own post process has already been set above.
    if (WitchTime && WitchTime->IsWitchTimeActive())
    {
        return;
    }
    UMaterialParameterCollection* Collection =
        BlurParameterCollection.IsNull() ? nullptr : BlurParameterCollection.LoadSynchronous();
    if (UMaterialParameterCollectionInstance* Instance =
            Collection ? UMaterialParameterCollectionInstance::GetForWorld(GetWorld(), Collection) : nullptr)
    {
        Instance->SetScalarParameterValue(BlurParameterName, Weight);
    }
}

// Undoes what StartSlowTime and the exemptions set up, except for the screen effect, which
// TickComponent fades. It may run twice: the list is emptied and the handle reset, so a second
// call finds nothing left to undo.
void UPlayerAimBulletTimeComponent::EndBulletTime()
{
    SetAirTimeDilationCompensation(GetPlayer(), false);
    for (const TWeakObjectPtr<UNiagaraComponent>& Effect : ExemptEffects)
    {
        if (Effect.IsValid())
        {
            Effect->SetCustomTimeDilation(1.0f);
        }
    }
    ExemptEffects.Reset();
    if (UWorld* World = GetWorld(); World && ActorSpawnedHandle.IsValid())
    {
        World->RemoveOnActorSpawnedHandler(ActorSpawnedHandle);
    }
    ActorSpawnedHandle.Reset();
}

void UPlayerAimBulletTimeComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                                  FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    const UWorld* World = GetWorld();
    // Real time is not slowed by the dilation, so the elapsed time and the fade run at their true
    // length in seconds.
    const float RealDelta = World ? World->GetDeltaRealSeconds() : DeltaTime;
    const USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
    const SlowTimeDataContainer* Request = SlowTime ? SlowTime->FindSlowTimeRequest(this) : nullptr;
    if (!bFadingOut && Request)
    {
        RefreshEffectDilations();
        BulletTimeElapsed += RealDelta;
        // Listeners get the time left and the full duration. With a duration of 3 s and a
        // CurrentTime of 1.2 s they receive 1.8 and 3, and the maximum keeps the last frame from
        // reporting a negative time.
        OnBulletTimeUpdated.Broadcast(
            FMath::Max(0.0f, Request->Parameters.SlowTimeDuration - Request->CurrentTime),
            BulletTimeDuration);
        return;
    }
    // Runs once per bullet time, in the first tick without a request. Setting bFadingOut keeps the
    // following ticks from ending it and broadcasting 0 again.
    if (!bFadingOut)
    {
        EndBulletTime();
        OnBulletTimeUpdated.Broadcast(0.0f, BulletTimeDuration);
        bFadingOut = true;
        FadeOutElapsed = 0.0f;
        UE_LOG(LogSlowTime, Log, TEXT("Bullet time: ended after %.2f s; fading out"), BulletTimeElapsed);
    }
    FadeOutElapsed += RealDelta;
    if (PostProcessFadeOutDuration > 0.0f)
    {
        // With a fade of 0.5 s, 0.125 s after the end gives a weight of 0.75. Ticking goes on
        // until the weight reaches 0.
        const float Weight = FMath::Clamp(1.0f - FadeOutElapsed / PostProcessFadeOutDuration, 0.0f, 1.0f);
        ApplyEffectWeight(Weight);
        if (Weight > 0.0f)
        {
            return;
        }
    }
    else
    {
        // A fade duration of 0 or less removes the effect in the same tick that ended bullet time.
        ApplyEffectWeight(0.0f);
    }
    SetComponentTickEnabled(false);
}

void UPlayerAimBulletTimeComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    StopSlowTime();
    EndBulletTime();
    UEnhancedInputLocalPlayerSubsystem* Input = GetInputSubsystem();
    // Get does not load the asset, so leaving play never causes a load just to remove a context.
    if (const UInputMappingContext* Context = Input ? ActivationInputContext.Get() : nullptr)
    {
        Input->RemoveMappingContext(Context);
    }
    Super::EndPlay(EndPlayReason);
}

/*
 * Dissolves a dead shadow enemy and hides it. BeginPlay reads the config, finds the mesh and
 * listens for the owner's death; the death starts the tick, and each tick moves the dissolve value
 * on the materials until the time is up. An effect is spawned on the way, and the actor is hidden
 * once that effect has ended. The end of the enemy's pool life destroys the component, and one
 * event shared by all these components reports each step.
 */
#include "Feature/Enemy/Shadow/ShadowComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Shadow/ShadowEnemyConfig.h"
#include "Feature/GameCore/ConfigGame.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogShadowEnemy, Log, All);

// The steps are broadcast in this order. Lengthened is sent only when a finisher montage extends
// the dissolve.
IMPLEMENT_ENUM(EShadowDissolveStep, "/Script/Production")
{
    Enum.Value(EShadowDissolveStep::Started, "Started");
    Enum.Value(EShadowDissolveStep::Lengthened, "Lengthened");
    Enum.Value(EShadowDissolveStep::EffectSpawned, "EffectSpawned");
    Enum.Value(EShadowDissolveStep::Finished, "Finished");
    Enum.Value(EShadowDissolveStep::Hidden, "Hidden");
}

IMPLEMENT_CLASS(UShadowComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, DissolveSystem, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DissolveEffect, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, HandleCharacterDead, {"Character", "bHit"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Clear, {}, FUNC_BlueprintCallable);
}

const FName UShadowComponent::GrayBodyParameter(TEXT("GrayBody"));
const FName UShadowComponent::ArenaEnemyParameter(TEXT("ArenaEnemy"));
const FName UShadowComponent::DissolveArenaParameter(TEXT("DissolveArena"));
const FName UShadowComponent::DissolveParameter(TEXT("Dissolve"));
// The User prefix is how Niagara names parameters that may be set from outside the system.
const FName UShadowComponent::EffectDissolveParameter(TEXT("User.Dissolve"));

FOnShadowDissolveStep& UShadowComponent::OnAnyDissolveStep()
{
    // A local static, so all shadow components share one event; listeners tell them apart by the
    // component passed along.
    static FOnShadowDissolveStep Event;
    return Event;
}

UShadowComponent::UShadowComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // The tick stays off until the owner dies, so a living enemy costs no update.
    PrimaryComponentTick.bStartWithTickEnabled = false;
}

UShadowComponent::UShadowComponent(const FObjectInitializer& ObjectInitializer) : UShadowComponent()
{
    (void)ObjectInitializer;
}

USkeletalMeshComponent* UShadowComponent::GetShadowMesh() const
{
    return ShadowMesh.Get();
}

ACharacterAIBase* UShadowComponent::GetShadowOwner() const
{
    return ShadowOwner.Get();
}

void UShadowComponent::BeginPlay()
{
    Super::BeginPlay();
    ApplyConfig();

    AActor* Owner = GetOwner();
    const ACharacter* OwnerCharacter = Cast<ACharacter>(Owner);
    // This must come before the material calls below, which do nothing without a mesh. An owner
    // that is not a character gives its first skeletal mesh component.
    ShadowMesh = OwnerCharacter ? OwnerCharacter->GetMesh()
                                : (Owner ? Owner->FindComponentByClass<USkeletalMeshComponent>() : nullptr);
    SetOnMaterials(GrayBodyParameter, 0.0f);
    SetOnMaterials(ArenaEnemyParameter, 1.0f);
    SetOnMaterials(DissolveArenaParameter, 0.0f);

    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(Owner))
    {
        Enemy->OnCharacterDead.AddUniqueDynamic(this, &UShadowComponent::HandleCharacterDead);
        Enemy->OnPoolEndEventDelegate.AddUniqueDynamic(this, &UShadowComponent::Clear);
        ResetDissolve();
        ShadowOwner = Enemy;
    }
    bFadeOutExtended = false;
}

void UShadowComponent::ApplyConfig()
{
    const TSoftObjectPtr<UDataAsset>& Setting = UConfigGame::Get()->ShadowEnemyConfig;
    // An unset config is accepted silently, while one that is set but fails to load or has the
    // wrong type is logged. Either way the duration and effect stay as they were.
    if (Setting.IsNull())
    {
        return;
    }
    const UShadowEnemyConfig* Config = Cast<UShadowEnemyConfig>(Setting.LoadSynchronous());
    if (!Config)
    {
        UE_LOG(LogShadowEnemy, Warning,
               TEXT("ShadowEnemyConfig '%s' is missing or not a shadow enemy config; the dissolve keeps "
                    "%.2f s and no effect"),
               *Setting.ToString(), DissolveDuration);
        return;
    }
    DissolveSystem = Config->DissolveVfx;
    // A negative time becomes zero, which AdvanceDissolve treats as an instant dissolve.
    DissolveDuration = FMath::Max(Config->FadeOutTime, 0.0f);
}

void UShadowComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    if (ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(GetOwner()))
    {
        Enemy->OnCharacterDead.RemoveDynamic(this, &UShadowComponent::HandleCharacterDead);
        Enemy->OnPoolEndEventDelegate.RemoveDynamic(this, &UShadowComponent::Clear);
    }
    SetComponentTickEnabled(false);
    // The effect component belongs to the actor, so it would not go away with this one.
    DestroyDissolveEffect();
    Super::EndPlay(EndPlayReason);
}

void UShadowComponent::ResetDissolve()
{
    SetComponentTickEnabled(false);
    DissolveElapsed = 0.0f;
    bDissolveFinished = false;
    // -1 is the start of the dissolve range, with the body still whole; AdvanceDissolve ends at 1.
    SetDissolveValue(-1.0f);
}

void UShadowComponent::HandleCharacterDead(ACharacterBase* Character, bool bHit)
{
    (void)Character;
    (void)bHit;
    ResetDissolve();
    if (!ShadowMesh.IsValid())
    {
        return;
    }
    SetComponentTickEnabled(true);
    OnAnyDissolveStep().Broadcast(*this, EShadowDissolveStep::Started);
}

// Bound to the enemy's pool end. The component destroys itself, so it does not carry over into the
// next use of the enemy.
void UShadowComponent::Clear()
{
    DestroyDissolveEffect();
    DestroyComponent();
}

void UShadowComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                     FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!ShadowMesh.IsValid())
    {
        SetComponentTickEnabled(false);
        return;
    }
    if (bDissolveFinished)
    {
        // After the dissolve the tick only waits for the effect to end. Without an effect the
        // actor is hidden on the next tick, so Finished and Hidden never fall in the same one.
        if (IsValid(DissolveEffect) && DissolveEffect->IsActive())
        {
            return;
        }
        SetComponentTickEnabled(false);
        if (AActor* Owner = GetOwner())
        {
            Owner->SetActorHiddenInGame(true);
        }
        OnAnyDissolveStep().Broadcast(*this, EShadowDissolveStep::Hidden);
        return;
    }
    const ACharacterAIBase* Enemy = ShadowOwner.Get();
    // While the body can still be drained, the dissolve holds its value. The time spent here later
    // tells ExtendFadeOutOnce whether a drain wait took place.
    if (Enemy && Enemy->CanTakeQiDrain())
    {
        QiDrainWaitTime += DeltaTime;
        return;
    }
    AdvanceDissolve(DeltaTime);
}

void UShadowComponent::AdvanceDissolve(float DeltaTime)
{
    // The extension must come before the first step of time; a longer duration later would make
    // the ratio jump back.
    if (!bFadeOutExtended)
    {
        ExtendFadeOutOnce();
    }
    DissolveElapsed = FMath::Min(DissolveElapsed + DeltaTime, DissolveDuration);
    const float Ratio = DissolveDuration > 0.0f ? DissolveElapsed / DissolveDuration : 1.0f;
    // Maps the ratio from 0..1 to -1..1: with a duration of 2 seconds, 0.5 seconds gives ratio
    // 0.25 and value -0.5. A zero duration gives ratio 1 and finishes in this call.
    SetDissolveValue(2.0f * Ratio - 1.0f);
    if (!bDissolveEffectSpawned && Ratio >= EffectSpawnRatio)
    {
        SpawnDissolveEffect();
        // Set even if no effect could be made, so the step is tried and reported once.
        bDissolveEffectSpawned = true;
        OnAnyDissolveStep().Broadcast(*this, EShadowDissolveStep::EffectSpawned);
    }
    if (DissolveElapsed >= DissolveDuration)
    {
        bDissolveFinished = true;
        OnAnyDissolveStep().Broadcast(*this, EShadowDissolveStep::Finished);
    }
}

// A finisher played on the body (after a qi-drain wait, or as a pair animation) must be seen
// whole, so the dissolve grows by the length of the montage playing now.
void UShadowComponent::ExtendFadeOutOnce()
{
    // Set before the checks, so the question is settled on the first advance even if no finisher
    // is found.
    bFadeOutExtended = true;
    const ACharacterBase* Character = Cast<ACharacterBase>(GetOwner());
    const bool bFinisher =
        QiDrainWaitTime >= QiDrainWaitThreshold || (Character && Character->IsPlayingPairAnimation());
    if (!bFinisher)
    {
        return;
    }
    const UAnimInstance* AnimInstance = ShadowMesh.IsValid() ? ShadowMesh->GetAnimInstance() : nullptr;
    if (const UAnimMontage* Montage = AnimInstance ? AnimInstance->GetCurrentActiveMontage() : nullptr)
    {
        // The whole montage length is added, not what is left of it: a 2 second dissolve with a 3
        // second montage takes 5 seconds.
        DissolveDuration += Montage->GetPlayLength();
        OnAnyDissolveStep().Broadcast(*this, EShadowDissolveStep::Lengthened);
    }
}

void UShadowComponent::SpawnDissolveEffect()
{
    USkeletalMeshComponent* Mesh = ShadowMesh.Get();
    if (!Mesh || !DissolveSystem)
    {
        return;
    }
    if (!IsValid(DissolveEffect))
    {
        DissolveEffect = NewObject<UNiagaraComponent>(GetOwner());
        // Keeps registration from starting the effect before its parameter is set below; Activate
        // starts it.
        DissolveEffect->SetAutoActivate(false);
        DissolveEffect->SetupAttachment(Mesh);
        DissolveEffect->SetAsset(DissolveSystem);
        DissolveEffect->RegisterComponent();
    }
    DissolveEffect->SetVariableFloat(EffectDissolveParameter, 1.0f);
    // The true restarts the system from the beginning, which matters when an existing component is
    // used again.
    DissolveEffect->Activate(true);
    SetOnMaterials(DissolveArenaParameter, 1.0f);
}

void UShadowComponent::DestroyDissolveEffect()
{
    if (IsValid(DissolveEffect))
    {
        DissolveEffect->DestroyComponent();
    }
    DissolveEffect = nullptr;
}

void UShadowComponent::SetDissolveValue(float Value)
{
    DissolveValue = Value;
    SetOnMaterials(DissolveParameter, Value);
}

// Does nothing once the mesh is gone, so callers need no check of their own.
void UShadowComponent::SetOnMaterials(FName Parameter, float Value) const
{
    if (USkeletalMeshComponent* Mesh = ShadowMesh.Get())
    {
        Mesh->SetScalarParameterValueOnMaterials(Parameter, Value);
    }
}

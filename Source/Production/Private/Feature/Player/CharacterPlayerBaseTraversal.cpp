// The player's traversal: the plunge and jump-height traces, the obstacle sweep, the in-air
// collision profile and its overlaps, the sounds in the air, super gliding, the ledge landing
// assist, the fall-proof bypass, and leaving the playable space (death boxes, the world's bottom).
#include "Feature/Player/CharacterPlayerBase.h"

#include "Audio/SoundBase.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/AudioComponent.h"
#include "Components/CapsuleComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/Character/Component/CharacterCollisionBypassComponent.h"
#include "Feature/Checkpoint/DeathTriggerBox.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/EnemyAI/Command/CommandReactJumpOverlap.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Traversal/LedgeLandingAssistComponent.h"
#include "GameFramework/DamageType.h"
#include "GameFramework/PawnMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerTraversal, Log, All);

namespace
{
// Fades at or below the float epsilon (2^-23) are skipped: the sound starts at full volume.
constexpr float FadeEpsilon = 1.1920929e-7f;
// The jump-height trace's length: also the answer over a pit.
constexpr float JumpHeightTraceLength = 1000.0f;
// Tags both plunge traces, so the engine's debug drawing by trace tag can pick them out from other
// queries.
const FName PlungeTraceTag(TEXT("PlungeAttackHeight"));
} // namespace

// The tunables get the Edit flags, while ReactJumpOverlapCommand is only visible to Blueprints,
// because OnBeginOverlapInAir creates it at run time.
void ACharacterPlayerBase::RegisterTraversalReflection(TClassBuilder<ACharacterPlayerBase>& Class)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    Class.Interface<ITraversalOwnerInterface>();
    REFLECT_PROPERTY(Class, DetectedGroundChannel, Edit);
    REFLECT_PROPERTY(Class, ReactJumpOverlapCommand, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SoundFalling, Edit);
    REFLECT_PROPERTY(Class, SoundGliding, Edit);
    REFLECT_PROPERTY(Class, FallingSoundVelocityThreshold, Edit);
    REFLECT_PROPERTY(Class, SoundFallingFadeInDuration, Edit);
    REFLECT_PROPERTY(Class, SoundFallingFadeOutDuration, Edit);
    REFLECT_PROPERTY(Class, SoundGlidingFadeInDuration, Edit);
    REFLECT_PROPERTY(Class, SoundGlidingFadeOutDuration, Edit);
    REFLECT_PROPERTY(Class, DeadByTriggerBoxLSSettings, Edit);
    REFLECT_FUNCTION(Class, GetCanPlungeAttack, {}, Pure);
    REFLECT_FUNCTION(Class, IsWithinPlungeAttackHeight, {}, Pure);
    REFLECT_FUNCTION(Class, EnablePlungeAttack, {}, Callable);
    REFLECT_FUNCTION(Class, DisablePlungeAttack, {}, Callable);
    REFLECT_FUNCTION(Class, GetPlayerJumpHeight, {}, Pure);
    REFLECT_FUNCTION(Class, IsBehindObstacle, {"TargetActor"}, Pure);
    REFLECT_FUNCTION(Class, ModifyCollisionProfile, {"Mode"}, Callable);
    REFLECT_FUNCTION(Class, TickUpdateSoundInAir, {}, Callable);
    REFLECT_FUNCTION(Class, EnableSuperGliding, {}, Callable);
    REFLECT_FUNCTION(Class, DisableSuperGliding, {}, Callable);
    REFLECT_FUNCTION(Class, IsSuperGliding, {}, Pure);
    REFLECT_FUNCTION(Class, IsFloating, {}, Pure);
    REFLECT_FUNCTION(Class, ActivateLedgeLandingAssist, {}, Callable);
    REFLECT_FUNCTION(Class, DeactivateLedgeLandingAssist, {}, Callable);
    REFLECT_FUNCTION(Class, ResetVelocity, {}, Callable);
    REFLECT_FUNCTION(Class, OnEnterDeathTriggerBox, {"TriggerBox"}, Callable);
    REFLECT_FUNCTION(Class, IsDisableDeadTriggerBox, {}, Pure);
    REFLECT_FUNCTION(Class, SetIsDisableDeadTriggerBox, {"bDisable"}, Callable);
    REFLECT_FUNCTION(Class, IsPlayingDeadByTriggerBoxCutscene, {}, Pure);
    REFLECT_FUNCTION(Class, GetDeadByTriggerBoxCutSceneDataTable, {}, Pure);
}

// ---- Ground traces --------------------------------------------------------------------------------

bool ACharacterPlayerBase::TracePlunge(float Length, FVector& OutStart, FHitResult& OutHit) const
{
    // The result tells only whether the trace could run. A miss also returns true, so callers have
    // to read OutHit.bBlockingHit themselves, and on false OutStart has not been written.
    const UWorld* World = GetWorld();
    const UCapsuleComponent* Capsule = GetCapsuleComponent();
    if (!World || !Capsule)
    {
        return false;
    }
    // The trace starts at the capsule's lowest point, so a measured drop is the gap under the
    // feet. With the actor at Z 500 and a scaled half height of 90, it starts at Z 410.
    OutStart = GetActorLocation() - FVector(0.0, 0.0, Capsule->GetScaledCapsuleHalfHeight());
    const FVector End = OutStart - FVector(0.0, 0.0, Length);
    FCollisionQueryParams Params(PlungeTraceTag, false, this);
    // The query borrows the capsule's object type and its present responses, so it is stopped by
    // what would block the capsule itself. A switch in ModifyCollisionProfile can therefore change
    // what both plunge checks take for ground.
    const FCollisionResponseParams Responses(Capsule->GetCollisionResponseToChannels());
    World->LineTraceSingleByChannel(OutHit, OutStart, End, Capsule->GetCollisionObjectType(), Params,
                                    Responses);
    return true;
}

// Needs ground below and a drop between the two limits, both included. Over a pit the trace finds
// nothing and the answer is false.
bool ACharacterPlayerBase::GetCanPlungeAttack() const
{
    FVector Start;
    FHitResult Hit;
    // The extra unit keeps ground at exactly the maximum height within reach of the trace. With
    // limits of 300 and 1000 the trace is 1001 long: a drop of 1000 passes, 1000.5 is hit but
    // fails the range test below, and 1200 is a miss.
    if (!TracePlunge(MaxPlungeAttackHeight + 1.0f, Start, Hit) || !Hit.bBlockingHit)
    {
        return false;
    }
    const double Drop = Start.Z - Hit.ImpactPoint.Z;
    return Drop >= MinPlungeAttackHeight && Drop <= MaxPlungeAttackHeight;
}

// Finding nothing within the minimum plunge height means at least that much free space. There is
// no upper limit, so this is true over a pit where GetCanPlungeAttack is false. If the trace
// cannot run, the player counts as near the ground.
bool ACharacterPlayerBase::IsAwayFromGround() const
{
    FVector Start;
    FHitResult Hit;
    return TracePlunge(MinPlungeAttackHeight, Start, Hit) && !Hit.bBlockingHit;
}

bool ACharacterPlayerBase::EnablePlungeAttack()
{
    // Requests are counted, so two overlapping enables need two disables before the count is back
    // at zero.
    ++PlungeAttackEnableCount;
    return true;
}

bool ACharacterPlayerBase::DisablePlungeAttack()
{
    // The floor at zero keeps a surplus disable from cancelling a later enable.
    PlungeAttackEnableCount = FMath::Max(PlungeAttackEnableCount - 1, 0);
    return true;
}

float ACharacterPlayerBase::GetPlayerJumpHeight() const
{
    const UWorld* World = GetWorld();
    if (!World)
    {
        return 0.0f;
    }
    const FVector Feet = GetCharacterFeetLocation();
    const USceneComponent* Root = GetRootComponent();
    // Down follows the root's own up axis; world down is used only when there is no root.
    const FVector Down = Root ? -Root->GetUpVector() : FVector(0.0, 0.0, -1.0);
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(this);
    FHitResult Hit;
    // Nothing below within the trace: the player is at least the trace length above the ground
    // (the impact point of a miss is meaningless).
    if (!World->LineTraceSingleByChannel(Hit, Feet, Feet + Down * JumpHeightTraceLength,
                                         DetectedGroundChannel, Params))
    {
        return JumpHeightTraceLength;
    }
    // The height is the difference in world Z: feet at 350 and ground at 100 give 250.
    return static_cast<float>(Feet.Z - Hit.ImpactPoint.Z);
}

bool ACharacterPlayerBase::IsBehindObstacle(AActor* TargetActor) const
{
    const UWorld* World = GetWorld();
    const APlayerController* Controller = Cast<APlayerController>(GetController());
    if (!World || !TargetActor || !Controller || !Controller->PlayerCameraManager)
    {
        return false;
    }
    // The sweep starts at the camera, not at the player, so the answer is about what the view can
    // reach. That is why the player, who usually stands in between, is ignored.
    const FVector Start = Controller->PlayerCameraManager->GetCameraLocation();
    const USceneComponent* TargetRoot = TargetActor->GetRootComponent();
    const FVector End = TargetRoot ? TargetRoot->GetComponentLocation() : FVector::ZeroVector;
    FCollisionQueryParams Params;
    Params.AddIgnoredActor(this);
    FHitResult Hit;
    // Selecting by object type means that only objects of ObstacleChannel can be hit, whatever
    // their responses to other channels are. Sweeping a sphere rather than a line makes near
    // misses within SweepRadius count as blocked.
    return World->SweepSingleByObjectType(Hit, Start, End, FQuat::Identity,
                                          FCollisionObjectQueryParams(ObstacleChannel),
                                          FCollisionShape::MakeSphere(SweepRadius), Params);
}

// ---- Air collision -------------------------------------------------------------------------------

void ACharacterPlayerBase::ModifyCollisionProfile(uint8 Mode)
{
    // Stored before the profile changes, because refreshing the overlaps below can report new ones
    // during this call, and OnBeginOverlapInAir reads the mode.
    CollisionProfileMode = Mode;
    UCapsuleComponent* Capsule = GetCapsuleComponent();
    if (!Capsule)
    {
        return;
    }
    // Only mode 1 picks the in-air profile; 0 and other values pick the default one.
    // OnBeginOverlapInAir, however, ignores overlaps only in mode 0.
    const FName Profile = Mode == 1 ? InAirCollisionProfile : PlayerDefaultCollisionProfile;
    if (Profile.IsNone())
    {
        UE_LOG(LogPlayerTraversal, Warning,
               TEXT("Player %s: no collision profile for mode %d; the capsule keeps %s"), *GetName(), Mode,
               *Capsule->GetCollisionProfileName().ToString());
    }
    else if (Profile != Capsule->GetCollisionProfileName())
    {
        // Passing true refreshes the overlaps at once, so enemies already inside the capsule need
        // no further movement to be noticed.
        Capsule->SetCollisionProfileName(Profile, true);
    }
    if (CollisionBypassComponent)
    {
        // A profile replaces the capsule's channel responses as a whole, so the bypass has to be
        // applied after it. This also runs when the profile stayed the same.
        CollisionBypassComponent->ReapplyBypass();
    }
}

void ACharacterPlayerBase::OnBeginOverlapInAir(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor,
                                               UPrimitiveComponent* OtherComp, int32 OtherBodyIndex,
                                               bool bFromSweep, const FHitResult& SweepResult)
{
    (void)OverlappedComponent;
    (void)OtherBodyIndex;
    (void)bFromSweep;
    (void)SweepResult;
    ACharacterAIBase* Enemy = Cast<ACharacterAIBase>(OtherActor);
    // Only the enemy's own capsule counts. Its other components can overlap the player too and
    // would otherwise send the command several times for one contact.
    if (CollisionProfileMode == 0 || !Enemy || !OtherComp || OtherComp != Enemy->GetCapsuleComponent())
    {
        return;
    }
    if (!ReactJumpOverlapCommand)
    {
        // The command is created on the first overlap and reused for later ones, so receivers get
        // the same object each time.
        ReactJumpOverlapCommand = NewObject<UCommandReactJumpOverlap>(this);
        ReactJumpOverlapCommand->Issuer = this;
    }
    Enemy->OnExecuteCommand.Broadcast(ReactJumpOverlapCommand);
}

// ---- Sounds in the air -----------------------------------------------------------------------------

namespace
{
// A 2D sound (volume 1, pitch 1, from the start, gone when finished), faded in over FadeIn when
// that is above the epsilon; none when it cannot be spawned (tried again the next tick).
UAudioComponent* StartAirSound(const UObject* WorldContext, USoundBase* Sound, float FadeIn)
{
    UAudioComponent* Audio =
        UGameplayStatics::SpawnSound2D(WorldContext, Sound, 1.0f, 1.0f, 0.0f, nullptr, false, true);
    if (Audio && FadeIn > FadeEpsilon)
    {
        Audio->FadeIn(FadeIn, 1.0f, 0.0f);
    }
    return Audio;
}

void FadeOutAirSound(TWeakObjectPtr<UAudioComponent>& Sound, float FadeOut)
{
    // The component is weakly held because it destroys itself when finished; by now it may be gone
    // or silent, and then there is nothing to fade.
    if (UAudioComponent* Audio = Sound.Get(); Audio && Audio->IsPlaying())
    {
        Audio->FadeOut(FadeOut, 0.0f);
    }
    // The handle is dropped while the fade may still be running. A new sound can then start at
    // once and overlap the old one, which ends by itself.
    Sound.Reset();
}
} // namespace

void ACharacterPlayerBase::StopFallingSound()
{
    FadeOutAirSound(FallingSound, SoundFallingFadeOutDuration);
}

void ACharacterPlayerBase::TickUpdateSoundInAir()
{
    // Floating wins over falling: the gliding sound is kept alive, the falling one is faded out,
    // and the speed is not looked at.
    if (bIsFloating)
    {
        if (!GlidingSound.IsValid())
        {
            GlidingSound = StartAirSound(this, SoundGliding, SoundGlidingFadeInDuration);
        }
        StopFallingSound();
        return;
    }
    // Falling is a negative Z velocity, so the threshold is negated. With a threshold of 600, a Z
    // of -600 still stops the sound and -601 starts it.
    if (GetVelocity().Z >= -FallingSoundVelocityThreshold)
    {
        StopFallingSound();
    }
    else if (!FallingSound.IsValid())
    {
        FallingSound = StartAirSound(this, SoundFalling, SoundFallingFadeInDuration);
    }
    // Reached whenever the player is not floating, so gliding fades out both on landing and on
    // passing into a fall.
    FadeOutAirSound(GlidingSound, SoundGlidingFadeOutDuration);
}

// ---- Switches of the air states ------------------------------------------------------------------

void ACharacterPlayerBase::EnableSuperGliding()
{
    // Counted like the plunge requests, so one effect ending does not end the gliding another
    // still asks for.
    ++SuperGlidingCount;
}

void ACharacterPlayerBase::DisableSuperGliding()
{
    SuperGlidingCount = FMath::Max(SuperGlidingCount - 1, 0);
}

void ACharacterPlayerBase::ActivateLedgeLandingAssist()
{
    // bEnabled is checked only for starting; DeactivateLedgeLandingAssist works without it, so an
    // assist switched off while active can still be ended.
    if (LedgeLandingAssistComp && LedgeLandingAssistComp->bEnabled)
    {
        LedgeLandingAssistComp->ActivateAssist();
    }
}

void ACharacterPlayerBase::DeactivateLedgeLandingAssist()
{
    if (LedgeLandingAssistComp)
    {
        LedgeLandingAssistComp->DeactivateAssist();
    }
}

// Returns the movement component that was stopped, or null when the player has none.
UMovementComponent* ACharacterPlayerBase::ResetVelocity()
{
    UPawnMovementComponent* Movement = GetMovementComponent();
    if (Movement)
    {
        Movement->Velocity = FVector::ZeroVector;
    }
    return Movement;
}

bool ACharacterPlayerBase::CanBypassFallProof() const
{
    // Each state owns the bit of its enum value: value 3 tests mask 8. Values from 32 up have no
    // bit in the mask and are refused before the shift, which would be undefined for them.
    const int32 Bit = static_cast<int32>(CurrentStateType);
    return Bit < 32 && (StateTypesCanPassFallProofWall & (1 << Bit)) != 0;
}

// ---- Leaving the playable space ----------------------------------------------------------------

void ACharacterPlayerBase::PlayDeadByTriggerBoxCutscene()
{
    UCutSceneManager* CutSceneManager = GetWorld() ? UCutSceneManager::Get(this) : nullptr;
    if (CutSceneManager && DeadByTriggerBoxCutSceneDataTable)
    {
        CutsceneContext Context;
        Context.LSSettings = DeadByTriggerBoxLSSettings;
        Context.bIsForceStopAllPreviousCutscene = true;
        Context.bIsSaveUniqueID = false;
        CutSceneManager->PlayCutScene(DeadByTriggerBoxCutSceneDataTable, Context);
    }
    // The HUD is hidden whether or not a cutscene could be started above.
    if (AControllerPlayerBase* Controller = GetPlayerController())
    {
        Controller->SetForceHidePlayerHUD(true, false);
    }
}

void ACharacterPlayerBase::OnEnterDeathTriggerBox(AActor* TriggerBox)
{
    if (bIsDeadInCombat || bIsDisableDeadTriggerBox)
    {
        return;
    }
    // The killing box is handled before the cutscene flag is tested, so it still kills while that
    // cutscene plays. An actor of another class, or null, takes the cutscene path.
    const ADeathTriggerBox* Box = Cast<ADeathTriggerBox>(TriggerBox);
    if (Box && Box->bKillPlayer)
    {
        // Hit points and Qi are emptied before OnDeadInCombat, so the death code and the listeners
        // of the Qi bar already see zero.
        SetHitPoint(0.0f);
        Qi.SetValue(0);
        OnQiBarChanged.Broadcast(false);
        OnDeadInCombat();
        return;
    }
    if (bIsPlayingDeadByTriggerBoxCutscene)
    {
        return;
    }
    // Set before the cutscene starts, so entering a second box meanwhile does not start it again.
    bIsPlayingDeadByTriggerBoxCutscene = true;
    UE_LOG(LogPlayerTraversal, Log, TEXT("Player %s entered death trigger box %s"), *GetName(),
           TriggerBox ? *TriggerBox->GetName() : TEXT("(none)"));
    PlayDeadByTriggerBoxCutscene();
}

// The engine's base version destroys the actor. It is not called here, so the player stays alive
// as an object for the cutscene or the death handling.
void ACharacterPlayerBase::FellOutOfWorld(const UDamageType& DamageType)
{
    if (bIsDeadInCombat || bIsDisableDeadTriggerBox)
    {
        return;
    }
    // Only damage types caused by the world lead to the cutscene; others are treated as an
    // ordinary combat death.
    if (!DamageType.bCausedByWorld)
    {
        OnDeadInCombat();
        return;
    }
    UE_LOG(LogPlayerTraversal, Log, TEXT("Player %s fell out of the world"), *GetName());
    PlayDeadByTriggerBoxCutscene();
}

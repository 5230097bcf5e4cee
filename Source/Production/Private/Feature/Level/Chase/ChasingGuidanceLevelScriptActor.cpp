/*
 * Drives a character along a queue of spline legs and reports how the chase goes. BeginPlay copies
 * the legs from the saved restart point onward into the queue; Tick starts the front leg, works
 * out a speed and hands the step to AdvanceGuidance. Progress along the leg, from 0 to 1, carries
 * the run from tick to tick. A character at the end of its leg moves on to the next one, while a
 * player entering the goal box empties the queue and ends the run. OnActivateChasing has to
 * succeed first, since it finds the player and binds the events.
 */
#include "Feature/Level/Chase/ChasingGuidanceLevelScriptActor.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Blueprint/UserWidget.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SplineComponent.h"
#include "Data/CurveFloat.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Feature/Enemy/Chasing/AnimInstanceChasingCharacter.h"
#include "Feature/Enemy/Chasing/CharacterChasingBase.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Level/Chase/ChasingGuidanceSpline.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Controller/Widget/ChasingWidget.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogChase, Log, All);

IMPLEMENT_CLASS(AChasingGuidanceLevelScriptActor, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags State = CPF_BlueprintVisible | CPF_Transient;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, ChasingGuidanceCharacter, Edit);
    REFLECT_PROPERTY(Class, GuidanceDatas, Edit);
    REFLECT_PROPERTY(Class, CheckPointDatas, Edit);
    REFLECT_PROPERTY(Class, bIsUnloadAfterFinished, Edit);
    REFLECT_PROPERTY(Class, ChasingWidget, State);
    REFLECT_PROPERTY(Class, PlayerCharacter, State);
    REFLECT_PROPERTY(Class, PlayerController, State);
    REFLECT_PROPERTY(Class, DeactivateTriggerBox, Edit);
    REFLECT_PROPERTY(Class, DefaultMovementMode, Edit);
    REFLECT_PROPERTY(Class, DefaultSpeedCurve, Edit);
    REFLECT_PROPERTY(Class, DefaultAnimMontage, Edit);
    REFLECT_PROPERTY(Class, DefaultEndSection, Edit);
    REFLECT_PROPERTY(Class, DefaultRawSpeed, Edit);
    REFLECT_PROPERTY(Class, DefaultMaxSpeed, Edit);
    REFLECT_PROPERTY(Class, DefaultMinSpeed, Edit);
    REFLECT_PROPERTY(Class, DefaultMaxSpeedTargetDistance, Edit);
    REFLECT_PROPERTY(Class, DefaultMinSpeedTargetDistance, Edit);
    REFLECT_PROPERTY(Class, DefaultLoseSightSpeed, Edit);
    REFLECT_PROPERTY(Class, DefaultLoseSightSpeedTargetDistance, Edit);
    REFLECT_PROPERTY(Class, SnapBackToSplineDistance, Edit);
    REFLECT_PROPERTY(Class, GuidanceDataInQueue, State);
    REFLECT_PROPERTY(Class, bIsGuidanceActive, State);
    REFLECT_PROPERTY(Class, bIsChasingReady, State);
    REFLECT_PROPERTY(Class, GuidanceProgress, State);
    REFLECT_PROPERTY(Class, GuidanceElapsed, State);
    REFLECT_PROPERTY(Class, StartGuidanceIndex, State);
    REFLECT_FUNCTION(Class, OnActivateChasing, {}, Callable);
    REFLECT_FUNCTION(Class, OnDeactivateTriggerBoxTriggered, {"OverlappedActor", "OtherActor"}, Callable);
    REFLECT_FUNCTION(Class, OnFailProcessing, {}, Callable);
    REFLECT_FUNCTION(Class, OnFinishProcessing, {}, Callable);
    REFLECT_FUNCTION(Class, OnFinishedCurrentGuidance, {}, Callable);
    REFLECT_FUNCTION(Class, ResetChasingLevel, {}, Callable);
    REFLECT_FUNCTION(Class, ReloadSubLevel, {}, Callable);
    REFLECT_FUNCTION(Class, UnloadSubLevel, {}, Callable);
    REFLECT_FUNCTION(Class, DeactivateChasingLevel, {}, Callable);
    REFLECT_FUNCTION(Class, OnFinishedCurrentGuidanceEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnFailProcessingEvent, {"RestartGuidanceDataIndex"}, Event);
    REFLECT_FUNCTION(Class, OnFinishProcessingEvent, {}, Event);
    REFLECT_FUNCTION(Class, OnResetChasingLevelEvent, {"RestartGuidanceDataIndex"}, Event);
}

namespace
{
USplineComponent* SplineOf(const GuidanceData& Leg)
{
    const AChasingGuidanceSpline* Path = Leg.GuidanceSpline.Get();
    return Path ? Path->GetSplineComponent() : nullptr;
}
} // namespace

// One delegate shared by every instance and kept for the life of the program, which is why each
// broadcast passes the sending actor.
FOnAnyChaseEvent& AChasingGuidanceLevelScriptActor::OnAnyChaseEvent()
{
    static FOnAnyChaseEvent Event;
    return Event;
}

AChasingGuidanceLevelScriptActor::AChasingGuidanceLevelScriptActor()
{
    PrimaryActorTick.bCanEverTick = true;
}

// ---- Begin play and the restart leg -------------------------------------------------------------

void AChasingGuidanceLevelScriptActor::LookUpRestartIndex()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        return;
    }
    const FName CheckPoint = GameInstance->GetCurrentLevelProgressionSaveData().CheckPointData.UniqueID;
    // StartGuidanceIndex changes only on a match; an unknown checkpoint, like a missing game
    // instance, keeps the earlier value.
    for (const TPair<FName, int32>& Pair : CheckPointDatas)
    {
        if (Pair.Key == CheckPoint)
        {
            StartGuidanceIndex = Pair.Value;
        }
    }
}

void AChasingGuidanceLevelScriptActor::BeginPlay()
{
    Super::BeginPlay();
    // Stays false if there are no legs, which makes Tick and OnActivateChasing return early.
    bIsChasingReady = false;
    if (GuidanceDatas.IsEmpty())
    {
        return;
    }
    LookUpRestartIndex();
    GuidanceDataInQueue.Reset();
    // A negative index starts at leg 0, and one past the end leaves the queue empty. With four
    // legs and index 2, legs 2 and 3 are queued.
    for (int32 Index = FMath::Max(StartGuidanceIndex, 0); Index < GuidanceDatas.Num(); ++Index)
    {
        if (SplineOf(GuidanceDatas[Index]))
        {
            GuidanceDataInQueue.Add(GuidanceDatas[Index]);
        }
        else
        {
            UE_LOG(LogChase, Warning, TEXT("%s: leg %d has no guidance spline; left out"), *GetName(), Index);
        }
    }
    bIsChasingReady = true;
}

// Compares splines because a queued copy does not carry its index; two legs that share a spline
// count as the same leg here.
bool AChasingGuidanceLevelScriptActor::IsOpeningLeg(const GuidanceData& Leg) const
{
    return !GuidanceDatas.IsEmpty() && SplineOf(Leg) == SplineOf(GuidanceDatas[0]);
}

bool AChasingGuidanceLevelScriptActor::HasStartCutscenePlayed() const
{
    // Without a game instance the answer is false. OnActivateChasing writes this ID when the
    // opening leg starts, so it is found again as long as that save data is kept.
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance &&
           GameInstance->GetCurrentLevelProgressionSaveData().ObjectID.Contains(FName(StartCutsceneObjectID()));
}

// ---- Activation ---------------------------------------------------------------------------------

void AChasingGuidanceLevelScriptActor::HandleChasingWidgetReady(UChasingWidget* Widget)
{
    if (!Widget)
    {
        return;
    }
    ChasingWidget = Widget;
    Widget->OnFadeToBlackFinishedEvent.AddUniqueDynamic(this,
                                                        &AChasingGuidanceLevelScriptActor::OnFailProcessing);
}

// Starts the leg at the front of the queue. The checks come before the first binding, so a refused
// call leaves the leg unstarted and can simply be repeated, as Tick does on later frames.
void AChasingGuidanceLevelScriptActor::OnActivateChasing()
{
    UWorld* World = GetWorld();
    if (!bIsChasingReady || !World)
    {
        return;
    }
    if (!PlayerCharacter.IsValid())
    {
        PlayerCharacter = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    }
    if (!PlayerController.IsValid())
    {
        PlayerController = Cast<AControllerPlayerBase>(UGameplayStatics::GetPlayerController(this, 0));
    }
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    AControllerPlayerBase* Controller = PlayerController.Get();
    if (!Player || !Controller || GuidanceDataInQueue.IsEmpty() || !SplineOf(GuidanceDataInQueue[0]))
    {
        UE_LOG(LogChase, Log, TEXT("%s: the chase cannot start: %s"), *GetName(),
               !Player ? TEXT("no player") : !Controller ? TEXT("no player controller")
                                                        : TEXT("no leg to run"));
        return;
    }
    if (!ChasingWidget.IsValid())
    {
        if (Controller->ChasingWidgetClass.IsNull())
        {
            UE_LOG(LogChase, Log, TEXT("%s: the player controller has no chase widget class"), *GetName());
        }
        // The widget arrives through the callback and the start of the chase does not depend on
        // it, so later uses check ChasingWidget for null.
        Controller->RequestChasingWidget(FOnChasingWidgetReady::CreateUObject(
            this, &AChasingGuidanceLevelScriptActor::HandleChasingWidgetReady));
    }
    if (AActor* Box = DeactivateTriggerBox.Get())
    {
        // The handler removes this binding when the player arrives. This line runs again for each
        // leg that starts, and the unique add keeps it to a single binding.
        Box->OnActorBeginOverlap.AddUniqueDynamic(this,
                                                  &AChasingGuidanceLevelScriptActor::OnDeactivateTriggerBoxTriggered);
    }
    else
    {
        UE_LOG(LogChase, Log, TEXT("%s: no deactivate trigger box; the legs never reach a goal"), *GetName());
    }
    Player->OnRespawnPlayer.AddUniqueDynamic(this, &AChasingGuidanceLevelScriptActor::OnFailProcessing);
    GuidanceDataInQueue[0].bStarted = true;
    bIsGuidanceActive = true;
    bEndSectionPlayed = false;
    if (IsOpeningLeg(GuidanceDataInQueue[0]))
    {
        if (IProductionGameInstance* GameInstance = IProductionGameInstance::Get())
        {
            // With this ID in the save data, Tick can start the opening leg by itself instead of
            // waiting for content to call this method.
            GameInstance->GetCurrentLevelProgressionSaveData().ObjectID.AddUnique(FName(StartCutsceneObjectID()));
        }
    }
    // The queue may have left out or dropped legs, so its front is turned back into a position in
    // GuidanceDatas. After a restart at leg 2, with a spline of its own, this gives 2, not 0.
    CurrentLegIndex = GuidanceDatas.IndexOfByPredicate(
        [this](const GuidanceData& Leg) { return SplineOf(Leg) == SplineOf(GuidanceDataInQueue[0]); });
    OnAnyChaseEvent().Broadcast(*this, EChaseEvent::LegStarted, CurrentLegIndex);
}

void AChasingGuidanceLevelScriptActor::PlaceRunnerAtStart(const GuidanceData& Leg) const
{
    ACharacterChasingBase* Runner = ChasingGuidanceCharacter.Get();
    const USplineComponent* Spline = SplineOf(Leg);
    if (Runner && Spline)
    {
        Runner->SetActorLocation(Spline->GetLocationAtDistanceAlongSpline(0.0f, ESplineCoordinateSpace::World));
    }
}

// ---- The goal box and the outcomes --------------------------------------------------------------

void AChasingGuidanceLevelScriptActor::OnDeactivateTriggerBoxTriggered(AActor* OverlappedActor, AActor* OtherActor)
{
    (void)OverlappedActor;
    if (!bIsChasingReady || !OtherActor || GuidanceDataInQueue.IsEmpty())
    {
        return;
    }
    // The runner getting here first only brings up the widget; the queue and the binding stay, so
    // the player can still finish.
    if (OtherActor == ChasingGuidanceCharacter.Get())
    {
        if (UChasingWidget* Widget = ChasingWidget.Get())
        {
            Widget->SetVisibility(ESlateVisibility::Visible);
            Widget->OnFadeIn();
        }
        return;
    }
    AActor* Box = DeactivateTriggerBox.Get();
    if (!Cast<ACharacterPlayerBase>(OtherActor) || !Box)
    {
        return;
    }
    // Unbound before the outcome is reported, so that a second overlap by the player cannot report
    // it twice.
    Box->OnActorBeginOverlap.RemoveDynamic(this, &AChasingGuidanceLevelScriptActor::OnDeactivateTriggerBoxTriggered);
    // Counted before the reset, because the number of legs left picks the outcome: 1 means the
    // whole chase is over, 3 means only this leg is. The queue is emptied in both cases, which
    // stops Tick from moving the runner.
    const int32 Legs = GuidanceDataInQueue.Num();
    GuidanceDataInQueue.Reset();
    GuidanceProgress = 0.0f;
    GuidanceElapsed = 0.0f;
    if (UChasingWidget* Widget = ChasingWidget.Get())
    {
        Widget->OnFadeOut();
    }
    if (Legs <= 1)
    {
        OnFinishProcessing();
        return;
    }
    OnFinishedCurrentGuidance();
}

void AChasingGuidanceLevelScriptActor::OnFailProcessing()
{
    // Refreshed first, because both the broadcast and the content event pass the restart index on.
    // This method itself leaves the queue and the level alone.
    LookUpRestartIndex();
    OnAnyChaseEvent().Broadcast(*this, EChaseEvent::Failed, StartGuidanceIndex);
    OnFailProcessingEvent(StartGuidanceIndex);
}

void AChasingGuidanceLevelScriptActor::UnbindFailSources()
{
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        Player->OnRespawnPlayer.RemoveDynamic(this, &AChasingGuidanceLevelScriptActor::OnFailProcessing);
    }
    if (UChasingWidget* Widget = ChasingWidget.Get())
    {
        Widget->OnFadeToBlackFinishedEvent.RemoveDynamic(this, &AChasingGuidanceLevelScriptActor::OnFailProcessing);
    }
}

void AChasingGuidanceLevelScriptActor::OnFinishProcessing()
{
    // Unbound before anyone hears of the finish, so a respawn or fade that follows is not reported
    // as a failure.
    UnbindFailSources();
    OnAnyChaseEvent().Broadcast(*this, EChaseEvent::Finished, CurrentLegIndex);
    OnFinishProcessingEvent();
}

void AChasingGuidanceLevelScriptActor::OnFinishedCurrentGuidance()
{
    OnAnyChaseEvent().Broadcast(*this, EChaseEvent::LegFinished, CurrentLegIndex);
    OnFinishedCurrentGuidanceEvent();
}

void AChasingGuidanceLevelScriptActor::ResetChasingLevel()
{
    // The content event runs while the level is still in place; the reload comes last since it
    // takes this actor's own level away.
    OnResetChasingLevelEvent(StartGuidanceIndex);
    UnbindFailSources();
    ReloadSubLevel();
}

void AChasingGuidanceLevelScriptActor::OperateOnThisLevel(ELevelLoadOperation Operation)
{
    UWorld* World = GetWorld();
    auto* Persistent = World ? Cast<ALevelScriptActorBase>(World->GetLevelScriptActor()) : nullptr;
    // Streaming goes through the persistent level's script because this actor belongs to the level
    // being unloaded. If this actor is that script itself, there is no sub-level to work on.
    if (!Persistent || Persistent == this)
    {
        UE_LOG(LogChase, Log, TEXT("%s: no persistent level script to stream this level through"), *GetName());
        return;
    }
    // A level's outer is the world it belongs to, which is what identifies the sub-level to
    // stream.
    Persistent->OnLoadLevel(TSoftObjectPtr<UWorld>(GetLevel() ? Cast<UWorld>(GetLevel()->GetOuter()) : nullptr), Operation,
                            PlayerCharacter.Get(), false, 0.0f, true);
}

void AChasingGuidanceLevelScriptActor::ReloadSubLevel()
{
    if (!PlayerCharacter.IsValid())
    {
        return;
    }
    OperateOnThisLevel(ELevelLoadOperation::Unload);
    OperateOnThisLevel(ELevelLoadOperation::Load);
}

void AChasingGuidanceLevelScriptActor::UnloadSubLevel()
{
    bIsChasingReady = false;
    if (bIsUnloadAfterFinished && PlayerCharacter.IsValid())
    {
        OperateOnThisLevel(ELevelLoadOperation::Unload);
    }
}

// Does the same as UnloadSubLevel but first drops the respawn binding, so a later respawn no
// longer counts as a failed chase. The ready flag is cleared even when the level stays loaded,
// which stops Tick.
void AChasingGuidanceLevelScriptActor::DeactivateChasingLevel()
{
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        Player->OnRespawnPlayer.RemoveDynamic(this, &AChasingGuidanceLevelScriptActor::OnFailProcessing);
    }
    bIsChasingReady = false;
    if (bIsUnloadAfterFinished && PlayerCharacter.IsValid())
    {
        OperateOnThisLevel(ELevelLoadOperation::Unload);
    }
}

// ---- The run ------------------------------------------------------------------------------------

UCurveFloat* AChasingGuidanceLevelScriptActor::SpeedCurveOf(const GuidanceData& Leg) const
{
    // One flag picks the curve, the raw speed, the montage and the end section together, so a leg
    // that sets it for one of them should supply the others as well.
    return (Leg.bIsOverrideSpeedCurveProperties ? Leg.SpeedCurve : DefaultSpeedCurve).Get();
}

UAnimMontage* AChasingGuidanceLevelScriptActor::MontageOf(const GuidanceData& Leg) const
{
    return (Leg.bIsOverrideSpeedCurveProperties ? Leg.AnimMontage : DefaultAnimMontage).Get();
}

// Sets OutSpeed from a curve or from the distance to the player, and returns whether the runner
// should move this tick. A curve that is absent falls through to the distance rule, which needs a
// player; a leg with its curve does not.
bool AChasingGuidanceLevelScriptActor::ComputeSpeed(const GuidanceData& Leg, const FVector& RunnerLocation,
                                                    float& OutSpeed) const
{
    const USplineComponent* Spline = SplineOf(Leg);
    if (!Spline)
    {
        return false;
    }
    if (Leg.bIsSpeedCurve)
    {
        if (const UCurveFloat* Curve = SpeedCurveOf(Leg))
        {
            const float Length = Spline->GetSplineLength();
            const float Nearest = Spline->GetDistanceAlongSplineAtLocation(RunnerLocation, ESplineCoordinateSpace::World);
            // With a length of 2000 and the nearest point at 500, Progress is 0.25; a raw speed of
            // 600 and a curve value of 0.5 there give 300.
            const float Progress = Length > 0.0f ? FMath::Clamp(Nearest / Length, 0.0f, 1.0f) : 0.0f;
            const float Raw = Leg.bIsOverrideSpeedCurveProperties ? Leg.RawSpeed : DefaultRawSpeed;
            OutSpeed = Raw * Curve->GetFloatValue(Progress);
            return true;
        }
        UE_LOG(LogChase, Verbose, TEXT("%s: the leg's speed curve is not loaded; the player's distance rules"),
               *GetName());
    }
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    if (!Player)
    {
        return false;
    }
    const double Distance = FVector::Dist(RunnerLocation, Player->GetActorLocation());
    const float LoseSightDistance =
        Leg.bIsOverrideLoseSightProperties ? Leg.LoseSightSpeedTargetDistance : DefaultLoseSightSpeedTargetDistance;
    if (Distance > double(LoseSightDistance))
    {
        OutSpeed = Leg.bIsOverrideLoseSightProperties ? Leg.LoseSightSpeed : DefaultLoseSightSpeed;
    }
    else
    {
        const bool bOwn = Leg.bIsOverrideSpeedProperties;
        const float Max = bOwn ? Leg.MaxSpeed : DefaultMaxSpeed;
        const float Min = bOwn ? Leg.MinSpeed : DefaultMinSpeed;
        const float MaxDistance = bOwn ? Leg.MaxSpeedTargetDistance : DefaultMaxSpeedTargetDistance;
        const float MinDistance = bOwn ? Leg.MinSpeedTargetDistance : DefaultMinSpeedTargetDistance;
        const double Clamped = FMath::Max(FMath::Min(Distance, double(MaxDistance)), double(MinDistance));
        const double Alpha = MaxDistance != 0.0f ? Clamped / double(MaxDistance) : 0.0;
        // The speed falls from Max toward Min as the player gets farther away. With Max 800, Min
        // 400, MaxDistance 2000 and MinDistance 500, a player at 1000 gives Alpha 0.5 and speed
        // 600; one at 100 is clamped to 500, which gives Alpha 0.25 and speed 700. From 2000 on
        // the result is Min.
        OutSpeed = float(double(Max) + double(Min - Max) * Alpha);
    }
    // A result of zero or less makes Tick skip the step, and the progress made so far is kept.
    return OutSpeed > 0.0f;
}

void AChasingGuidanceLevelScriptActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ACharacterChasingBase* Runner = ChasingGuidanceCharacter.Get();
    if (!bIsChasingReady || GuidanceDataInQueue.IsEmpty() || !SplineOf(GuidanceDataInQueue[0]) || !Runner)
    {
        return;
    }
    if (!GuidanceDataInQueue[0].bStarted)
    {
        if (bIsGuidanceActive)
        {
            return;
        }
        if (IsOpeningLeg(GuidanceDataInQueue[0]))
        {
            // The opening leg waits here until the start cutscene is on record or content calls
            // OnActivateChasing itself.
            if (HasStartCutscenePlayed())
            {
                OnActivateChasing();
                PlaceRunnerAtStart(GuidanceDataInQueue[0]);
            }
            return;
        }
        OnActivateChasing();
        PlaceRunnerAtStart(GuidanceDataInQueue[0]);
        // Activation can refuse, and its broadcast lets listeners change the queue, so both are
        // checked again.
        if (GuidanceDataInQueue.IsEmpty() || !GuidanceDataInQueue[0].bStarted)
        {
            return;
        }
    }
    // A copy, so it stays valid if something raised by moving the runner changes the queue.
    const GuidanceData Leg = GuidanceDataInQueue[0];
    const float Length = SplineOf(Leg)->GetSplineLength();
    float Speed = 0.0f;
    if (!ComputeSpeed(Leg, Runner->GetActorLocation(), Speed))
    {
        return;
    }
    const float Duration = Speed > 0.0f ? Length / Speed : 0.0f;
    // Elapsed time is derived again from progress because Duration changes with the speed. Halfway
    // along 2000 units, a speed of 500 gives 2 of 4 seconds; at 1000 it becomes 1 of 2, so the
    // runner keeps its place.
    GuidanceElapsed = Duration * GuidanceProgress;
    if (GuidanceElapsed < Duration)
    {
        AdvanceGuidance(DeltaSeconds, Leg, Duration, Speed, Length);
        return;
    }
    // The end of the leg: its end section once, then the next leg (the last one holds there).
    if (!bEndSectionPlayed && Leg.bPlayAnimMontage)
    {
        UAnimMontage* Montage = MontageOf(Leg);
        const FName Section = Leg.bIsOverrideSpeedCurveProperties ? Leg.EndSection : DefaultEndSection;
        UAnimInstanceChasingCharacter* Anim = Runner->GetAnimInstanceChasing();
        if (Montage && !Section.IsNone() && Anim)
        {
            Anim->Montage_JumpToSection(Section, Montage);
        }
    }
    // Set even when nothing could be played, so the last leg, which stays in the queue, does not
    // try again on every tick.
    bEndSectionPlayed = true;
    if (GuidanceDataInQueue.Num() > 1)
    {
        GuidanceDataInQueue.RemoveAt(0);
        // Lets the next tick start the new front leg. Progress has to go back to 0 as well, or
        // that leg would begin at its end.
        bIsGuidanceActive = false;
        bEndSectionPlayed = false;
        GuidanceProgress = 0.0f;
        GuidanceElapsed = 0.0f;
    }
}

void AChasingGuidanceLevelScriptActor::AdvanceGuidance(float DeltaTime, const GuidanceData& Leg, float Duration,
                                                       float Speed, float Length)
{
    ACharacterChasingBase* Runner = ChasingGuidanceCharacter.Get();
    const USplineComponent* Spline = SplineOf(Leg);
    if (!Runner || !Spline)
    {
        return;
    }
    UAnimInstance* AnimInstance = Runner->GetMesh() ? Runner->GetMesh()->GetAnimInstance() : nullptr;
    // Elapsed time is zero only while progress is zero, which marks the first step of a leg.
    if (GuidanceElapsed <= 0.0f)
    {
        PlaceRunnerAtStart(Leg);
        // Checked by both flags, played by the override alone.
        const UAnimMontage* Checked = (Leg.bPlayAnimMontage && Leg.bIsOverrideSpeedCurveProperties)
                                          ? Leg.AnimMontage.Get()
                                          : DefaultAnimMontage.Get();
        if (Checked && AnimInstance)
        {
            if (UAnimMontage* Played = MontageOf(Leg))
            {
                AnimInstance->Montage_Play(Played, 1.0f, EMontagePlayReturnType::MontageLength, 0.0f, true);
            }
        }
    }
    GuidanceElapsed += DeltaTime;
    UCharacterMovementComponent* Movement = Runner->GetCharacterMovement();
    if (!Movement)
    {
        return;
    }
    GuidanceProgress = FMath::Clamp(Duration > 0.0f ? GuidanceElapsed / Duration : 0.0f, 0.0f, 1.0f);
    const float Along = Length * GuidanceProgress;
    const FVector Direction = Spline->GetDirectionAtDistanceAlongSpline(Along, ESplineCoordinateSpace::Local);
    const FRotator Rotation = Spline->GetRotationAtDistanceAlongSpline(Along, ESplineCoordinateSpace::Local);
    const FVector Tangent = Spline->GetTangentAtDistanceAlongSpline(Along, ESplineCoordinateSpace::Local);
    const FVector Velocity = Direction * double(Speed);
    // Keeps a direction or speed that is not a finite number out of the movement component.
    // Progress has already advanced, so the next tick tries a point further on.
    if (!FMath::IsFinite(Velocity.X) || !FMath::IsFinite(Velocity.Y) || !FMath::IsFinite(Velocity.Z))
    {
        return;
    }
    // MoveSmooth acts on the current mode, so the mode is set first, and on each step, which
    // undoes a change made elsewhere.
    Movement->MovementMode = Leg.bIsOverrideMovementMode ? Leg.MovementMode : DefaultMovementMode;
    Movement->MoveSmooth(Velocity, DeltaTime);
    if (UAnimInstanceChasingCharacter* Anim = Runner->GetAnimInstanceChasing())
    {
        Anim->SetCharacterChasingVelocity(Velocity);
        Anim->SetCharacterCharacterChasingLeanAngle(float(Rotation.Roll));
    }
    const FRotator TangentRotation = Tangent.Rotation();
    // Without lean the runner follows the pitch and yaw of the path but keeps a roll of zero.
    Runner->SetActorRotation(Leg.bIsLean ? Rotation : FRotator(TangentRotation.Pitch, TangentRotation.Yaw, 0.0));
    const FVector OnSpline = Spline->GetLocationAtDistanceAlongSpline(Along, ESplineCoordinateSpace::World);
    // Collision can hold the runner up while progress runs on with time. With a limit of 100, a
    // runner 80 units off is left where it is and one 120 units off is put back on the spline.
    if (FVector::Dist(Runner->GetActorLocation(), OnSpline) > double(SnapBackToSplineDistance))
    {
        Runner->SetActorLocation(OnSpline);
    }
}

// ---- Content events -----------------------------------------------------------------------------

void AChasingGuidanceLevelScriptActor::OnFinishedCurrentGuidanceEvent()
{
    // The name has to match the one registered for reflection above. The result is ignored, as
    // there is no native fallback for these content events.
    DispatchScriptEvent(this, TEXT("OnFinishedCurrentGuidanceEvent"));
}

void AChasingGuidanceLevelScriptActor::OnFailProcessingEvent(int32 RestartGuidanceDataIndex)
{
    DispatchScriptEvent(this, TEXT("OnFailProcessingEvent"), RestartGuidanceDataIndex);
}

void AChasingGuidanceLevelScriptActor::OnFinishProcessingEvent()
{
    DispatchScriptEvent(this, TEXT("OnFinishProcessingEvent"));
}

void AChasingGuidanceLevelScriptActor::OnResetChasingLevelEvent(int32 RestartGuidanceDataIndex)
{
    DispatchScriptEvent(this, TEXT("OnResetChasingLevelEvent"), RestartGuidanceDataIndex);
}

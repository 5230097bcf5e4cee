// The player camera: construction, begin and end play, the decorator list, the frame update and its
// apply step, the lag switch, look input, the view-pitch override and access. The aim ray and the
// aim target are in PlayerCameraComponentAim.cpp.
#include "Feature/Camera/PlayerCameraComponent.h"

#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Camera/SpringArmComponent.h"
#include "Engine/Engine.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAim.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAttachBone.h"
#include "Feature/Camera/Controller/PlayerCameraControllerAutoTarget.h"
#include "Feature/Camera/Controller/PlayerCameraControllerGameplay.h"
#include "Feature/Camera/Controller/PlayerCameraControllerIncludeTarget.h"
#include "Feature/Camera/Controller/PlayerCameraControllerLockTarget.h"
#include "Feature/Camera/Controller/PlayerCameraControllerLookAtActor.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateBehind.h"
#include "Feature/Camera/Controller/PlayerCameraControllerRotateToward.h"
#include "Feature/Camera/PlayerCameraOwnerInterface.h"
#include "Feature/Camera/PlayerSpringArmComponent.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

#include <cmath>
#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogPlayerCamera, Log, All);

IMPLEMENT_CLASS(UPlayerCameraComponent, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EPropertyFlags Runtime = CPF_BlueprintVisible | CPF_Transient;
    constexpr EPropertyFlags Controller = CPF_BlueprintVisible | CPF_InstancedReference;
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, SpringArmComponent, Edit);
    REFLECT_PROPERTY(Class, CameraComponent, Edit);
    REFLECT_PROPERTY(Class, LockTargetComponent, Edit);
    REFLECT_PROPERTY(Class, BaseGameplayCameraParams, Edit);
    REFLECT_PROPERTY(Class, BaseLockTargetCameraParams, Edit);
    REFLECT_PROPERTY(Class, BaseAimModeParams, Edit);
    REFLECT_PROPERTY(Class, AimCameraParams, Edit);
    REFLECT_PROPERTY(Class, AimTraceObjectChannels, Edit);
    REFLECT_PROPERTY(Class, QuickShotInteractableChannels, Edit);
    REFLECT_PROPERTY(Class, ObstacleChannels, Edit);
    REFLECT_PROPERTY(Class, bIgnoreCloserTraceTarget, Edit);
    REFLECT_PROPERTY(Class, CameraAutoTargetParams, Edit);
    REFLECT_PROPERTY(Class, DefaultAttachBoneCameraDecorators, Edit);
    REFLECT_PROPERTY(Class, IncludeTargetParams, Edit);
    REFLECT_PROPERTY(Class, ActiveCameraDecorators, Runtime);
    REFLECT_PROPERTY(Class, CameraControllerGameplay, Controller);
    REFLECT_PROPERTY(Class, CameraControllerAutoTarget, Controller);
    REFLECT_PROPERTY(Class, CameraControllerLockTarget, Controller);
    REFLECT_PROPERTY(Class, CameraControllerAttachBone, Controller);
    REFLECT_PROPERTY(Class, CameraControllerRotateToward, Controller);
    REFLECT_PROPERTY(Class, CameraControllerRotateBehind, Controller);
    REFLECT_PROPERTY(Class, CameraControllerAim, Controller);
    REFLECT_PROPERTY(Class, CameraControllerIncludeTarget, Controller);
    REFLECT_PROPERTY(Class, CameraControllerLookAtActor, Controller);
    REFLECT_PROPERTY(Class, CameraControllers, Runtime);
    REFLECT_PROPERTY(Class, CameraMode, Runtime);
    REFLECT_PROPERTY(Class, bAutoTargeting, Runtime);
    REFLECT_PROPERTY(Class, CurrentCameraParams, Runtime);
    REFLECT_PROPERTY(Class, CameraState, Runtime);
    REFLECT_PROPERTY(Class, AimStartControlRotation, Runtime);
    REFLECT_PROPERTY(Class, bAiming, Runtime);
    REFLECT_PROPERTY(Class, bDisableCameraUpdate, Runtime);
    REFLECT_PROPERTY(Class, bCameraLagDisabled, Runtime);
    REFLECT_PROPERTY(Class, PendingLookAtLocation, Runtime);
    REFLECT_PROPERTY(Class, bPendingLookAt, Runtime);
    REFLECT_FUNCTION(Class, AddCameraDecorators, {"Data"}, Callable);
    REFLECT_FUNCTION(Class, RemoveCameraDecorator, {"CameraDecoratorHandle"}, Callable);
    REFLECT_FUNCTION(Class, RemoveCameraDecorators, {"Handles"}, Callable);
    REFLECT_FUNCTION(Class, ClearDelayRemoves, {}, Callable);
    REFLECT_FUNCTION(Class, GetDefaultAttachBoneCameraDecorators, {}, Pure);
    REFLECT_FUNCTION(Class, SetAiming, {"bNewAiming"}, Callable);
    REFLECT_FUNCTION(Class, IsAiming, {}, Pure);
    REFLECT_FUNCTION(Class, SetAimCameraParams, {"Params"}, Callable);
    REFLECT_FUNCTION(Class, GetAimCameraParams, {}, Pure);
    REFLECT_FUNCTION(Class, SetDisableCameraUpdate, {"bIsDisable"}, Callable);
    REFLECT_FUNCTION(Class, IsDisableCameraUpdate, {}, Pure);
    REFLECT_FUNCTION(Class, SetDisableCameraLag, {"bIsDisable", "InterpTime"}, Callable);
    REFLECT_FUNCTION(Class, ResetVelocity, {}, Callable);
    REFLECT_FUNCTION(Class, IsLockTargetCameraMoveAllowed, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetSpringArmComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetLockTargetComponent, {}, Pure);
    REFLECT_FUNCTION(Class, GetCharacterPlayer, {}, Pure);
    REFLECT_FUNCTION(Class, GetControllerPlayer, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraControllerGameplay, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraControllerAutoTarget, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraControllerLockTarget, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraControllerAttachBone, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraControllerRotateToward, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraControllerRotateBehind, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraControllerAim, {}, Pure);
    REFLECT_FUNCTION(Class, GetCameraControllerIncludeTarget, {}, Pure);
    REFLECT_FUNCTION(Class, GetBaseCameraParams, {}, Pure);
    REFLECT_FUNCTION(Class, UpdateCamera, {"DeltaTime"}, Callable);
    REFLECT_FUNCTION(Class, ResumeAutoTargetRotation, {}, Callable);
    REFLECT_FUNCTION(Class, GetAimLookSensitivity, {}, Pure);
    REFLECT_FUNCTION(Class, RequestLookAtAimTarget, {}, Callable);
}

namespace
{
// The number of controllers the camera runs.
constexpr int32 ControllerCount = 9;
constexpr const TCHAR* RotateOverlapMessage =
    TEXT("Both [Camera Rotate Toward] & [Camera Rotate Behind] are active.");

// The minimum with the upper bound first, then the maximum with the lower one: a lower bound above
// the upper one wins.
float ClampLowerWins(float Value, float Lower, float Upper)
{
    // With value 5, lower bound 10 and upper bound 3, the minimum gives 3 and the maximum then
    // gives 10.
    return FMath::Max(FMath::Min(Value, Upper), Lower);
}

// Removes each entry that matches, with every entry that shares its handle.
template <typename TPredicate>
void RemoveEntriesWithTheirHandle(TArray<ActivePlayerCameraDecoratorData>& Entries, TPredicate Matches)
{
    for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
    {
        // The inner loop can remove several entries at once, so the index is checked against the
        // present size before the entry is read.
        if (!Entries.IsValidIndex(Index) || !Matches(Entries[Index]))
        {
            continue;
        }
        // Copied, not referenced, because the entry it comes from is removed in the loop below.
        const PlayerCameraDecoratorHandle Handle = Entries[Index].Handle;
        for (int32 Other = Entries.Num() - 1; Other >= 0; --Other)
        {
            if (Entries[Other].Handle == Handle)
            {
                Entries.RemoveAt(Other);
            }
        }
        // Pulls the index back into the shortened list. With five entries and a match at 4 that
        // shares its handle with 0 and 1, two entries remain, the index becomes 2 and the loop
        // goes on at 1. An entry may be tested twice, but none is passed over.
        Index = FMath::Min(Index, Entries.Num());
    }
}

// These types apply before UpdateCamera writes the auto-target speeds; the rest apply after and
// can overwrite them. A type of the second pass therefore also beats one of the first pass,
// whatever their order in the enum.
bool IsPriorityOfFirstPass(EPlayerCameraPriorityType Type)
{
    return Type == EPlayerCameraPriorityType::None || Type == EPlayerCameraPriorityType::CombatRoom ||
           Type == EPlayerCameraPriorityType::LockTarget;
}
} // namespace

// ---- Construction, begin and end play ---------------------------------------------------------------

UPlayerCameraComponent::UPlayerCameraComponent()
{
    CreateControllers();
}

UPlayerCameraComponent::UPlayerCameraComponent(const FObjectInitializer& ObjectInitializer)
    : USceneComponent(ObjectInitializer)
{
    CreateControllers();
}

// Must be called from a constructor, since CreateDefaultSubobject works only while the object is
// being constructed. The controllers are merely created here; BeginPlay lists them and connects
// them to this component.
void UPlayerCameraComponent::CreateControllers()
{
    AimTraceObjectChannels = {ECC_Pawn, ECC_WorldStatic, ECC_WorldDynamic};
    CameraControllerGameplay =
        CreateDefaultSubobject<UPlayerCameraControllerGameplay>(TEXT("ControllerGameplay"));
    CameraControllerAutoTarget =
        CreateDefaultSubobject<UPlayerCameraControllerAutoTarget>(TEXT("ControllerAutoTarget"));
    CameraControllerLockTarget =
        CreateDefaultSubobject<UPlayerCameraControllerLockTarget>(TEXT("ControllerLockTarget"));
    CameraControllerAttachBone =
        CreateDefaultSubobject<UPlayerCameraControllerAttachBone>(TEXT("ControllerAttachBone"));
    CameraControllerRotateToward =
        CreateDefaultSubobject<UPlayerCameraControllerRotateToward>(TEXT("ControllerRotateToward"));
    CameraControllerRotateBehind =
        CreateDefaultSubobject<UPlayerCameraControllerRotateBehind>(TEXT("ControllerRotateBehind"));
    CameraControllerAim = CreateDefaultSubobject<UPlayerCameraControllerAim>(TEXT("ControllerAim"));
    CameraControllerIncludeTarget =
        CreateDefaultSubobject<UPlayerCameraControllerIncludeTarget>(TEXT("ControllerIncludeTarget"));
    CameraControllerLookAtActor =
        CreateDefaultSubobject<UPlayerCameraControllerLookAtActor>(TEXT("ControllerLookAtActor"));
}

void UPlayerCameraComponent::BeginPlay()
{
    USceneComponent::BeginPlay();
    // Filled before the controllers are initialized, so none of them finds an empty record through
    // this component.
    CurrentCameraParams = GetBaseCameraParams();
    // Emptied first, so a second BeginPlay on the same component does not list each controller
    // twice.
    CameraControllers.Reset();
    CameraControllers.Reserve(ControllerCount);
    // The order of these calls is the order in which UpdateCamera and ProcessLookInput later run
    // the controllers, so moving a line changes which controller acts on the result of another.
    CameraControllers.Add(CameraControllerGameplay);
    CameraControllers.Add(CameraControllerAutoTarget);
    CameraControllers.Add(CameraControllerLockTarget);
    CameraControllers.Add(CameraControllerAttachBone);
    CameraControllers.Add(CameraControllerRotateToward);
    CameraControllers.Add(CameraControllerRotateBehind);
    CameraControllers.Add(CameraControllerAim);
    CameraControllers.Add(CameraControllerIncludeTarget);
    CameraControllers.Add(CameraControllerLookAtActor);
    for (const TWeakObjectPtr<UPlayerCameraControllerBase>& Controller : CameraControllers)
    {
        if (Controller.IsValid())
        {
            Controller->Initialize(this);
        }
    }
    if (CameraControllerAim)
    {
        // The trace length is handed over here, after Initialize.
        CameraControllerAim->SetAimTraceDistance(AimCameraParams.AimTraceLength);
    }
    // Only a warning: the apply steps test both pointers themselves, so the camera runs with the
    // part it has.
    if (!SpringArmComponent.IsValid() || !CameraComponent.IsValid())
    {
        UE_LOG(LogPlayerCamera, Warning, TEXT("%s: no %s; the camera steps that need it are skipped"),
               *GetName(), SpringArmComponent.IsValid() ? TEXT("camera") : TEXT("spring arm"));
    }
}

void UPlayerCameraComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    // The controllers let go before the base class ends play, while this component is still in its
    // playing state.
    for (const TWeakObjectPtr<UPlayerCameraControllerBase>& Controller : CameraControllers)
    {
        if (Controller.IsValid())
        {
            Controller->Deinitialize();
        }
    }
    USceneComponent::EndPlay(EndPlayReason);
}

// ---- Decorators -------------------------------------------------------------------------------------

PlayerCameraDecoratorHandle UPlayerCameraComponent::AddCameraDecorator(const PlayerCameraDecoratorData& Data)
{
    // A null decorator adds nothing and returns a handle that is not valid, which
    // AddCameraDecorators uses to leave it out.
    if (!Data.CameraDecorator)
    {
        return PlayerCameraDecoratorHandle();
    }
    // The entry is still added. Though it never applies, it counts when TickDecoratorRemovals
    // looks for the top entry and can push out a leaving one below it.
    if (Data.CameraDecorator->AllowedCameraModes.IsEmpty())
    {
        UE_LOG(LogPlayerCamera, Warning,
               TEXT("%s: camera decorator %s allows no camera mode; it never applies"), *GetName(),
               *Data.CameraDecorator->GetName());
    }
    PlayerCameraDecoratorHandle Handle;
    // Each call makes a new handle, so adding the same decorator twice gives two entries that are
    // removed separately.
    Handle.Guid = FGuid::NewGuid();
    // This reference points into the array. The sort below moves the entries, so it must not be
    // used after that point.
    ActivePlayerCameraDecoratorData& Entry =
        ActiveCameraDecorators.Add_GetRef(ActivePlayerCameraDecoratorData(Data, Handle));
    // Written as a negated comparison so that NaN is caught too; infinity needs the second test.
    // Either would otherwise keep a leaving entry from ever timing out or make its countdown
    // meaningless.
    if (!(Entry.DelayRemoveDuration >= 0.0f) || !std::isfinite(Entry.DelayRemoveDuration))
    {
        UE_LOG(LogPlayerCamera, Warning,
               TEXT("%s: camera decorator %s has the delayed removal time %f; it leaves at the next update"),
               *GetName(), *Data.CameraDecorator->GetName(), Entry.DelayRemoveDuration);
        Entry.DelayRemoveDuration = 0.0f;
    }
    // Ascending type, then descending priority number: the passes apply in list order and the last
    // write wins, so a higher type beats a lower one, a smaller number beats a larger one and, of
    // equals, the later added (kept behind the others by the stable sort) wins.
    ActiveCameraDecorators.StableSort(
        [](const ActivePlayerCameraDecoratorData& A, const ActivePlayerCameraDecoratorData& B)
        {
            if (A.PriorityType != B.PriorityType)
            {
                return A.PriorityType < B.PriorityType;
            }
            return A.Priority > B.Priority;
        });
    return Handle;
}

PlayerCameraDecoratorHandle UPlayerCameraComponent::AddCameraDecorator(UPlayerCameraDecoratorBase* Decorator)
{
    // Shortcut for callers with no special needs: the priority number and removal settings keep
    // the defaults of the record, and the type is State, which applies in the second pass.
    PlayerCameraDecoratorData Data;
    Data.CameraDecorator = Decorator;
    Data.PriorityType = EPlayerCameraPriorityType::State;
    return AddCameraDecorator(Data);
}

TArray<PlayerCameraDecoratorHandle>
UPlayerCameraComponent::AddCameraDecorators(const TArray<PlayerCameraDecoratorData>& Data)
{
    TArray<PlayerCameraDecoratorHandle> Handles;
    for (const PlayerCameraDecoratorData& Entry : Data)
    {
        const PlayerCameraDecoratorHandle Handle = AddCameraDecorator(Entry);
        // Entries without a decorator are left out, so the result can be shorter than the input
        // and its positions need not match.
        if (Handle.IsValid())
        {
            Handles.Add(Handle);
        }
    }
    return Handles;
}

void UPlayerCameraComponent::RemoveCameraDecorator(const PlayerCameraDecoratorHandle& CameraDecoratorHandle)
{
    // Runs backwards so that RemoveAt does not shift an unvisited entry past the index.
    for (int32 Index = ActiveCameraDecorators.Num() - 1; Index >= 0; --Index)
    {
        ActivePlayerCameraDecoratorData& Entry = ActiveCameraDecorators[Index];
        if (!(Entry.Handle == CameraDecoratorHandle))
        {
            continue;
        }
        if (!Entry.bDelayRemove)
        {
            ActiveCameraDecorators.RemoveAt(Index);
            continue;
        }
        // The entry stays in the list and goes on applying, now with the leaving flag passed to
        // its decorator. TickDecoratorRemovals does the countdown. A second removal call with the
        // same handle starts the time afresh.
        Entry.bDelayRemoving = true;
        Entry.DelayRemoveTimeLeft = Entry.DelayRemoveDuration;
    }
}

void UPlayerCameraComponent::RemoveCameraDecorators(const TArray<PlayerCameraDecoratorHandle>& Handles)
{
    for (const PlayerCameraDecoratorHandle& Handle : Handles)
    {
        if (Handle.IsValid())
        {
            RemoveCameraDecorator(Handle);
        }
    }
}

void UPlayerCameraComponent::ClearDelayRemoves()
{
    // Cuts the waiting short: entries already on their way out leave now, whatever time they have
    // left.
    RemoveEntriesWithTheirHandle(ActiveCameraDecorators, [](const ActivePlayerCameraDecoratorData& Entry)
                                 { return Entry.bDelayRemoving; });
}

void UPlayerCameraComponent::TickDecoratorRemovals(float DeltaTime)
{
    // An entry whose decorator went away goes, with every entry of its handle.
    RemoveEntriesWithTheirHandle(ActiveCameraDecorators, [](const ActivePlayerCameraDecoratorData& Entry)
                                 { return !IsValid(Entry.CameraDecorator); });
    // The top entry: the largest type and, of those, the smallest number, applicable or not.
    EPlayerCameraPriorityType TopType = EPlayerCameraPriorityType::None;
    // Starts at the weakest possible rank, so the first stronger entry replaces it. An entry that
    // has exactly this rank is still found equal to the top below.
    int32 TopPriority = std::numeric_limits<int32>::max();
    for (const ActivePlayerCameraDecoratorData& Entry : ActiveCameraDecorators)
    {
        if (Entry.PriorityType > TopType || (Entry.PriorityType == TopType && Entry.Priority < TopPriority))
        {
            TopType = Entry.PriorityType;
            TopPriority = Entry.Priority;
        }
    }
    // A leaving entry lingers only while it is on top (every entry equal to the top counts) and its
    // time counts only then; any other leaves at once.
    const auto IsTop = [TopType, TopPriority](const ActivePlayerCameraDecoratorData& Entry)
    { return Entry.PriorityType == TopType && Entry.Priority == TopPriority; };
    // With a duration of 0.25 and frames of 0.1 the time goes to 0.15, 0.05 and -0.05, so the
    // entry leaves in the third update. Entries below the top do not count down, as they are
    // removed in the next step anyway.
    for (ActivePlayerCameraDecoratorData& Entry : ActiveCameraDecorators)
    {
        if (Entry.bDelayRemoving && IsTop(Entry))
        {
            Entry.DelayRemoveTimeLeft -= DeltaTime;
        }
    }
    // The top was chosen before this removal, so a leaving entry under another leaving one goes at
    // once and does not inherit the top place. The negated test also removes an entry whose time
    // is NaN.
    RemoveEntriesWithTheirHandle(
        ActiveCameraDecorators, [&IsTop](const ActivePlayerCameraDecoratorData& Entry)
        { return Entry.bDelayRemoving && (!IsTop(Entry) || !(Entry.DelayRemoveTimeLeft > 0.0f)); });
}

void UPlayerCameraComponent::ApplyDecoratorPass(float DeltaTime, bool bSecondPass)
{
    UObject* Owner = GetOwner();
    for (const ActivePlayerCameraDecoratorData& Entry : ActiveCameraDecorators)
    {
        // The equality means the entry belongs to the other pass: a first-pass type gives true,
        // which equals bSecondPass only during the second pass.
        if (IsPriorityOfFirstPass(Entry.PriorityType) == bSecondPass ||
            !Entry.IsDecoratorApplicable(CameraMode, bAutoTargeting, Owner))
        {
            continue;
        }
        // Decorators write into the shared record one after another, so each sees what the earlier
        // ones left there.
        Entry.CameraDecorator->ApplyDecorator(CurrentCameraParams, DeltaTime, Entry.bDelayRemoving);
    }
}

// ---- The frame --------------------------------------------------------------------------------------

void UPlayerCameraComponent::UpdateCamera(float DeltaTime)
{
    // Stands before the disabled check, so a lag switch that has begun still completes while the
    // camera update is off.
    if (bCameraLagBlendActive)
    {
        UpdateCameraLagBlend(DeltaTime);
    }
    if (bDisableCameraUpdate)
    {
        // Only an override fades out: the default record has none, pitch 0 and this speed.
        PlayerCameraParamsViewPitch Fade;
        Fade.PitchInterpSpeed = DisabledViewPitchFadeSpeed;
        UpdateViewPitchOverride(Fade, DeltaTime);
        return;
    }
    const IPlayerCameraOwnerInterface* Player = GetCameraOwner();
    if (!Player)
    {
        return;
    }
    // Comes first because both the base record and the test whether a decorator applies depend on
    // the mode and on bAutoTargeting.
    SelectCameraMode(*Player);
    // Starting from the base record each frame is what lets a decorator's effect vanish once it is
    // removed; otherwise changes would pile up.
    CurrentCameraParams = GetBaseCameraParams();
    TickDecoratorRemovals(DeltaTime);
    ApplyDecoratorPass(DeltaTime, false);
    // Placed between the passes: these speeds replace those of the base record and the first pass,
    // while second-pass decorators can still change the record afterwards.
    if (bAutoTargeting || CameraState.bAutoTargetInterpOut)
    {
        CurrentCameraParams.AngleSoftLimit.AngleInterpSpeed =
            CameraAutoTargetParams.SoftLimitAngleInterpSpeed;
        CurrentCameraParams.SpringArmLength.LengthInterpSpeed =
            CameraAutoTargetParams.SpringArmLengthInterpSpeed;
        CurrentCameraParams.LeftRightOffset.OffsetInterpSpeed =
            CameraAutoTargetParams.LeftRightOffsetInterpSpeed;
    }
    ApplyDecoratorPass(DeltaTime, true);
    // Runs after both passes, so the controllers work with the finished parameters of this frame
    // and their results are ready for ApplyCameraState.
    for (const TWeakObjectPtr<UPlayerCameraControllerBase>& Controller : CameraControllers)
    {
        if (Controller.IsValid())
        {
            Controller->Update(DeltaTime);
        }
    }
    // This only reports the overlap. Both controllers have already run, in list order, and their
    // results are applied as they are.
    if (CameraControllerRotateToward && CameraControllerRotateBehind &&
        CameraControllerRotateToward->IsActive() && CameraControllerRotateBehind->IsActive() && GEngine)
    {
        GEngine->AddOnScreenDebugMessage(RotateOverlapMessageKey, RotateOverlapMessageSeconds, FColor::Red,
                                         RotateOverlapMessage, true);
    }
    ApplyCameraState(DeltaTime);
}

PlayerCameraParams UPlayerCameraComponent::GetBaseCameraParams() const
{
    // Tested before the mode, because auto-targeting happens while the mode is Gameplay and would
    // otherwise get the gameplay record.
    if (bAutoTargeting)
    {
        return BaseLockTargetCameraParams;
    }
    switch (CameraMode)
    {
    case EPlayerCameraMode::Gameplay:
        return BaseGameplayCameraParams;
    case EPlayerCameraMode::LockTarget:
        return BaseLockTargetCameraParams;
    case EPlayerCameraMode::Aim:
        return BaseAimModeParams;
    case EPlayerCameraMode::None:
        break;
    }
    // Reached with mode None: the caller gets a default-built record.
    return PlayerCameraParams();
}

void UPlayerCameraComponent::SelectCameraMode(const IPlayerCameraOwnerInterface& Player)
{
    // The order of the tests is the precedence: a lock target beats aiming, and aiming beats
    // gameplay. Auto-targeting is possible only in the last case, so the first two switch it off
    // explicitly.
    if (Player.GetCameraLockingTarget())
    {
        CameraMode = EPlayerCameraMode::LockTarget;
        bAutoTargeting = false;
        return;
    }
    if (Player.GetCameraOwnerStateType() == EFSMPlayerStateType::Aiming)
    {
        CameraMode = EPlayerCameraMode::Aim;
        bAutoTargeting = false;
        return;
    }
    CameraMode = EPlayerCameraMode::Gameplay;
    const AActor* Target = Player.HasCameraSoftOrLockTarget() ? Player.GetCameraStrafeTarget() : nullptr;
    // The null test must stay first, as the later terms use the target. A target exactly at the
    // maximum range still counts, and it must also be in the player's viewport.
    bAutoTargeting = Target &&
                     FVector::Distance(FGameCoreLibrary::ActorLocation(Target),
                                       FGameCoreLibrary::ActorLocation(GetOwner())) <=
                         CameraAutoTargetParams.MaxTargetRange &&
                     FGameCoreLibrary::IsInPlayerViewport(Target);
}

void UPlayerCameraComponent::ResetVelocity()
{
    CameraState.ZeroVelocities();
    // The next ApplyCameraState then jumps to the targets instead of springing to them. If the
    // update is disabled or there is no camera manager, the request waits until the step can run.
    CameraState.bResetPending = true;
}

void UPlayerCameraComponent::SetDisableCameraUpdate(bool bIsDisable)
{
    bDisableCameraUpdate = bIsDisable;
    // A disabled camera no longer runs its controllers, so a camera attached to a bone is let go
    // now. Enabling the update does not attach it again here.
    if (bIsDisable && CameraControllerAttachBone)
    {
        CameraControllerAttachBone->DetachCamera();
    }
}

// ---- The apply step ---------------------------------------------------------------------------------

void UPlayerCameraComponent::ApplyCameraState(float DeltaTime)
{
    APlayerController* Controller = GetControllerPlayer();
    APlayerCameraManager* CameraManager = Controller ? Controller->PlayerCameraManager : nullptr;
    // Leaves before anything is consumed, so a pending reset or look-at survives until the player
    // has a controller with a camera manager.
    if (!CameraManager)
    {
        return;
    }
    const PlayerCameraParams& Params = CurrentCameraParams;
    PlayerCameraState& State = CameraState;
    // The desired values are limited before the reset branch, so a snap lands inside the same
    // limits as a spring.
    State.DesiredArmLength = ClampLowerWins(State.DesiredArmLength, Params.SpringArmLength.LengthMin,
                                            Params.SpringArmLength.LengthMax);
    // A negative maximum gives 0, since the lower bound wins.
    State.DesiredArmAddition =
        ClampLowerWins(State.DesiredArmAddition, 0.0f, IncludeTargetParams.MaxSpringArmAddition);
    State.DesiredHeightOffset = ClampLowerWins(State.DesiredHeightOffset, Params.HeightOffset.OffsetMin,
                                               Params.HeightOffset.OffsetMax);
    State.DesiredLeftRightOffset = ClampLowerWins(
        State.DesiredLeftRightOffset, Params.LeftRightOffset.OffsetMin, Params.LeftRightOffset.OffsetMax);
    // A snap replaces the whole rest of the step. Changes to look input and a pending look-at
    // therefore wait for the next update.
    if (State.bResetPending)
    {
        State.bResetPending = false;
        SnapCameraState(*CameraManager);
        return;
    }
    // After auto-targeting the auto-target speeds go on for a while, so the camera does not change
    // pace abruptly; this counts that time down.
    if (State.bAutoTargetInterpOut)
    {
        State.AutoTargetInterpOutTimeLeft -= DeltaTime;
        if (State.AutoTargetInterpOutTimeLeft <= 0.0f)
        {
            State.bAutoTargetInterpOut = false;
            State.AutoTargetInterpOutTimeLeft = 0.0f;
        }
    }
    // While auto-targeting or its fade-out lasts, the arm length and the side offset take their
    // speed straight from the auto-target settings and not from the frame's record.
    const bool bAutoTargetSpeeds = bAutoTargeting || State.bAutoTargetInterpOut;
    const float ArmLengthSpeed = bAutoTargetSpeeds ? CameraAutoTargetParams.SpringArmLengthInterpSpeed
                                                   : Params.SpringArmLength.LengthInterpSpeed;
    const float LeftRightSpeed = bAutoTargetSpeeds ? CameraAutoTargetParams.LeftRightOffsetInterpSpeed
                                                   : Params.LeftRightOffset.OffsetInterpSpeed;
    // The base length and the addition are sprung separately, each with its own velocity and
    // speed; ApplySpringArmLag writes their sum to the arm, so it has to run after both.
    State.CurrentArmAddition =
        Spring(State.CurrentArmAddition, State.DesiredArmAddition, State.ArmAdditionVelocity, DeltaTime,
               IncludeTargetParams.SpringArmAdditionInterpSpeed, TEXT("SpringArmAdditionInterpSpeed"));
    State.CurrentArmLength = Spring(State.CurrentArmLength, State.DesiredArmLength, State.ArmLengthVelocity,
                                    DeltaTime, ArmLengthSpeed, TEXT("LengthInterpSpeed"));
    ApplySpringArmLag(DeltaTime);
    UpdateViewPitchOverride(Params.ViewPitch, DeltaTime);
    ApplySpringArmOffsets(DeltaTime, LeftRightSpeed);
    ApplyCamera(DeltaTime);
    ApplyViewPitchLimits(*CameraManager, DeltaTime);
    ApplyLookInput(*Controller);
    // Comes last because it reads the camera's world position, which the arm and camera steps
    // above have just changed.
    ApplyPendingLookAt(Controller);
}

void UPlayerCameraComponent::ApplySpringArmLag(float DeltaTime)
{
    USpringArmComponent* Arm = SpringArmComponent.Get();
    if (!Arm)
    {
        return;
    }
    const PlayerCameraParamsSpringArmCameraLag& Lag = CurrentCameraParams.SpringArmCameraLag;
    PlayerCameraState& State = CameraState;
    // A length of 400 with an addition of 50 gives an arm of 450.
    Arm->TargetArmLength = State.CurrentArmLength + State.CurrentArmAddition;
    Arm->CameraLagSpeed = Spring(Arm->CameraLagSpeed, Lag.CameraLagSpeed, State.CameraLagSpeedVelocity,
                                 DeltaTime, Lag.CameraLagSpeedInterpSpeed, TEXT("CameraLagSpeedInterpSpeed"));
    // The engine reads a maximum distance of 0 as no limit. Springing from or to 0 would pass
    // through tiny limits and pin the camera to its target for a moment, so the value jumps when
    // either side is 0 or less.
    if (Arm->CameraLagMaxDistance <= 0.0f || Lag.CameraLagMaxDistance <= 0.0f)
    {
        Arm->CameraLagMaxDistance = Lag.CameraLagMaxDistance;
        State.CameraLagMaxDistanceVelocity = 0.0f;
    }
    else
    {
        Arm->CameraLagMaxDistance =
            Spring(Arm->CameraLagMaxDistance, Lag.CameraLagMaxDistance, State.CameraLagMaxDistanceVelocity,
                   DeltaTime, Lag.CameraLagMaxDistanceInterpSpeed, TEXT("CameraLagMaxDistanceInterpSpeed"));
    }
    Arm->CameraRotationLagSpeed =
        Spring(Arm->CameraRotationLagSpeed, Lag.CameraRotationLagSpeed, State.CameraRotationLagSpeedVelocity,
               DeltaTime, Lag.CameraRotationLagSpeedInterpSpeed, TEXT("CameraRotationLagSpeedInterpSpeed"));
    // The lag switch stops rotation lag at once, while location lag is blended by
    // UpdateCameraLagBlend.
    Arm->bEnableCameraRotationLag = Lag.bEnableCameraRotationLag && !bCameraLagDisabled;
    // A plain spring arm has no such compensation and skips this part.
    if (UPlayerSpringArmComponent* PlayerArm = Cast<UPlayerSpringArmComponent>(Arm))
    {
        float Compensation = Spring(PlayerArm->GetLagAimCompensation(), Lag.LagAimCompensation,
                                    State.LagAimCompensationVelocity, DeltaTime,
                                    Lag.LagAimCompensationInterpSpeed, TEXT("LagAimCompensationInterpSpeed"));
        // A spring creeps towards its target without quite meeting it, so the last small remainder
        // is closed here and the velocity cleared.
        if (FMath::Abs(Compensation - Lag.LagAimCompensation) <= SnapTolerance)
        {
            Compensation = Lag.LagAimCompensation;
            State.LagAimCompensationVelocity = 0.0f;
        }
        PlayerArm->SetLagAimCompensation(Compensation);
    }
}

void UPlayerCameraComponent::ApplySpringArmOffsets(float DeltaTime, float LeftRightSpeed)
{
    USpringArmComponent* Arm = SpringArmComponent.Get();
    if (!Arm)
    {
        return;
    }
    PlayerCameraState& State = CameraState;
    // The present offset is read back from the arm and not kept in CameraState, so a value set
    // from elsewhere becomes the start of the next step.
    const float LeftRight =
        Spring(static_cast<float>(Arm->SocketOffset.Y), State.DesiredLeftRightOffset,
               State.LeftRightOffsetVelocity, DeltaTime, LeftRightSpeed, TEXT("OffsetInterpSpeed"));
    // X and Z are written as 0 on each update; an offset set on those axes by other code does not
    // last. The same holds for X and Y of the target offset below.
    Arm->SocketOffset = FVector(0.0, LeftRight, 0.0);
    const float Height =
        Spring(static_cast<float>(Arm->TargetOffset.Z), State.DesiredHeightOffset, State.HeightOffsetVelocity,
               DeltaTime, CurrentCameraParams.HeightOffset.OffsetInterpSpeed,
               TEXT("HeightOffset.OffsetInterpSpeed"));
    Arm->TargetOffset = FVector(0.0, 0.0, Height);
}

void UPlayerCameraComponent::ApplyCamera(float DeltaTime)
{
    UCameraComponent* Camera = CameraComponent.Get();
    if (!Camera)
    {
        return;
    }
    const PlayerCameraParams& Params = CurrentCameraParams;
    PlayerCameraState& State = CameraState;
    Camera->SetFieldOfView(Spring(Camera->FieldOfView, Params.FieldOfView.FieldOfView,
                                  State.FieldOfViewVelocity, DeltaTime,
                                  Params.FieldOfView.FieldOfViewInterpSpeed, TEXT("FieldOfViewInterpSpeed")));
    const float LocationSpeed = Params.CameraInterpolation.LocationInterpSpeed;
    const float RotationSpeed = Params.CameraInterpolation.RotationInterpSpeed;
    FVector Location = State.CameraRelativeLocationTarget;
    FRotator Rotation = State.CameraRelativeRotationTarget;
    // With an unusable speed Location still holds the target, so the camera jumps there. The
    // velocity is cleared, so that springing resumes from rest once the speed is valid again.
    if (IsUsableSpeed(LocationSpeed, TEXT("LocationInterpSpeed")))
    {
        Location = FGameCoreLibrary::VectorSpringInterpCD(Camera->GetRelativeLocation(), Location,
                                                          State.RelativeLocationVelocity, DeltaTime,
                                                          LocationSpeed, std::numeric_limits<float>::max());
    }
    else
    {
        State.RelativeLocationVelocity = FVector::ZeroVector;
    }
    if (IsUsableSpeed(RotationSpeed, TEXT("RotationInterpSpeed")))
    {
        Rotation = FGameCoreLibrary::RotatorSpringInterpCD(Camera->GetRelativeRotation(), Rotation,
                                                           State.RelativeRotationVelocity, DeltaTime,
                                                           RotationSpeed, std::numeric_limits<float>::max());
    }
    else
    {
        State.RelativeRotationVelocity = FVector4(0.0, 0.0, 0.0, 0.0);
    }
    // No sweep: collision is not tested for this move.
    Camera->SetRelativeLocationAndRotation(Location, Rotation, false, nullptr, ETeleportType::None);
}

void UPlayerCameraComponent::ApplyViewPitchLimits(APlayerCameraManager& CameraManager, float DeltaTime)
{
    const PlayerCameraParamsAngleHardLimit& Limit = CurrentCameraParams.AngleHardLimit;
    // The player camera manager clamps the view pitch to these two values, so springing them moves
    // the view gently into a new range instead of jerking it. Both share one speed but need their
    // own velocities.
    CameraManager.ViewPitchMin =
        Spring(CameraManager.ViewPitchMin, Limit.AnglePitchMin, CameraState.ViewPitchMinVelocity, DeltaTime,
               Limit.AnglePitchInterpSpeed, TEXT("AnglePitchInterpSpeed"));
    CameraManager.ViewPitchMax =
        Spring(CameraManager.ViewPitchMax, Limit.AnglePitchMax, CameraState.ViewPitchMaxVelocity, DeltaTime,
               Limit.AnglePitchInterpSpeed, TEXT("AnglePitchInterpSpeed"));
}

void UPlayerCameraComponent::ApplyLookInput(APlayerController& Controller)
{
    // The engine counts these calls rather than storing a plain flag. Sending true on each frame
    // would need as many calls with false before look input came back, so the applied state is
    // remembered and only changes are sent.
    PlayerCameraState& State = CameraState;
    // Each switch-on is paired with one switch-off.
    if (State.bWantIgnoreLookInput && !State.bIgnoreLookInputApplied)
    {
        Controller.SetIgnoreLookInput(true);
        State.bIgnoreLookInputApplied = true;
    }
    else if (!State.bWantIgnoreLookInput && State.bIgnoreLookInputApplied)
    {
        Controller.SetIgnoreLookInput(false);
        State.bIgnoreLookInputApplied = false;
    }
}

void UPlayerCameraComponent::ApplyPendingLookAt(APlayerController* Controller)
{
    const UCameraComponent* Camera = CameraComponent.Get();
    if (bPendingLookAt && Camera && Controller)
    {
        const FRotator LookAt = (PendingLookAtLocation - Camera->GetComponentLocation()).Rotation();
        // Starts from the present rotation so that the roll is kept; only pitch and yaw turn
        // towards the point.
        FRotator Control = Controller->GetControlRotation();
        Control.Pitch = LookAt.Pitch;
        Control.Yaw = LookAt.Yaw;
        Controller->SetControlRotation(Control);
        if (CameraControllerAim)
        {
            // Called after the new rotation is written, so the aim controller works from that one
            // and not from the rotation before the jump.
            CameraControllerAim->RebaseAim();
        }
    }
    // Cleared even if the camera component is absent: the request is then dropped and not carried
    // over to a later update.
    bPendingLookAt = false;
    PendingLookAtLocation = FVector::ZeroVector;
}

// Writes each target directly where ApplyCameraState would spring to it. A value newly sprung
// there must be set here as well, or it would still drift after a reset. The velocities need no
// care here, since ResetVelocity has already zeroed them.
void UPlayerCameraComponent::SnapCameraState(APlayerCameraManager& CameraManager)
{
    const PlayerCameraParams& Params = CurrentCameraParams;
    PlayerCameraState& State = CameraState;
    State.CurrentArmLength = State.DesiredArmLength;
    State.CurrentArmAddition = State.DesiredArmAddition;
    if (USpringArmComponent* Arm = SpringArmComponent.Get())
    {
        const PlayerCameraParamsSpringArmCameraLag& Lag = Params.SpringArmCameraLag;
        Arm->TargetArmLength = State.CurrentArmLength + State.CurrentArmAddition;
        Arm->CameraLagSpeed = Lag.CameraLagSpeed;
        Arm->CameraLagMaxDistance = Lag.CameraLagMaxDistance;
        Arm->CameraRotationLagSpeed = Lag.CameraRotationLagSpeed;
        Arm->bEnableCameraRotationLag = Lag.bEnableCameraRotationLag && !bCameraLagDisabled;
        Arm->SocketOffset = FVector(0.0, State.DesiredLeftRightOffset, 0.0);
        Arm->TargetOffset = FVector(0.0, 0.0, State.DesiredHeightOffset);
        if (UPlayerSpringArmComponent* PlayerArm = Cast<UPlayerSpringArmComponent>(Arm))
        {
            PlayerArm->SetLagAimCompensation(Lag.LagAimCompensation);
        }
    }
    if (UCameraComponent* Camera = CameraComponent.Get())
    {
        Camera->SetFieldOfView(Params.FieldOfView.FieldOfView);
        Camera->SetRelativeLocationAndRotation(State.CameraRelativeLocationTarget,
                                               State.CameraRelativeRotationTarget, false, nullptr,
                                               ETeleportType::None);
    }
    CameraManager.ViewPitchMin = Params.AngleHardLimit.AnglePitchMin;
    CameraManager.ViewPitchMax = Params.AngleHardLimit.AnglePitchMax;
    State.OverridePitch = Params.ViewPitch.Pitch;
    // The override is either fully in or fully out after a snap, with no fade.
    State.OverridePitchAlpha = Params.ViewPitch.bOverridePitch ? 1.0f : 0.0f;
    // A snap leaves nothing to ease out of, so the remaining auto-target fade is cancelled.
    State.bAutoTargetInterpOut = false;
    State.AutoTargetInterpOutTimeLeft = 0.0f;
}

// ---- The view-pitch override ------------------------------------------------------------------------

void UPlayerCameraComponent::UpdateViewPitchOverride(const PlayerCameraParamsViewPitch& ViewPitchRecord,
                                                     float DeltaTime)
{
    // Two values move here: the override pitch and its weight. When the record stops overriding,
    // the pitch is held and only the weight falls to 0, so the view returns from where it was.
    PlayerCameraState& State = CameraState;
    float TargetAlpha = 0.0f;
    if (ViewPitchRecord.bOverridePitch)
    {
        if (State.OverridePitchAlpha <= 0.0f)
        {
            // A fresh override starts at its pitch instead of sweeping from an old one.
            State.OverridePitch = ViewPitchRecord.Pitch;
            State.OverridePitchVelocity = 0.0f;
        }
        State.OverridePitch = Spring(State.OverridePitch, ViewPitchRecord.Pitch, State.OverridePitchVelocity,
                                     DeltaTime, ViewPitchRecord.PitchInterpSpeed, TEXT("PitchInterpSpeed"));
        TargetAlpha = 1.0f;
    }
    State.OverridePitchAlpha = Spring(State.OverridePitchAlpha, TargetAlpha, State.OverridePitchAlphaVelocity,
                                      DeltaTime, ViewPitchRecord.PitchInterpSpeed, TEXT("PitchInterpSpeed"));
    // The weight has to reach 0 exactly. A tiny remainder would keep ApplyViewPitchOverride at
    // work and make the next override sweep from the old pitch instead of starting fresh.
    if (FMath::Abs(State.OverridePitchAlpha - TargetAlpha) <= SnapTolerance)
    {
        State.OverridePitchAlpha = TargetAlpha;
        State.OverridePitchAlphaVelocity = 0.0f;
    }
    else if (State.OverridePitchAlpha < 0.0f || State.OverridePitchAlpha > 1.0f)
    {
        State.OverridePitchAlpha = FMath::Clamp(State.OverridePitchAlpha, 0.0f, 1.0f);
        State.OverridePitchAlphaVelocity = 0.0f;
    }
}

FRotator UPlayerCameraComponent::ApplyViewPitchOverride(const FRotator& ViewRotation) const
{
    const float Alpha = CameraState.OverridePitchAlpha;
    // A weight of 0, or NaN, returns the rotation untouched, without even normalizing its pitch.
    if (!(Alpha > 0.0f))
    {
        return ViewRotation;
    }
    FRotator Result = ViewRotation;
    // Rotations may give -10 degrees as 350. With an override of 20 and weight 0.5, the normalized
    // pitch leads to -10 + 30 * 0.5 = 5; the raw 350 would lead to 185.
    const double Pitch = FRotator::NormalizeAxis(ViewRotation.Pitch);
    Result.Pitch = Pitch + (CameraState.OverridePitch - Pitch) * FMath::Min(static_cast<double>(Alpha), 1.0);
    return Result;
}

// ---- The camera-lag switch --------------------------------------------------------------------------

void UPlayerCameraComponent::SetDisableCameraLag(bool bIsDisable, float InterpTime)
{
    // Catches negative values, NaN and infinity, none of which could be divided by or counted up
    // to in UpdateCameraLagBlend.
    if (!(InterpTime >= 0.0f) || !std::isfinite(InterpTime))
    {
        WarnOnce(TEXT("InterpTime"),
                 FString::Printf(TEXT("%s: camera-lag blend time %f is not a time; the switch is instant"),
                                 *GetName(), InterpTime));
        InterpTime = 0.0f;
    }
    CameraLagBlendTime = InterpTime;
    CameraLagBlendElapsed = 0.0f;
    bCameraLagDisabled = bIsDisable;
    USpringArmComponent* Arm = SpringArmComponent.Get();
    // Enabling turns the lag on at once and lets the speed come back gradually. Disabling works
    // the other way round: the speed moves to LagOffSpeed first, and the flag goes off when the
    // blend is over.
    if (!bIsDisable)
    {
        if (Arm)
        {
            Arm->bEnableCameraLag = true;
        }
    }
    else if (GetCameraOwner() && Arm)
    {
        // A second disable starts from the speed the first one saved, not from the raised one.
        if (bCameraLagBlendActive)
        {
            Arm->CameraLagSpeed = SavedCameraLagSpeed;
        }
        // Remembered so that a later enable can return to it.
        SavedCameraLagSpeed = Arm->CameraLagSpeed;
    }
    // Set even without an arm; the blend then just counts its time and ends.
    bCameraLagBlendActive = true;
}

void UPlayerCameraComponent::UpdateCameraLagBlend(float DeltaTime)
{
    USpringArmComponent* Arm = SpringArmComponent.Get();
    const float Saved = SavedCameraLagSpeed;
    const float Time = CameraLagBlendTime;
    // Tested before the step, so the full end speed is in place for one update before the lag is
    // switched off. A blend time of 0 ends here on the first update and never reaches the division
    // below.
    if (CameraLagBlendElapsed >= Time)
    {
        if (bCameraLagDisabled && Arm)
        {
            Arm->bEnableCameraLag = false;
        }
        bCameraLagBlendActive = false;
        return;
    }
    CameraLagBlendElapsed = FMath::Min(CameraLagBlendElapsed + DeltaTime, Time);
    const float Share = CameraLagBlendElapsed / Time;
    if (Arm)
    {
        // At a share of 0.25 a disable is a quarter of the way from the saved speed to
        // LagOffSpeed, and an enable is a quarter of the way back.
        Arm->CameraLagSpeed = bCameraLagDisabled ? Share * (LagOffSpeed - Saved) + Saved
                                                 : (Saved - LagOffSpeed) * Share + LagOffSpeed;
    }
}

// ---- Look input -------------------------------------------------------------------------------------

void UPlayerCameraComponent::ProcessLookInput(const FVector2D& Input2D)
{
    // Input reaches the controllers in list order, even while the camera update is disabled.
    // Before BeginPlay the list is empty and the input is dropped.
    for (const TWeakObjectPtr<UPlayerCameraControllerBase>& Controller : CameraControllers)
    {
        if (Controller.IsValid())
        {
            Controller->ProcessLookInput(Input2D);
        }
    }
}

void UPlayerCameraComponent::ResumeAutoTargetRotation()
{
    // Lifts the suppression for the auto-target controller; nothing else in its state is touched
    // here.
    if (CameraControllerAutoTarget)
    {
        CameraControllerAutoTarget->bRotationSuppressed = false;
    }
}

// ---- Access -----------------------------------------------------------------------------------------

UCameraComponent* UPlayerCameraComponent::GetCameraComponent() const
{
    // The component is held weakly, so the result is null once it is destroyed and callers must
    // test it. The same goes for the next two getters.
    return CameraComponent.Get();
}

USpringArmComponent* UPlayerCameraComponent::GetSpringArmComponent() const
{
    return SpringArmComponent.Get();
}

UActorComponent* UPlayerCameraComponent::GetLockTargetComponent() const
{
    return LockTargetComponent.Get();
}

IPlayerCameraOwnerInterface* UPlayerCameraComponent::GetCameraOwner() const
{
    // Null if the owner does not implement the interface; UpdateCamera then stops before choosing
    // a mode.
    return Cast<IPlayerCameraOwnerInterface>(GetOwner());
}

ACharacter* UPlayerCameraComponent::GetCharacterPlayer() const
{
    // Both conditions count: a character without the camera interface is not accepted as the
    // player.
    return GetCameraOwner() ? Cast<ACharacter>(GetOwner()) : nullptr;
}

APlayerController* UPlayerCameraComponent::GetControllerPlayer() const
{
    const ACharacter* Player = GetCharacterPlayer();
    // Null while the character is not possessed, or when its controller is not a player
    // controller; ApplyCameraState then applies nothing.
    return Player ? Cast<APlayerController>(Player->GetController()) : nullptr;
}

// ---- Bad content ------------------------------------------------------------------------------------

void UPlayerCameraComponent::WarnOnce(const TCHAR* Name, const FString& Message)
{
    // The camera runs each frame, so a bad setting would otherwise flood the log. The key is the
    // name alone: a second bad value under the same name stays silent, as with
    // AnglePitchInterpSpeed, which serves both pitch limits.
    const FName Key(Name);
    if (WarnedValues.Contains(Key))
    {
        return;
    }
    WarnedValues.Add(Key);
    UE_LOG(LogPlayerCamera, Warning, TEXT("%s"), *Message);
}

bool UPlayerCameraComponent::IsUsableSpeed(float InterpSpeed, const TCHAR* Name)
{
    // Zero is accepted. NaN fails the comparison and infinity the second test.
    if (InterpSpeed >= 0.0f && std::isfinite(InterpSpeed))
    {
        return true;
    }
    WarnOnce(Name, FString::Printf(TEXT("%s: %s %f is not a speed; the value jumps to its target"),
                                   *GetName(), Name, InterpSpeed));
    return false;
}

// Common path for the float values the camera smooths. It keeps bad numbers out of the engine
// components: a NaN written once would otherwise be read back as the current value and persist.
float UPlayerCameraComponent::Spring(float Current, float Target, float& Velocity, float DeltaTime,
                                     float InterpSpeed, const TCHAR* Name)
{
    if (!std::isfinite(Target))
    {
        WarnOnce(Name, FString::Printf(TEXT("%s: the target of %s is not a number; the value stays"),
                                       *GetName(), Name));
        Velocity = 0.0f;
        // With no usable target the value holds still, or becomes 0 if it was itself not finite.
        return std::isfinite(Current) ? Current : 0.0f;
    }
    // An unusable speed jumps to the target, and so does a current value that is not finite, which
    // repairs it in one step. The velocity is cleared because it belongs to a movement that has
    // ended.
    if (!IsUsableSpeed(InterpSpeed, Name) || !std::isfinite(Current))
    {
        Velocity = 0.0f;
        return Target;
    }
    return FGameCoreLibrary::FloatSpringInterpCD(Current, Target, Velocity, DeltaTime, InterpSpeed,
                                                 std::numeric_limits<float>::max());
}

void UPlayerCameraComponent::SetLookAtActor(AActor* Actor)
{
    // The request goes straight to the controller, which takes effect when UpdateCamera runs it.
    if (CameraControllerLookAtActor)
    {
        CameraControllerLookAtActor->SetLookAtActor(Actor);
    }
}

void UPlayerCameraComponent::ClearLookAtActor()
{
    // A null actor is the signal to stop looking, so both ways share one path.
    SetLookAtActor(nullptr);
}

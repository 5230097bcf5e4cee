// The camera console command: print what the player camera eases toward this frame. Answers with
// one line.
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Camera/SpringArmComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Camera/CameraSurpassComponent.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
#include "Feature/Camera/FixedAngleCameraComponent.h"
#include "Feature/Camera/Volume/TriggerBoxCameraSurpass.h"
#include "Feature/Camera/Volume/TriggerBoxFixedAngleCamera.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Player/Input/PlayerInputTypes.h"
#include "Feature/Camera/PlayerCameraComponent.h"
#include "Feature/Cheats/GameConsoleVariables.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"

namespace
{
using GameConsoleVariables::Answer;

// The subobject names of the controllers start with this; the dump names them without it.
constexpr const TCHAR* ControllerPrefix = TEXT("Controller");

// Works only for enums known to reflection, since StaticEnum supplies the names. The result is the
// bare entry name, without the enum's own name before it.
template <class TEnum> FString ShortName(TEnum Value)
{
    return StaticEnum<TEnum>()->GetNameStringByValue(static_cast<int64>(Value));
}

FString OnOff(bool bOn)
{
    return bOn ? FString(TEXT("on")) : FString(TEXT("off"));
}

// Prints the lengths kept in the camera state beside those set on the spring arm, so a difference
// between what is aimed for and what the arm holds can be seen. Without an arm only the state's
// two lengths are left to show.
FString DescribeArm(const UPlayerCameraComponent& Camera)
{
    const PlayerCameraState& State = Camera.CameraState;
    const USpringArmComponent* Arm = Camera.GetSpringArmComponent();
    if (!Arm)
    {
        return FString::Printf(TEXT("arm target %.0f, current %.0f, no spring arm"), State.DesiredArmLength,
                               State.CurrentArmLength);
    }
    // Left-right comes from the Y of SocketOffset and height from the Z of TargetOffset; the other
    // components of both vectors are not printed. The arm's own lag flags and the camera's
    // IsCameraLagDisabled are shown apart, since they are separate settings.
    return FString::Printf(
        TEXT("arm target %.0f, current %.0f (+%.0f), length %.0f; offsets left-right %.1f, height %.1f; lag %s "
             "(speed %.1f, max %.0f), rotation lag %s (speed %.1f)%s"),
        State.DesiredArmLength, State.CurrentArmLength, State.CurrentArmAddition, Arm->TargetArmLength,
        Arm->SocketOffset.Y, Arm->TargetOffset.Z, *OnOff(Arm->bEnableCameraLag), Arm->CameraLagSpeed,
        Arm->CameraLagMaxDistance, *OnOff(Arm->bEnableCameraRotationLag), Arm->CameraRotationLagSpeed,
        Camera.IsCameraLagDisabled() ? TEXT(", lag switched off") : TEXT(""));
}

// The distance and side a target controller frames, while one is active.
FString DescribeFraming(const UPlayerCameraComponent& Camera)
{
    // Framing is shown in the lock-target mode or while auto-targeting, either being enough.
    // Otherwise the result is empty, and the caller's line simply has no framing part.
    if (Camera.CameraMode != EPlayerCameraMode::LockTarget && !Camera.bAutoTargeting)
    {
        return FString();
    }
    const PlayerCameraState& State = Camera.CameraState;
    // Brings its own leading "; " because DumpCommand puts it straight after the auto-target word
    // with no separator. Any sign below zero reads as left; zero counts as right.
    return FString::Printf(TEXT("; framed distance %.0f, side %s%s"), State.TargetDistance,
                           State.TargetSideSign < 0.0f ? TEXT("left") : TEXT("right"),
                           State.bFramingFrozen ? TEXT(" (frozen)") : TEXT(""));
}

// Each of the three parts has a text for when its source is missing, so the line keeps its shape.
// The camera manager is reached through the player controller, and a missing controller therefore
// reads as "no camera manager".
FString DescribeView(const UPlayerCameraComponent& Camera)
{
    const UCameraComponent* View = Camera.GetCameraComponent();
    const APlayerController* Controller = Camera.GetControllerPlayer();
    const APlayerCameraManager* Manager = Controller ? Controller->PlayerCameraManager : nullptr;
    const FString FieldOfView = View ? FString::Printf(TEXT("FOV %.0f"), View->FieldOfView) : FString(TEXT("no camera"));
    const FString Pitch = Manager ? FString::Printf(TEXT("pitch %.0f..%.0f"), Manager->ViewPitchMin, Manager->ViewPitchMax)
                                  : FString(TEXT("no camera manager"));
    const PlayerCameraState& State = Camera.CameraState;
    // An alpha of 0 means the override has no weight, so its pitch is left out even if
    // OverridePitch still holds a number. A pitch of -12 at alpha 0.5 prints as "view pitch -12.0
    // at 0.50".
    const FString Override = State.OverridePitchAlpha > 0.0f
                                 ? FString::Printf(TEXT("view pitch %.1f at %.2f"), State.OverridePitch,
                                                   State.OverridePitchAlpha)
                                 : FString(TEXT("no view-pitch override"));
    return FieldOfView + TEXT("; ") + Pitch + TEXT("; ") + Override;
}

FString DescribeControllers(const UPlayerCameraComponent& Camera)
{
    TArray<FString> Active;
    for (const TWeakObjectPtr<UPlayerCameraControllerBase>& Controller : Camera.CameraControllers)
    {
        // The list holds weak pointers, so an entry may outlive its controller; IsValid has to
        // come before bActive is read.
        if (Controller.IsValid() && Controller->bActive)
        {
            FString Name = Controller->GetName();
            // Cuts the prefix from the local copy only: "ControllerFoo" becomes "Foo", and a name
            // without the prefix stays whole.
            Name.RemoveFromStart(ControllerPrefix);
            Active.Add(Name);
        }
    }
    return Active.IsEmpty() ? FString(TEXT("none")) : FString::Join(Active, TEXT(" "));
}

FString DescribeDecorators(const UPlayerCameraComponent& Camera)
{
    TArray<FString> Entries;
    for (const ActivePlayerCameraDecoratorData& Entry : Camera.GetActiveCameraDecorators())
    {
        // An entry marked bDelayRemoving is still among the active decorators and is listed with
        // "(leaving)" instead of being skipped.
        Entries.Add(FString::Printf(TEXT("%s %d%s"), *ShortName(Entry.PriorityType), Entry.Priority,
                                    Entry.bDelayRemoving ? TEXT(" (leaving)") : TEXT("")));
    }
    return Entries.IsEmpty() ? FString(TEXT("none")) : FString::Join(Entries, TEXT(", "));
}

// The fixed-angle box in use (and the yaw it gives) and the player's look-input counters.
FString DescribeVolumes(const ACharacter& Player, UWorld* World)
{
    const UFixedAngleCameraComponent* FixedAngle = Player.FindComponentByClass<UFixedAngleCameraComponent>();
    const ATriggerBoxFixedAngleCamera* Box = FixedAngle ? FixedAngle->ActiveFixedAngleBox.Get() : nullptr;
    // Box can be set only if FixedAngle was found, so testing Box alone is enough before
    // CurrentYaw and bBlendingOut are read.
    const FString Fixed = Box ? FString::Printf(TEXT("fixed-angle %s yaw %.1f%s"), *Box->GetName(), FixedAngle->CurrentYaw,
                                                FixedAngle->bBlendingOut ? TEXT(" (leaving)") : TEXT(""))
                              : FString(TEXT("fixed-angle none"));
    const ACharacterBase* Character = Cast<ACharacterBase>(&Player);
    // The enum value serves as the index into the character's counter array. A player that is not
    // an ACharacterBase, or an array too short for the type, gives 0, so "0" can also mean that
    // there is no counter.
    const auto Count = [Character](EPlayerNotifyType Type)
    {
        const int32 Index = static_cast<int32>(Type);
        return Character && Character->GetNotifyCharacter().IsValidIndex(Index)
                   ? static_cast<int32>(Character->GetNotifyCharacter()[Index])
                   : 0;
    };
    const FString Look = FString::Printf(TEXT("look blocks pitch %d yaw %d"), Count(EPlayerNotifyType::PreventAddInputPitch),
                                         Count(EPlayerNotifyType::PreventAddInputYaw));
    TArray<FString> Surpass;
    for (TActorIterator<ATriggerBoxCameraSurpass> It(World); It; ++It)
    {
        // Boxes that hold no player or a different one are passed over, so only entries of boxes
        // this player stands in are listed.
        if (It->OverlappingPlayer.Get() != &Player)
        {
            continue;
        }
        for (const CameraSurpassEntry& Entry : It->SurpassEntries)
        {
            // The component may be gone while its entry remains, and its owner supplies the
            // printed name, so both are checked. One owner can appear more than once if several
            // entries lead to it.
            const UCameraSurpassComponent* Component = Entry.Component.Get();
            if (Component && Component->GetOwner())
            {
                Surpass.Add(Component->GetOwner()->GetName() + (Entry.bFaded ? TEXT(" (faded)") : TEXT("")));
            }
        }
    }
    return Fixed + TEXT("; ") + Look + TEXT("; surpass ") +
           (Surpass.IsEmpty() ? FString(TEXT("none")) : FString::Join(Surpass, TEXT(", ")));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Camera.Dump");
    (void)Args;
    const ACharacter* Player = UGameplayStatics::GetPlayerCharacter(World, 0);
    // A missing player and a player without the camera component both end as null here and share
    // one answer.
    const UPlayerCameraComponent* Camera = Player ? Player->FindComponentByClass<UPlayerCameraComponent>() : nullptr;
    if (!Camera)
    {
        Answer(Name, TEXT("there is no player with a camera"));
        return;
    }
    // The strings made by the helpers are temporaries whose characters are passed by pointer; they
    // live until this whole statement ends, which covers the formatting. Splitting the call would
    // need named strings to hold them.
    Answer(Name, FString::Printf(TEXT("mode %s, auto-target %s%s; %s; %s; controllers %s; decorators %s; %s"),
                                 *ShortName(Camera->CameraMode), *OnOff(Camera->bAutoTargeting),
                                 *DescribeFraming(*Camera), *DescribeArm(*Camera), *DescribeView(*Camera), *DescribeControllers(*Camera),
                                 *DescribeDecorators(*Camera), *DescribeVolumes(*Player, World)));
}

struct FCameraCommands : GameConsoleVariables::FWorldCommandSet
{
    FCameraCommands()
    {
        Add(TEXT("Camera.Dump"),
            TEXT("Camera.Dump - print the player camera's mode, arm, offsets, lag, field of view, pitch limits, "
                 "view-pitch override, active controllers and decorators"),
            &DumpCommand);
    }
};

FCameraCommands GCameraCommands;
} // namespace

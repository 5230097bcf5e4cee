// The camera console command: print what the player camera eases toward this frame. Answers with
// one line.
#include "Camera/CameraComponent.h"
#include "Camera/PlayerCameraManager.h"
#include "Camera/SpringArmComponent.h"
#include "Engine/World.h"
#include "Feature/Camera/Controller/PlayerCameraControllerBase.h"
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

template <class TEnum> FString ShortName(TEnum Value)
{
    return StaticEnum<TEnum>()->GetNameStringByValue(static_cast<int64>(Value));
}

FString OnOff(bool bOn)
{
    return bOn ? FString(TEXT("on")) : FString(TEXT("off"));
}

FString DescribeArm(const UPlayerCameraComponent& Camera)
{
    const PlayerCameraState& State = Camera.CameraState;
    const USpringArmComponent* Arm = Camera.GetSpringArmComponent();
    if (!Arm)
    {
        return FString::Printf(TEXT("arm target %.0f, current %.0f, no spring arm"), State.DesiredArmLength,
                               State.CurrentArmLength);
    }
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
    if (Camera.CameraMode != EPlayerCameraMode::LockTarget && !Camera.bAutoTargeting)
    {
        return FString();
    }
    const PlayerCameraState& State = Camera.CameraState;
    return FString::Printf(TEXT("; framed distance %.0f, side %s%s"), State.TargetDistance,
                           State.TargetSideSign < 0.0f ? TEXT("left") : TEXT("right"),
                           State.bFramingFrozen ? TEXT(" (frozen)") : TEXT(""));
}

FString DescribeView(const UPlayerCameraComponent& Camera)
{
    const UCameraComponent* View = Camera.GetCameraComponent();
    const APlayerController* Controller = Camera.GetControllerPlayer();
    const APlayerCameraManager* Manager = Controller ? Controller->PlayerCameraManager : nullptr;
    const FString FieldOfView = View ? FString::Printf(TEXT("FOV %.0f"), View->FieldOfView) : FString(TEXT("no camera"));
    const FString Pitch = Manager ? FString::Printf(TEXT("pitch %.0f..%.0f"), Manager->ViewPitchMin, Manager->ViewPitchMax)
                                  : FString(TEXT("no camera manager"));
    const PlayerCameraState& State = Camera.CameraState;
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
        if (Controller.IsValid() && Controller->bActive)
        {
            FString Name = Controller->GetName();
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
        Entries.Add(FString::Printf(TEXT("%s %d%s"), *ShortName(Entry.PriorityType), Entry.Priority,
                                    Entry.bDelayRemoving ? TEXT(" (leaving)") : TEXT("")));
    }
    return Entries.IsEmpty() ? FString(TEXT("none")) : FString::Join(Entries, TEXT(", "));
}

void DumpCommand(const TArray<FString>& Args, UWorld* World)
{
    constexpr const TCHAR* Name = TEXT("Camera.Dump");
    (void)Args;
    const ACharacter* Player = UGameplayStatics::GetPlayerCharacter(World, 0);
    const UPlayerCameraComponent* Camera = Player ? Player->FindComponentByClass<UPlayerCameraComponent>() : nullptr;
    if (!Camera)
    {
        Answer(Name, TEXT("there is no player with a camera"));
        return;
    }
    Answer(Name, FString::Printf(TEXT("mode %s, auto-target %s%s; %s; %s; controllers %s; decorators %s"),
                                 *ShortName(Camera->CameraMode), *OnOff(Camera->bAutoTargeting),
                                 *DescribeFraming(*Camera), *DescribeArm(*Camera), *DescribeView(*Camera), *DescribeControllers(*Camera),
                                 *DescribeDecorators(*Camera)));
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

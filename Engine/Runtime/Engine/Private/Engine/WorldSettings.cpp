/*
 * Holds a world's tunable rules, such as time dilation, gravity and who paused it, and the base
 * behaviour of level script actors. Time dilation is clamped both when stored and when the
 * combined factor is read. Play begins through the settings actor, which passes the call to its
 * world once, and level scripts receive named events through reflection.
 */
#include "GameFramework/WorldSettings.h"

#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"
#include "EngineLogs.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Info.h"
#include "GameFramework/PlayerState.h"
#include "UObject/Reflection.h"

namespace
{
// The engine's default gravity along Z (cm/s^2).
constexpr float DefaultGravityZ = -980.0f;
} // namespace

IMPLEMENT_CLASS(AInfo, "/Script/Engine") {}

AInfo::AInfo() {}

AInfo::AInfo(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer) {}

IMPLEMENT_CLASS(AWorldSettings, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, DefaultGameMode, CPF_Edit);
    REFLECT_PROPERTY(Class, TimeDilation, CPF_Edit);
    REFLECT_PROPERTY(Class, MatineeTimeDilation);
    REFLECT_PROPERTY(Class, DemoPlayTimeDilation);
    REFLECT_PROPERTY(Class, MinGlobalTimeDilation, CPF_Edit);
    REFLECT_PROPERTY(Class, MaxGlobalTimeDilation, CPF_Edit);
    REFLECT_PROPERTY(Class, GlobalGravityZ, CPF_Edit);
    REFLECT_PROPERTY(Class, bGlobalGravitySet, CPF_Edit);
    REFLECT_PROPERTY(Class, KillZ, CPF_Edit);
    REFLECT_PROPERTY(Class, bEnableWorldBoundsChecks, CPF_Edit);
    REFLECT_PROPERTY(Class, bEnableRigidBodies, CPF_Edit);
}

AWorldSettings::AWorldSettings() {}

AWorldSettings::AWorldSettings(const FObjectInitializer& ObjectInitializer) : AInfo(ObjectInitializer) {}

APlayerState* AWorldSettings::GetPauserPlayerState() const
{
    return PauserPlayerState.Get();
}

void AWorldSettings::SetPauserPlayerState(APlayerState* NewPauser)
{
    PauserPlayerState = NewPauser;
}

float AWorldSettings::SetTimeDilation(float NewTimeDilation)
{
    // Out-of-range requests are clamped and not refused, so the return value may differ from the
    // argument. With limits of 0.1 and 10, asking for 50 stores and returns 10.
    TimeDilation = FMath::Clamp(NewTimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
    return TimeDilation;
}

float AWorldSettings::GetEffectiveTimeDilation() const
{
    // The product is clamped again because factors that are each in range can leave it together:
    // 0.2 * 0.2 * 1 is 0.04, which a lower limit of 0.1 raises to 0.1.
    return FMath::Clamp(TimeDilation * MatineeTimeDilation * DemoPlayTimeDilation, MinGlobalTimeDilation,
                        MaxGlobalTimeDilation);
}

float AWorldSettings::GetGravityZ() const
{
    // A separate flag marks the override, so a GlobalGravityZ of 0 can mean real weightlessness
    // and not an unset value.
    return bGlobalGravitySet ? GlobalGravityZ : DefaultGravityZ;
}

void AWorldSettings::NotifyBeginPlay()
{
    UWorld* World = GetWorld();
    // Makes repeated calls harmless: once the world has begun play, its actors are not started a
    // second time.
    if (!World || World->HasBegunPlay())
    {
        return;
    }
    World->BeginPlayOfActors();
}

IMPLEMENT_CLASS(ALevelScriptActor, "/Script/Engine")
{
    REFLECT_PROPERTY(Class, bInputEnabled);
}

ALevelScriptActor::ALevelScriptActor()
{
    PrimaryActorTick.bCanEverTick = true;
}

ALevelScriptActor::ALevelScriptActor(const FObjectInitializer& ObjectInitializer) : AActor(ObjectInitializer)
{
    PrimaryActorTick.bCanEverTick = true;
}

bool ALevelScriptActor::RemoteEvent(FName EventName)
{
    UFunction* Function = FindFunction(EventName);
    // ProcessEvent below is given no parameter block, so only a function without parameters may be
    // called this way. An unknown name also returns false.
    if (!Function || Function->NumParms != 0)
    {
        return false;
    }
    ProcessEvent(Function, nullptr);
    return true;
}

void ALevelScriptActor::SetCinematicMode(bool bCinematicMode, bool bHidePlayer, bool bAffectsHUD,
                                         bool bAffectsMovement, bool bAffectsTurning)
{
    (void)bCinematicMode;
    (void)bHidePlayer;
    (void)bAffectsHUD;
    (void)bAffectsMovement;
    (void)bAffectsTurning;
}

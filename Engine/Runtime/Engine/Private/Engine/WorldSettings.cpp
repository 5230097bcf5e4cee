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
    Class.Property("DefaultGameMode", &AWorldSettings::DefaultGameMode, CPF_Edit);
    Class.Property("TimeDilation", &AWorldSettings::TimeDilation, CPF_Edit);
    Class.Property("MatineeTimeDilation", &AWorldSettings::MatineeTimeDilation);
    Class.Property("DemoPlayTimeDilation", &AWorldSettings::DemoPlayTimeDilation);
    Class.Property("MinGlobalTimeDilation", &AWorldSettings::MinGlobalTimeDilation, CPF_Edit);
    Class.Property("MaxGlobalTimeDilation", &AWorldSettings::MaxGlobalTimeDilation, CPF_Edit);
    Class.Property("GlobalGravityZ", &AWorldSettings::GlobalGravityZ, CPF_Edit);
    Class.Property("bGlobalGravitySet", &AWorldSettings::bGlobalGravitySet, CPF_Edit);
    Class.Property("KillZ", &AWorldSettings::KillZ, CPF_Edit);
    Class.Property("bEnableWorldBoundsChecks", &AWorldSettings::bEnableWorldBoundsChecks, CPF_Edit);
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
    TimeDilation = FMath::Clamp(NewTimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
    return TimeDilation;
}

float AWorldSettings::GetEffectiveTimeDilation() const
{
    return FMath::Clamp(TimeDilation * MatineeTimeDilation * DemoPlayTimeDilation, MinGlobalTimeDilation,
                        MaxGlobalTimeDilation);
}

float AWorldSettings::GetGravityZ() const
{
    return bGlobalGravitySet ? GlobalGravityZ : DefaultGravityZ;
}

void AWorldSettings::NotifyBeginPlay()
{
    UWorld* World = GetWorld();
    if (!World || World->HasBegunPlay())
    {
        return;
    }
    World->BeginPlayOfActors();
}

IMPLEMENT_CLASS(ALevelScriptActor, "/Script/Engine")
{
    Class.Property("bInputEnabled", &ALevelScriptActor::bInputEnabled);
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

/*
 * Runs witch time as a first priority request to USlowTimeSubsystem and keeps registered Niagara
 * components from slowing with the world. StartWitchTime and EndWitchTime switch bWitchTimeActive,
 * the effects and the event directly. Tick then compares the flag with the slow time subsystem, so
 * a request that runs out by itself also ends the state. Dilations and curves come from the
 * player's table row, loaded at world begin play or, failing that, on the first start.
 */
#include "Feature/TimeEffect/WitchTimeSubsystem.h"

#include "Data/CurveFloat.h"
#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/GameCore/Types/CharacterDataTypes.h"
#include "Feature/TimeEffect/SlowTimeSubsystem.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "NiagaraComponent.h"
#include "NiagaraFunctionLibrary.h"
#include "UObject/Reflection.h"
#include "UObject/UnrealType.h"

// Pairs a component with bAttached, which decides how SetNiagaraDilations corrects its speed.
IMPLEMENT_STRUCT(RegisteredNiagaraComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, NiagaraComponent, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, bAttached, CPF_Transient);
}

IMPLEMENT_CLASS(UWitchTimeSubsystem, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, OnWitchTimeStateChanged, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, NiagaraComponents, CPF_Transient);
    REFLECT_PROPERTY(Class, WitchTimeGlobalCurve, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WitchTimePlayerCurve, CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, Get, {"ContextObject"}, Pure);
    REFLECT_FUNCTION(Class, StartWitchTime, {"Duration"}, Callable);
    REFLECT_FUNCTION(Class, EndWitchTime, {}, Callable);
    REFLECT_FUNCTION(Class, IsWitchTimeActive, {}, Pure);
    REFLECT_FUNCTION(Class, GetIgnoreSlowTimeOnHitDuration, {}, Pure);
    REFLECT_FUNCTION(Class, RegisterIgnoreWitchTime, {"InNiagaraComponent", "bAttached"}, Callable);
}

UWitchTimeSubsystem::UWitchTimeSubsystem() = default;

UWitchTimeSubsystem* UWitchTimeSubsystem::Get(const UObject* ContextObject)
{
    if (!ContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(ContextObject, EGetWorldErrorMode::ReturnNull)
                : ContextObject->GetWorld();
    return UWorld::GetSubsystem<UWitchTimeSubsystem>(World);
}

bool UWitchTimeSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    // Creation depends on a world settings flag, so Get can return null and callers have to check.
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableWitchTimeManager);
}

// Only records the component. If witch time is already running, the next Tick sets its dilation.
// Null is accepted here and removed by Tick.
void UWitchTimeSubsystem::RegisterIgnoreWitchTime(UNiagaraComponent* InNiagaraComponent, bool bAttached)
{
    RegisteredNiagaraComponent Entry;
    Entry.NiagaraComponent = InNiagaraComponent;
    Entry.bAttached = bAttached;
    NiagaraComponents.Add(Entry);
}

void UWitchTimeSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    // The player may not exist yet; StartWitchTime tries again as long as bTuningLoaded is false.
    LoadPlayerTuning();
}

void UWitchTimeSubsystem::LoadPlayerTuning()
{
    // The player character lives above this layer: its class and configuration name are looked up
    // by reflection.
    ACharacter* Player = UGameplayStatics::GetPlayerCharacter(this, 0);
    const UClass* PlayerClass = UClass::FindByPath(TEXT("/Script/Production.CharacterPlayerBase"));
    // Leaves bTuningLoaded unset, so a later start repeats the lookup once the right player
    // exists.
    if (!Player || !PlayerClass || !Player->IsA(PlayerClass))
    {
        return;
    }
    const FProperty* IdProperty = Player->GetClass()->FindPropertyByName(FName(TEXT("CharacterConfigID")));
    // Reads the property's memory as an FName without checking its type, so CharacterConfigID must
    // stay declared as FName.
    const FName* ConfigId = IdProperty ? IdProperty->ContainerPtrToValuePtr<FName>(Player) : nullptr;
    const UCharacterDataAsset* Config = FGameCoreLibrary::GetCharacterConfig();
    const UDataTable* Table = Config ? Config->PlayerData.LoadSynchronous() : nullptr;
    // Set before the remaining checks, so a missing ID, table or row is not looked up again on
    // every start and the default tuning stays.
    bTuningLoaded = true;
    if (!ConfigId || !Table)
    {
        return;
    }
    if (const PlayerDataTable* Row = Table->FindRow<PlayerDataTable>(*ConfigId, TEXT("Witch time"), false))
    {
        ApplyPlayerTuning(*Row);
    }
    else
    {
        UE_LOG(LogSlowTime, Warning, TEXT("Witch time: no player row %s; the default tuning applies"),
               *ConfigId->ToString());
    }
}

void UWitchTimeSubsystem::ApplyPlayerTuning(const PlayerDataTable& Row)
{
    GlobalDilation = Row.WitchTimeGlobalDilation;
    PlayerDilation = Row.WitchTimePlayerDilation;
    // An unset curve becomes null, which later makes that dilation constant.
    WitchTimeGlobalCurve =
        Row.WitchTimeGlobalCurve.IsNull() ? nullptr : Row.WitchTimeGlobalCurve.LoadSynchronous();
    WitchTimePlayerCurve =
        Row.WitchTimePlayerCurve.IsNull() ? nullptr : Row.WitchTimePlayerCurve.LoadSynchronous();
    IgnoreSlowTimeOnHitDuration = Row.WitchTimeIgnoreSlowTimeOnHitDuration;
    bTuningLoaded = true;
}

void UWitchTimeSubsystem::StartWitchTime(float Duration)
{
    USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
    // Refused before any state changes, so a failed start sends no event.
    if (!SlowTime || !UGameplayStatics::GetPlayerCharacter(this, 0))
    {
        UE_LOG(LogSlowTime, Log, TEXT("Witch time: not started (%s)"),
               SlowTime ? TEXT("no player character") : TEXT("no slow-time subsystem"));
        return;
    }
    if (!bTuningLoaded)
    {
        LoadPlayerTuning();
    }
    // Starting again while active only renews the request below; listeners are not told a second
    // time.
    if (!bWitchTimeActive)
    {
        bWitchTimeActive = true;
        // The world is not slowed by this request yet, so this uses the current rate; Tick
        // corrects it as the world slows.
        SetNiagaraDilations(true);
        UE_LOG(LogSlowTime, Log, TEXT("Witch time began for %.2f s (world %.3f, player %.3f)"), Duration,
               GlobalDilation, PlayerDilation);
        OnWitchTimeStateChanged.Broadcast(true);
    }
    if (SlowTime->IsSlowTimeEnabled())
    {
        // EnableSlowTime ignores a second request from the same object, so the old one must go
        // first. A restart with 5 s when 2 s remain therefore runs for 5 s, not 7.
        SlowTime->DisableSlowTime(this);
    }
    SlowTimeDataParameters Request;
    Request.SlowTimeDuration = Duration;
    Request.GlobalTimeDilation = GlobalDilation;
    Request.EndGlobalTimeDilation = 1.0f;
    // Custom uses the curve when there is one and otherwise holds the start value for the whole
    // duration.
    Request.GlobalBlendOption = EAlphaBlendOption::Custom;
    Request.GlobalTimeDilationCurve = WitchTimeGlobalCurve.Get();
    Request.SlowTimePlayer.TimeDilation = PlayerDilation;
    Request.SlowTimePlayer.EndTimeDilation = 1.0f;
    Request.SlowTimePlayer.BlendOption = EAlphaBlendOption::Custom;
    Request.SlowTimePlayer.SlowTimeCurve = WitchTimePlayerCurve.Get();
    // One curve is enough to turn on ratio mode for both. The side without a curve stays constant
    // because its option is Custom.
    Request.bUsingTimeRatioForCurve = WitchTimeGlobalCurve.IsValid() || WitchTimePlayerCurve.IsValid();
    Request.bAutoDisableByDuration = true;
    // Duration counts real seconds, so the slowdown does not lengthen its own time.
    Request.bUpdateTimeWithRealTime = true;
    Request.SlowTimeType = ESlowTimeType::WitchTime;
    // Asks for the front place; once there, the WitchTime type keeps later first priority requests
    // behind it.
    SlowTime->EnableSlowTime(this, true, Request);
}

void UWitchTimeSubsystem::EndWitchTime()
{
    if (bWitchTimeActive)
    {
        // Cleared here so that the next Tick finds flag and request in agreement and does not
        // broadcast the end twice.
        bWitchTimeActive = false;
        SetNiagaraDilations(false);
        UE_LOG(LogSlowTime, Log, TEXT("Witch time ended"));
        OnWitchTimeStateChanged.Broadcast(false);
    }
    if (USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this))
    {
        SlowTime->DisableSlowTime(this);
    }
}

void UWitchTimeSubsystem::Tick(float DeltaTime)
{
    (void)DeltaTime;
    NiagaraComponents.RemoveAll([](const RegisteredNiagaraComponent& Entry)
                                { return !Entry.NiagaraComponent.IsValid(); });
    const USlowTimeSubsystem* SlowTime = USlowTimeSubsystem::Get(this);
    // True only while a witch time request is at the front, not while one merely waits.
    const bool bActive =
        SlowTime && SlowTime->IsSlowTimeEnabled() && SlowTime->GetSlowTimeType() == ESlowTimeType::WitchTime;
    // Catches changes that bypassed StartWitchTime and EndWitchTime, such as expiry or a call that
    // ended every request.
    if (bActive != bWitchTimeActive)
    {
        bWitchTimeActive = bActive;
        SetNiagaraDilations(bActive);
        UE_LOG(LogSlowTime, Log, TEXT("Witch time %s"), bActive ? TEXT("began") : TEXT("ended"));
        OnWitchTimeStateChanged.Broadcast(bActive);
    }
    else if (bActive)
    {
        // Repeated each tick because a curve can change the world's rate and components may have
        // been registered since the last one.
        SetNiagaraDilations(true);
    }
}

void UWitchTimeSubsystem::SetNiagaraDilations(bool bActive)
{
    const float Global = UGameplayStatics::GetGlobalTimeDilation(this);
    // The inverse of the world's rate cancels it: at 0.1 the factor is 10. A rate of 0 gives 0
    // instead of a division by zero.
    const float Compensated = Global != 0.0f ? 1.0f / Global : 0.0f;
    for (const RegisteredNiagaraComponent& Entry : NiagaraComponents)
    {
        if (UNiagaraComponent* Component = Entry.NiagaraComponent.Get())
        {
            // Outside witch time everything returns to 1. During it, attached components get the
            // fixed 1.001 whatever the world's rate, and the others get the inverse.
            Component->SetCustomTimeDilation(!bActive ? 1.0f : Entry.bAttached ? 1.001f : Compensated);
        }
    }
}

namespace
{
// Lets an effect keep normal speed during witch time when asked and the world has witch time.
void ApplyWitchTimeOptOut(UNiagaraComponent* Component, const UObject* WorldContextObject,
                          bool bIgnoreWitchTime, bool bAttached)
{
    // Spawning can yield no component, so null is filtered here for both spawn functions.
    if (!bIgnoreWitchTime || !Component)
    {
        return;
    }
    if (UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(WorldContextObject))
    {
        WitchTime->RegisterIgnoreWitchTime(Component, bAttached);
    }
}
} // namespace

UNiagaraComponent* UWitchTimeSubsystem::SpawnCustomSystemAtLocation(
    const UObject* WorldContextObject, UNiagaraSystem* SystemTemplate, FVector Location, FRotator Rotation,
    FVector Scale, bool bAutoDestroy, bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck,
    bool bIgnoreWitchTime)
{
    UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAtLocation(
        WorldContextObject, SystemTemplate, Location, Rotation, Scale, bAutoDestroy, bAutoActivate,
        PoolingMethod, bPreCullCheck);
    // Not attached, so it gets the inverse of the world's rate during witch time.
    ApplyWitchTimeOptOut(Component, WorldContextObject, bIgnoreWitchTime, false);
    return Component;
}

UNiagaraComponent* UWitchTimeSubsystem::SpawnCustomSystemAttached(
    UNiagaraSystem* SystemTemplate, USceneComponent* AttachToComponent, FName AttachPointName,
    FVector Location, FRotator Rotation, EAttachLocation::Type LocationType, bool bAutoDestroy,
    bool bAutoActivate, ENCPoolMethod PoolingMethod, bool bPreCullCheck, bool bIgnoreWitchTime)
{
    UNiagaraComponent* Component = UNiagaraFunctionLibrary::SpawnSystemAttached(
        SystemTemplate, AttachToComponent, AttachPointName, Location, Rotation, LocationType, bAutoDestroy,
        bAutoActivate, PoolingMethod, bPreCullCheck);
    // There is no context parameter here, so the parent component is used to find the world. True
    // marks the effect as attached, which selects the fixed factor.
    ApplyWitchTimeOptOut(Component, AttachToComponent, bIgnoreWitchTime, true);
    return Component;
}

/*
 * Runs the loading checks of a world one after another and announces when they are done.
 * OnWorldBeginPlay builds the ordered module list and begins the first; Tick advances the current
 * module and, once it is complete, ends it and begins the next. Finish is reached after the last
 * module or through the failsafe, and runs the callbacks stored by RunWhenFinished.
 * OnFinishedChecking also needs the player character, so it fires when both the gate and the
 * character are ready, in whichever order that happens. Other systems reach the gate through the
 * hooks set in Initialize.
 */
#include "Feature/Loading/LoadingCheckerSubsystem.h"

#include "Feature/Player/ControllableCharacter.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/LevelWarmUpInterface.h"
#include "Feature/GameCore/LevelWarmUpRegistration.h"
#include "Feature/Loading/CheckingAssetCompilation.h"
#include "Feature/Loading/CheckingLevelScriptActor.h"
#include "Feature/Loading/CheckingPSOPrecache.h"
#include "Feature/Loading/CheckingStreamingLevel.h"
#include "Feature/Loading/CheckingTextureStreaming.h"
#include "Feature/Loading/LevelWarmUpModule.h"
#include "Feature/Loading/MinimumLoadingTimeModule.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "Logging/LogMacros.h"
#include "Logging/OutputDeviceRedirector.h"
#include "Media/LoadingScreen.h"
#include "Misc/OutputDevice.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogLoadingGate, Log, All);

IMPLEMENT_CLASS(ULoadingCheckerSubsystem, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnFinishedChecking, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CheckingModules, CPF_Transient);
    REFLECT_PROPERTY(Class, WarmUpModule, CPF_Transient);
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsFinished, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, RegisterWarmUp, {"Participant"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnPlayerInitialized, {"InPlayerCharacter"});
}

namespace
{
void DumpLoadingGate(UWorld* World)
{
    if (!World)
    {
        return;
    }
    if (const ULoadingCheckerSubsystem* Gate = World->GetSubsystem<ULoadingCheckerSubsystem>())
    {
        Gate->DumpStatus(*GLog);
    }
}

FAutoConsoleCommandWithWorld
    GLoadingDumpCommand(TEXT("Loading.Dump"), TEXT("Prints what the loading gate is waiting on."),
                        FConsoleCommandWithWorldDelegate::CreateStatic(&DumpLoadingGate));
} // namespace

ULoadingCheckerSubsystem* ULoadingCheckerSubsystem::Get(const UObject* WorldContextObject)
{
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    return UWorld::GetSubsystem<ULoadingCheckerSubsystem>(World);
}

void ULoadingCheckerSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    Super::Initialize(Collection);
    // Created here rather than with the other modules, so that participants can register before
    // play begins; the warm-up module holds them until its turn.
    WarmUpModule = NewObject<ULevelWarmUpModule>(this);
    bIsInitialized = true;
    // Controllable characters (below this folder) reach the gate of their world through these.
    FControllableCharacterServices::HasLoadingGate() = [](const UObject* Context)
    { return Get(Context) != nullptr; };
    // The hook captures nothing and looks up the gate from the participant on each call, so it
    // serves whichever world the participant belongs to.
    FControllableCharacterServices::RegisterWarmUp() = [](UObject* Participant)
    {
        if (ULoadingCheckerSubsystem* Gate = Get(Participant))
        {
            Gate->RegisterWarmUp(Participant);
        }
    };
    // So do the warm-up actors of the encounter pools.
    FLevelWarmUpRegistration::RegisterWarmUp() = [](UObject* Participant)
    {
        if (ULoadingCheckerSubsystem* Gate = Get(Participant))
        {
            Gate->RegisterWarmUp(Participant);
        }
    };
    FControllableCharacterServices::IsLoadingGateFinished() = [](const UObject* Context)
    {
        const ULoadingCheckerSubsystem* Gate = Get(Context);
        // A context without a gate counts as finished, so callers there have nothing to wait for.
        return !Gate || Gate->IsFinished();
    };
    FControllableCharacterServices::RunWhenLoadingFinished() =
        [](UObject* Context, TFunction<void()> Callback)
    {
        ULoadingCheckerSubsystem* Gate = Get(Context);
        if (!Gate)
        {
            // False tells the caller that the callback was not taken and will not run.
            return false;
        }
        Gate->RunWhenFinished(FOnLoadingGateFinished::CreateLambda(MoveTemp(Callback)));
        return true;
    };
}

void ULoadingCheckerSubsystem::Deinitialize()
{
    UnbindPlayerInitialized();
    PendingFinishCallbacks.Reset();
    bIsInitialized = false;
    Super::Deinitialize();
}

template <class T> void ULoadingCheckerSubsystem::AddModule()
{
    // The subsystem is passed as the outer because UCheckingModuleBase::GetWorld depends on it.
    CheckingModules.Add(NewObject<T>(this));
}

void ULoadingCheckerSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    CheckingModules.Reset();
    AddModule<UCheckingLevelScriptActor>();
    AddModule<UCheckingStreamingLevel>();
    AddModule<UCheckingAssetCompilation>();
    // List order is checking order. Warm-up follows the level checks, so streamed levels have
    // become visible before held participants start, and it precedes the PSO and texture checks,
    // so those can still wait on work a warm-up causes.
    CheckingModules.Add(WarmUpModule);
    AddModule<UCheckingPSOPrecache>();
    AddModule<UCheckingTextureStreaming>();
    AddModule<UMinimumLoadingTimeModule>();
    FailsafeTime = UConfigGame::Get()->LoadingGateFailsafeTime;
    // All modules are initialized up front, but only the current one is ticked, so an Elapsed
    // timer stands still until its module's turn.
    for (UCheckingModuleBase* Module : CheckingModules)
    {
        Module->InitializeModule();
    }
    CurrentModuleIndex = 0;
    StartTime = FPlatformTime::Seconds();
    bIsChecking = true;
    bIsFinished = false;
    bPlayerInitialized = false;
    bFinishedBroadcast = false;
    BindPlayerInitialized();
    GetCurrentModule()->BeginModule();
}

bool ULoadingCheckerSubsystem::IsTickable() const
{
    return bIsInitialized && bIsChecking && !IsTemplate() && Super::IsTickable();
}

UCheckingModuleBase* ULoadingCheckerSubsystem::GetCurrentModule() const
{
    return CheckingModules.IsValidIndex(CurrentModuleIndex) ? CheckingModules[CurrentModuleIndex] : nullptr;
}

double ULoadingCheckerSubsystem::GetSecondsSinceStart() const
{
    return FPlatformTime::Seconds() - StartTime;
}

void ULoadingCheckerSubsystem::Tick(float DeltaTime)
{
    UCheckingModuleBase* Module = GetCurrentModule();
    if (!bIsInitialized || bIsFinished || !Module)
    {
        return;
    }
    // Checked before the module and measured on the platform clock, so it also ends modules that
    // have no limit of their own, such as UCheckingStreamingLevel.
    if (GetSecondsSinceStart() >= FailsafeTime)
    {
        UE_LOG(LogLoadingGate, Warning, TEXT("Loading gate: failsafe after %.2f s, still waiting on %s"),
               GetSecondsSinceStart(), *Module->GetModuleStatus());
        Finish(true);
        return;
    }
    Module->TickModule(DeltaTime);
    if (!Module->IsModuleComplete())
    {
        return;
    }
    Module->EndModule();
    UE_LOG(LogLoadingGate, Log, TEXT("Loading gate: %s passed after %.2f s"), *Module->GetClass()->GetName(),
           GetSecondsSinceStart());
    // At most one module is passed per tick. With seven modules that are all complete, the seventh
    // tick moves the index to 7, GetCurrentModule returns null and Finish runs.
    ++CurrentModuleIndex;
    if (UCheckingModuleBase* Next = GetCurrentModule())
    {
        Next->BeginModule();
        return;
    }
    Finish(false);
}

void ULoadingCheckerSubsystem::Finish(bool bFailsafe)
{
    bIsChecking = false;
    // Set before the callbacks run, so that a callback which calls RunWhenFinished has its new
    // callback executed at once instead of queued.
    bIsFinished = true;
    if (WarmUpModule)
    {
        // After a failsafe the warm-up may not have begun; closing starts the held participants
        // and lets later ones start on registration.
        WarmUpModule->Close();
    }
    // A loading screen that is waiting for the PSO precache is left up here.
    if (FLoadingScreen::IsLoadingScreenShown() && !FLoadingScreen::IsWaitingForPSOPrecache())
    {
        FLoadingScreen::StopLoadingScreen();
    }
    UE_LOG(LogLoadingGate, Log, TEXT("Loading gate: finished%s after %.2f s"),
           bFailsafe ? TEXT(" by the failsafe") : TEXT(""), GetSecondsSinceStart());
    const TArray<FOnLoadingGateFinished> Callbacks = MoveTemp(PendingFinishCallbacks);
    PendingFinishCallbacks.Reset();
    for (const FOnLoadingGateFinished& Callback : Callbacks)
    {
        Callback.ExecuteIfBound();
    }
    if (bPlayerInitialized)
    {
        BroadcastFinishedOnce();
    }
}

void ULoadingCheckerSubsystem::BroadcastFinishedOnce()
{
    // Reached from both Finish and OnPlayerInitialized; the one that comes second passes this
    // test, and the flag prevents a repeat.
    if (!bIsFinished || bFinishedBroadcast)
    {
        return;
    }
    bFinishedBroadcast = true;
    OnFinishedChecking.Broadcast();
}

void ULoadingCheckerSubsystem::BindPlayerInitialized()
{
    if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
    {
        Events->OnPlayerCharacterInitialized.AddUniqueDynamic(this,
                                                              &ULoadingCheckerSubsystem::OnPlayerInitialized);
    }
}

void ULoadingCheckerSubsystem::UnbindPlayerInitialized()
{
    if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
    {
        Events->OnPlayerCharacterInitialized.RemoveDynamic(this,
                                                           &ULoadingCheckerSubsystem::OnPlayerInitialized);
    }
}

void ULoadingCheckerSubsystem::OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter)
{
    (void)InPlayerCharacter;
    UnbindPlayerInitialized();
    bPlayerInitialized = true;
    BroadcastFinishedOnce();
}

void ULoadingCheckerSubsystem::RegisterWarmUp(UObject* Participant)
{
    // Objects whose class lacks the interface are dropped silently, because the warm-up module
    // calls the interface events on whatever it holds.
    if (!Participant || !Participant->GetClass()->ImplementsInterface(ULevelWarmUpInterface::StaticClass()) ||
        !WarmUpModule)
    {
        return;
    }
    WarmUpModule->Register(Participant);
}

void ULoadingCheckerSubsystem::RunWhenFinished(FOnLoadingGateFinished Callback)
{
    // Once the gate is finished the callback runs inside this call; otherwise Finish runs it
    // later, in the order added.
    if (bIsFinished)
    {
        Callback.ExecuteIfBound();
        return;
    }
    PendingFinishCallbacks.Add(MoveTemp(Callback));
}

void ULoadingCheckerSubsystem::DumpStatus(FOutputDevice& Ar) const
{
    if (bIsFinished)
    {
        Ar.Logf(TEXT("Loading gate: finished%s"),
                bFinishedBroadcast ? TEXT(" and announced") : TEXT(", waiting for the player character"));
        return;
    }
    const UCheckingModuleBase* Module = GetCurrentModule();
    // The index is zero-based, so index 3 in a list of seven prints as module 4 of 7.
    Ar.Logf(TEXT("Loading gate: module %d of %d after %.2f s (failsafe %.1f s): %s"), CurrentModuleIndex + 1,
            CheckingModules.Num(), GetSecondsSinceStart(), FailsafeTime,
            Module ? *Module->GetModuleStatus() : TEXT("not started"));
    // Participants can be registered while another module is current, so the warm-up gets its own
    // line unless it was just printed.
    if (WarmUpModule && WarmUpModule != Module)
    {
        Ar.Logf(TEXT("  %s"), *WarmUpModule->GetModuleStatus());
    }
}

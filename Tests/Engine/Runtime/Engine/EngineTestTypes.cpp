/*
 * Supplies engine subclasses that turn callbacks into "Label:Event" strings in the event list of
 * the current test scope, so tests can compare the order of calls across objects. Overrides differ
 * in whether they record before or after calling the base class, and that choice fixes where their
 * entry stands relative to anything the base call records. Flags on the test world settings decide
 * whether the two world subsystems are created, while the game instance subsystems require the
 * test game instance as their outer. Reflected properties and functions let maps, delegates and
 * commands reach members by name, and a scoped helper keeps a map registered for its own lifetime.
 */
#include "EngineTestTypes.h"

#include "Engine/World.h"
#include "GameFramework/Character.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

// Joins the parts with a colon, so "Old" and "Tick" become "Old:Tick". With no current scope the
// event is dropped silently, which lets these classes run outside a test. Event is read only
// during the call, so callers may pass the buffer of a temporary string.
void RecordEngineTestEvent(const FString& Label, const TCHAR* Event)
{
    if (FTestScope* Scope = FTestScope::Current())
    {
        Scope->Events().Add(Label + TEXT(":") + Event);
    }
}

// ---- Recording component and actors
// ---------------------------------------------------------------

IMPLEMENT_CLASS(URecordingComponent, "/Script/EngineTests")
{
    // Reflection makes the label settable by name from data, as well as directly from C++.
    REFLECT_PROPERTY(Class, Label);
}

URecordingComponent::URecordingComponent()
{
    // Without this flag the tick function is not registered and TickComponent would not be called.
    PrimaryComponentTick.bCanEverTick = true;
}

void URecordingComponent::BeginPlay()
{
    UActorComponent::BeginPlay();
    RecordEngineTestEvent(Label, TEXT("BeginPlay"));
}

// Records before the base call, while the component still counts as having begun play. A reason
// other than the three tested is written as EndPlay(Quit), so that text does not prove the reason
// was Quit.
void URecordingComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    RecordEngineTestEvent(
        Label, EndPlayReason == EEndPlayReason::LevelTransition    ? TEXT("EndPlay(LevelTransition)")
               : EndPlayReason == EEndPlayReason::Destroyed        ? TEXT("EndPlay(Destroyed)")
               : EndPlayReason == EEndPlayReason::RemovedFromWorld ? TEXT("EndPlay(RemovedFromWorld)")
                                                                   : TEXT("EndPlay(Quit)"));
    UActorComponent::EndPlay(EndPlayReason);
}

void URecordingComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                        FActorComponentTickFunction* ThisTickFunction)
{
    UActorComponent::TickComponent(DeltaTime, TickType, ThisTickFunction);
    // The count and the last delta are kept beside the log, so a test can check timing without
    // parsing strings.
    ++TickCount;
    LastDeltaTime = DeltaTime;
    RecordEngineTestEvent(Label, TEXT("Tick"));
}

IMPLEMENT_CLASS(ARecordingActor, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, Label);
    // Registering the function with its parameter name lets a dynamic delegate bind to it and pass
    // the destroyed actor.
    REFLECT_FUNCTION(Class, HandleActorDestroyed, {"DestroyedActor"});
}

ARecordingActor::ARecordingActor()
{
    PrimaryActorTick.bCanEverTick = true;
}

// The base call comes first, so the entry marks the point where the base class has finished its
// own initialization.
void ARecordingActor::PostInitializeComponents()
{
    AActor::PostInitializeComponents();
    RecordEngineTestEvent(Label, TEXT("PostInitializeComponents"));
}

void ARecordingActor::BeginPlay()
{
    // Recorded ahead of the base call, which begins play on the components; the actor's entry
    // therefore precedes those of its components.
    RecordEngineTestEvent(Label, TEXT("BeginPlay"));
    AActor::BeginPlay();
}

// Uses the same reason texts as the component version, with the same fallback to EndPlay(Quit);
// keep the two in step. The entry goes in before the base call ends play on the components.
void ARecordingActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
    RecordEngineTestEvent(
        Label, EndPlayReason == EEndPlayReason::LevelTransition    ? TEXT("EndPlay(LevelTransition)")
               : EndPlayReason == EEndPlayReason::Destroyed        ? TEXT("EndPlay(Destroyed)")
               : EndPlayReason == EEndPlayReason::RemovedFromWorld ? TEXT("EndPlay(RemovedFromWorld)")
                                                                   : TEXT("EndPlay(Quit)"));
    AActor::EndPlay(EndPlayReason);
}

void ARecordingActor::Tick(float DeltaSeconds)
{
    AActor::Tick(DeltaSeconds);
    ++TickCount;
    LastDeltaTime = DeltaSeconds;
    // Turning this off keeps the log short but leaves TickCount and LastDeltaTime moving.
    if (bRecordTicks)
    {
        RecordEngineTestEvent(Label, TEXT("Tick"));
    }
    // The hook is optional and runs last, so it sees the count and delta of the current tick, and
    // whatever it records follows this actor's Tick entry.
    if (OnTickDo)
    {
        OnTickDo(*this);
    }
}

void ARecordingActor::Destroyed()
{
    // Anything recorded during the base call, such as by listeners to the destruction, comes
    // before this actor's own Destroyed entry.
    AActor::Destroyed();
    RecordEngineTestEvent(Label, TEXT("Destroyed"));
}

void ARecordingActor::HandleActorDestroyed(AActor* DestroyedActor)
{
    // Another recording actor is named by its label, giving for example "A:SawDestroyed B". Other
    // actors fall back to their object name, and GetNameSafe also accepts null.
    const ARecordingActor* Other = Cast<ARecordingActor>(DestroyedActor);
    RecordEngineTestEvent(
        Label, *(FString(TEXT("SawDestroyed ")) + (Other ? Other->Label : GetNameSafe(DestroyedActor))));
}

IMPLEMENT_CLASS(ARecordingComponentActor, "/Script/EngineTests") {}

// Default subobjects can only be created during construction. The scene component is made the root
// explicitly; the recorder is handled as a plain actor component and is not attached to it.
ARecordingComponentActor::ARecordingComponentActor()
{
    Root = CreateDefaultSubobject<USceneComponent>(FName(TEXT("Root")));
    RootComponent = Root;
    Recorder = CreateDefaultSubobject<URecordingComponent>(FName(TEXT("Recorder")));
}

// ---- World settings and subsystems
// ----------------------------------------------------------------

IMPLEMENT_CLASS(AEngineTestWorldSettings, "/Script/EngineTests")
{
    // Reflected so that a map's world settings values can switch each subsystem on or off by name.
    REFLECT_PROPERTY(Class, bEnableSwitchedSubsystem);
    REFLECT_PROPERTY(Class, bRecordFrame);
}

namespace
{
// Yields null when the outer is not a world or its settings are of another class. Callers read
// null as "off", so ordinary worlds do not get the test subsystems.
const AEngineTestWorldSettings* TestSettingsOf(UObject* Outer)
{
    const UWorld* World = Cast<UWorld>(Outer);
    return World ? Cast<AEngineTestWorldSettings>(World->GetWorldSettings()) : nullptr;
}
} // namespace

IMPLEMENT_CLASS(UEngineTestSwitchedSubsystem, "/Script/EngineTests") {}

// Reads the flag at creation time, so the world settings must already hold their values by then;
// changing the flag later does not remove an existing subsystem.
bool UEngineTestSwitchedSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    const AEngineTestWorldSettings* Settings = TestSettingsOf(Outer);
    return UWorldSubsystem::ShouldCreateSubsystem(Outer) && Settings && Settings->bEnableSwitchedSubsystem;
}

void UEngineTestSwitchedSubsystem::Initialize(FSubsystemCollectionBase& Collection)
{
    UWorldSubsystem::Initialize(Collection);
    RecordEngineTestEvent(TEXT("SwitchedSubsystem"), TEXT("Initialize"));
}

void UEngineTestSwitchedSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
    UWorldSubsystem::OnWorldBeginPlay(InWorld);
    RecordEngineTestEvent(TEXT("SwitchedSubsystem"), TEXT("OnWorldBeginPlay"));
}

// Mirrors Initialize: the entry is written before the base class tears down, just as the other is
// written after it has set up.
void UEngineTestSwitchedSubsystem::Deinitialize()
{
    RecordEngineTestEvent(TEXT("SwitchedSubsystem"), TEXT("Deinitialize"));
    UWorldSubsystem::Deinitialize();
}

IMPLEMENT_CLASS(UEngineTestFrameSubsystem, "/Script/EngineTests") {}

// Follows the same rule as the switched subsystem but reads bRecordFrame, so the two can be
// enabled independently.
bool UEngineTestFrameSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    const AEngineTestWorldSettings* Settings = TestSettingsOf(Outer);
    return UTickableWorldSubsystem::ShouldCreateSubsystem(Outer) && Settings && Settings->bRecordFrame;
}

void UEngineTestFrameSubsystem::Tick(float DeltaTime)
{
    (void)DeltaTime;
    ++TickCount;
    RecordEngineTestEvent(TEXT("FrameSubsystem"), TEXT("Tick"));
}

// ---- Latent target and collected object
// ---------------------------------------------------------

IMPLEMENT_CLASS(UEngineTestLatentTarget, "/Script/EngineTests")
{
    // Latent actions call their target by function name and pass the linkage number, so the
    // function must be reflected with that parameter.
    REFLECT_FUNCTION(Class, OnLatentDone, {"Linkage"});
    // The streaming handlers take no parameters and are reflected so they can be bound or called
    // by name.
    REFLECT_FUNCTION(Class, HandleLevelLoaded);
    REFLECT_FUNCTION(Class, HandleLevelShown);
    REFLECT_FUNCTION(Class, HandleLevelHidden);
    REFLECT_FUNCTION(Class, HandleLevelUnloaded);
}

void UEngineTestLatentTarget::HandleLevelLoaded()
{
    RecordEngineTestEvent(TEXT("Streaming"), TEXT("Loaded"));
}

void UEngineTestLatentTarget::HandleLevelShown()
{
    RecordEngineTestEvent(TEXT("Streaming"), TEXT("Shown"));
}

void UEngineTestLatentTarget::HandleLevelHidden()
{
    RecordEngineTestEvent(TEXT("Streaming"), TEXT("Hidden"));
}

void UEngineTestLatentTarget::HandleLevelUnloaded()
{
    RecordEngineTestEvent(TEXT("Streaming"), TEXT("Unloaded"));
}

void UEngineTestLatentTarget::OnLatentDone(int32 Linkage)
{
    // Repeated linkages are kept in order of arrival, so a callback that fires twice shows up as
    // two elements. A linkage of 7 is also logged as "LatentTarget:Done(7)".
    Linkages.Add(Linkage);
    RecordEngineTestEvent(TEXT("LatentTarget"), *FString::Printf(TEXT("Done(%d)"), Linkage));
}

IMPLEMENT_CLASS(UEngineTestCollectedObject, "/Script/EngineTests") {}

// Shows when garbage collection reaches the object. The label is read before the base call starts
// the destruction.
void UEngineTestCollectedObject::BeginDestroy()
{
    RecordEngineTestEvent(Label, TEXT("Collected"));
    UObject::BeginDestroy();
}

// ---- Game instance and its subsystems
// --------------------------------------------------------------

IMPLEMENT_CLASS(UEngineTestGameInstance, "/Script/EngineTests") {}

// Init records after its base call and Shutdown before its own, so entries made while the base
// class starts or stops the subsystems fall outside the Init to Shutdown span.
void UEngineTestGameInstance::Init()
{
    UGameInstance::Init();
    RecordEngineTestEvent(TEXT("GameInstance"), TEXT("Init"));
}

void UEngineTestGameInstance::Shutdown()
{
    RecordEngineTestEvent(TEXT("GameInstance"), TEXT("Shutdown"));
    UGameInstance::Shutdown();
}

void UEngineTestGameInstance::OnStart()
{
    RecordEngineTestEvent(TEXT("GameInstance"), TEXT("OnStart"));
}

IMPLEMENT_CLASS(UEngineTestSubsystemA, "/Script/EngineTests") {}

// Limits the subsystem to the test game instance; a null outer or another game instance class is
// refused, which keeps its entries out of other tests' logs.
bool UEngineTestSubsystemA::ShouldCreateSubsystem(UObject* Outer) const
{
    return Outer && Outer->IsA<UEngineTestGameInstance>();
}

void UEngineTestSubsystemA::Initialize(FSubsystemCollectionBase& Collection)
{
    // The collection initializes the dependency before returning it, so "SubsystemB:Initialize" is
    // logged ahead of "SubsystemA:Initialize" whatever order the classes are discovered in.
    Dependency = Collection.InitializeDependency<UEngineTestSubsystemB>();
    RecordEngineTestEvent(TEXT("SubsystemA"), TEXT("Initialize"));
}

void UEngineTestSubsystemA::Deinitialize()
{
    RecordEngineTestEvent(TEXT("SubsystemA"), TEXT("Deinitialize"));
}

IMPLEMENT_CLASS(UEngineTestSubsystemB, "/Script/EngineTests") {}

// Must accept the same outers as the subsystem that depends on it, or that dependency could not be
// created.
bool UEngineTestSubsystemB::ShouldCreateSubsystem(UObject* Outer) const
{
    return Outer && Outer->IsA<UEngineTestGameInstance>();
}

void UEngineTestSubsystemB::Initialize(FSubsystemCollectionBase& Collection)
{
    (void)Collection;
    RecordEngineTestEvent(TEXT("SubsystemB"), TEXT("Initialize"));
}

void UEngineTestSubsystemB::Deinitialize()
{
    RecordEngineTestEvent(TEXT("SubsystemB"), TEXT("Deinitialize"));
}

// ---- Game mode
// ------------------------------------------------------------------------------------

IMPLEMENT_CLASS(AEngineTestGameMode, "/Script/EngineTests")
{
    REFLECT_PROPERTY(Class, bAllowPause);
    // FUNC_Exec makes the function reachable as a console command with its argument parsed from
    // text: "GiveCoins 5" adds 5 to Coins.
    REFLECT_FUNCTION(Class, GiveCoins, {"Amount"}, FUNC_Exec);
}

void AEngineTestGameMode::GiveCoins(int32 Amount)
{
    Coins += Amount;
}

AEngineTestGameMode::AEngineTestGameMode()
{
    DefaultPawnClass = ACharacter::StaticClass();
}

bool AEngineTestGameMode::AllowPausing(APlayerController* PC)
{
    // Both conditions must hold: the flag can forbid pausing but cannot force it when the base
    // class refuses, and a false flag skips the base check.
    return bAllowPause && AGameModeBase::AllowPausing(PC);
}

// ---- Maps
// -----------------------------------------------------------------------------------------

FScopedTestMap::FScopedTestMap(FMapDescription Description) : PackageName(Description.PackageName)
{
    FMapRegistry::Get().Register(static_cast<FMapDescription&&>(Description));
}

FScopedTestMap::~FScopedTestMap()
{
    // Removal is by name alone, so the object should outlive any game that may still travel to the
    // map.
    FMapRegistry::Get().Unregister(PackageName);
}

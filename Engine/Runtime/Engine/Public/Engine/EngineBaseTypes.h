// Tick functions: what the world's tick manager runs in each frame, in tick groups, after their
// prerequisites, at their interval.
//
// Rules a caller must know:
// - A tick function runs only while registered (RegisterTickFunction with a world) and enabled.
//   Actors and components register theirs at begin play and unregister at end play.
// - Groups run in the order of ETickingGroup: pre-physics, start-physics, during-physics,
//   end-physics, post-physics; then the world runs its timers, tickable objects and latent
//   actions; then post-update-work and last-demotable.
// - A tick function runs after every registered prerequisite in the same frame; a prerequisite
//   in a later group moves the function into that group. A component's tick runs after its
//   owner actor's tick when both are in the same group.
// - With a TickInterval above zero the function runs at most once per interval of world time
//   and receives the world time since it last ran (the frame delta the first time).
// - While the world is paused only functions with bTickEvenWhenPaused run.
// - Copying a tick function copies its settings only, never its registration.
#pragma once

#include "Containers/Array.h"
#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"
#include "UObject/WeakObjectPtr.h"

class UWorld;
class AActor;
class UActorComponent;
class FTickTaskManager;

enum ETickingGroup : uint8
{
    TG_PrePhysics,
    TG_StartPhysics,
    TG_DuringPhysics,
    TG_EndPhysics,
    TG_PostPhysics,
    TG_PostUpdateWork,
    TG_LastDemotable,
    TG_NewlySpawned,
    TG_MAX,
};
DECLARE_ENUM(ETickingGroup)

enum ELevelTick : uint8
{
    // Only time advances.
    LEVELTICK_TimeOnly = 0,
    // Only viewports are updated.
    LEVELTICK_ViewportsOnly = 1,
    // Everything ticks.
    LEVELTICK_All = 2,
    // The world is paused: only what ticks even when paused runs.
    LEVELTICK_PauseTick = 3,
};

struct FTickFunction;

// A tick function that must run before another; resolved only while its object lives.
struct ENGINE_API FTickPrerequisite
{
    FTickPrerequisite() = default;
    FTickPrerequisite(UObject* InObject, FTickFunction& InFunction)
        : PrerequisiteObject(InObject), PrerequisiteTickFunction(&InFunction)
    {
    }

    FTickFunction* Get() const;
    bool operator==(const FTickPrerequisite& Other) const
    {
        return PrerequisiteObject == Other.PrerequisiteObject &&
               PrerequisiteTickFunction == Other.PrerequisiteTickFunction;
    }

    FWeakObjectPtr PrerequisiteObject;
    FTickFunction* PrerequisiteTickFunction = nullptr;
};

struct ENGINE_API FTickFunction
{
    DECLARE_STRUCT(FTickFunction)

    FTickFunction() = default;
    FTickFunction(const FTickFunction& Other) { CopySettings(Other); }
    FTickFunction& operator=(const FTickFunction& Other);
    virtual ~FTickFunction();

    // ---- Settings (set before registration; reflected) ---------------------------------------
    ETickingGroup TickGroup = TG_PrePhysics;
    ETickingGroup EndTickGroup = TG_PrePhysics;
    bool bTickEvenWhenPaused = false;
    bool bCanEverTick = false;
    bool bStartWithTickEnabled = true;
    bool bAllowTickOnDedicatedServer = true;
    bool bHighPriority = false;
    // Seconds of world time between runs; 0 runs every frame.
    float TickInterval = 0.0f;

    // ---- Registration ------------------------------------------------------------------------
    // Registers with the world's tick manager; does nothing when already registered or when
    // bCanEverTick is false.
    void RegisterTickFunction(UWorld* World);
    void UnRegisterTickFunction();
    bool IsTickFunctionRegistered() const { return Manager != nullptr; }

    void SetTickFunctionEnable(bool bInEnabled);
    bool IsTickFunctionEnabled() const { return bEnabled; }

    // A group change takes effect from the next frame (a TickGroup written directly while
    // registered is found when the function next runs, and takes effect from the frame after).
    void SetTickGroup(ETickingGroup NewGroup);
    void UpdateTickIntervalAndCoolDown(float NewTickInterval);

    void AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);
    void RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);
    const TArray<FTickPrerequisite>& GetPrerequisites() const { return Prerequisites; }

    // The object this function ticks (for the manager's ordering rules); may be null.
    virtual UObject* GetTickTarget() const { return nullptr; }
    // A tick function that runs before this one without being listed (a component's owner).
    virtual FTickFunction* GetImplicitPrerequisite() const { return nullptr; }
    virtual void ExecuteTick(float DeltaTime, ELevelTick TickType);
    virtual FString DiagnosticMessage() const { return TEXT("FTickFunction"); }

    // World time of the last run; -1 before the first.
    double GetLastTickGameTimeSeconds() const { return LastTickGameTimeSeconds; }

private:
    friend class FTickTaskManager;

    void CopySettings(const FTickFunction& Other);

    TArray<FTickPrerequisite> Prerequisites;
    bool bEnabled = false;

    // Bookkeeping of the tick manager.
    FTickTaskManager* Manager = nullptr;
    // GetTickTarget() when registered: the manager fetches it into the cache ahead of the run.
    NOT_OWNED UObject* CachedTickTarget = nullptr;
    int32 RegistrationIndex = INDEX_NONE;
    ETickingGroup ScheduledGroup = TG_MAX;
    int32 ScheduledIndex = INDEX_NONE;
    ETickingGroup BuiltTickGroup = TG_MAX;
    uint64 RegistrationSerial = 0;
    uint64 LastTickFrame = 0;
    float RelativeTickCooldown = 0.0f;
    double LastTickGameTimeSeconds = -1.0;
};

// Ticks an actor: AActor::TickActor with the delta scaled by the actor's CustomTimeDilation.
struct ENGINE_API FActorTickFunction : public FTickFunction
{
    DECLARE_STRUCT(FActorTickFunction, FTickFunction)

    FActorTickFunction() = default;
    FActorTickFunction(const FActorTickFunction& Other) : FTickFunction(Other) {}
    FActorTickFunction& operator=(const FActorTickFunction& Other)
    {
        FTickFunction::operator=(Other);
        return *this;
    }

    UObject* GetTickTarget() const override;
    void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
    FString DiagnosticMessage() const override;

    NOT_OWNED AActor* Target = nullptr;
};

// Ticks a component: TickComponent with the delta scaled by its owner's CustomTimeDilation.
struct ENGINE_API FActorComponentTickFunction : public FTickFunction
{
    DECLARE_STRUCT(FActorComponentTickFunction, FTickFunction)

    FActorComponentTickFunction() = default;
    FActorComponentTickFunction(const FActorComponentTickFunction& Other) : FTickFunction(Other) {}
    FActorComponentTickFunction& operator=(const FActorComponentTickFunction& Other)
    {
        FTickFunction::operator=(Other);
        return *this;
    }

    UObject* GetTickTarget() const override;
    FTickFunction* GetImplicitPrerequisite() const override;
    void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
    FString DiagnosticMessage() const override;

    NOT_OWNED UActorComponent* Target = nullptr;
};

// FURL: a travel target as the engine writes it, "Map?Key=Value?Flag#Portal". Map is a package
// name ("/Game/Maps/Foo") or a short map name ("Foo").
struct ENGINE_API FURL
{
    FURL() = default;
    // Parses "Map?Options#Portal"; an empty text gives an empty map name.
    explicit FURL(const FString& Text);

    FString Map;
    TArray<FString> Options;
    FString Portal;

    bool HasOption(const FString& Key) const;
    // The value of "Key=Value" (or empty for a flag "Key"); Default when absent.
    FString GetOption(const FString& Key, const FString& Default = FString()) const;
    // Adds or replaces "Key=Value" (or a flag "Key").
    void AddOption(const FString& Option);
    void RemoveOption(const FString& Key);
    // "?A=1?B" (with the leading '?'), or empty.
    FString GetOptionsString() const;
    FString ToString() const;
};

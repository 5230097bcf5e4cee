/*
 * Keeps an ordered list of slow time requests in which the front one acts on the world and its
 * actors while the others wait with their clocks running. EnableSlowTime inserts a request, Tick
 * turns its curves into dilations and drops it when its time is up, and Restore writes its end
 * values when it stops acting. Hit stops share the same outputs: an actor's CustomTimeDilation is
 * the product of a slow time part and a hit stop part, and GetWorldDilation picks which source
 * sets the world's speed. Route changes through these methods, since direct writes to those
 * outputs get overwritten.
 */
#include "Feature/TimeEffect/SlowTimeSubsystem.h"

#include "Data/CurveFloat.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/TimeEffect/SlowTimeInterface.h"
#include "GameFramework/Actor.h"
#include "GameFramework/Character.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY(LogSlowTime);

namespace
{
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
// Floor for blended values in ratio mode, so a blend towards 0 stops at 0.01. Values outside ratio
// mode are not clamped.
constexpr float MinDilation = 0.01f;

// Returns 0 for 0 rather than dividing by it; 0.25 gives 4.
float Reciprocal(float Value)
{
    return Value != 0.0f ? 1.0f / Value : 0.0f;
}

// Lets log lines name a requester that is null or already gone.
FString NameOf(const UObject* Object)
{
    return Object ? Object->GetName() : FString(TEXT("None"));
}
} // namespace

IMPLEMENT_ENUM(ESlowTimeType, "/Script/Production")
{
    Enum.Value(ESlowTimeType::Default, "Default");
    Enum.Value(ESlowTimeType::WitchTime, "WitchTime");
}

IMPLEMENT_STRUCT(SlowTimeDataBase, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TimeDilation, Edit);
    REFLECT_PROPERTY(Struct, EndTimeDilation, Edit);
    REFLECT_PROPERTY(Struct, BlendOption, Edit);
    REFLECT_PROPERTY(Struct, SlowTimeCurve, Edit);
    REFLECT_PROPERTY(Struct, CurrentTimeDilation, CPF_Transient);
}

IMPLEMENT_STRUCT(SlowTimeActorData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Actor, CPF_Transient);
}

IMPLEMENT_STRUCT(SlowTimeDataParameters, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, SlowTimeDuration, Edit);
    REFLECT_PROPERTY(Struct, GlobalTimeDilation, Edit);
    REFLECT_PROPERTY(Struct, EndGlobalTimeDilation, Edit);
    REFLECT_PROPERTY(Struct, GlobalBlendOption, Edit);
    REFLECT_PROPERTY(Struct, GlobalTimeDilationCurve, Edit);
    REFLECT_PROPERTY(Struct, SlowTimeCharacters, Edit);
    REFLECT_PROPERTY(Struct, SlowTimePlayer, Edit);
    REFLECT_PROPERTY(Struct, bUsingTimeRatioForCurve, Edit);
    REFLECT_PROPERTY(Struct, bAutoDisableByDuration, Edit);
    REFLECT_PROPERTY(Struct, bUpdateTimeWithRealTime, Edit);
    REFLECT_PROPERTY(Struct, SlowTimeType, Edit);
}

IMPLEMENT_STRUCT(SlowTimeDataContainer, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, Parameters, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, RequestActor, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CurrentWorldDilation, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Struct, CurrentTime, CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(USlowTimeSubsystem, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_STATIC_FUNCTION(Class, Get, {"WorldContextObject"}, Pure);
    REFLECT_FUNCTION(Class, EnableSlowTime, {"RequestObject", "bIsFirstPriority", "SlowTimeData"}, Callable);
    REFLECT_FUNCTION(Class, DisableSlowTime, {"RequestObject"}, Callable);
    REFLECT_FUNCTION(Class, IsSlowTimeEnabled, {}, Pure);
    REFLECT_FUNCTION(Class, GetSlowTimeType, {}, Pure);
}

USlowTimeSubsystem* USlowTimeSubsystem::Get(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UWorld::GetSubsystem<USlowTimeSubsystem>(World);
}

// Caches the player early if it exists; Tick and Restore look it up again whenever the cached one
// is no longer valid.
void USlowTimeSubsystem::OnWorldBeginPlay(UWorld& InWorld)
{
    Super::OnWorldBeginPlay(InWorld);
    if (!Player.IsValid())
    {
        Player = UGameplayStatics::GetPlayerCharacter(&InWorld, 0);
    }
}

// Drops all state without calling Restore, so no dilation is written to actors or the world during
// shutdown.
void USlowTimeSubsystem::Deinitialize()
{
    Requests.Reset();
    bSlowTimeEnabled = false;
    GlobalHitStops.Reset();
    ActorSlowTimeDilations.Reset();
    ActorHitStopDilations.Reset();
    Super::Deinitialize();
}

// Ticks only while requests are active. Hit stops need no tick because their setters apply the
// result at once.
bool USlowTimeSubsystem::IsTickable() const
{
    return bSlowTimeEnabled && Super::IsTickable();
}

// ---- Requests ----------------------------------------------------------------------------------------

void USlowTimeSubsystem::EnableSlowTime(UObject* RequestObject, bool bIsFirstPriority,
                                        const SlowTimeDataParameters& SlowTimeData)
{
    // One request per object: to replace its values, a requester must first call DisableSlowTime,
    // as StartWitchTime does.
    if (HasSlowTimeRequest(RequestObject))
    {
        UE_LOG(LogSlowTime, Verbose, TEXT("Slow time: %s already holds a request; the new one is ignored"),
               *NameOf(RequestObject));
        return;
    }
    WarnCurveless(SlowTimeData, RequestObject);

    SlowTimeDataContainer Container;
    Container.Parameters = SlowTimeData;
    // Only a starting value; Tick recomputes the dilations of the front request before it applies
    // them.
    Container.Parameters.SlowTimePlayer.CurrentTimeDilation = SlowTimeData.SlowTimePlayer.TimeDilation;
    Container.RequestActor = RequestObject;
    Container.CurrentWorldDilation = SlowTimeData.GlobalTimeDilation;
    Container.CurrentTime = 0.0f;

    int32 Index = Requests.Num();
    // Ordinary requests go to the back. A first priority request goes to the front, but never
    // ahead of a witch time request already there: adding B to [witch, A] gives [witch, B, A],
    // while adding B to [A] gives [B, A].
    if (bIsFirstPriority)
    {
        if (!Requests.IsEmpty() && Requests[0].Parameters.SlowTimeType == ESlowTimeType::WitchTime)
        {
            Index = 1;
        }
        else
        {
            if (!Requests.IsEmpty())
            {
                // The request losing the front place must write its end values now, because later
                // only the front request is restored. Its actors would otherwise keep their slowed
                // rate while it waits.
                Restore(Requests[0]);
            }
            Index = 0;
        }
    }
    // Inserting applies nothing itself; the next Tick writes the new front request's dilations.
    Requests.Insert(MoveTemp(Container), Index);
    bSlowTimeEnabled = true;
    UE_LOG(LogSlowTime, Log,
           TEXT("Slow time: %s requests world dilation %.3f for %.2f s (%s, place %d of %d)"),
           *NameOf(RequestObject), SlowTimeData.GlobalTimeDilation, SlowTimeData.SlowTimeDuration,
           SlowTimeData.SlowTimeType == ESlowTimeType::WitchTime ? TEXT("witch time") : TEXT("default"),
           Index + 1, Requests.Num());
}

void USlowTimeSubsystem::DisableSlowTime(UObject* RequestObject)
{
    // Null means end everything, not a request made without an owner.
    if (!RequestObject)
    {
        bSlowTimeEnabled = false;
        // Only the acting request ever set dilations; the waiting ones have nothing to undo.
        if (!Requests.IsEmpty())
        {
            Restore(Requests[0]);
        }
        Requests.Reset();
        UE_LOG(LogSlowTime, Log, TEXT("Slow time: every request ended"));
        return;
    }
    // Runs backwards so that RemoveAt does not shift entries still to be checked.
    for (int32 Index = Requests.Num() - 1; Index >= 0; --Index)
    {
        if (Requests[Index].RequestActor.Get() != RequestObject)
        {
            continue;
        }
        // Restore has to come before the removal because it reads this entry. If other requests
        // remain, the next one takes over on the following Tick.
        if (Index == 0)
        {
            Restore(Requests[0]);
        }
        Requests.RemoveAt(Index);
        UE_LOG(LogSlowTime, Log, TEXT("Slow time: %s's request ended"), *NameOf(RequestObject));
    }
    // Clearing the flag also stops ticking through IsTickable.
    if (Requests.IsEmpty())
    {
        bSlowTimeEnabled = false;
    }
}

// Returns Default when nothing is active, so callers that must tell idle from a default request
// also need IsSlowTimeEnabled.
ESlowTimeType USlowTimeSubsystem::GetSlowTimeType() const
{
    return bSlowTimeEnabled && !Requests.IsEmpty() ? Requests[0].Parameters.SlowTimeType
                                                   : ESlowTimeType::Default;
}

bool USlowTimeSubsystem::HasSlowTimeRequest(const UObject* RequestObject) const
{
    return FindSlowTimeRequest(RequestObject) != nullptr;
}

// The result points into Requests, so it must not be kept across an insertion or removal.
const SlowTimeDataContainer* USlowTimeSubsystem::FindSlowTimeRequest(const UObject* RequestObject) const
{
    // Without this check, null would match a request whose RequestActor reads as null.
    if (!RequestObject)
    {
        return nullptr;
    }
    for (const SlowTimeDataContainer& Request : Requests)
    {
        if (Request.RequestActor.Get() == RequestObject)
        {
            return &Request;
        }
    }
    return nullptr;
}

// Adds an actor to a request that already exists. Nothing happens if the requester has none or the
// actor is already on its list, whose values are then kept.
void USlowTimeSubsystem::AddSlowTimeActor(UObject* RequestObject, AActor* Actor, float Dilation)
{
    if (!RequestObject || !Actor)
    {
        return;
    }
    for (int32 Index = 0; Index < Requests.Num(); ++Index)
    {
        SlowTimeDataContainer& Request = Requests[Index];
        if (Request.RequestActor.Get() != RequestObject)
        {
            continue;
        }
        for (const SlowTimeActorData& Listed : Request.Parameters.SlowTimeCharacters)
        {
            if (Listed.Actor.Get() == Actor)
            {
                return;
            }
        }
        SlowTimeActorData Data;
        Data.Actor = Actor;
        Data.TimeDilation = Dilation;
        Data.CurrentTimeDilation = Dilation;
        Request.Parameters.SlowTimeCharacters.Add(Data);
        // A waiting request only records the actor. For the front one the dilation is applied at
        // once, against the world's current rate: 0.5 in a world at 0.25 gives the actor 0.5 * 4 =
        // 2.
        if (Index == 0 && bSlowTimeEnabled)
        {
            ApplyActorDilation(Actor, Dilation, UGameplayStatics::GetGlobalTimeDilation(this));
        }
        return;
    }
}

// ---- Dilation of a request ---------------------------------------------------------------------------

float USlowTimeSubsystem::ComputeWorldDilation(const SlowTimeDataParameters& Parameters, float T)
{
    const UCurveFloat* Curve = Parameters.GlobalTimeDilationCurve;
    // Custom without a curve is the way to ask for a constant dilation.
    if (Parameters.GlobalBlendOption == EAlphaBlendOption::Custom && !Curve)
    {
        return Parameters.GlobalTimeDilation;
    }
    // In ratio mode T runs from 0 to 1 and Alpha blends start to end: 0.2 to 1.0 at Alpha 0.5
    // gives 0.6. Otherwise T is in seconds and the curve value multiplies the start value, so a
    // curve value of 2 on 0.2 gives 0.4 and the end value plays no part.
    if (Parameters.bUsingTimeRatioForCurve)
    {
        const float Alpha = FAlphaBlend::AlphaToBlendOption(T, Parameters.GlobalBlendOption, Curve);
        return FMath::Max(MinDilation,
                          Parameters.GlobalTimeDilation +
                              (Parameters.EndGlobalTimeDilation - Parameters.GlobalTimeDilation) * Alpha);
    }
    // Outside ratio mode a blend option needs a curve; without one the start value holds.
    return Curve ? Curve->GetFloatValue(T) * Parameters.GlobalTimeDilation : Parameters.GlobalTimeDilation;
}

// Follows the same rules as ComputeWorldDilation, with the actor's own curve and blend option but
// the request's ratio mode. The result is the rate the actor should appear to run at, before the
// world's dilation is divided out.
float USlowTimeSubsystem::ComputeActorDilation(const SlowTimeDataBase& Data, bool bUsingTimeRatioForCurve,
                                               float T)
{
    const UCurveFloat* Curve = Data.SlowTimeCurve;
    if (Data.BlendOption == EAlphaBlendOption::Custom && !Curve)
    {
        return Data.TimeDilation;
    }
    if (bUsingTimeRatioForCurve)
    {
        const float Alpha = FAlphaBlend::AlphaToBlendOption(T, Data.BlendOption, Curve);
        return FMath::Max(MinDilation,
                          Data.TimeDilation + (Data.EndTimeDilation - Data.TimeDilation) * Alpha);
    }
    // Here too the curve scales the start value and has no floor.
    return Curve ? Curve->GetFloatValue(T) * Data.TimeDilation : Data.TimeDilation;
}

// Gives the curves seconds or a 0 to 1 share of the duration, depending on the mode. After 1.5 s
// of a 3 s request the share is 0.5, and it stays at 1 once the time is exceeded.
float USlowTimeSubsystem::CurveInput(const SlowTimeDataContainer& Request) const
{
    const SlowTimeDataParameters& Parameters = Request.Parameters;
    if (!Parameters.bUsingTimeRatioForCurve)
    {
        return Request.CurrentTime;
    }
    // A zero duration yields 0 instead of a division by zero.
    return Parameters.SlowTimeDuration != 0.0f
               ? FMath::Clamp(Request.CurrentTime / Parameters.SlowTimeDuration, 0.0f, 1.0f)
               : 0.0f;
}

// Computes world, player and listed actors from one T so they stay in step. Results are only
// stored in the request; Tick applies them.
void USlowTimeSubsystem::ComputeActingDilations(SlowTimeDataContainer& Request) const
{
    const float T = CurveInput(Request);
    SlowTimeDataParameters& Parameters = Request.Parameters;
    Request.CurrentWorldDilation = ComputeWorldDilation(Parameters, T);
    Parameters.SlowTimePlayer.CurrentTimeDilation =
        ComputeActorDilation(Parameters.SlowTimePlayer, Parameters.bUsingTimeRatioForCurve, T);
    for (SlowTimeActorData& Listed : Parameters.SlowTimeCharacters)
    {
        Listed.CurrentTimeDilation = ComputeActorDilation(Listed, Parameters.bUsingTimeRatioForCurve, T);
    }
}

// With real time on, the clock ignores dilation, so a 3 s request lasts 3 real seconds however
// slow the world runs. Without a world it falls back to DeltaTime.
void USlowTimeSubsystem::AdvanceTime(SlowTimeDataContainer& Request, float DeltaTime) const
{
    const UWorld* World = GetWorld();
    Request.CurrentTime +=
        Request.Parameters.bUpdateTimeWithRealTime && World ? World->GetDeltaRealSeconds() : DeltaTime;
}

// Writes the end values of a request that stops acting. They go in as plain custom dilations, not
// divided by the world's rate and without asking IsIgnoringSlowTime; an end value of 1 removes the
// actor's slow time part altogether.
void USlowTimeSubsystem::Restore(const SlowTimeDataContainer& Request)
{
    const SlowTimeDataParameters& Parameters = Request.Parameters;
    for (const SlowTimeActorData& Listed : Parameters.SlowTimeCharacters)
    {
        if (AActor* Actor = Listed.Actor.Get())
        {
            SetActorSlowTimeDilation(Actor, Listed.EndTimeDilation);
        }
    }
    if (!Player.IsValid())
    {
        Player = UGameplayStatics::GetPlayerCharacter(this, 0);
    }
    // Comes after the list, so a player who is also listed ends with the SlowTimePlayer value.
    if (AActor* PlayerActor = Player.Get())
    {
        SetActorSlowTimeDilation(PlayerActor, Parameters.SlowTimePlayer.EndTimeDilation);
    }
    SlowTimeWorldDilation = Parameters.EndGlobalTimeDilation;
    // The end value stays on as the world's normal rate after the request is gone, so an end value
    // other than 1 persists until another restore.
    RestingWorldDilation = Parameters.EndGlobalTimeDilation;
    // Must be cleared before ApplyWorldDilation; otherwise GetWorldDilation could still return the
    // slow time value and hide active hit stops.
    bWorldHeld = false;
    ApplyWorldDilation();
    UE_LOG(LogSlowTime, Log, TEXT("Slow time: %s's request restored the world to %.3f"),
           *NameOf(Request.RequestActor.Get()), GetWorldDilation());
}

// ---- Tick ----------------------------------------------------------------------------------------------

void USlowTimeSubsystem::Tick(float DeltaTime)
{
    if (!bSlowTimeEnabled || Requests.IsEmpty())
    {
        return;
    }
    // Computed before the clock moves, so a new front request gets its first frame at time 0, the
    // very start of its curve.
    ComputeActingDilations(Requests[0]);
    AdvanceTime(Requests[0], DeltaTime);
    {
        const SlowTimeDataContainer& Acting = Requests[0];
        if (Acting.Parameters.bAutoDisableByDuration &&
            Acting.CurrentTime >= Acting.Parameters.SlowTimeDuration)
        {
            UE_LOG(LogSlowTime, Log, TEXT("Slow time: %s's request ran out after %.2f s"),
                   *NameOf(Acting.RequestActor.Get()), Acting.CurrentTime);
            // A copy is needed because RemoveAt destroys the element that Acting refers to, and
            // Restore still reads it.
            const SlowTimeDataContainer Ended = Acting;
            Requests.RemoveAt(0);
            // Restoring before the next request applies frees actors that only the ended one had
            // slowed.
            Restore(Ended);
            if (Requests.IsEmpty())
            {
                bSlowTimeEnabled = false;
                return;
            }
            // The successor acts in this same tick. Its clock ran while it waited, so after 2 s in
            // the queue it joins its curve at 2 s, not at the start.
            ComputeActingDilations(Requests[0]);
        }
    }

    // Fetched again because the front entry may have changed above.
    SlowTimeDataContainer& Acting = Requests[0];
    SetWorldDilationFromSlowTime(Acting.CurrentWorldDilation);
    bool bPlayerListed = false;
    if (!Player.IsValid())
    {
        Player = UGameplayStatics::GetPlayerCharacter(this, 0);
    }
    AActor* PlayerActor = Player.Get();
    for (const SlowTimeActorData& Listed : Acting.Parameters.SlowTimeCharacters)
    {
        AActor* Actor = Listed.Actor.Get();
        if (!Actor)
        {
            continue;
        }
        // A listed player uses the values from the list, and the separate SlowTimePlayer entry is
        // then skipped.
        bPlayerListed |= Actor == PlayerActor;
        ApplyActorDilation(Actor, Listed.CurrentTimeDilation, Acting.CurrentWorldDilation);
    }
    if (PlayerActor && !bPlayerListed)
    {
        ApplyActorDilation(PlayerActor, Acting.Parameters.SlowTimePlayer.CurrentTimeDilation,
                           Acting.CurrentWorldDilation);
    }

    // Starts at 1 because the front request's clock was handled above, and runs backwards so
    // removals do not skip an entry.
    for (int32 Index = Requests.Num() - 1; Index >= 1; --Index)
    {
        SlowTimeDataContainer& Waiting = Requests[Index];
        AdvanceTime(Waiting, DeltaTime);
        if (Waiting.Parameters.bAutoDisableByDuration &&
            Waiting.CurrentTime >= Waiting.Parameters.SlowTimeDuration)
        {
            // It never acted (or was restored when it was pushed back): nothing to undo.
            UE_LOG(LogSlowTime, Log, TEXT("Slow time: %s's waiting request ran out"),
                   *NameOf(Waiting.RequestActor.Get()));
            Requests.RemoveAt(Index);
        }
    }
}

// ---- Shared dilation parts -----------------------------------------------------------------------------

bool USlowTimeSubsystem::IsIgnoringSlowTime(const AActor* Actor)
{
    // Actors that do not implement the interface count as affected.
    const ISlowTimeInterface* SlowTime = Cast<ISlowTimeInterface>(Actor);
    return SlowTime && SlowTime->IsIgnoringSlowTime();
}

void USlowTimeSubsystem::ApplyActorDilation(AActor* Actor, float Dilation, float WorldDilation)
{
    if (IsIgnoringSlowTime(Actor))
    {
        return;
    }
    SetActorSlowTimeDilation(Actor, Dilation * Reciprocal(WorldDilation));
}

void USlowTimeSubsystem::SetActorSlowTimeDilation(AActor* Actor, float Dilation)
{
    if (!Actor)
    {
        return;
    }
    // 1 is neutral in the product, so it is stored as no entry.
    if (Dilation == 1.0f)
    {
        ActorSlowTimeDilations.Remove(TWeakObjectPtr<AActor>(Actor));
    }
    else
    {
        ActorSlowTimeDilations.Add(TWeakObjectPtr<AActor>(Actor), Dilation);
    }
    ApplyActorCustomDilation(Actor);
}

void USlowTimeSubsystem::SetHitStopLocalDilation(AActor* Actor, float Dilation)
{
    if (!Actor)
    {
        return;
    }
    // Kept apart from the slow time part so that ending one effect leaves the other in place. It
    // stays until ClearHitStopLocalDilation is called.
    ActorHitStopDilations.Add(TWeakObjectPtr<AActor>(Actor), Dilation);
    ApplyActorCustomDilation(Actor);
}

void USlowTimeSubsystem::ClearHitStopLocalDilation(AActor* Actor)
{
    if (!Actor)
    {
        return;
    }
    ActorHitStopDilations.Remove(TWeakObjectPtr<AActor>(Actor));
    ApplyActorCustomDilation(Actor);
}

void USlowTimeSubsystem::ApplyActorCustomDilation(AActor* Actor)
{
    const TWeakObjectPtr<AActor> Key(Actor);
    const float* SlowPart = ActorSlowTimeDilations.Find(Key);
    const float* HitStopPart = ActorHitStopDilations.Find(Key);
    Actor->CustomTimeDilation = (SlowPart ? *SlowPart : 1.0f) * (HitStopPart ? *HitStopPart : 1.0f);
}

void USlowTimeSubsystem::SetHitStopGlobalDilation(const UObject* Owner, float Dilation)
{
    if (!Owner)
    {
        return;
    }
    bool bFound = false;
    // Each owner has one entry, so a repeated call changes its value instead of stacking a second
    // stop.
    for (FGlobalHitStop& Stop : GlobalHitStops)
    {
        if (Stop.Owner.Get() == Owner)
        {
            Stop.Dilation = Dilation;
            bFound = true;
        }
    }
    if (!bFound)
    {
        GlobalHitStops.Add({TWeakObjectPtr<const UObject>(Owner), Dilation});
    }
    ApplyWorldDilation();
}

void USlowTimeSubsystem::ClearHitStopGlobalDilation(const UObject* Owner)
{
    // Also clears out entries whose owner no longer exists.
    GlobalHitStops.RemoveAll([Owner](const FGlobalHitStop& Stop)
                             { return !Stop.Owner.IsValid() || Stop.Owner.Get() == Owner; });
    ApplyWorldDilation();
}

void USlowTimeSubsystem::SetWorldDilationFromSlowTime(float Dilation)
{
    SlowTimeWorldDilation = Dilation;
    // From now on slow time sets the world's rate and hit stops are passed over until Restore
    // clears this.
    bWorldHeld = true;
    ApplyWorldDilation();
}

// An acting slow time request wins outright, then the lowest live hit stop, then the resting
// value. Stops of 0.3 and 0.05 give 0.05, but with slow time holding 0.2 the result is 0.2.
float USlowTimeSubsystem::GetWorldDilation() const
{
    if (bWorldHeld && bSlowTimeEnabled && !Requests.IsEmpty())
    {
        return SlowTimeWorldDilation;
    }
    float Lowest = 0.0f;
    bool bAnyHitStop = false;
    for (const FGlobalHitStop& Stop : GlobalHitStops)
    {
        if (Stop.Owner.IsValid())
        {
            // The first live stop replaces the initial 0, which would otherwise win every Min.
            Lowest = bAnyHitStop ? FMath::Min(Lowest, Stop.Dilation) : Stop.Dilation;
            bAnyHitStop = true;
        }
    }
    return bAnyHitStop ? Lowest : RestingWorldDilation;
}

void USlowTimeSubsystem::ApplyWorldDilation()
{
    const float Current = UGameplayStatics::GetGlobalTimeDilation(this);
    const float Wanted = GetWorldDilation();
    // Nothing is written or logged when the rate already matches, which keeps the call from Tick
    // cheap.
    if (Current == Wanted)
    {
        return;
    }
    UGameplayStatics::SetGlobalTimeDilation(this, Wanted);
    UE_LOG(LogSlowTime, Verbose, TEXT("World time dilation %.3f -> %.3f"), Current, Wanted);
}

// Only logs; the request is still accepted and holds its start values.
void USlowTimeSubsystem::WarnCurveless(const SlowTimeDataParameters& Parameters, const UObject* RequestObject)
{
    // Ratio mode can evaluate a blend option without a curve, so there is nothing to report.
    if (Parameters.bUsingTimeRatioForCurve)
    {
        return;
    }
    const auto Check = [RequestObject](EAlphaBlendOption Option, const UCurveFloat* Curve, const TCHAR* What)
    {
        // Custom without a curve is left out because it is a deliberate constant, the form
        // StartWitchTime uses when no curves are set.
        if (Option != EAlphaBlendOption::Custom && !Curve)
        {
            UE_LOG(
                LogSlowTime, Warning,
                TEXT("Slow time: %s asks for a blend of the %s dilation without a curve outside ratio mode; "
                     "its start value holds"),
                *NameOf(RequestObject), What);
        }
    };
    Check(Parameters.GlobalBlendOption, Parameters.GlobalTimeDilationCurve, TEXT("world"));
    Check(Parameters.SlowTimePlayer.BlendOption, Parameters.SlowTimePlayer.SlowTimeCurve, TEXT("player"));
    for (const SlowTimeActorData& Listed : Parameters.SlowTimeCharacters)
    {
        Check(Listed.BlendOption, Listed.SlowTimeCurve, TEXT("listed actor"));
    }
}

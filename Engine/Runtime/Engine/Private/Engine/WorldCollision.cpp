// The world's trace, sweep and overlap functions: thin forms over its collision scene.
#include "Components/PrimitiveComponent.h"
#include "Engine/CollisionProfile.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/CollisionScene.h"
#include "Engine/CollisionShape.h"
#include "Engine/HitResult.h"
#include "Engine/OverlapResult.h"
#include "Engine/World.h"
#include "EngineLogs.h"

namespace
{
// A profile's object type and responses as a by-channel filter; false for an unknown profile.
bool FilterFromProfile(FName ProfileName, const FCollisionQueryParams& Params,
                       FCollisionQueryFilter& OutFilter)
{
    // Every by-profile query in the world comes through this lookup. A null result means that no
    // profile has this name, and the caller then answers without touching the scene.
    const FCollisionResponseTemplate* Template = UCollisionProfile::Get()->FindProfile(ProfileName);
    if (!Template)
    {
        // Logged on each call, so a misspelled name in a query that runs every frame repeats this
        // warning every frame.
        UE_LOG(LogCollisionProfile, Warning, TEXT("Scene query: no collision profile named %s"),
               *ProfileName.ToString());
        // OutFilter is left as the caller made it, so a caller must return on false and not query
        // with it.
        return false;
    }
    // The profile's object type takes the place of the trace channel and its response table that
    // of ResponseParam. The query then behaves like a by-channel query made with those two values,
    // and Params passes through unchanged.
    OutFilter = FCollisionQueryFilter::ByChannel(Template->ObjectType, Params,
                                                 FCollisionResponseParams(Template->ResponseToChannels));
    return true;
}

// Answers a line trace or a sweep with one hit: it collects the scene's hits, then copies out the
// first blocking one. OutHit is written on both paths, so nothing from an earlier query survives
// in it.
bool TraceSingle(const FCollisionScene& Scene, FHitResult& OutHit, const FCollisionShape& Shape,
                 const FQuat& Rot, const FVector& Start, const FVector& End,
                 const FCollisionQueryFilter& Filter)
{
    // Single queries run many times a frame (every character's floor, arms, walls): their hit list
    // is the calling thread's scratch array, kept between queries so that a query does not allocate
    // once the array has grown. The scene's trace empties it and calls no game code.
    thread_local TArray<FHitResult> Hits;
    // The list can hold hits that do not block, so a filled list alone does not mean success. The
    // search for a blocking hit below decides the answer.
    Scene.Trace(Shape, Rot, Start, End, Filter, true, Hits);
    if (FCollisionScene::FirstBlockingHit(Hits, OutHit))
    {
        return true;
    }
    // A miss clears whatever the caller's result held before. The trace's ends are filled in after
    // the reset, since the reset would wipe them, and they let a caller read the tested segment
    // even when nothing blocked.
    OutHit = FHitResult();
    OutHit.TraceStart = Start;
    OutHit.TraceEnd = End;
    return false;
}

// Multi queries answer true when the list ends with a block.
bool TraceMulti(const FCollisionScene& Scene, TArray<FHitResult>& OutHits, const FCollisionShape& Shape,
                const FQuat& Rot, const FVector& Start, const FVector& End,
                const FCollisionQueryFilter& Filter)
{
    // The hits go straight into the caller's array and not into a scratch list, because here the
    // whole list is the result.
    Scene.Trace(Shape, Rot, Start, End, Filter, true, OutHits);
    // Testing only the last entry relies on the scene putting a blocking hit at the end. A list of
    // touch, touch, block gives true, while touch, touch gives false although OutHits holds two
    // entries. The empty check must come first, because Last() needs an element.
    return !OutHits.IsEmpty() && OutHits.Last().bBlockingHit;
}

// Collects the overlaps at one pose and answers whether at least one of them blocks. The caller
// gets the full list whatever the answer is.
bool OverlapMulti(const FCollisionScene& Scene, TArray<FOverlapResult>& OutOverlaps,
                  const FCollisionShape& Shape, const FQuat& Rot, const FVector& Pos,
                  const FCollisionQueryFilter& Filter)
{
    Scene.Overlap(Shape, Rot, Pos, Filter, OutOverlaps);
    // Unlike a trace's hits, overlaps are not expected in any order, so a block may stand
    // anywhere. With touch, block, touch the loop returns true at the second entry and leaves all
    // three in the list.
    for (const FOverlapResult& Overlap : OutOverlaps)
    {
        if (Overlap.bBlockingHit)
        {
            return true;
        }
    }
    // False covers both an empty list and a list of touches only. Callers that care about the
    // difference look at the array itself.
    return false;
}

// The shorter overloads pass this on when the caller gives no query parameters. It hands out a
// reference to one shared static object, so no parameters are built per query.
const FCollisionQueryParams& DefaultParams()
{
    return FCollisionQueryParams::DefaultQueryParam;
}

// The counterpart for responses, used by the overloads that take no FCollisionResponseParams.
const FCollisionResponseParams& DefaultResponses()
{
    return FCollisionResponseParams::DefaultResponseParam;
}
} // namespace

// ---- Line traces --------------------------------------------------------------------------------

bool UWorld::LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel,
                                    const FCollisionQueryParams& Params,
                                    const FCollisionResponseParams& ResponseParam) const
{
    // Needed only because the single trace must write its hit somewhere. It is dropped on return,
    // so a test does the same scene work as a full single trace.
    FHitResult Hit;
    return LineTraceSingleByChannel(Hit, Start, End, TraceChannel, Params, ResponseParam);
}

bool UWorld::LineTraceTestByChannel(const FVector& Start, const FVector& End,
                                    ECollisionChannel TraceChannel) const
{
    // Forwards to the full test above, so both forms give the same answer for default parameters.
    return LineTraceTestByChannel(Start, End, TraceChannel, DefaultParams(), DefaultResponses());
}

// The form that does the work for single line traces by channel. The two shorter overloads below
// and the tests above all end here, so a change made here reaches them as well.
bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                      const FCollisionResponseParams& ResponseParam) const
{
    // A line has no orientation, so the rotation is the identity. Otherwise this is the same path
    // that a sweep takes with a real shape.
    return TraceSingle(GetCollisionScene(), OutHit, FCollisionShape::LineShape, FQuat::Identity, Start, End,
                       FCollisionQueryFilter::ByChannel(TraceChannel, Params, ResponseParam));
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      ECollisionChannel TraceChannel,
                                      const FCollisionQueryParams& Params) const
{
    // Only the responses are defaulted here; the caller's own Params still apply.
    return LineTraceSingleByChannel(OutHit, Start, End, TraceChannel, Params, DefaultResponses());
}

bool UWorld::LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      ECollisionChannel TraceChannel) const
{
    return LineTraceSingleByChannel(OutHit, Start, End, TraceChannel, DefaultParams(), DefaultResponses());
}

// True means that the trace ended in a block. On false OutHits may still hold touches, so a caller
// interested in those must read the array and not the return value.
bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                     ECollisionChannel TraceChannel, const FCollisionQueryParams& Params,
                                     const FCollisionResponseParams& ResponseParam) const
{
    return TraceMulti(GetCollisionScene(), OutHits, FCollisionShape::LineShape, FQuat::Identity, Start, End,
                      FCollisionQueryFilter::ByChannel(TraceChannel, Params, ResponseParam));
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                     ECollisionChannel TraceChannel,
                                     const FCollisionQueryParams& Params) const
{
    // Goes to the full overload, so the return value keeps the meaning of a final block.
    return LineTraceMultiByChannel(OutHits, Start, End, TraceChannel, Params, DefaultResponses());
}

bool UWorld::LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                     ECollisionChannel TraceChannel) const
{
    return LineTraceMultiByChannel(OutHits, Start, End, TraceChannel, DefaultParams(), DefaultResponses());
}

// Selects by the object types in ObjectQueryParams and takes no trace channel or response set. The
// answer still depends on a blocking hit being found in the list.
bool UWorld::LineTraceSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                         const FCollisionObjectQueryParams& ObjectQueryParams,
                                         const FCollisionQueryParams& Params) const
{
    // The last argument of ByObjectType is false for the single queries here and true for the
    // multi and overlap ones, so it has to follow the kind of query when code is copied between
    // them.
    return TraceSingle(GetCollisionScene(), OutHit, FCollisionShape::LineShape, FQuat::Identity, Start, End,
                       FCollisionQueryFilter::ByObjectType(ObjectQueryParams, Params, false));
}

bool UWorld::LineTraceMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                        const FCollisionObjectQueryParams& ObjectQueryParams,
                                        const FCollisionQueryParams& Params) const
{
    // The helper's own answer is ignored on purpose of the return below: it speaks of a final
    // block, while this function reports any hit at all.
    TraceMulti(GetCollisionScene(), OutHits, FCollisionShape::LineShape, FQuat::Identity, Start, End,
               FCollisionQueryFilter::ByObjectType(ObjectQueryParams, Params, true));
    // Two hits that are both non-blocking give true here, where the by-channel form would give
    // false for the same list.
    return !OutHits.IsEmpty();
}

bool UWorld::LineTraceSingleByProfile(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                      FName ProfileName, const FCollisionQueryParams& Params) const
{
    // Filled only when the profile is found, and read only after that check has passed.
    FCollisionQueryFilter Filter;
    if (!FilterFromProfile(ProfileName, Params, Filter))
    {
        // TraceSingle is not reached on this path, so the old hit has to be cleared here. Unlike
        // an ordinary miss, TraceStart and TraceEnd are not set to the requested segment.
        OutHit = FHitResult();
        return false;
    }
    return TraceSingle(GetCollisionScene(), OutHit, FCollisionShape::LineShape, FQuat::Identity, Start, End,
                       Filter);
}

bool UWorld::LineTraceMultiByProfile(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                     FName ProfileName, const FCollisionQueryParams& Params) const
{
    FCollisionQueryFilter Filter;
    // Emptied before the lookup, so an unknown profile leaves an empty list and not the hits of an
    // earlier query. Reset keeps the array's memory for reuse.
    OutHits.Reset();
    if (!FilterFromProfile(ProfileName, Params, Filter))
    {
        return false;
    }
    // With a known profile the answer follows the by-channel rule: true only when the last hit
    // blocks.
    return TraceMulti(GetCollisionScene(), OutHits, FCollisionShape::LineShape, FQuat::Identity, Start, End,
                      Filter);
}

// ---- Sweeps -------------------------------------------------------------------------------------

bool UWorld::SweepTestByChannel(const FVector& Start, const FVector& End, const FQuat& Rot,
                                ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                                const FCollisionQueryParams& Params,
                                const FCollisionResponseParams& ResponseParam) const
{
    // A throwaway result, as in the line trace test: only the yes or no of the single sweep is
    // passed on.
    FHitResult Hit;
    return SweepSingleByChannel(Hit, Start, End, Rot, TraceChannel, CollisionShape, Params, ResponseParam);
}

// The full single sweep by channel, to which the test above and the two shorter overloads below
// lead. A miss returns false with OutHit reset and its trace ends filled in.
bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  const FQuat& Rot, ECollisionChannel TraceChannel,
                                  const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                  const FCollisionResponseParams& ResponseParam) const
{
    // Differs from the line trace only in the shape and rotation handed on. One rotation serves
    // the whole sweep, so the shape does not turn between Start and End.
    return TraceSingle(GetCollisionScene(), OutHit, CollisionShape, Rot, Start, End,
                       FCollisionQueryFilter::ByChannel(TraceChannel, Params, ResponseParam));
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  const FQuat& Rot, ECollisionChannel TraceChannel,
                                  const FCollisionShape& CollisionShape,
                                  const FCollisionQueryParams& Params) const
{
    return SweepSingleByChannel(OutHit, Start, End, Rot, TraceChannel, CollisionShape, Params,
                                DefaultResponses());
}

bool UWorld::SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  const FQuat& Rot, ECollisionChannel TraceChannel,
                                  const FCollisionShape& CollisionShape) const
{
    // Defaults both parameter sets at once and jumps straight to the full overload, without
    // passing through the middle one.
    return SweepSingleByChannel(OutHit, Start, End, Rot, TraceChannel, CollisionShape, DefaultParams(),
                                DefaultResponses());
}

// Follows the multi line trace: the hits land in OutHits, and the result is true only if the last
// of them blocks.
bool UWorld::SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 const FQuat& Rot, ECollisionChannel TraceChannel,
                                 const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params,
                                 const FCollisionResponseParams& ResponseParam) const
{
    return TraceMulti(GetCollisionScene(), OutHits, CollisionShape, Rot, Start, End,
                      FCollisionQueryFilter::ByChannel(TraceChannel, Params, ResponseParam));
}

bool UWorld::SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 const FQuat& Rot, ECollisionChannel TraceChannel,
                                 const FCollisionShape& CollisionShape,
                                 const FCollisionQueryParams& Params) const
{
    return SweepMultiByChannel(OutHits, Start, End, Rot, TraceChannel, CollisionShape, Params,
                               DefaultResponses());
}

bool UWorld::SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 const FQuat& Rot, ECollisionChannel TraceChannel,
                                 const FCollisionShape& CollisionShape) const
{
    // The rotation, shape and channel stay the caller's; only the query parameters and responses
    // come from the shared defaults.
    return SweepMultiByChannel(OutHits, Start, End, Rot, TraceChannel, CollisionShape, DefaultParams(),
                               DefaultResponses());
}

bool UWorld::SweepSingleByObjectType(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                     const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
                                     const FCollisionShape& CollisionShape,
                                     const FCollisionQueryParams& Params) const
{
    // Uses the single-query value false for ByObjectType, like the line trace by object type.
    return TraceSingle(GetCollisionScene(), OutHit, CollisionShape, Rot, Start, End,
                       FCollisionQueryFilter::ByObjectType(ObjectQueryParams, Params, false));
}

bool UWorld::SweepMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                    const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
                                    const FCollisionShape& CollisionShape,
                                    const FCollisionQueryParams& Params) const
{
    // Called for the list it fills. Its return value would miss the case where objects were found
    // but none of them blocks.
    TraceMulti(GetCollisionScene(), OutHits, CollisionShape, Rot, Start, End,
               FCollisionQueryFilter::ByObjectType(ObjectQueryParams, Params, true));
    // Any object found counts, so true does not promise that the sweep was stopped.
    return !OutHits.IsEmpty();
}

bool UWorld::SweepSingleByProfile(FHitResult& OutHit, const FVector& Start, const FVector& End,
                                  const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape,
                                  const FCollisionQueryParams& Params) const
{
    FCollisionQueryFilter Filter;
    if (!FilterFromProfile(ProfileName, Params, Filter))
    {
        // Keeps a reused result from showing an old hit when the profile name is unknown. The
        // warning has already been logged by the lookup.
        OutHit = FHitResult();
        return false;
    }
    return TraceSingle(GetCollisionScene(), OutHit, CollisionShape, Rot, Start, End, Filter);
}

bool UWorld::SweepMultiByProfile(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End,
                                 const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape,
                                 const FCollisionQueryParams& Params) const
{
    FCollisionQueryFilter Filter;
    // Has to precede the lookup, since the early return below would otherwise hand back the
    // caller's old entries.
    OutHits.Reset();
    if (!FilterFromProfile(ProfileName, Params, Filter))
    {
        return false;
    }
    return TraceMulti(GetCollisionScene(), OutHits, CollisionShape, Rot, Start, End, Filter);
}

// ---- Overlaps -----------------------------------------------------------------------------------

bool UWorld::OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot,
                                          ECollisionChannel TraceChannel,
                                          const FCollisionShape& CollisionShape,
                                          const FCollisionQueryParams& Params,
                                          const FCollisionResponseParams& ResponseParam) const
{
    // Gathers every overlap although only the answer is wanted; the list is dropped on return.
    TArray<FOverlapResult> Overlaps;
    // The helper takes rotation before position, the reverse of the public functions. Its answer
    // is used as it is, so a pose that meets touches but no block gives false.
    return OverlapMulti(GetCollisionScene(), Overlaps, CollisionShape, Rot, Pos,
                        FCollisionQueryFilter::ByChannel(TraceChannel, Params, ResponseParam));
}

bool UWorld::OverlapAnyTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel,
                                     const FCollisionShape& CollisionShape,
                                     const FCollisionQueryParams& Params,
                                     const FCollisionResponseParams& ResponseParam) const
{
    TArray<FOverlapResult> Overlaps;
    // The blocking answer is ignored here, because a touch counts as much as a block for this
    // test.
    OverlapMulti(GetCollisionScene(), Overlaps, CollisionShape, Rot, Pos,
                 FCollisionQueryFilter::ByChannel(TraceChannel, Params, ResponseParam));
    // One touching overlap is enough for true, where OverlapBlockingTestByChannel would return
    // false for the same pose.
    return !Overlaps.IsEmpty();
}

// The full overlap query by channel, which the two overloads below forward to. False does not mean
// that OutOverlaps is empty: it may hold touches.
bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                                   ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                                   const FCollisionQueryParams& Params,
                                   const FCollisionResponseParams& ResponseParam) const
{
    return OverlapMulti(GetCollisionScene(), OutOverlaps, CollisionShape, Rot, Pos,
                        FCollisionQueryFilter::ByChannel(TraceChannel, Params, ResponseParam));
}

bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                                   ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape,
                                   const FCollisionQueryParams& Params) const
{
    return OverlapMultiByChannel(OutOverlaps, Pos, Rot, TraceChannel, CollisionShape, Params,
                                 DefaultResponses());
}

bool UWorld::OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                                   ECollisionChannel TraceChannel,
                                   const FCollisionShape& CollisionShape) const
{
    // Supplies both defaults, so the outcome equals a call to the full overload with the shared
    // default objects.
    return OverlapMultiByChannel(OutOverlaps, Pos, Rot, TraceChannel, CollisionShape, DefaultParams(),
                                 DefaultResponses());
}

bool UWorld::OverlapAnyTestByObjectType(const FVector& Pos, const FQuat& Rot,
                                        const FCollisionObjectQueryParams& ObjectQueryParams,
                                        const FCollisionShape& CollisionShape,
                                        const FCollisionQueryParams& Params) const
{
    TArray<FOverlapResult> Overlaps;
    // The multi form by object type already answers whether anything was found, so its result
    // needs no further check.
    return OverlapMultiByObjectType(Overlaps, Pos, Rot, ObjectQueryParams, CollisionShape, Params);
}

bool UWorld::OverlapMultiByObjectType(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos,
                                      const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams,
                                      const FCollisionShape& CollisionShape,
                                      const FCollisionQueryParams& Params) const
{
    // Only the filled list matters here; the blocking answer is replaced by the count check below.
    OverlapMulti(GetCollisionScene(), OutOverlaps, CollisionShape, Rot, Pos,
                 FCollisionQueryFilter::ByObjectType(ObjectQueryParams, Params, true));
    // Matches the traces by object type: presence in the list decides, not the blocking flag.
    return !OutOverlaps.IsEmpty();
}

bool UWorld::OverlapMultiByProfile(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot,
                                   FName ProfileName, const FCollisionShape& CollisionShape,
                                   const FCollisionQueryParams& Params) const
{
    FCollisionQueryFilter Filter;
    // Clears old overlaps first, so that a false return for an unknown profile comes with an empty
    // list.
    OutOverlaps.Reset();
    if (!FilterFromProfile(ProfileName, Params, Filter))
    {
        return false;
    }
    // For a known profile, true means that at least one overlap blocks, and touches alone give
    // false with a filled list.
    return OverlapMulti(GetCollisionScene(), OutOverlaps, CollisionShape, Rot, Pos, Filter);
}

bool UWorld::ComponentOverlapMulti(TArray<FOverlapResult>& OutOverlaps, const UPrimitiveComponent* PrimComp,
                                   const FVector& Pos, const FQuat& Rot,
                                   const FComponentQueryParams& Params) const
{
    // Done ahead of the null check, so a missing component also leaves the caller with an empty
    // list.
    OutOverlaps.Reset();
    if (!PrimComp)
    {
        return false;
    }
    // The component runs the query itself, in this world and at the given pose, which need not be
    // its current one. Its own object type serves as the channel.
    return PrimComp->ComponentOverlapMulti(OutOverlaps, this, Pos, Rot, PrimComp->GetCollisionObjectType(),
                                           Params);
}

/*
 * Keeps behaviour state that agents of one room share, stored by room and then by gameplay tag,
 * separately for each world. FindOrAddState creates a state on first use and hands out a reference
 * for the caller to change, and ClearRoom drops a room's whole set. The dump functions turn
 * cooldowns, burst counts and fail streaks into text, for one world or for every loaded one, and
 * change nothing.
 */
#include "Feature/EnemyAI/BehaviorTree/SharedBehaviorKeySubsystem.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectIterator.h"

IMPLEMENT_STRUCT(SharedBehaviorKeyState, "/Script/Production") {}
IMPLEMENT_CLASS(USharedBehaviorKeySubsystem, "/Script/Production") {}

namespace
{
const TCHAR* WorldTypeName(EWorldType::Type Type)
{
    switch (Type)
    {
    case EWorldType::None:
        return TEXT("None");
    case EWorldType::Game:
        return TEXT("Game");
    case EWorldType::Editor:
        return TEXT("Editor");
    case EWorldType::PIE:
        return TEXT("PIE");
    case EWorldType::EditorPreview:
        return TEXT("EditorPreview");
    case EWorldType::GamePreview:
        return TEXT("GamePreview");
    case EWorldType::GameRPC:
        return TEXT("GameRPC");
    case EWorldType::Inactive:
        return TEXT("Inactive");
    }
    return TEXT("Unknown");
}

FString CooldownText(const SharedBehaviorKeyState& State, const UWorld* World)
{
    // An ArmedTime above zero means the key was armed; how much can be said then depends on having
    // a world clock and a cooldown length.
    if (State.ArmedTime > 0.0)
    {
        if (!World)
        {
            return FString::Printf(TEXT("armed at t=%.2f (world time unavailable)"), State.ArmedTime);
        }
        const double Now = World->GetTimeSeconds();
        if (State.Cooldown > 0.0)
        {
            // Armed at 10 with a cooldown of 5: at time 12, Left is 5 - 2 = 3; at 17 it is -2,
            // shown as ready 2.00s ago.
            const double Left = State.Cooldown - (Now - State.ArmedTime);
            return Left > 0.0 ? FString::Printf(TEXT("%.2fs left of %.2fs"), Left, State.Cooldown)
                              : FString::Printf(TEXT("READY (%.2fs ago)"), -Left);
        }
        return FString::Printf(TEXT("armed %.2fs ago (cooldown unknown)"), Now - State.ArmedTime);
    }
    // For a key that was never armed, the burst count alone tells an idle one from one partly
    // used.
    return State.BurstUsed < 1 ? FString(TEXT("idle (never armed)"))
                               : FString::Printf(TEXT("mid-burst (%d spent)"), State.BurstUsed);
}
} // namespace

USharedBehaviorKeySubsystem* USharedBehaviorKeySubsystem::Get(const UObject* WorldContextObject)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    // Null without a context object or a world, so callers must test the result.
    return World ? World->GetSubsystem<USharedBehaviorKeySubsystem>() : nullptr;
}

bool USharedBehaviorKeySubsystem::IsTickable() const
{
    const UWorld* World = GetWorld();
    if (!World || !Super::IsTickable())
    {
        return false;
    }
    // Only worlds in which play runs may tick; edited, editor-preview and inactive worlds do not.
    switch (World->WorldType)
    {
    case EWorldType::Game:
    case EWorldType::PIE:
    case EWorldType::GamePreview:
    case EWorldType::GameRPC:
        return true;
    default:
        return false;
    }
}

// The reference points into nested maps, so a later insertion or ClearRoom can invalidate it. Use
// it at once and do not store it.
SharedBehaviorKeyState& USharedBehaviorKeySubsystem::FindOrAddState(const AActor* Room, FGameplayTag Key)
{
    // The weak key does not keep the room alive, and a null room is a usable key that groups all
    // roomless agents. The const_cast only serves to build the key.
    const TWeakObjectPtr<AActor> RoomKey(const_cast<AActor*>(Room));
    return States.FindOrAdd(RoomKey).FindOrAdd(Key);
}

void USharedBehaviorKeySubsystem::ClearRoom(const AActor* Room)
{
    if (!Room)
    {
        return; // the roomless group is never cleared
    }
    // Without this call, the states of a destroyed room stay in the map and show up as stale in
    // the dump.
    States.Remove(TWeakObjectPtr<AActor>(const_cast<AActor*>(Room)));
}

FString USharedBehaviorKeySubsystem::DumpSharedBehaviorKeys() const
{
    if (States.IsEmpty())
    {
        return TEXT("Shared behavior keys: (none)");
    }
    const UWorld* World = GetWorld();
    FString Text = TEXT("Shared behavior keys:");
    for (const auto& [Room, Keys] : States)
    {
        FString Label;
        // Tells three cases apart: a live room shows its name, a pointer that was set but no
        // longer resolves is a destroyed room, and one that is explicitly null is the roomless
        // group.
        if (const AActor* Resolved = Room.Get())
        {
            Label = Resolved->GetName();
        }
        else if (!Room.IsExplicitlyNull())
        {
            Label = TEXT("<destroyed>  (stale - room ended without clearing)");
        }
        else
        {
            Label = TEXT("<no combat room>  (roomless agents - never auto-cleared)");
        }
        Text += FString::Printf(TEXT("\n  Room: %s"), *Label);
        for (const auto& [Key, State] : Keys)
        {
            // The cooldown text is padded to 34 columns so that the fields after it line up.
            Text += FString::Printf(TEXT("\n    cooldown: %-34s burst used: %d   fail streak: %d   %s"),
                                    *CooldownText(State, World), State.BurstUsed, State.FailStreak,
                                    *Key.GetTagName().ToString());
        }
    }
    return Text;
}

FString USharedBehaviorKeySubsystem::DumpEveryWorld(const UWorld* ConsoleWorld)
{
    FString Text;
    // Visits all loaded worlds, because a PIE session can hold a server world and client worlds,
    // each with its own states.
    for (TObjectIterator<UWorld> It; It; ++It)
    {
        const UWorld* World = *It;
        const USharedBehaviorKeySubsystem* Subsystem = World->GetSubsystem<USharedBehaviorKeySubsystem>();
        if (!Subsystem)
        {
            continue;
        }
        // ConsoleWorld is used only for this mark; null marks no world.
        Text += FString::Printf(TEXT("\n=== World: %s (%s)%s ===\n%s"), *World->GetName(),
                                WorldTypeName(World->WorldType), World == ConsoleWorld ? TEXT(" [console world]") : TEXT(""),
                                *Subsystem->DumpSharedBehaviorKeys());
    }
    return Text.IsEmpty() ? FString(TEXT("CVNK.DumpSharedBehaviorKeys: no world had the subsystem.")) : Text;
}

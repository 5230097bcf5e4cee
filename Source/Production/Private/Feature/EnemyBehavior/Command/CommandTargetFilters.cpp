/*
 * Filters that narrow the list of enemies a command is sent to, each rewriting the array it is
 * given. Some test every enemy on its own, by class, character type, distance, screen position,
 * named actor or weapons; others pick a number of them by distance or at random. They drop entries
 * that no longer resolve, and the survivors keep their order except where picking by distance
 * sorts them. A filter with an empty list, or without the actor or viewport it measures by, leaves
 * nobody. The summaries describe a filter's settings in one line of text.
 */
#include "Feature/EnemyBehavior/Command/CommandTargetFilters.h"

#include "Engine/World.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/GameCoreLibrary.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

namespace
{
using FTargets = TArray<TWeakObjectPtr<ACharacterAIBase>>;
constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;

// The entries that still resolve, in order.
FTargets ValidTargets(const FTargets& Targets)
{
    FTargets Valid;
    Valid.Reserve(Targets.Num());
    for (const TWeakObjectPtr<ACharacterAIBase>& Target : Targets)
    {
        if (Target.IsValid())
        {
            Valid.Add(Target);
        }
    }
    return Valid;
}

// Keeps the valid targets the predicate accepts, in order.
template <typename PredicateType> void KeepIf(FTargets& Targets, PredicateType&& Keep)
{
    FTargets Kept;
    // The loop runs over a copy of resolved entries, so the predicate can take a reference and
    // Targets is replaced only once the loop is done.
    for (const TWeakObjectPtr<ACharacterAIBase>& Target : ValidTargets(Targets))
    {
        if (Keep(*Target.Get()))
        {
            Kept.Add(Target);
        }
    }
    Targets = MoveTemp(Kept);
}

// Something of the sender's world to look the player up with: the sender, else a target.
const UObject* WorldContextOf(const AActor* CommandSender, const FTargets& Targets)
{
    if (IsValid(CommandSender))
    {
        return CommandSender;
    }
    for (const TWeakObjectPtr<ACharacterAIBase>& Target : Targets)
    {
        if (Target.IsValid())
        {
            return Target.Get();
        }
    }
    return nullptr;
}

// The actor the distance filters measure from; null when there is none.
AActor* ReferenceActor(ECommandTargetFilterReferenceActorType Type, AActor* CommandSender,
                       const FTargets& Targets)
{
    // There is no fallback to the player here: a missing sender gives null, and the filters then
    // empty the list.
    if (Type == ECommandTargetFilterReferenceActorType::CommandSender)
    {
        return IsValid(CommandSender) ? CommandSender : nullptr;
    }
    const UObject* Context = WorldContextOf(CommandSender, Targets);
    // The first player's character; it can be null as well, for instance while that player has no
    // character.
    return Context ? UGameplayStatics::GetPlayerCharacter(Context, 0) : nullptr;
}

FString EnumDisplayName(const UEnum* Enum, int64 Value)
{
    return Enum ? Enum->GetDisplayNameStringByValue(Value) : FString();
}

// An empty list is spelled out, as in "Filter By Class: Empty", so that a filter that lets nobody
// through can be told apart in the text.
FString JoinOrEmpty(const TArray<FString>& Parts, const TCHAR* Prefix)
{
    return FString(Prefix) + (Parts.IsEmpty() ? FString(TEXT("Empty")) : FString::Join(Parts, TEXT(", ")));
}
} // namespace

// ---- Class --------------------------------------------------------------------------------------

IMPLEMENT_CLASS(UCommandTargetFilterClass, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TargetClasses, Edit);
}

// One matching class is enough, and subclasses match too. Unset entries match nothing, so an empty
// list or one with only unset entries removes everyone.
void UCommandTargetFilterClass::ApplyFilter(AActor* CommandSender, FTargets& Targets)
{
    (void)CommandSender;
    KeepIf(Targets,
           [this](const ACharacterAIBase& Enemy)
           {
               return TargetClasses.ContainsByPredicate([&Enemy](const TSubclassOf<ACharacterAIBase>& Class)
                                                        { return Class.Get() && Enemy.IsA(Class.Get()); });
           });
}

FString UCommandTargetFilterClass::GetSummary() const
{
    TArray<FString> Names;
    for (const TSubclassOf<ACharacterAIBase>& Class : TargetClasses)
    {
        Names.Add(Class.Get() ? Class.Get()->GetName() : FString(TEXT("None")));
    }
    return JoinOrEmpty(Names, TEXT("Filter By Class: "));
}

// ---- Character type -----------------------------------------------------------------------------

IMPLEMENT_CLASS(UCommandTargetFilterCharacterType, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CharacterTypes, Edit);
}

// Accepts only tags strictly below the root. The dot in the prefix matters: for a root "X", the
// tag "X.Y" passes, "X" is too short, and "XY.Z" fails because its first two characters are not
// "X.". The comparison ignores case, as FString's operator does.
bool UCommandTargetFilterCharacterType::IsUsableCharacterType(const FGameplayTag& Tag)
{
    if (!Tag.IsValid())
    {
        return false;
    }
    const FString Name = Tag.ToString();
    const FString Prefix = FString(CharacterTypeRoot) + TEXT(".");
    return Name.Len() > Prefix.Len() && Name.Left(Prefix.Len()) == Prefix;
}

void UCommandTargetFilterCharacterType::ApplyFilter(AActor* CommandSender, FTargets& Targets)
{
    (void)CommandSender;
    // The tags are checked once, ahead of the enemies, since the result does not depend on the
    // enemy. If none is usable, nobody is kept.
    TArray<FGameplayTag> Usable;
    for (const FGameplayTag& Tag : CharacterTypes)
    {
        if (IsUsableCharacterType(Tag))
        {
            Usable.Add(Tag);
        }
    }
    KeepIf(Targets,
           [&Usable](const ACharacterAIBase& Enemy)
           {
               // HasTag also accepts a parent: an enemy tagged with a child of the listed tag
               // passes.
               return Usable.ContainsByPredicate([&Enemy](const FGameplayTag& Tag)
                                                 { return Enemy.CharacterTypes.HasTag(Tag); });
           });
}

FString UCommandTargetFilterCharacterType::GetSummary() const
{
    TArray<FString> Names;
    for (const FGameplayTag& Tag : CharacterTypes)
    {
        // Tags that ApplyFilter ignores are shown as Invalid, which makes a wrong setting visible.
        Names.Add(IsUsableCharacterType(Tag) ? Tag.GetTagLeafName().ToString() : FString(TEXT("Invalid")));
    }
    return JoinOrEmpty(Names, TEXT("Filter By Character Type: "));
}

// ---- Distance -----------------------------------------------------------------------------------

IMPLEMENT_CLASS(UCommandTargetFilterDistance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, MinDistance, Edit);
    REFLECT_PROPERTY(Class, MaxDistance, Edit);
    REFLECT_PROPERTY(Class, ReferenceActorType, Edit);
}

// Without an actor to measure from, the list is emptied instead of being passed on unfiltered.
void UCommandTargetFilterDistance::ApplyFilter(AActor* CommandSender, FTargets& Targets)
{
    const AActor* Reference = ReferenceActor(ReferenceActorType, CommandSender, Targets);
    if (!Reference)
    {
        Targets.Empty();
        return;
    }
    KeepIf(Targets,
           [this, Reference](const ACharacterAIBase& Enemy)
           {
               const float Distance = DistanceBetween(&Enemy, Reference);
               // Both limits belong to the range: with 200 and 500, enemies at exactly 200 and
               // exactly 500 stay. A minimum above the maximum keeps nobody.
               return MinDistance <= Distance && !(Distance > MaxDistance);
           });
}

FString UCommandTargetFilterDistance::GetSummary() const
{
    return FString::Printf(TEXT("Filter By Distance: [%f, %f] to %s"), MinDistance, MaxDistance,
                           *EnumDisplayName(StaticEnum<ECommandTargetFilterReferenceActorType>(),
                                            static_cast<int64>(ReferenceActorType)));
}

// ---- Camera view --------------------------------------------------------------------------------

IMPLEMENT_CLASS(UCommandTargetFilterInCameraView, "/Script/Production") {}

// Measures by the world's first player controller, whichever enemy sends the command. The sender
// or a target serves only to find the world.
void UCommandTargetFilterInCameraView::ApplyFilter(AActor* CommandSender, FTargets& Targets)
{
    const UObject* Context = WorldContextOf(CommandSender, Targets);
    const UWorld* World = Context ? Context->GetWorld() : nullptr;
    const APlayerController* Controller = World ? World->GetFirstPlayerController() : nullptr;
    // The size stays at zero without a world, a controller or a local viewport, so the single test
    // below covers all of these cases.
    int32 Width = 0;
    int32 Height = 0;
    if (Controller && Controller->IsLocalController())
    {
        Controller->GetViewportSize(Width, Height);
    }
    if (Width <= 0 || Height <= 0)
    {
        Targets.Empty();
        return;
    }
    KeepIf(Targets,
           [Controller, Width, Height](const ACharacterAIBase& Enemy)
           {
               FVector2D Screen;
               // Only the actor's location is projected: an enemy partly in view is dropped if
               // that point lies off screen, and one behind a wall is kept, since nothing tests
               // for obstacles. Projection fails for points behind the camera. The screen's edges
               // count as inside.
               return Controller->ProjectWorldLocationToScreen(FGameCoreLibrary::ActorLocation(&Enemy),
                                                               Screen, false) &&
                      Screen.X >= 0.0 && Screen.X <= Width && Screen.Y >= 0.0 && Screen.Y <= Height;
           });
}

FString UCommandTargetFilterInCameraView::GetSummary() const
{
    return TEXT("Filter In Camera View");
}

// ---- Pick by distance ---------------------------------------------------------------------------

IMPLEMENT_CLASS(UCommandTargetFilterPickByDistance, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AmountToPick, Edit);
    REFLECT_PROPERTY(Class, PickPolicy, Edit);
    REFLECT_PROPERTY(Class, ReferenceActorType, Edit);
}

void UCommandTargetFilterPickByDistance::ApplyFilter(AActor* CommandSender, FTargets& Targets)
{
    const AActor* Reference = ReferenceActor(ReferenceActorType, CommandSender, Targets);
    if (!Reference)
    {
        // Nothing to measure from: like the distance filter, nobody is picked.
        Targets.Empty();
        return;
    }
    // Stale entries go first: the comparison below measures from real actors, and a dead entry
    // must not use up one of the picks.
    FTargets Sorted = ValidTargets(Targets);
    const bool bFarthestFirst = PickPolicy == ECommandTargetFilterPickByDistancePolicy::Farthest;
    // A stable sort keeps enemies at equal distance in their incoming order, so ties go to the one
    // listed first.
    Sorted.StableSort(
        [Reference, bFarthestFirst](const TWeakObjectPtr<ACharacterAIBase>& First,
                                    const TWeakObjectPtr<ACharacterAIBase>& Second)
        {
            const float A = DistanceBetween(First.Get(), Reference);
            const float B = DistanceBetween(Second.Get(), Reference);
            // Both comparisons are strict, as a sort predicate requires; with >= two equal
            // distances would each claim to come first.
            return bFarthestFirst ? A > B : A < B;
        });
    // The amount is held between zero and the number available: asking for 5 of 3 gives 3, and a
    // negative amount gives none. The nearest or farthest come first, so cutting the tail keeps
    // the right ones.
    Sorted.SetNum(FMath::Clamp(AmountToPick, 0, Sorted.Num()));
    Targets = MoveTemp(Sorted);
}

FString UCommandTargetFilterPickByDistance::GetSummary() const
{
    return FString::Printf(TEXT("Pick By Distance: %d %s to %s"), AmountToPick,
                           *EnumDisplayName(StaticEnum<ECommandTargetFilterPickByDistancePolicy>(),
                                            static_cast<int64>(PickPolicy)),
                           *EnumDisplayName(StaticEnum<ECommandTargetFilterReferenceActorType>(),
                                            static_cast<int64>(ReferenceActorType)));
}

// ---- Pick random --------------------------------------------------------------------------------

IMPLEMENT_CLASS(UCommandTargetFilterPickRandom, "/Script/Production")
{
    REFLECT_PROPERTY(Class, AmountToPick, Edit);
}

void UCommandTargetFilterPickRandom::ApplyFilter(AActor* CommandSender, FTargets& Targets)
{
    (void)CommandSender;
    const FTargets Valid = ValidTargets(Targets);
    // Gives one flag per valid target. It is sized by the filtered list, so flag and target share
    // an index; sizing it by Targets could spend picks on stale entries.
    const TArray<bool> Picked = FGameCoreLibrary::GetRandomSelectorArray(AmountToPick, Valid.Num());
    Targets.Reset();
    for (int32 Index = 0; Index < Valid.Num(); ++Index)
    {
        // An index beyond the returned flags counts as not picked. Walking in index order keeps
        // the chosen enemies in their incoming order.
        if (Picked.IsValidIndex(Index) && Picked[Index])
        {
            Targets.Add(Valid[Index]);
        }
    }
}

FString UCommandTargetFilterPickRandom::GetSummary() const
{
    return FString::Printf(TEXT("Pick Random: %d"), AmountToPick);
}

// ---- Pick specific ------------------------------------------------------------------------------

IMPLEMENT_CLASS(UCommandTargetFilterPickSpecific, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SpecificTargets, Edit);
}

// Keeps listed enemies that are already among the targets; it never adds one. A soft pointer's Get
// does not load anything, so an entry whose actor is not loaded matches nobody.
void UCommandTargetFilterPickSpecific::ApplyFilter(AActor* CommandSender, FTargets& Targets)
{
    (void)CommandSender;
    KeepIf(Targets,
           [this](const ACharacterAIBase& Enemy)
           {
               return SpecificTargets.ContainsByPredicate(
                   [&Enemy](const TSoftObjectPtr<ACharacterAIBase>& Entry) { return Entry.Get() == &Enemy; });
           });
}

FString UCommandTargetFilterPickSpecific::GetSummary() const
{
    TArray<FString> Names;
    for (const TSoftObjectPtr<ACharacterAIBase>& Entry : SpecificTargets)
    {
        const ACharacterAIBase* Enemy = Entry.Get();
        // "None" stands for an unset entry as well as for an actor that is not loaded at the
        // moment.
        Names.Add(Enemy ? Enemy->GetName() : FString(TEXT("None")));
    }
    return JoinOrEmpty(Names, TEXT("Pick Specific: "));
}

// ---- Weapon type --------------------------------------------------------------------------------

IMPLEMENT_STRUCT(CommandTargetFilterWeaponTypeParams, "/Script/Production")
{
    // Each flag decides whether the weapon type next to it counts; with the flag off, that hand
    // may hold anything.
    REFLECT_PROPERTY(Struct, bFilterByLeftHandWeaponType, Edit);
    REFLECT_PROPERTY(Struct, LeftHandWeaponType, Edit);
    REFLECT_PROPERTY(Struct, bFilterByRightHandWeaponType, Edit);
    REFLECT_PROPERTY(Struct, RightHandWeaponType, Edit);
}

IMPLEMENT_CLASS(UCommandTargetFilterWeaponType, "/Script/Production")
{
    REFLECT_PROPERTY(Class, WeaponTypes, Edit);
}

// An enemy passes if one entry accepts it, and within an entry both hands must agree. An entry
// that filters only the left hand ignores the right one, and an entry with both flags off accepts
// everyone. An empty list accepts nobody.
void UCommandTargetFilterWeaponType::ApplyFilter(AActor* CommandSender, FTargets& Targets)
{
    (void)CommandSender;
    KeepIf(Targets,
           [this](const ACharacterAIBase& Enemy)
           {
               return WeaponTypes.ContainsByPredicate(
                   [&Enemy](const CommandTargetFilterWeaponTypeParams& Entry)
                   {
                       return (!Entry.bFilterByLeftHandWeaponType ||
                               Enemy.WeaponTypeLeftHanded == Entry.LeftHandWeaponType) &&
                              (!Entry.bFilterByRightHandWeaponType ||
                               Enemy.WeaponTypeRightHanded == Entry.RightHandWeaponType);
                   });
           });
}

FString UCommandTargetFilterWeaponType::GetSummary() const
{
    const UEnum* Weapons = StaticEnum<EAIWeaponType>();
    // Writes "Any" for a hand that is not filtered, so an entry with both flags off reads
    // "Any|Any", left hand first.
    const auto Side = [Weapons](bool bFiltered, EAIWeaponType Type)
    { return bFiltered ? EnumDisplayName(Weapons, static_cast<int64>(Type)) : FString(TEXT("Any")); };
    TArray<FString> Entries;
    for (const CommandTargetFilterWeaponTypeParams& Entry : WeaponTypes)
    {
        Entries.Add(FString::Printf(TEXT("%s|%s"),
                                    *Side(Entry.bFilterByLeftHandWeaponType, Entry.LeftHandWeaponType),
                                    *Side(Entry.bFilterByRightHandWeaponType, Entry.RightHandWeaponType)));
    }
    return JoinOrEmpty(Entries, TEXT("Filter By Weapon Type: "));
}

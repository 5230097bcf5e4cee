/*
 * Static helpers for gameplay code: chapter and level navigation, hit and push directions, ground
 * traces, weighted choice, object IDs and facing checks. Chapter queries go through
 * GetAllChapters, which loads the catalogue with its maps and returns a reference into the asset.
 * The direction helpers build on the four actor functions, whose fixed fallbacks spare them null
 * checks of their own. Failure shows as false, null, -1 or a default value, so callers need to
 * test the result.
 */
#include "Feature/GameCore/GameCoreLibrary.h"

#include "Components/SceneComponent.h"
#include "Engine/CollisionQueryParams.h"
#include "Engine/Engine.h"
#include "Engine/HitResult.h"
#include "Engine/World.h"
#include "Feature/GameCore/CharacterDataAsset.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/TaggedEventInterface.h"
#include "GameFramework/Actor.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Guid.h"
#include "Misc/SecureHash.h"
#include "NiagaraComponent.h"
#include "UObject/UObjectIterator.h"

#include <cmath>

namespace
{
// Culture codes in the order of the language enumerations (English to PortugueseBrazil).
constexpr const TCHAR* SubtitleCultureCodes[] = {TEXT("en"), TEXT("th"),   TEXT("zh"), TEXT("fr"),
                                                 TEXT("es"), TEXT("ru"),   TEXT("it"), TEXT("de"),
                                                 TEXT("ja"), TEXT("pt-BR")};
// Voices are recorded in English, Thai and Chinese only.
constexpr int32 NumVoiceCultures = 3;

// Navigation offers only chapters that pass this test. It also rejects the default LevelInChapter
// that GetChapter and GetPreviousChapter return when they find nothing.
bool IsUsableChapter(const LevelInChapter& Chapter)
{
    return !Chapter.ChapterName.IsNone() && !Chapter.Levels.IsEmpty();
}

// The catalogue asset with every level's map resolved, or null.
UChaptersDataAsset* LoadChapterCatalogue()
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config || Config->ChaptersDataAsset.IsNull())
    {
        return nullptr;
    }
    UChaptersDataAsset* Catalogue = Config->ChaptersDataAsset.Get();
    if (!Catalogue)
    {
        Catalogue = Config->ChaptersDataAsset.LoadSynchronous();
    }
    if (!Catalogue)
    {
        return nullptr;
    }
    // GetChapterInfo compares maps by pointer and needs them resolved. Maps already in memory are
    // skipped, so a later call normally costs just a walk over the levels, while the first may
    // block for long.
    for (const LevelInChapter& Chapter : Catalogue->Chapters)
    {
        for (const LevelProperty& Level : Chapter.Levels)
        {
            if (!Level.Level.IsNull() && !Level.Level.Get())
            {
                Level.Level.LoadSynchronous();
            }
        }
    }
    return Catalogue;
}
} // namespace

// A null actor and an actor without a root component both give the world origin, which can't be
// told from an actor that really stands there.
FVector FGameCoreLibrary::ActorLocation(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}
// Falls back to the world X axis; ActorRight and ActorUp use Y and Z in the same way. The three
// fallbacks form a consistent set of axes, so direction tests still give an answer without an
// actor.
FVector FGameCoreLibrary::ActorForward(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetForwardVector() : FVector(1.0, 0.0, 0.0);
}
FVector FGameCoreLibrary::ActorRight(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetRightVector() : FVector(0.0, 1.0, 0.0);
}
FVector FGameCoreLibrary::ActorUp(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetUpVector() : FVector(0.0, 0.0, 1.0);
}

// Reads the version from the game config. A missing config system and a missing key both give an
// empty string.
FString FGameCoreLibrary::GetProjectVersion()
{
    FString Version;
    if (!GConfig || !GConfig->GetString(ProjectSettingsSection, ProjectVersionKey, Version, GGameIni))
    {
        return FString();
    }
    return Version;
}

// True only in a game world that isn't running inside the editor. Without an engine or a game
// world the answer is false.
bool FGameCoreLibrary::IsStandalone()
{
    const UWorld* World = GEngine ? GEngine->GetGameWorld() : nullptr;
    return World && World->IsGameWorld() && !World->IsPlayInEditor();
}

FString FGameCoreLibrary::GetCultureCodeStringByLanguage(ESubtitleLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    // The index is checked against Max and not against the table, so SubtitleCultureCodes needs an
    // entry for each enumerator below Max, in the same order.
    if (Index < 0 || Index >= static_cast<int32>(ESubtitleLanguageSelector::Max))
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

FString FGameCoreLibrary::GetCultureCodeStringByVoiceLanguage(EVoiceLanguageSelector Language)
{
    const int32 Index = static_cast<int32>(Language);
    // Voices share the front of the subtitle table: 0, 1 and 2 give en, th and zh, while 3 gives
    // an empty string although the table has fr there. The voice enumeration must therefore start
    // with the same three languages.
    if (Index < 0 || Index >= NumVoiceCultures)
    {
        return FString();
    }
    return SubtitleCultureCodes[Index];
}

// Returns a reference into the loaded asset, so don't keep it longer than the asset is known to
// stay in memory. The static empty array gives the reference something lasting to point to when
// there is no catalogue.
const TArray<LevelInChapter>& FGameCoreLibrary::GetAllChapters()
{
    static const TArray<LevelInChapter> NoChapters;
    const UChaptersDataAsset* Catalogue = LoadChapterCatalogue();
    return Catalogue ? Catalogue->Chapters : NoChapters;
}

// The pointer leads into the catalogue asset and has the same limited life as the reference from
// GetAllChapters. The first chapter with the name wins.
const LevelInChapter* FGameCoreLibrary::FindChapterData(FName ChapterName)
{
    for (const LevelInChapter& Chapter : GetAllChapters())
    {
        if (Chapter.ChapterName == ChapterName)
        {
            return &Chapter;
        }
    }
    return nullptr;
}

// Returns a copy that is independent of the asset, or a default LevelInChapter for an unknown ID.
LevelInChapter FGameCoreLibrary::GetChapter(FName ChapterID)
{
    const LevelInChapter* Chapter = FindChapterData(ChapterID);
    return Chapter ? *Chapter : LevelInChapter();
}

bool FGameCoreLibrary::CheckChapter(FName ChapterID)
{
    return FindChapterData(ChapterID) != nullptr;
}

// Chapters follow each other in catalogue order. With A, B and C, the current chapter A gives B,
// while C gives false because nothing follows it. InChapterID is changed only when the result is
// true.
bool FGameCoreLibrary::GetNextChapter(FName& InChapterID, FName CurrentChapterID)
{
    const TArray<LevelInChapter>& Chapters = GetAllChapters();
    // Writing the bound as Index + 1 keeps the look at the following chapter within the array and
    // also covers an empty catalogue.
    for (int32 Index = 0; Index + 1 < Chapters.Num(); ++Index)
    {
        // An unusable follower isn't skipped in favour of the one after it: with A, an empty B and
        // C, asking from A gives false.
        if (Chapters[Index].ChapterName == CurrentChapterID && IsUsableChapter(Chapters[Index + 1]))
        {
            InChapterID = Chapters[Index + 1].ChapterName;
            return true;
        }
    }
    return false;
}

LevelInChapter FGameCoreLibrary::GetPreviousChapter(FName CurrentChapterID)
{
    const TArray<LevelInChapter>& Chapters = GetAllChapters();
    // Starts at 1 because the first chapter has no predecessor; asking for it falls through to the
    // default value.
    for (int32 Index = 1; Index < Chapters.Num(); ++Index)
    {
        if (Chapters[Index].ChapterName == CurrentChapterID)
        {
            return IsUsableChapter(Chapters[Index - 1]) ? Chapters[Index - 1] : LevelInChapter();
        }
    }
    return LevelInChapter();
}

// Steps back one level and crosses into the previous chapter when the current index is 0 or less.
// Only the index is returned, so a caller starting from 0 must get the chapter itself from
// GetPreviousChapter.
bool FGameCoreLibrary::GetPreviousLevelIndex(FName CurrentChapterID, int32 CurrentLevelIndex,
                                             int32& OutLevelIndex)
{
    if (CurrentLevelIndex > 0)
    {
        if (!IsUsableChapter(GetChapter(CurrentChapterID)))
        {
            return false;
        }
        OutLevelIndex = CurrentLevelIndex - 1;
        return true;
    }
    const LevelInChapter Previous = GetPreviousChapter(CurrentChapterID);
    if (!IsUsableChapter(Previous))
    {
        return false;
    }
    // Going back enters a chapter at its end: with 4 levels in the previous chapter, the result is
    // 3. IsUsableChapter has ruled out an empty list, which would give -1.
    OutLevelIndex = Previous.Levels.Num() - 1;
    return true;
}

// Makes the same step as GetPreviousLevelIndex but returns the name, which stands on its own even
// when the step crosses into another chapter. OutLevelName is untouched on failure.
bool FGameCoreLibrary::GetPreviousLevelName(FName CurrentChapterID, int32 CurrentLevelIndex,
                                            FName& OutLevelName)
{
    if (CurrentLevelIndex > 0)
    {
        const LevelInChapter Chapter = GetChapter(CurrentChapterID);
        // The name is read from the array here, so the index must also lie inside it. In a chapter
        // of 3 levels, a current index of 3 still gives the last level, while 4 gives false.
        if (!IsUsableChapter(Chapter) || !Chapter.Levels.IsValidIndex(CurrentLevelIndex - 1))
        {
            return false;
        }
        OutLevelName = Chapter.Levels[CurrentLevelIndex - 1].LevelName;
        return true;
    }
    const LevelInChapter Previous = GetPreviousChapter(CurrentChapterID);
    if (!IsUsableChapter(Previous))
    {
        return false;
    }
    OutLevelName = Previous.Levels.Last().LevelName;
    return true;
}

bool FGameCoreLibrary::GetChapterInfo(const UWorld* CurrentLevel, FName& InChapterID, int32& InLevelIndex)
{
    if (!CurrentLevel)
    {
        return false;
    }
    for (const LevelInChapter& Chapter : GetAllChapters())
    {
        if (!IsUsableChapter(Chapter))
        {
            continue;
        }
        for (int32 Index = 0; Index < Chapter.Levels.Num(); ++Index)
        {
            // Compares object pointers, so it matches only when the world passed in is the very
            // object that the soft reference resolves to. FindChapterByLevelName is the variant
            // that goes by package name.
            if (Chapter.Levels[Index].Level.Get() == CurrentLevel)
            {
                InChapterID = Chapter.ChapterName;
                InLevelIndex = Index;
                return true;
            }
        }
    }
    return false;
}

bool FGameCoreLibrary::FindChapterByLevelName(const FString& LevelPackageName, FName& OutChapterID,
                                              int32& OutLevelIndex)
{
    if (LevelPackageName.IsEmpty())
    {
        return false;
    }
    for (const LevelInChapter& Chapter : GetAllChapters())
    {
        for (int32 Index = 0; Index < Chapter.Levels.Num(); ++Index)
        {
            // The comparison takes the full package path, not just the short map name, and ignores
            // case.
            if (Chapter.Levels[Index].Level.GetLongPackageName().Equals(LevelPackageName,
                                                                        ESearchCase::IgnoreCase))
            {
                OutChapterID = Chapter.ChapterName;
                OutLevelIndex = Index;
                return true;
            }
        }
    }
    return false;
}

// Tells on which side of the attacked actor the attacker stands, by comparing how far the
// direction points along that actor's forward and right axes. With the attacker 100 units ahead
// and 30 to the right, the forward part is larger and the result is Forward.
ESimpleDirection FGameCoreLibrary::CalculateHitDirection(const AActor* AttackingActor,
                                                         const AActor* AttackedActor)
{
    const FVector Direction = (ActorLocation(AttackingActor) - ActorLocation(AttackedActor)).GetSafeNormal();
    const double Front = Direction | ActorForward(AttackedActor);
    const double Side = Direction | ActorRight(AttackedActor);
    // A tie goes to the sides, so an attacker at exactly 45 degrees front right counts as Right.
    // When both stand at the same point the direction is zero, both parts are 0 and the result is
    // Left.
    if (FMath::Abs(Front) > FMath::Abs(Side))
    {
        return Front > 0.0 ? ESimpleDirection::Forward : ESimpleDirection::Backward;
    }
    return Side > 0.0 ? ESimpleDirection::Right : ESimpleDirection::Left;
}

// Works like CalculateHitDirection, but the caller sets how wide the front and back sectors are,
// in degrees to each side. With all four angles at 45, Theta 30 is Forward, 90 is Right, 180 is
// Backward and 270 is Left.
ESimpleDirection FGameCoreLibrary::CalculateCustomHitDirection(const AActor* AttackingActor,
                                                               const AActor* AttackedActor,
                                                               float AngleFrontLeft, float AngleFrontRight,
                                                               float AngleBackLeft, float AngleBackRight)
{
    const FVector Direction = (ActorLocation(AttackingActor) - ActorLocation(AttackedActor)).GetSafeNormal();
    const FVector Forward = ActorForward(AttackedActor);
    // Theta runs from 0 in front through 90 on the right and 180 behind to 270 on the left.
    float Theta = float(FMath::RadiansToDegrees(std::acos(FMath::Clamp(Forward | Direction, -1.0, 1.0))));
    // The arccosine gives only 0 to 180 and can't tell left from right. A negative cross product
    // along the up axis means the left side, so an angle of 90 there becomes 270.
    if ((FVector::CrossProduct(Forward, Direction) | ActorUp(AttackedActor)) < 0.0)
    {
        Theta = 360.f - Theta;
    }
    // The front sector wraps around 0 and needs two tests. It is checked first, so it wins where
    // wide front and back angles overlap.
    if (Theta <= AngleFrontRight || Theta >= 360.f - AngleFrontLeft)
    {
        return ESimpleDirection::Forward;
    }
    if (Theta < 180.f - AngleBackRight)
    {
        return ESimpleDirection::Right;
    }
    if (Theta > 180.f + AngleBackLeft)
    {
        return ESimpleDirection::Left;
    }
    return ESimpleDirection::Backward;
}

// Left or right comes from the side of the hit actor toward which the impact normal points, and
// front or back is taken from the caller's flag. A normal with no sideways part counts as left.
EHitDirection FGameCoreLibrary::CalculateHitDirectionFromHitResult(const FHitResult& HitResult,
                                                                   const AActor* HitActor,
                                                                   bool bIsHitFromBackward)
{
    const bool bRight = (HitResult.ImpactNormal | ActorRight(HitActor)) > 0.0;
    if (bIsHitFromBackward)
    {
        return bRight ? EHitDirection::BackRight : EHitDirection::BackLeft;
    }
    return bRight ? EHitDirection::FrontRight : EHitDirection::FrontLeft;
}

UCharacterDataAsset* FGameCoreLibrary::GetCharacterConfig()
{
    const UConfigGame* Config = UConfigGame::Get();
    return Config ? Config->GetCharacterDataAsset() : nullptr;
}

// Restarts the active Niagara effects of one world. The object iterator runs over all loaded
// components, including those of other worlds, so each one has to be matched against the world.
void FGameCoreLibrary::RefreshEffectComponentsInWorld(const UObject* WorldContextObject)
{
    const UWorld* World = GetCurrentWorld(WorldContextObject);
    if (!World)
    {
        return;
    }
    // Collected first: restarting a component may make or free others.
    TArray<UNiagaraComponent*> ToRestart;
    for (TObjectIterator<UNiagaraComponent> It; It; ++It)
    {
        UNiagaraComponent* Component = *It;
        // Class defaults and archetypes are templates, not effects in play, and a component
        // without an asset has no system to restart. Inactive ones are left out because a reset
        // would start them.
        if (Component->HasAnyFlags(RF_ClassDefaultObject | RF_ArchetypeObject) || !IsValid(Component) ||
            Component->GetWorld() != World || !Component->IsActive() || !Component->GetAsset())
        {
            continue;
        }
        const AActor* Owner = Component->GetOwner();
        if (Owner && Owner->IsActorBeingDestroyed())
        {
            continue;
        }
        ToRestart.Add(Component);
    }
    for (UNiagaraComponent* Component : ToRestart)
    {
        Component->ResetSystem();
    }
}

// Traces straight down along world Z and stops at the first channel that reports a hit. An empty
// channel list gives false, as does an object without a world.
bool FGameCoreLibrary::IsOnGround(const UObject* WorldContextObject,
                                  const TArray<ECollisionChannel>& CollisionChannels, const FVector& Point,
                                  float Length, const TArray<AActor*>& ActorsToIgnore)
{
    const UWorld* World = WorldContextObject ? WorldContextObject->GetWorld() : nullptr;
    if (!World)
    {
        return false;
    }
    FCollisionQueryParams Params;
    Params.AddIgnoredActors(ActorsToIgnore);
    const FVector End = Point - FVector(0.0, 0.0, Length);
    for (const ECollisionChannel Channel : CollisionChannels)
    {
        FHitResult Hit;
        if (World->LineTraceSingleByChannel(Hit, Point, End, Channel, Params))
        {
            return true;
        }
    }
    return false;
}

bool FGameCoreLibrary::TryGetGroundLocation(const UObject* WorldContextObject,
                                            const TArray<ECollisionChannel>& GroundCollisionChannels,
                                            const FVector& TraceStartPosition, float TraceLength,
                                            const TArray<AActor*>& IgnoredActors, FVector& OutLocation)
{
    // Cleared before the first return, so a failed call leaves the zero vector and not the
    // caller's old value. Zero can also be a real location, so only the bool tells success.
    OutLocation = FVector::ZeroVector;
    const UWorld* World = GetCurrentWorld(WorldContextObject);
    if (!World)
    {
        return false;
    }
    FCollisionQueryParams Params;
    Params.AddIgnoredActors(IgnoredActors);
    FHitResult Hit;
    const FVector End = TraceStartPosition - FVector(0.0, 0.0, TraceLength);
    // This trace selects by object type, whereas IsOnGround uses trace channels, so the two can
    // disagree about the same spot. From a height of 150 with a length of 200, it ends at -50.
    if (!World->LineTraceSingleByObjectType(Hit, TraceStartPosition, End,
                                            FCollisionObjectQueryParams(GroundCollisionChannels), Params) ||
        !Hit.bBlockingHit)
    {
        return false;
    }
    OutLocation = Hit.ImpactPoint;
    return true;
}

UWorld* FGameCoreLibrary::GetCurrentWorld(const UObject* WorldContextObject)
{
    if (!WorldContextObject || !GEngine)
    {
        return nullptr;
    }
    // ReturnNull makes an object without a world give null quietly, without a log entry or an
    // assertion.
    return GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull);
}

void FGameCoreLibrary::ExecuteTaggedEvents(AActor* TargetActor, const TArray<TaggedEvent>& Events)
{
    // The Execute_ call below requires an object that implements the interface, so others are
    // turned away first. The events then run one after another in array order.
    if (!TargetActor || !TargetActor->Implements<UTaggedEventInterface>())
    {
        return;
    }
    for (const TaggedEvent& Event : Events)
    {
        ITaggedEventInterface::Execute_ExecuteTaggedEvent(TargetActor, Event);
    }
}

namespace
{
// The push that a simple damage direction gives: away from the attacker's side.
FVector PushFromSimpleDirection(ESimpleDirection Direction, const AActor* HitActor)
{
    // The direction names the side the attacker is on, so the push goes the opposite way: a hit
    // from the left pushes to the actor's right. Forward lands in the default case and pushes
    // back.
    switch (Direction)
    {
    case ESimpleDirection::Backward:
        return FGameCoreLibrary::ActorForward(HitActor);
    case ESimpleDirection::Left:
        return FGameCoreLibrary::ActorRight(HitActor);
    case ESimpleDirection::Right:
        return -FGameCoreLibrary::ActorRight(HitActor);
    default:
        return -FGameCoreLibrary::ActorForward(HitActor);
    }
}
} // namespace

// Returns the way the hit actor should be pushed, as a unit axis of that actor, or zero without
// one. A specific HitDirection decides first; only None falls back to the simple damage direction.
FVector FGameCoreLibrary::CalculatePushDirection(const DamageProperty& DamageProperty, const AActor* HitActor)
{
    if (!HitActor)
    {
        return FVector::ZeroVector;
    }
    switch (DamageProperty.HitDirection)
    {
    case EHitDirection::BackRight:
    case EHitDirection::BackLeft:
        return ActorForward(HitActor);
    case EHitDirection::Left:
        return ActorRight(HitActor);
    case EHitDirection::Right:
        return -ActorRight(HitActor);
    case EHitDirection::None:
        // The override direction counts only when its flag is set; otherwise the direction stored
        // with the damage is used.
        return PushFromSimpleDirection(DamageProperty.bIsOverrideDamageDirection
                                           ? DamageProperty.OverrideDamageDirection
                                           : DamageProperty.DamageDirection,
                                       HitActor);
    // The front-left and front-right hits end up here, and both push straight back without a
    // sideways part.
    default:
        return -ActorForward(HitActor);
    }
}

// Picks an index with a chance in proportion to its weight, where Fraction is expected in the
// range 0 to 1. With weights 1, 3 and 4 the sum is 8: a Fraction of 0.4 gives Pick 3.2, which is
// not below 1 but is below 4, so the result is 1. An empty array gives -1.
int32 FGameCoreLibrary::PickWeightedIndex(const TArray<float>& SampleWeights, float Fraction)
{
    const int32 Num = SampleWeights.Num();
    if (Num == 0)
    {
        return -1;
    }
    float Sum = 0.f;
    for (const float Weight : SampleWeights)
    {
        Sum += Weight;
    }
    const float Pick = Fraction * Sum;
    float Running = 0.f;
    // The last entry isn't tested because it takes whatever remains. This covers a Fraction of 1
    // and rounding in the sums, and it also means that weights which are all zero give the last
    // index.
    for (int32 Index = 0; Index < Num - 1; ++Index)
    {
        Running += SampleWeights[Index];
        if (Pick < Running)
        {
            return Index;
        }
    }
    return Num - 1;
}

// The true cosine, so 60 degrees gives 0.5. DegreeToDotProduct gives another value for the same
// angle, and the two aren't interchangeable.
float FGameCoreLibrary::DegreeToDotProductByCos(float Degree)
{
    return float(std::cos(double(Degree) * UE_DOUBLE_PI / 180.0));
}

FName FGameCoreLibrary::MakeObjectUniqueID(const AActor* Actor)
{
    if (!Actor)
    {
        return NAME_None;
    }
    const UWorld* World = Actor->GetWorld();
    const FString Key = (World ? World->GetMapName() : FString()) + TEXT("_") + Actor->GetName();
    // An actor loaded with the map gets a GUID hashed from its map and actor name, so the ID is
    // the same each time. A spawned actor gets a new GUID on each call, so its ID must be stored
    // by the caller if it is needed again.
    const FGuid Guid = Actor->bNetStartup ? FMD5::HashStringToGuid(Key) : FGuid::NewGuid();
    return FName(*FString::Printf(TEXT("%s_%s"), *Key, *Guid.ToString()));
}

// Maps degrees to a threshold on a straight line, not by cosine: 0 gives 1, 60 gives about 0.33,
// 90 gives 0 and 180 gives -1. The sign is ignored, and angles beyond 180 count as 180.
float FGameCoreLibrary::DegreeToDotProduct(float Degree)
{
    return 1.f - 2.f * FMath::Clamp(FMath::Abs(Degree) / 180.f, 0.f, 1.f);
}

namespace
{
// The horizontal part of V, normalised; zero when it is shorter than 1e-4.
FVector FlatUnit(const FVector& V)
{
    const FVector Flat(V.X, V.Y, 0.0);
    const double SizeSquared = Flat.SizeSquared();
    return SizeSquared < 1e-8 ? FVector::ZeroVector : Flat / std::sqrt(SizeSquared);
}

// F.D of the interactor's facing toward Location, or nothing without an interactor.
bool FacingDot(const AActor* Interactor, const FVector& Location, float& OutDot)
{
    if (!Interactor)
    {
        return false;
    }
    const FVector Forward = FlatUnit(FGameCoreLibrary::ActorForward(Interactor));
    // Height is dropped from both vectors, so only the heading counts. A location straight above
    // or below the interactor has no heading and gives a dot product of 0.
    const FVector Direction = FlatUnit(Location - FGameCoreLibrary::ActorLocation(Interactor));
    OutDot = float(Forward | Direction);
    return true;
}
} // namespace

// Accepts a location inside the cone, but only in the front half. A ConeDegree of 120 lowers the
// threshold to about -0.33, yet Dot must still be above 0, so cones wider than 90 add nothing.
bool FGameCoreLibrary::CheckInteractLocation(const AActor* Interactor, const FVector& Location,
                                             float ConeDegree)
{
    float Dot = 0.f;
    return FacingDot(Interactor, Location, Dot) && Dot > 0.f && Dot > DegreeToDotProduct(ConeDegree);
}

// Uses the same facing value without the front-half limit, so a Degree of 120 also accepts
// locations somewhat behind the interactor. The comparison is strict, and without an interactor
// the answer is false.
bool FGameCoreLibrary::IsFacingWithin(const AActor* Interactor, const FVector& Location, float Degree)
{
    float Dot = 0.f;
    return FacingDot(Interactor, Location, Dot) && DegreeToDotProduct(Degree) < Dot;
}

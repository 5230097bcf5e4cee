/*
 * Checks the static gameplay helpers: actor queries, spawning in two steps, making plain objects
 * and reading option strings. The first three tests build a game fixture of their own, while
 * option parsing needs no world and runs from a table. The queries share one result array, so each
 * call has to replace what the one before left in it.
 */
#include "../EngineTestTypes.h"

#include "Engine/World.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(GameplayStatics, ActorQueriesFindByClassAndTagAndSkipDestroyedActors)
{
    FEngineTestFixture Game;
    UWorld* World = Game.World();
    ARecordingActor* Plain = World->SpawnActor<ARecordingActor>();
    ARecordingComponentActor* WithComponent = World->SpawnActor<ARecordingComponentActor>();
    ARecordingActor* Doomed = World->SpawnActor<ARecordingActor>();
    Plain->Tags.Add(FName(TEXT("Door")));
    WithComponent->Tags.Add(FName(TEXT("Door")));
    Doomed->Tags.Add(FName(TEXT("Door")));
    // This actor matches by class and by tag just as Plain does, so only its destruction can keep
    // it out of the results.
    Doomed->Destroy();

    TArray<AActor*> Found;
    // A class query takes in derived classes, which is why the component actor turns up here too.
    // The comparison also fixes the order, which is that of spawning.
    UGameplayStatics::GetAllActorsOfClass(World, ARecordingActor::StaticClass(), Found);
    EXPECT_EQ(Found, TArray<AActor*>({Plain, WithComponent}));
    UGameplayStatics::GetAllActorsOfClass(World, ARecordingComponentActor::StaticClass(), Found);
    EXPECT_EQ(Found, TArray<AActor*>({WithComponent}));
    UGameplayStatics::GetAllActorsWithTag(World, FName(TEXT("Door")), Found);
    EXPECT_EQ(Found, TArray<AActor*>({Plain, WithComponent}));
    UGameplayStatics::GetAllActorsOfClassWithTag(World, ARecordingComponentActor::StaticClass(),
                                                 FName(TEXT("Door")), Found);
    EXPECT_EQ(Found, TArray<AActor*>({WithComponent}));
    EXPECT_EQ(UGameplayStatics::GetActorOfClass(World, ARecordingComponentActor::StaticClass()),
              WithComponent);
    EXPECT_EQ(UGameplayStatics::GetActorOfClass(World, nullptr), nullptr);
    // Found still holds an actor from the query above, so the empty result also shows that the
    // array is cleared when there is no world to search.
    UGameplayStatics::GetAllActorsOfClass(nullptr, ARecordingActor::StaticClass(), Found);
    EXPECT_TRUE(Found.IsEmpty()) << "no world context, no actors";
}

TEST(GameplayStatics, DeferredSpawnFromClassFinishesWithTheGivenTransform)
{
    FEngineTestFixture Game;
    UWorld* World = Game.World();
    // Begin play is held back until FinishSpawningActor is called, so the caller can still set up
    // the actor in between. The transform given at the end wins: the actor stands at x = 5, not at
    // 1.
    AActor* Actor = UGameplayStatics::BeginDeferredActorSpawnFromClass(
        World, ARecordingComponentActor::StaticClass(), FTransform(FVector(1.0, 0.0, 0.0)));
    ASSERT_NE(Actor, nullptr);
    EXPECT_FALSE(Actor->HasActorBegunPlay());
    EXPECT_EQ(UGameplayStatics::FinishSpawningActor(Actor, FTransform(FVector(5.0, 0.0, 0.0))), Actor);
    EXPECT_TRUE(Actor->HasActorBegunPlay());
    EXPECT_TRUE(Actor->GetActorLocation().Equals(FVector(5.0, 0.0, 0.0)));
}

TEST(GameplayStatics, SpawnObjectMakesPlainObjectsOnly)
{
    FEngineTestFixture Game;
    UObject* Made =
        UGameplayStatics::SpawnObject(UEngineTestLatentTarget::StaticClass(), Game.GameInstance());
    ASSERT_NE(Made, nullptr);
    EXPECT_EQ(Made->GetOuter(), Game.GameInstance());
    // An actor has to be spawned by a world, so its class is refused even with the world as outer.
    // The next line refuses a class that worked above, because it has no outer.
    EXPECT_EQ(UGameplayStatics::SpawnObject(ARecordingActor::StaticClass(), Game.World()), nullptr);
    EXPECT_EQ(UGameplayStatics::SpawnObject(UEngineTestLatentTarget::StaticClass(), nullptr), nullptr);
}

TEST(GameplayStatics, OptionStringsParseByKey)
{
    struct FOptionCase
    {
        const char* Options;
        const char* Key;
        const char* Value;
        bool bHas;
    };
    // Keys match regardless of case, and a key without "=" is present with an empty value.
    // ParseOption returns an empty string for "?Flag" and for a missing key alike, so HasOption is
    // what tells them apart.
    const FOptionCase Cases[] = {
        {"?Name=Ada?Level=3", "Name", "Ada", true},
        {"?Name=Ada?Level=3", "level", "3", true},
        {"?Flag", "Flag", "", true},
        {"?Name=Ada", "Missing", "", false},
        {"", "Name", "", false},
    };
    for (const FOptionCase& Case : Cases)
    {
        EXPECT_EQ(UGameplayStatics::ParseOption(Case.Options, Case.Key), FString(Case.Value)) << Case.Options;
        EXPECT_EQ(UGameplayStatics::HasOption(Case.Options, Case.Key), Case.bHas) << Case.Options;
    }
    EXPECT_EQ(UGameplayStatics::GetIntOption(TEXT("?Level=3"), TEXT("Level"), 1), 3);
    // "x" is not a number, so the caller's default of 1 comes back rather than 0.
    EXPECT_EQ(UGameplayStatics::GetIntOption(TEXT("?Level=x"), TEXT("Level"), 1), 1);
}

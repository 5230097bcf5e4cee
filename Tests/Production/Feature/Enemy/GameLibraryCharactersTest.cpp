/*
 * Places a player and four AI enemies around a query centre and checks which of them the sphere
 * and capsule queries return. Each enemy left out of a result has its own reason: the ignore list,
 * the distance or a closed drain flag. The drain queries narrow the result to AI enemies whose
 * bIsOpenForQiDrain is set.
 */
#include "Feature/Enemy/GameLibraryCharacters.h"

#include "Components/SphereComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
template <class T> T* SpawnAt(FEngineTestFixture& Game, const FVector& Location)
{
    T* Actor = Game.World()->SpawnActor<T>(Location, FRotator::ZeroRotator);
    if (Actor)
    {
        // Without gravity the actors keep the positions that the query distances below depend on.
        Actor->DisableGravity();
    }
    return Actor;
}
} // namespace

TEST(GameLibraryCharacters, ListsEachCharacterOnceAndOnlyDrainableEnemiesForQiDrain)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ACharacterPlayerBase* Player = SpawnAt<ACharacterPlayerBase>(Game, FVector(0.0, 0.0, 100.0));
    ACharacterAIBase* Drainable = SpawnAt<ACharacterAIBase>(Game, FVector(150.0, 0.0, 100.0));
    ACharacterAIBase* Closed = SpawnAt<ACharacterAIBase>(Game, FVector(-150.0, 0.0, 100.0));
    ACharacterAIBase* Ignored = SpawnAt<ACharacterAIBase>(Game, FVector(0.0, 150.0, 100.0));
    ACharacterAIBase* Far = SpawnAt<ACharacterAIBase>(Game, FVector(3000.0, 0.0, 100.0));
    ASSERT_TRUE(Player && Drainable && Closed && Ignored && Far);
    // Closed keeps the flag's default and must be missing from the drain results. Ignored and Far
    // are open, so only the ignore list and the distance can keep them out.
    Drainable->bIsOpenForQiDrain = true;
    Ignored->bIsOpenForQiDrain = true;
    Far->bIsOpenForQiDrain = true;
    // A second shape of the drainable enemy inside the query: it is still listed once.
    USphereComponent* Extra = NewObject<USphereComponent>(Drainable);
    // Radius, profile and attachment are set before registration, so the shape enters the world
    // complete.
    Extra->SetSphereRadius(40.0f);
    Extra->SetCollisionProfileName(FName(TEXT("OverlapAllDynamic")));
    Extra->SetupAttachment(Drainable->GetRootComponent());
    Extra->RegisterComponent();

    const TArray<AActor*> Ignore = {Ignored};
    const TArray<ACharacterBase*> InSphere = UGameLibraryCharacters::GetAllCharactersInSphere(
        Game.World(), Ignore, FVector(0.0, 0.0, 100.0), 500.0f);
    // Five characters less Ignored and Far, which is 3000 units out against a radius of 500,
    // leaves three. Together with the three distinct names found below, the count shows that
    // Drainable's second shape adds no duplicate.
    EXPECT_EQ(InSphere.Num(), 3);
    for (ACharacterBase* Expected :
         {static_cast<ACharacterBase*>(Player), static_cast<ACharacterBase*>(Drainable),
          static_cast<ACharacterBase*>(Closed)})
    {
        EXPECT_TRUE(InSphere.Contains(Expected)) << *Expected->GetName();
    }
    const TArray<ACharacterBase*> InCapsule = UGameLibraryCharacters::GetAllCharactersInCapsule(
        Game.World(), Ignore, FVector(0.0, 0.0, 100.0), 500.0f, 600.0f);
    EXPECT_EQ(InCapsule.Num(), 3);

    EXPECT_EQ(UGameLibraryCharacters::FindAllQiDrainableCharactersInSphere(Game.World(), Ignore,
                                                                           FVector(0.0, 0.0, 100.0), 500.0f),
              TArray<ACharacterAIBase*>({Drainable}));
    // With an empty ignore list Ignored counts again, so Drainable and Ignored make two; Closed,
    // Far and the player stay out.
    EXPECT_EQ(UGameLibraryCharacters::FindAllQiDrainableCharactersInCapsule(
                  Game.World(), {}, FVector(0.0, 0.0, 100.0), 500.0f, 600.0f)
                  .Num(),
              2);
    // A null world gives an empty list.
    EXPECT_TRUE(
        UGameLibraryCharacters::GetAllCharactersInSphere(nullptr, {}, FVector::ZeroVector, 500.0f).IsEmpty());
}

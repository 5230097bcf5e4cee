// The filter sphere's bindings at begin play: always its own overlaps, and its owner character's
// damage and pool end only when the owner is a character.
#include "Feature/TriggerBox/FilterSphereArea.h"

#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class AFilterSphereTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AFilterSphereTestCharacter, ACharacterBase)
};

UFilterSphereArea* AddSphere(AActor& Owner)
{
    UFilterSphereArea* Sphere = NewObject<UFilterSphereArea>(&Owner, TEXT("FilterSphere"));
    Sphere->RegisterComponent();
    Sphere->BeginPlay();
    return Sphere;
}
} // namespace

IMPLEMENT_CLASS(AFilterSphereTestCharacter, "/Script/ProductionTests") {}

TEST(FilterSphereArea, BindsTheOwnerCharactersEventsOnlyWhenTheOwnerIsACharacter)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    AActor* Prop = Game.World()->SpawnActor<AActor>();
    UFilterSphereArea* PropSphere = AddSphere(*Prop);
    EXPECT_EQ(PropSphere->GetOwnerCharacter(), nullptr);
    EXPECT_EQ(PropSphere->OnComponentBeginOverlap.GetBindings().Num(), 1);
    EXPECT_EQ(PropSphere->OnComponentEndOverlap.GetBindings().Num(), 1);

    AFilterSphereTestCharacter* Character = Game.World()->SpawnActor<AFilterSphereTestCharacter>();
    const int32 DamageBindings = Character->OnEventCharacterTakeDamage.GetBindings().Num();
    const int32 PoolEndBindings = Character->OnPoolEndEventDelegate.GetBindings().Num();
    UFilterSphereArea* CharacterSphere = AddSphere(*Character);
    EXPECT_EQ(CharacterSphere->GetOwnerCharacter(), Character);
    EXPECT_EQ(Character->OnEventCharacterTakeDamage.GetBindings().Num(), DamageBindings + 1);
    EXPECT_EQ(Character->OnPoolEndEventDelegate.GetBindings().Num(), PoolEndBindings + 1);
}

// The chasing character's animation inputs: speed and direction from the velocity the chase logic
// feeds, the lean, and the character finding its chasing anim instance at begin play.
#include "Feature/Enemy/Chasing/AnimInstanceChasingCharacter.h"

#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Enemy/Chasing/CharacterChasingBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Sets its anim class in the constructor, so the mesh already has a chasing anim instance to offer
// when begin play looks for one.
class AChasingTestRunner : public ACharacterChasingBase
{
    DECLARE_CLASS(AChasingTestRunner, ACharacterChasingBase)
public:
    AChasingTestRunner() { GetMesh()->SetAnimInstanceClass(UAnimInstanceChasingCharacter::StaticClass()); }
};
} // namespace

IMPLEMENT_CLASS(AChasingTestRunner, "/Script/ProductionTests") {}

TEST(AnimInstanceChasingCharacter, SpeedIsTheLengthAndDirectionTheUnitVectorOrZero)
{
    struct Case
    {
        FVector Velocity;
        float Speed;
        FVector Direction;
    };
    // For the first case the length is sqrt(90000 + 160000) = 500, and 300/500 and 400/500 give
    // the direction. The last two cases bracket the cutoff: a squared length of 1e-10 gives no
    // direction, while 2e-4 squared, 4e-8, does.
    const Case Cases[] = {
        {FVector(300.0, 400.0, 0.0), 500.0f, FVector(0.6, 0.8, 0.0)},
        {FVector(0.0, 0.0, -1.0), 1.0f, FVector(0.0, 0.0, -1.0)},
        {FVector(0.0, 0.0, 0.0), 0.0f, FVector::ZeroVector},
        // Squared length 1e-10: too short for a direction, the speed is still its length.
        {FVector(1e-5, 0.0, 0.0), 1e-5f, FVector::ZeroVector},
        {FVector(2e-4, 0.0, 0.0), 2e-4f, FVector(1.0, 0.0, 0.0)},
    };
    // One instance serves all cases in turn, so the zero velocity also has to clear the direction
    // that the case before it left behind.
    UAnimInstanceChasingCharacter* Anim = NewObject<UAnimInstanceChasingCharacter>();
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Velocity.X);
        EXPECT_FLOAT_EQ(Anim->SetCharacterChasingVelocity(C.Velocity), C.Speed);
        EXPECT_EQ(Anim->CharacterChasingVelocity, C.Velocity);
        EXPECT_FLOAT_EQ(Anim->CharacterChasingSpeed, C.Speed);
        EXPECT_TRUE(Anim->CharacterChasingDirection.Equals(C.Direction, 1e-9));
    }
    Anim->SetCharacterCharacterChasingLeanAngle(-12.5f);
    EXPECT_FLOAT_EQ(Anim->CharacterChasingLeanAngle, -12.5f);
    Anim->MarkAsGarbage();
}

TEST(CharacterChasingBase, BeginPlayKeepsTheMeshsChasingAnimInstanceOnly)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    // The test calls no begin play itself; it relies on the spawn into the fixture's world having
    // run it by the time the getter is read.
    AChasingTestRunner* Runner = Game.World()->SpawnActor<AChasingTestRunner>();
    ASSERT_NE(Runner, nullptr);
    EXPECT_NE(Runner->GetAnimInstanceChasing(), nullptr);
    EXPECT_EQ(Runner->GetAnimInstanceChasing(), Runner->GetMesh()->GetAnimInstance());

    // The base class is spawned without an anim class being set, so the getter has to stay null
    // rather than hold some other instance.
    ACharacterChasingBase* Plain = Game.World()->SpawnActor<ACharacterChasingBase>();
    ASSERT_NE(Plain, nullptr);
    EXPECT_EQ(Plain->GetAnimInstanceChasing(), nullptr) << "no chasing anim instance on its mesh";
}

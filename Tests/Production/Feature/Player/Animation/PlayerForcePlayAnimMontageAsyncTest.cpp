// The latent action that forces a montage through the player's state machine: the request the
// player hears, its completion on the player's report, and the requests it refuses.
#include "Feature/Player/Animation/PlayerForcePlayAnimMontageAsync.h"

#include "../PlayerCharacterTestSupport.h"
#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Records what the player and the action broadcast. Dynamic delegates bind to functions of a
// UObject, so this can't be a plain struct or a lambda.
class UForceMontageListener : public UObject
{
    DECLARE_CLASS(UForceMontageListener, UObject)
public:
    void HandleForceEvent(const ForcePlayAnimMontageParams& Params) { Requests.Add(Params); }
    void HandleCompleted() { ++Completions; }
    void Listen(ACharacterPlayerBase& Player, UPlayerForcePlayAnimMontageAsync& Action)
    {
        // The same player is listened to for several actions, so the binding is added uniquely; a
        // second one would count each request twice. Each action is new, so a plain add is enough
        // for it.
        Player.OnForcePlayAnimMontageEvent.AddUniqueDynamic(this, &UForceMontageListener::HandleForceEvent);
        Action.OnCompleted.AddDynamic(this, &UForceMontageListener::HandleCompleted);
    }

    TArray<ForcePlayAnimMontageParams> Requests;
    int32 Completions = 0;
};
} // namespace

IMPLEMENT_CLASS(UForceMontageListener, "/Script/ProductionTests")
{
    // Dynamic delegates call their target by function name, so a handler has to be registered here
    // before Listen can bind it.
    REFLECT_FUNCTION(Class, HandleForceEvent, {"Params"});
    REFLECT_FUNCTION(Class, HandleCompleted, {});
}

namespace
{
class PlayerForcePlayAnimMontageAsyncTest : public PlayerCharacterTest
{
protected:
    void SetUp() override
    {
        PlayerCharacterTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        Montage = NewObject<UAnimMontage>();
        // No test waits for this length to pass. Completion comes from the broadcast the tests
        // make themselves.
        Montage->SequenceLength = 2.0f;
        Listener = NewObject<UForceMontageListener>();
    }
    void TearDown() override
    {
        Montage->MarkAsGarbage();
        Listener->MarkAsGarbage();
        PlayerCharacterTest::TearDown();
    }

    UAnimMontage* Montage = nullptr;
    UForceMontageListener* Listener = nullptr;
};
} // namespace

TEST_F(PlayerForcePlayAnimMontageAsyncTest, FactoryRefusesAMissingOrDyingContext)
{
    EXPECT_EQ(UPlayerForcePlayAnimMontageAsync::PlayerForcePlayAnimMontageAsync(nullptr, Montage, false,
                                                                                FTransform::Identity),
              nullptr);
    // A destroyed actor can still be pointed to until it is collected, so a null check alone
    // wouldn't catch this case.
    AActor* Dying = Game.World()->SpawnActor<AActor>();
    Dying->Destroy();
    EXPECT_EQ(UPlayerForcePlayAnimMontageAsync::PlayerForcePlayAnimMontageAsync(Dying, Montage, false,
                                                                                FTransform::Identity),
              nullptr);
    // The world itself is accepted as context, so the factory needs no player. The action is
    // cancelled afterwards because it was never activated and would not complete by itself.
    UPlayerForcePlayAnimMontageAsync* Action =
        UPlayerForcePlayAnimMontageAsync::PlayerForcePlayAnimMontageAsync(Game.World(), Montage, false,
                                                                          FTransform::Identity);
    ASSERT_NE(Action, nullptr);
    Action->Cancel();
}

TEST_F(PlayerForcePlayAnimMontageAsyncTest, AsksThePlayerToPlayAndCompletesOnceOnItsReport)
{
    struct Case
    {
        bool bSetCurrentTransform;
        bool bExpectedSetTransform;
    };
    // The flag is inverted on its way to the request: asking to keep the current transform (true)
    // sends bSetTransform false, and the other way round.
    const Case Cases[] = {{false, true}, {true, false}};
    ACharacterPlayerBase* Player = SpawnPlayer();
    ASSERT_NE(Player, nullptr);
    const FTransform Where(FRotator(0.0, 90.0, 0.0), FVector(100.0, 200.0, 0.0));
    for (const Case& C : Cases)
    {
        Listener->Requests.Reset();
        Listener->Completions = 0;
        UPlayerForcePlayAnimMontageAsync* Action =
            UPlayerForcePlayAnimMontageAsync::PlayerForcePlayAnimMontageAsync(Player, Montage,
                                                                              C.bSetCurrentTransform, Where);
        ASSERT_NE(Action, nullptr);
        // The listener has to be bound before Activate, which sends the request during the call.
        // The request count is checked straight after it, with no frame in between.
        Listener->Listen(*Player, *Action);
        Action->Activate();
        ASSERT_EQ(Listener->Requests.Num(), 1) << C.bSetCurrentTransform;
        const ForcePlayAnimMontageParams& Request = Listener->Requests[0];
        EXPECT_EQ(Request.AnimMontage, Montage);
        EXPECT_TRUE(Request.SectionName.IsNone());
        EXPECT_EQ(Request.Priority, 0);
        EXPECT_EQ(Request.bSetTransform, C.bExpectedSetTransform) << C.bSetCurrentTransform;
        // The location is passed along in both rows, so a receiver has to look at bSetTransform
        // before it applies the transform.
        EXPECT_EQ(Request.Transform.GetLocation(), Where.GetLocation());
        EXPECT_EQ(Listener->Completions, 0) << "not before the player reports";

        // The test plays the player's part here and reports the end of the montage. The second
        // broadcast below must change nothing, because the action unbinds once it completes.
        Player->OnForcePlayAnimMontageCompleted.Broadcast();
        EXPECT_EQ(Listener->Completions, 1);
        EXPECT_TRUE(Action->IsReadyToDestroy());
        Player->OnForcePlayAnimMontageCompleted.Broadcast();
        EXPECT_EQ(Listener->Completions, 1) << "the action let go of the player";
    }

    // A cancelled action hears nothing more.
    Listener->Completions = 0;
    UPlayerForcePlayAnimMontageAsync* Cancelled =
        UPlayerForcePlayAnimMontageAsync::PlayerForcePlayAnimMontageAsync(Player, Montage, false, Where);
    Listener->Listen(*Player, *Cancelled);
    Cancelled->Activate();
    // The request has already gone out by now. Cancelling just drops the binding to the player, so
    // the report that follows has nobody to complete.
    Cancelled->Cancel();
    Player->OnForcePlayAnimMontageCompleted.Broadcast();
    EXPECT_EQ(Listener->Completions, 0);
}

TEST_F(PlayerForcePlayAnimMontageAsyncTest, WithoutAMontageOrAPlayerItStaysPendingAndSaysWhy)
{
    struct Case
    {
        bool bMontage;
        // When false, the player exists and is even the context, but no controller possesses it.
        // The refusal shows that the action finds its player through possession and not from the
        // context.
        bool bPossessed;
        const TCHAR* Reason;
    };
    const Case Cases[] = {
        {false, true, TEXT("no montage")},
        {true, false, TEXT("no player character")},
    };
    for (const Case& C : Cases)
    {
        ACharacterPlayerBase* Player = SpawnPlayer(FName(TEXT("Hero")), C.bPossessed);
        ASSERT_NE(Player, nullptr);
        Listener->Requests.Reset();
        Listener->Completions = 0;
        UPlayerForcePlayAnimMontageAsync* Action =
            UPlayerForcePlayAnimMontageAsync::PlayerForcePlayAnimMontageAsync(
                Player, C.bMontage ? Montage : nullptr, false, FTransform::Identity);
        // The factory accepts both rows. The refusal comes later, in Activate, so a caller can't
        // rely on a null result to detect it.
        ASSERT_NE(Action, nullptr);
        Listener->Listen(*Player, *Action);
        Action->Activate();
        // The log may still hold the refusal from the row before. The two reasons differ, so an
        // earlier line can't satisfy a later row.
        EXPECT_TRUE(Game.Runs().Log().Contains(
            FString::Printf(TEXT("PlayerForcePlayAnimMontageAsync: refused (%s)"), C.Reason)))
            << C.Reason;
        EXPECT_EQ(Listener->Requests.Num(), 0) << C.Reason;
        Player->OnForcePlayAnimMontageCompleted.Broadcast();
        EXPECT_EQ(Listener->Completions, 0) << C.Reason;
        // A refused action neither completes nor ends by itself, so a caller waiting on
        // OnCompleted would wait on. Cancel is what finishes it here.
        EXPECT_FALSE(Action->IsReadyToDestroy()) << C.Reason;
        Action->Cancel();
        // The controller lets go before the player is destroyed, so the next row starts with no
        // pawn possessed, as its unpossessed case requires.
        Game.Controller()->UnPossess();
        Player->Destroy();
    }
}

/*
 * Checks paired animations, where an attacker and a target each play a montage while the target is
 * aligned to the attacker. Starting a pair centres the target's mesh on its capsule, and ending it
 * puts the mesh back. A listener on the attacker's component logs the end of the pair and the end
 * of the target's montage as two events, and the tests compare their order and pair numbers.
 * Montages of chosen lengths decide who ends first. The last tests cover bad requests and where
 * the attacker is placed at the start.
 */
#include "Feature/Character/Component/PairAnimationComponent.h"

#include "Animation/AnimMontage.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Encounter/CombatRoom/CombatRoom.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Filled by the listener in the order the events arrive, which is part of what the tests compare.
TArray<FString> GPairEvents;

class APairTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(APairTestCharacter, ACharacterBase)
public:
    // Montages play through an anim instance, so the mesh is given its class before the character
    // is spawned.
    APairTestCharacter() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};

class UPairListener : public UObject
{
    DECLARE_CLASS(UPairListener, UObject)
public:
    void HandleFinish(ACharacterBase* TargetCharacter)
    {
        GPairEvents.Add(TEXT("Finish ") + Name(TargetCharacter));
    }
    void HandleTargetEnded(ACharacterBase* TargetCharacter, int64 PairID)
    {
        GPairEvents.Add(FString::Printf(TEXT("TargetEnded %s %lld"), *Name(TargetCharacter),
                                        static_cast<long long>(PairID)));
    }
    static FString Name(const ACharacterBase* Character)
    {
        // The first actor tag serves as the name. A null character gives "None" and one without
        // tags gives "?".
        return Character ? Character->Tags.IsEmpty() ? FString(TEXT("?")) : Character->Tags[0].ToString()
                         : FString(TEXT("None"));
    }
};

// An attacker and two targets with the game's anim instance; the targets' meshes sit off their
// capsules.
class PairAnimationTest : public ::testing::Test
{
protected:
    // Off the capsule's axis in X and Y, so centring shows as a change. Pairing clears those two
    // and keeps the height of -90.
    static inline const FVector MeshOffset{10.0, 20.0, -90.0};

    void SetUp() override
    {
        GPairEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        Attacker = Spawn(TEXT("Attacker"), FVector::ZeroVector);
        Targets[0] = Spawn(TEXT("First"), FVector(200.0, 0.0, 0.0));
        Targets[1] = Spawn(TEXT("Second"), FVector(-200.0, 0.0, 0.0));
        Pair = Attacker->GetPairAnimationComponent();
        ASSERT_NE(Pair, nullptr);
        Listener = NewObject<UPairListener>();
        // Bound before any pair starts, and on the attacker's component: both events come from
        // there, the target's end included.
        Pair->OnFinishPairAnimation.AddDynamic(Listener, &UPairListener::HandleFinish);
        Pair->OnPairTargetMontageEnded.AddDynamic(Listener, &UPairListener::HandleTargetEnded);
    }
    void TearDown() override
    {
        Listener->MarkAsGarbage();
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
        GPairEvents.Reset();
    }

    template <class T = APairTestCharacter> T* Spawn(const TCHAR* Name, const FVector& Location)
    {
        T* Character = Game.World()->template SpawnActor<T>(Location, FRotator::ZeroRotator);
        Character->Tags.Add(FName(Name));
        // There is no floor in these tests; a falling character would spoil the exact location
        // checks.
        Character->DisableGravity();
        // This is the place the mesh has to return to after each pair.
        Character->GetMesh()->SetRelativeLocation(MeshOffset);
        return Character;
    }
    UAnimMontage* MakeMontage(float Length)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        // With no blending in or out, the montage's end depends on its length alone, and the waits
        // in the tests can be worked out from it.
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f);
        return Montage;
    }
    // A blocking wall beside (0, 500, 0).
    void SpawnWall()
    {
        AActor* Wall = Game.World()->SpawnActor<AActor>();
        UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
        Wall->SetRootComponent(Box);
        // Extents are half sizes. Centred at X 40, the wall spans X 30 to 50 and Y 300 to 700, so
        // its near face is 30 units from a character at X 0, within the default check radius of
        // 60.
        Box->SetBoxExtent(FVector(10.0, 200.0, 200.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(FVector(40.0, 500.0, 0.0));
    }
    // Takes the two lengths apart, so a test can choose which side finishes first. The remaining
    // fields keep their defaults.
    PairAnimParams Params(float SelfLength, float TargetLength)
    {
        PairAnimParams Request;
        Request.SelfMontage = MakeMontage(SelfLength);
        Request.TargetMontage = MakeMontage(TargetLength);
        return Request;
    }
    FString Log() const { return FString::Join(GPairEvents, TEXT(", ")); }

    FEngineTestFixture Game;
    APairTestCharacter* Attacker = nullptr;
    APairTestCharacter* Targets[2] = {};
    UPairAnimationComponent* Pair = nullptr;
    UPairListener* Listener = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

IMPLEMENT_CLASS(APairTestCharacter, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UPairListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleFinish, {"TargetCharacter"});
    REFLECT_FUNCTION(Class, HandleTargetEnded, {"TargetCharacter", "PairID"});
}

TEST_F(PairAnimationTest, ATargetWhoseMontageEndsFirstEndsThePairThenReportsItsEnd)
{
    // The target's montage of 0.5 seconds runs out long before the attacker's 2.
    Attacker->PlayPairingAnimation(Targets[0], Params(2.0f, 0.5f));
    EXPECT_TRUE(Attacker->IsPlayingPairAnimation());
    // Read before any tick: the mesh is centred within the call itself.
    EXPECT_EQ(Targets[0]->GetMesh()->GetRelativeLocation(), FVector(0.0, 0.0, MeshOffset.Z));
    Game.TickFrames(2);
    EXPECT_NEAR(Targets[0]->GetActorRotation().Yaw, -90.0, 0.01) << "the socket's yaw - 90";
    EXPECT_LT(Targets[0]->GetActorLocation().X, 100.0) << "swept toward the socket, stopped by the attacker";
    Game.AdvanceSeconds(0.6);
    // The fixture is new for each test, so the first pair of this attacker has number 1.
    EXPECT_EQ(GPairEvents, TArray<FString>({TEXT("Finish First"), TEXT("TargetEnded First 1")})) << *Log();
    EXPECT_FALSE(Attacker->IsPlayingPairAnimation());
    EXPECT_EQ(Pair->GetCurrentTarget(), nullptr);
    EXPECT_EQ(Targets[0]->GetMesh()->GetRelativeLocation(), MeshOffset);
    // Long enough for the attacker's own montage to end as well, which must add no event.
    Game.AdvanceSeconds(2.0);
    EXPECT_EQ(GPairEvents.Num(), 2) << "the attacker's later end belongs to a finished pair";
}

TEST_F(PairAnimationTest, StoppingReportsTheTargetsEndOnlyWhenItStopsTheMontages)
{
    // Both rows use the same component, so the pair number goes on counting and is read back
    // instead of written as a constant.
    for (const bool bStopMontage : {false, true})
    {
        SCOPED_TRACE(bStopMontage ? "stop montages" : "keep montages");
        GPairEvents.Reset();
        Attacker->PlayPairingAnimation(Targets[0], Params(2.0f, 2.0f));
        const int64 PairID = Pair->GetPairCounter();
        Game.TickFrames(2);
        Attacker->StopPairAnimation(bStopMontage);
        TArray<FString> Expected = {TEXT("Finish First")};
        if (bStopMontage)
        {
            Expected.Add(FString::Printf(TEXT("TargetEnded First %lld"), static_cast<long long>(PairID)));
        }
        // No time has passed since the stop, so these events must have come from within the call.
        EXPECT_EQ(GPairEvents, Expected) << *Log();
        EXPECT_FALSE(Attacker->IsPlayingPairAnimation());
        EXPECT_EQ(Targets[0]->IsAnyPlayingAnimMontage(), !bStopMontage);
        // Outlasts the 2 second montages. A target left playing now reports its end under the old
        // pair's number, while a stopped one must not report twice.
        Game.AdvanceSeconds(2.5);
        if (!bStopMontage)
        {
            Expected.Add(FString::Printf(TEXT("TargetEnded First %lld"), static_cast<long long>(PairID)));
        }
        EXPECT_EQ(GPairEvents, Expected) << *Log();
    }
}

TEST_F(PairAnimationTest, ANewPairWhileOneRunsGivesTheRunningTargetsMeshBackFirst)
{
    // The same target twice: it ends where it was before the first pair.
    Attacker->PlayPairingAnimation(Targets[0], Params(2.0f, 2.0f));
    Game.TickFrames(2);
    // The running pair has the mesh at (0, 0, -90). Were that taken as the place to return to, the
    // mesh would stay centred after the second pair.
    Attacker->PlayPairingAnimation(Targets[0], Params(1.0f, 1.0f));
    Game.AdvanceSeconds(1.5);
    EXPECT_FALSE(Attacker->IsPlayingPairAnimation());
    EXPECT_EQ(Targets[0]->GetMesh()->GetRelativeLocation(), MeshOffset);

    // Another target: the first one gets its mesh back when the second pair starts.
    GPairEvents.Reset();
    Attacker->PlayPairingAnimation(Targets[0], Params(2.0f, 2.0f));
    Game.TickFrames(2);
    // Read before the second pair starts, as the first target's late event has to carry this
    // number.
    const int64 FirstPair = Pair->GetPairCounter();
    Attacker->PlayPairingAnimation(Targets[1], Params(1.0f, 3.0f));
    EXPECT_EQ(Targets[0]->GetMesh()->GetRelativeLocation(), MeshOffset);
    EXPECT_EQ(Targets[1]->GetMesh()->GetRelativeLocation(), FVector(0.0, 0.0, MeshOffset.Z));
    // The second pair ends with the attacker after 1 second, and the first target's montage runs
    // out after 2. The second target's lasts 3, so its end is not in the log. Being replaced gives
    // the first pair no finish event.
    Game.AdvanceSeconds(2.5);
    EXPECT_EQ(GPairEvents,
              TArray<FString>({TEXT("Finish Second"), FString::Printf(TEXT("TargetEnded First %lld"),
                                                                      static_cast<long long>(FirstPair))}))
        << *Log();
    EXPECT_EQ(Targets[1]->GetMesh()->GetRelativeLocation(), MeshOffset);
}

TEST_F(PairAnimationTest, ADestroyedTargetStopsBeingAlignedAndThePairEndsWithTheAttacker)
{
    Attacker->PlayPairingAnimation(Targets[0], Params(1.0f, 2.0f));
    Game.TickFrames(2);
    // The target goes while its montage still has time left, so the attacker's montage of 1 second
    // has to end the pair.
    Targets[0]->Destroy();
    Game.TickFrames(2);
    EXPECT_TRUE(Attacker->IsPlayingPairAnimation());
    Game.AdvanceSeconds(1.0);
    EXPECT_FALSE(Attacker->IsPlayingPairAnimation());
    // The finish event comes with a null character, and no end is reported for the destroyed
    // target's montage.
    EXPECT_EQ(GPairEvents, TArray<FString>({TEXT("Finish None")})) << *Log();
}

TEST_F(PairAnimationTest, BadRequestsAndStartPlaces)
{
    PairAnimParams Request = Params(1.0f, 1.0f);
    EXPECT_EQ(Request.WallCheckRadius, 60.0f);
    EXPECT_EQ(Request.WallFallbackKey, FName(TEXT("PairAnimFallback")));
    ASSERT_EQ(Request.WallCheckChannels.Num(), 1);
    EXPECT_EQ(Request.WallCheckChannels[0], ECC_WorldStatic);
    // A null target and, below, a request without montages must both leave the attacker idle.
    Attacker->PlayPairingAnimation(nullptr, Request);
    Attacker->PlayPairingAnimation(Targets[0], PairAnimParams());
    EXPECT_FALSE(Attacker->IsPlayingPairAnimation());

    Request.StartLocation = EPairAnimLocationPolicy::Override;
    Request.OverrideStartLocation = FVector(0.0, 500.0, 0.0);
    Attacker->PlayPairingAnimation(Targets[0], Request);
    // Read without a tick: the attacker is placed within the play call.
    EXPECT_EQ(Attacker->GetActorLocation(), FVector(0.0, 500.0, 0.0));
    Attacker->StopPairAnimation(true);

    // A wall next to a player in a room that has the fallback point: the player moves there; an
    // enemy attacker stays.
    SpawnWall();
    // The attacker still stands at (0, 500, 0), beside the new wall. It has no room either, but
    // must stay put whatever the wall check finds.
    Request.StartLocation = EPairAnimLocationPolicy::AvoidWall;
    Attacker->PlayPairingAnimation(Targets[0], Request);
    EXPECT_EQ(Attacker->GetActorLocation(), FVector(0.0, 500.0, 0.0)) << "not a player";
    Attacker->StopPairAnimation(true);

    ACharacterPlayerBase* Player = Spawn<ACharacterPlayerBase>(TEXT("Player"), FVector(0.0, 520.0, 0.0));
    ACombatRoom* Room =
        Game.World()->SpawnActor<ACombatRoom>(FVector(100.0, 0.0, 0.0), FRotator::ZeroRotator);
    // The fallback point is looked up in the player's current room, so the room is assigned by
    // hand here.
    Player->CurrentCombatRoom = Room;
    Player->PlayPairingAnimation(Targets[0], Request);
    // The wall is near, but the room holds no point under the key yet, so the player stays and the
    // pair may still be played.
    EXPECT_EQ(Player->GetActorLocation(), FVector(0.0, 520.0, 0.0)) << "no fallback point";
    Player->StopPairAnimation(true);
    // The point is local to the room: (200, 300, 0) in a room at (100, 0, 0) lies at (300, 300, 0)
    // in the world.
    Room->ReferenceTransformInfos.Add(
        {FName(TEXT("PairAnimFallback")), FTransform(FVector(200.0, 300.0, 0.0))});
    Player->PlayPairingAnimation(Targets[0], Request);
    EXPECT_EQ(Player->GetActorLocation(), FVector(300.0, 300.0, 0.0)) << "the point is placed by the room";
    Player->StopPairAnimation(true);
}

TEST_F(PairAnimationTest, AvoidWallWithoutChannelsOrRadiusStaysBesideAWall)
{
    SpawnWall();
    ACharacterPlayerBase* Player = Spawn<ACharacterPlayerBase>(TEXT("Player"), FVector(0.0, 520.0, 0.0));
    ACombatRoom* Room = Game.World()->SpawnActor<ACombatRoom>();
    Player->CurrentCombatRoom = Room;
    // With a wall, a room and a fallback point all present, the player would move if the check
    // ran. Staying therefore shows that the check was skipped.
    Room->ReferenceTransformInfos.Add(
        {FName(TEXT("PairAnimFallback")), FTransform(FVector(300.0, 300.0, 0.0))});
    struct FCase
    {
        const char* Name;
        TArray<ECollisionChannel> Channels;
        float Radius;
    };
    // Each row disables the wall check in its own way: no channels to test against, or a radius
    // that is not above zero.
    const FCase Cases[] = {
        {"NoChannels", {}, 60.0f},
        {"ZeroRadius", {ECC_WorldStatic}, 0.0f},
        {"NegativeRadius", {ECC_WorldStatic}, -5.0f},
    };
    for (const FCase& Case : Cases)
    {
        PairAnimParams Request = Params(1.0f, 1.0f);
        Request.StartLocation = EPairAnimLocationPolicy::AvoidWall;
        Request.WallCheckChannels = Case.Channels;
        Request.WallCheckRadius = Case.Radius;
        Player->PlayPairingAnimation(Targets[0], Request);
        // Proves that the pair did start, so an unchanged location does not come from a refused
        // request.
        EXPECT_TRUE(Player->IsPlayingPairAnimation()) << Case.Name;
        EXPECT_EQ(Player->GetActorLocation(), FVector(0.0, 520.0, 0.0)) << Case.Name;
        // Ends the pair, so the next row does not start on top of a running one.
        Player->StopPairAnimation(true);
    }
}

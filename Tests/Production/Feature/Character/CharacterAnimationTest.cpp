/*
 * Checks the animation side of a character: the notify states it holds and announces, their
 * timers, the anim instance that follows its death and look-at target, and the movement
 * component's root motion scales and ground tests. Most tests share a fixture that spawns a
 * character in a test world and binds a listener to its two notify delegates. The listener writes
 * labelled lines to a global log, which the tests compare in order. Values computed by the anim
 * instance are read after frames have run.
 */
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/NotifyStateEventName.h"
#include "Feature/CombatNotify/NotifyStateOpenForAttacked.h"
#include "Feature/Enemy/Notify/NotifyAITemporarySpecialShield.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Global because the listener's handlers write to it while the tests read it; SetUp and TearDown
// both empty it so no lines pass from one test to the next.
FEventLog GNotifyEvents;
// Labels of the notify states a test made (object names may be taken by a previous test's garbage).
TMap<const UAnimNotifyState*, FString> GNotifyLabels;

// A character with the game's anim instance (and, as every character, its movement), and no data
// row.
class AAnimatedTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AAnimatedTestCharacter, ACharacterBase)
public:
    // The class is set in the constructor so that the spawned mesh has the anim instance
    // GetAnimInstanceCharacter returns.
    AAnimatedTestCharacter() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};

// Adds nothing to its parent. It exists to tell a lookup that accepts subclasses from one that
// compares the exact class.
class UOpenForAttackedVariant : public UNotifyStateOpenForAttacked
{
    DECLARE_CLASS(UOpenForAttackedVariant, UNotifyStateOpenForAttacked)
};

// Dynamic delegates bind to reflected functions, so both handlers are also registered with
// REFLECT_FUNCTION below.
class UNotifyStateListener : public UObject
{
    DECLARE_CLASS(UNotifyStateListener, UObject)
public:
    void HandleAdded(UAnimNotifyState* NotifyState)
    {
        GNotifyEvents.Add(TEXT("Added ") + Label(NotifyState));
    }
    void HandleRemoved(UAnimNotifyState* NotifyState)
    {
        GNotifyEvents.Add(TEXT("Removed ") + Label(NotifyState));
    }
    // A null or unlabelled state reads as "None", so an unexpected broadcast shows up in the log
    // comparison instead of crashing the handler.
    static FString Label(const UAnimNotifyState* NotifyState)
    {
        const FString* Found = GNotifyLabels.Find(NotifyState);
        return Found ? *Found : FString(TEXT("None"));
    }
};

class CharacterAnimationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GNotifyEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        Character = Game.World()->SpawnActor<AAnimatedTestCharacter>();
        ASSERT_NE(Character, nullptr);
        Listener = NewObject<UNotifyStateListener>();
        // Bound after the spawn, so the log holds only what the test itself causes.
        Character->OnAnimNotifyStateAdded.AddDynamic(Listener, &UNotifyStateListener::HandleAdded);
        Character->OnAnimNotifyStateRemoved.AddDynamic(Listener, &UNotifyStateListener::HandleRemoved);
    }
    void TearDown() override
    {
        Listener->MarkAsGarbage();
        GNotifyEvents.Reset();
        // The labels are keyed by address. Dropping them keeps a later object at a reused address
        // from taking over an old name.
        GNotifyLabels.Reset();
    }

    template <class T> T* MakeNotify(const TCHAR* Label)
    {
        T* Notify = NewObject<T>();
        GNotifyLabels.Add(Notify, Label);
        return Notify;
    }

    FEngineTestFixture Game;
    AAnimatedTestCharacter* Character = nullptr;
    UNotifyStateListener* Listener = nullptr;
};
} // namespace

IMPLEMENT_CLASS(AAnimatedTestCharacter, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UOpenForAttackedVariant, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UNotifyStateListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleAdded, {"NotifyState"});
    REFLECT_FUNCTION(Class, HandleRemoved, {"NotifyState"});
}

// ---- Notify states ---------------------------------------------------------------------------------------

TEST_F(CharacterAnimationTest, NotifyStatesAreKeptOnceAndAnnouncedOnEveryRequest)
{
    auto* Window = MakeNotify<UNotifyStateOpenForAttacked>(TEXT("Window"));
    auto* Other = MakeNotify<UNotifyStateEventName>(TEXT("Other"));
    Character->AddNotifyState(Window);
    Character->AddNotifyState(Other);
    // The second request for Window leaves the array at two entries but is broadcast again, which
    // is why the log below has three "Added" lines.
    Character->AddNotifyState(Window);
    ASSERT_EQ(Character->Notifies.Num(), 2);
    Character->RemoveNotifyState(Window);
    // Nothing is left to remove here, yet the removal is still announced. Listeners therefore
    // can't take the number of broadcasts as the number of states held.
    Character->RemoveNotifyState(Window);
    ASSERT_EQ(Character->Notifies.Num(), 1);
    EXPECT_EQ(Character->Notifies[0].Get(), Other);
    EXPECT_EQ(GNotifyEvents.Events,
              TArray<FString>({TEXT("Added Window"), TEXT("Added Other"), TEXT("Added Window"),
                               TEXT("Removed Window"), TEXT("Removed Window")}))
        << *GNotifyEvents.Join();
    // Emptied first, so that an empty log afterwards proves CleanNotifies drops the states without
    // a broadcast.
    GNotifyEvents.Reset();
    Character->CleanNotifies();
    EXPECT_TRUE(Character->Notifies.IsEmpty());
    EXPECT_TRUE(GNotifyEvents.Events.IsEmpty());
}

TEST_F(CharacterAnimationTest, NotifyStateQueriesByClassAndEventName)
{
    auto* Variant = MakeNotify<UOpenForAttackedVariant>(TEXT("Variant"));
    auto* Shield = MakeNotify<UNotifyAITemporarySpecialShield>(TEXT("Shield"));
    auto* FirstEvent = MakeNotify<UNotifyStateEventName>(TEXT("FirstEvent"));
    auto* SecondEvent = MakeNotify<UNotifyStateEventName>(TEXT("SecondEvent"));
    FirstEvent->EventName = FName(TEXT("Charge"));
    SecondEvent->EventName = FName(TEXT("Release"));
    // No state of the exact class UNotifyStateOpenForAttacked is added, only its subclass. The
    // order of the two event-name states matters too: the name query looks at the first one it
    // meets.
    Character->AddNotifyState(Variant);
    Character->AddNotifyState(Shield);
    Character->AddNotifyState(FirstEvent);
    Character->AddNotifyState(SecondEvent);

    EXPECT_EQ(Character->GetActiveNotifyState<UNotifyStateOpenForAttacked>(), Variant)
        << "subclasses are found";
    EXPECT_FALSE(Character->HasActiveNotifyState(UNotifyStateOpenForAttacked::StaticClass()))
        << "but do not count";
    EXPECT_TRUE(Character->HasActiveNotifyState(UOpenForAttackedVariant::StaticClass()));
    EXPECT_EQ(Character->GetActiveNotifyState<UNotifyAITemporarySpecialShield>(), Shield);
    EXPECT_TRUE(Character->HasNotifyStateEventName(FName(TEXT("Charge"))));
    EXPECT_FALSE(Character->HasNotifyStateEventName(FName(TEXT("Release"))))
        << "only the first event-name state";

    // A destroyed notify object drops out of the queries.
    FirstEvent->MarkAsGarbage();
    Game.TickFrames(1);
    // With FirstEvent gone, SecondEvent is the first event-name state, so the query that failed
    // above for "Release" now succeeds.
    EXPECT_TRUE(Character->HasNotifyStateEventName(FName(TEXT("Release"))));

    Character->ResetCharacter();
    EXPECT_TRUE(Character->Notifies.IsEmpty());
    EXPECT_EQ(Character->GetActiveNotifyState<UNotifyAITemporarySpecialShield>(), nullptr);
    EXPECT_FALSE(Character->HasNotifyStateEventName(FName(TEXT("Release"))));
}

TEST_F(CharacterAnimationTest, NotifyStateTimersRunOnlyOnceStarted)
{
    auto* Window = MakeNotify<UNotifyStateEventName>(TEXT("Window"));
    // A state without a timer answers 0 whatever the delta, and no entry is made for it.
    EXPECT_EQ(Character->TickNotifyStateTimer(Window, 0.5f), 0.0f);
    EXPECT_TRUE(Character->NotifyStateTimers.IsEmpty()) << "ticking does not start a timer";
    Character->StartNotifyStateTimer(Window);
    // Each tick adds its delta and returns the total: 0.5, then 0.5 + 0.25 = 0.75.
    EXPECT_FLOAT_EQ(Character->TickNotifyStateTimer(Window, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Character->TickNotifyStateTimer(Window, 0.25f), 0.75f);
    // Starting a running timer sets it back, so the next tick gives 0.1 and not 0.85.
    Character->StartNotifyStateTimer(Window);
    EXPECT_FLOAT_EQ(Character->TickNotifyStateTimer(Window, 0.1f), 0.1f) << "a restart begins at 0";
    Character->ClearNotifyStateTimer(Window);
    EXPECT_EQ(Character->TickNotifyStateTimer(Window, 0.1f), 0.0f);

    Character->StartNotifyStateTimer(Window);
    Character->Destroy();
    // No frame runs after Destroy, so it is that call itself that empties the map.
    EXPECT_TRUE(Character->NotifyStateTimers.IsEmpty()) << "end play forgets the timers";
}

TEST(NotifyStateOpenForAttacked, MatchesEveryHitOrHitsCarryingItsTags)
{
    struct FCase
    {
        const char* Name;
        TArray<FGameplayTag> Match;
        TArray<FGameplayTag> Hit;
        bool bExpected;
    };
    // A window's tag matches a hit that carries the same tag or one below it. Type matches a hit
    // with Type.Fire, but Type.Fire does not match a hit that says only Type. With no tags set the
    // window accepts any hit.
    const FCase Cases[] = {
        {"EmptyMatchesAll", {}, {TAG_Character_Type_Ice}, true},
        {"SameTag", {TAG_Character_Type_Fire}, {TAG_Character_Type_Fire}, true},
        {"ParentOfHitTag", {TAG_Character_Type}, {TAG_Character_Type_Fire}, true},
        {"ChildOfHitTag", {TAG_Character_Type_Fire}, {TAG_Character_Type}, false},
        {"OtherTag", {TAG_Character_Type_Fire}, {TAG_Character_Type_Ice}, false},
    };
    // One object serves all cases, since each of them overwrites MatchHitTags before asking.
    auto* Window = NewObject<UNotifyStateOpenForAttacked>();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Window->MatchHitTags = FGameplayTagContainer::CreateFromArray(Case.Match);
        EXPECT_EQ(Window->MatchesHitTags(FGameplayTagContainer::CreateFromArray(Case.Hit)), Case.bExpected);
    }
    Window->MarkAsGarbage();
}

// ---- Anim instance and movement
// ----------------------------------------------------------------------------------

TEST_F(CharacterAnimationTest, AnimInstanceFollowsItsCharacterAndTheMontageStartIsBound)
{
    UAnimInstanceCharacterBase* AnimInstance = Character->GetAnimInstanceCharacter();
    ASSERT_NE(AnimInstance, nullptr);
    EXPECT_EQ(AnimInstance->CharacterBase.Get(), Character);
    // The binding is looked up by object and function name, so renaming the character's handler
    // would break this check as well as the binding.
    EXPECT_TRUE(AnimInstance->OnMontageStarted.Contains(Character, FName(TEXT("OnMontageStarted"))));
    // bIsDead is read after a frame here and again after the hit points change, because the anim
    // instance picks up the character's state when it updates.
    Game.TickFrames(1);
    EXPECT_FALSE(AnimInstance->bIsDead);
    Character->SetHitPoint(0.0f);
    Game.TickFrames(1);
    EXPECT_TRUE(AnimInstance->bIsDead);
    Character->Destroy();
    // Checked without a frame in between: destroying the character must take its binding off the
    // anim instance at once.
    EXPECT_FALSE(AnimInstance->OnMontageStarted.Contains(Character, FName(TEXT("OnMontageStarted"))));
}

TEST_F(CharacterAnimationTest, LookAtBlendsTowardTheAttackingTargetAndFreezesWithoutOne)
{
    UAnimInstanceCharacterBase* AnimInstance = Character->GetAnimInstanceCharacter();
    ASSERT_NE(AnimInstance, nullptr);
    auto* Target = Game.World()->SpawnActor<AAnimatedTestCharacter>();
    ASSERT_NE(Target, nullptr);
    Target->SetActorLocation(FVector(300, 0, 0));
    Target->DisableGravity(); // it stays where the look-at was taken
    Character->SetAttackingTarget(Target);
    Character->ActivateLookAtTarget(1.0f, 0.5f, 10.0f, 0.5f);
    EXPECT_TRUE(Character->IsLookAtTargetActive());
    // A quarter of a second is half of the 0.5 second blend, so the alpha is near 0.5; the
    // tolerance leaves room for frame steps. The head then stands near 0.5 and the body, at half
    // weight, near 0.25.
    Game.AdvanceSeconds(0.25);
    EXPECT_NEAR(AnimInstance->GetLookAtBlendAlpha(), 0.5f, 0.02f);
    EXPECT_NEAR(AnimInstance->LookAtTargetHeadAlpha, AnimInstance->GetLookAtBlendAlpha(), 1e-5f);
    EXPECT_NEAR(AnimInstance->LookAtTargetBodyAlpha, 0.5f * AnimInstance->GetLookAtBlendAlpha(), 1e-5f);
    // The look-at height is added to the target's position: (300, 0, 0) becomes (300, 0, 10).
    EXPECT_EQ(AnimInstance->TargetLocation, Target->GetActorLocation() + FVector(0, 0, 10));

    Character->SetAttackingTarget(nullptr);
    // Taken before more frames run. The comparison below is exact because without a target the
    // value must not be recomputed at all.
    const float Frozen = AnimInstance->LookAtTargetHeadAlpha;
    Game.AdvanceSeconds(0.25);
    EXPECT_EQ(AnimInstance->LookAtTargetHeadAlpha, Frozen) << "no attacking target: nothing moves";

    Character->SetAttackingTarget(Target);
    Target->SetHitPoint(0.0f);
    // Twice the blend time, so the look-at has fully faded out and the head alpha can be compared
    // with exactly 0.
    Game.AdvanceSeconds(1.0);
    EXPECT_FALSE(Character->IsLookAtTargetActive()) << "a dead target ends the look-at";
    EXPECT_EQ(AnimInstance->LookAtTargetHeadAlpha, 0.0f);

    Character->SetHitPoint(0.0f);
    // Target is set but the character itself is dead, so the activation is refused at once, with
    // no frame needed.
    Character->ActivateLookAtTarget(1.0f, 1.0f, 0.0f, 0.5f);
    EXPECT_FALSE(Character->IsLookAtTargetActive()) << "the dead look at nothing";
}

TEST(CharacterMovementComponentBase, RootMotionIsScaledApartHorizontallyAndVertically)
{
    struct FCase
    {
        const char* Name;
        float Horizontal, Vertical;
        FVector Expected;
    };
    // X and Y take the horizontal scale and Z the vertical one: (100, 50, 20) with 1 and 0.5 gives
    // (100, 50, 10).
    const FCase Cases[] = {
        {"Unscaled", 1.0f, 1.0f, FVector(100, 50, 20)},
        {"NoHorizontal", 0.0f, 1.0f, FVector(0, 0, 20)},
        {"HalfVertical", 1.0f, 0.5f, FVector(100, 50, 10)},
    };
    auto* Movement = NewObject<UCharacterMovementComponentBase>();
    // Unreal's own version of this function takes Z from the current velocity while falling.
    // Walking mode keeps that out, so only the scales shape the result.
    Movement->SetMovementMode(MOVE_Walking);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        Movement->HorizontalRootMotionScale = Case.Horizontal;
        Movement->VerticalRootMotionScale = Case.Vertical;
        EXPECT_EQ(Movement->ConstrainAnimRootMotionVelocity(FVector(100, 50, 20), FVector::ZeroVector),
                  Case.Expected);
    }
    Movement->MarkAsGarbage();
}

TEST_F(CharacterAnimationTest, GroundTestsNeedTheGameMovementAndGround)
{
    UCharacterMovementComponentBase* Movement = Character->GetCharacterMovementComponentBase();
    ASSERT_NE(Movement, nullptr);
    // A channel is named so that the false answers below come from the empty world and not from an
    // empty channel list.
    Movement->GroundCollisionChannels = {ECC_WorldStatic};
    EXPECT_FALSE(Character->IsOnGround()) << "an empty world has no ground";
    EXPECT_FALSE(Character->CheckGroundByOffset(FVector::ZeroVector, true, false, 0.0f));
    EXPECT_EQ(Character->GetCharacterFeetLocation(), Movement->GetFeetLocation());

    // Stands for a scale left over from an earlier use, which a pooled character must not carry
    // into its next one.
    Movement->HorizontalRootMotionScale = 0.0f;
    Character->HandleBeginPool();
    EXPECT_EQ(Movement->HorizontalRootMotionScale, 1.0f) << "leaving the pool restores the scales";
}

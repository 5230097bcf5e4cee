// The player's montage getters over its montage data (the swapped set first), the landing choice,
// the blend animation, the cutscene montage and the enemies' pair requests, and the quick-shot
// chooser's request.
#include "Animation/AnimMontage.h"
#include "ChooserTable.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Player/Animation/AnimInstancePlayerBase.h"
#include "Feature/Player/Animation/DAPlayerFSM.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Component/PlayerAnimationChooserComponent.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>
#include <gtest/gtest.h>

// Records the player's forced-montage, pair and grab events.
class UPlayerMontageRequestLog : public UObject
{
    DECLARE_CLASS(UPlayerMontageRequestLog, UObject)
public:
    // Stores a copy of the whole parameter struct in call order, so the cutscene test can compare
    // the first and second request after both calls have returned.
    void HandleForcedMontage(const ForcePlayAnimMontageParams& Params) { Forced.Add(Params); }
    void HandlePair(ACharacterBase* EnemyCharacter, const PairAnimParams& Params)
    {
        // PairEnemies and PairMontages grow together: the same index in both arrays describes one
        // request. Keep the two additions side by side, or the index checks in the test would mix
        // requests.
        PairEnemies.Add(EnemyCharacter);
        PairMontages.Add(Params.SelfMontage);
    }
    void HandleGrab() { ++Grabs; }

    TArray<ForcePlayAnimMontageParams> Forced;
    TArray<ACharacterBase*> PairEnemies;
    TArray<UAnimMontage*> PairMontages;
    int32 Grabs = 0;
};

// Registers the three handlers with the reflected class under their own names, with the parameter
// names in signature order. The cutscene test hands these same functions to AddDynamic, so a
// renamed handler or parameter has to be changed here too.
IMPLEMENT_CLASS(UPlayerMontageRequestLog, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleForcedMontage, {"Params"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandlePair, {"EnemyCharacter", "Params"}, FUNC_None);
    REFLECT_FUNCTION(Class, HandleGrab, {}, FUNC_None);
}

namespace
{
// Gives each test a fresh world, a spawned player and an empty data asset. The data asset is
// deliberately not assigned to the player here: several tests first check what a getter answers
// without one and then set AnimationDataAsset themselves. UObjects made by the helpers go through
// Keep, while the player is spawned into the world and is not on that list.
class PlayerMontageSelectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown. That is
        // harmless here, because Objects is then still empty and the loop in TearDown does
        // nothing.
        ASSERT_TRUE(Game.IsReady());
        Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
        ASSERT_NE(Player, nullptr);
        Data = Keep(NewObject<UDAPlayerFSM>());
    }
    void TearDown() override
    {
        for (UObject* Object : Objects)
        {
            Object->MarkAsGarbage();
        }
    }
    // Returns its argument, so a creation can be wrapped in one expression. An object made without
    // Keep is not marked as garbage at the end of the test.
    template <class T> T* Keep(T* Object)
    {
        Objects.Add(Object);
        return Object;
    }
    // Builds the smallest montage the tests need: a length, one section starting at 0 and no blend
    // in or out. With both blend times at zero, Length alone decides how long the montage runs. A
    // Length of 0 gives the montage that refuses to play in the blend test.
    UAnimMontage* Montage(float Length = 1.0f)
    {
        UAnimMontage* Made = Keep(NewObject<UAnimMontage>());
        Made->SequenceLength = Length;
        Made->BlendIn.SetBlendTime(0.0f);
        Made->BlendOut.SetBlendTime(0.0f);
        Made->AddSection(FName(TEXT("Default")), 0.0f);
        return Made;
    }
    // A null Result gives a table without rows, which stands for a chooser that finds nothing. The
    // quick-shot test also starts from such a table, because it needs the row itself to attach a
    // predicate to it.
    UChooserTable* TableOf(UObject* Result)
    {
        UChooserTable* Table = Keep(NewObject<UChooserTable>());
        if (Result)
        {
            Table->AddRow(Result);
        }
        return Table;
    }

    // Declared first and therefore destroyed last. TearDown runs before any member is destroyed,
    // so the world still exists while the kept objects are marked.
    FEngineTestFixture Game;
    ACharacterPlayerBase* Player = nullptr;
    UDAPlayerFSM* Data = nullptr;
    TArray<UObject*> Objects;
};

using FAssets = ::AnimationAssets;
using FGetter = UAnimMontage* (ACharacterPlayerBase::*)() const;
} // namespace

// Walks each getter through four states: no data asset, default entry only, swapped entry over a
// default, and back to default. The table pairs a member pointer to the asset entry with a member
// pointer to the getter, so a new montage entry needs just one more row.
TEST_F(PlayerMontageSelectionTest, EachGetterAnswersTheSwappedEntryWhenSetElseTheDefaultOne)
{
    struct FCase
    {
        const char* Name;
        UAnimMontage* FAssets::*Entry;
        FGetter Getter;
    };
    const FCase Cases[] = {
        {"SuperGlidingStart", &FAssets::SuperGlidingStart,
         &ACharacterPlayerBase::GetSuperGlidingStartMontage},
        {"StepEnemyAttack", &FAssets::StepEnemyAttack, &ACharacterPlayerBase::GetStepEnemyAttackMontage},
        {"StepEnemyFollowUpAttack", &FAssets::StepEnemyFollowUpAttack,
         &ACharacterPlayerBase::GetStepEnemyFollowUpAttackMontage},
        {"SpiritRush", &FAssets::SpiritRush, &ACharacterPlayerBase::GetSpiritRushMontage},
        {"JumpSkillAnimMontage", &FAssets::JumpSkillAnimMontage, &ACharacterPlayerBase::GetJumpSkillMontage},
        {"WallJumpStart", &FAssets::WallJumpStart, &ACharacterPlayerBase::GetWallJumpStartMontage},
        {"WallJumpSnap", &FAssets::WallJumpSnap, &ACharacterPlayerBase::GetWallJumpSnapMontage},
        {"WallJumpOut", &FAssets::WallJumpOut, &ACharacterPlayerBase::GetWallJumpOutMontage},
        {"QiDrainAttack", &FAssets::QiDrainAttack, &ACharacterPlayerBase::GetQiDrainAttackMontage},
        {"QiDrainInAir", &FAssets::QiDrainInAir, &ACharacterPlayerBase::GetQiDrainInAirMontage},
        {"InstanceSkillFailAnimMontage", &FAssets::InstanceSkillFailAnimMontage,
         &ACharacterPlayerBase::GetInstantSkillFailMontage},
        {"StartFreeze", &FAssets::StartFreeze, &ACharacterPlayerBase::GetStartFreezeMontage},
    };
    // Both montages are reused for all cases and compared by address, so it is enough that they
    // are two different objects.
    UAnimMontage* Default = Montage();
    UAnimMontage* Swapped = Montage();
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Empties the default entries before each case. Without this, a getter that read the entry
        // of an earlier row would still find Default there and pass; now it finds null and fails.
        Data->AnimationAssets = FAssets();
        Data->ResetAnimationAssets();
        Player->AnimationDataAsset = nullptr;
        EXPECT_EQ((Player->*Case.Getter)(), nullptr) << "none without the data asset";

        Player->AnimationDataAsset = Data;
        Data->AnimationAssets.*Case.Entry = Default;
        EXPECT_EQ((Player->*Case.Getter)(), Default);

        // Only the entry under test is filled in the swapped set, so a getter that reads a
        // different entry would answer null or fall back to the default instead of Swapped.
        FAssets Set;
        Set.*Case.Entry = Swapped;
        Player->SwapDAPlayerAnimation(Set);
        EXPECT_EQ((Player->*Case.Getter)(), Swapped) << "the swapped entry wins over a set default";

        // Getting Default back also shows that the swap left the entry in the data asset
        // untouched.
        Player->SetDAPlayerAnimationToDefault();
        EXPECT_EQ((Player->*Case.Getter)(), Default);
    }
}

// The two lists differ in length as well as content: two entries by default, one in the swapped
// set. The count alone therefore tells which list was answered, and a merge of both would show up
// as three.
TEST_F(PlayerMontageSelectionTest, AnEmptySwappedAirAttackListFallsBackAndAFilledOneWins)
{
    EXPECT_TRUE(Player->GetInAirLightAttackMontages().IsEmpty()) << "an empty list without the data asset";
    Player->AnimationDataAsset = Data;
    UAnimMontage* Default = Montage();
    UAnimMontage* Swapped = Montage();
    Data->AnimationAssets.InAirLightAttackAnimMontages = {Default, Default};
    FAssets Set;
    // Fills an unrelated entry, so a set really is swapped in while its air attack list stays
    // empty. The fallback is thus decided for this list and not for the set as a whole.
    Set.StartFreeze = Swapped;
    Player->SwapDAPlayerAnimation(Set);
    ASSERT_EQ(Player->GetInAirLightAttackMontages().Num(), 2);
    EXPECT_EQ(Player->GetInAirLightAttackMontages()[0], Default);

    Set.InAirLightAttackAnimMontages = {Swapped};
    // Swaps a second time without going back to the default first, so the new set has to replace
    // the one already active.
    Player->SwapDAPlayerAnimation(Set);
    ASSERT_EQ(Player->GetInAirLightAttackMontages().Num(), 1);
    EXPECT_EQ(Player->GetInAirLightAttackMontages()[0], Swapped);
}

// The montage and its push-back have to be picked as a pair. If each fell back on its own, a
// default montage could be played with the distance meant for a swapped one.
TEST_F(PlayerMontageSelectionTest, TheEndFreezeMontageAndItsPushBackComeFromOneSet)
{
    UAnimMontage* Chosen = nullptr;
    PushBackVelocity PushBack;
    // The montage comes back through the out parameter and the return value tells whether there is
    // one. Without the data asset the call returns false and Chosen keeps its null.
    EXPECT_FALSE(Player->GetEndFreezeMontage(true, Chosen, PushBack));
    EXPECT_EQ(Chosen, nullptr);

    Player->AnimationDataAsset = Data;
    UAnimMontage* Hit = Montage();
    UAnimMontage* NoHit = Montage();
    UAnimMontage* SwappedNoHit = Montage();
    Data->AnimationAssets.EndFreezeHit = Hit;
    Data->AnimationAssets.EndFreezeHitPushBackVelocity.PushBackDistance = 120.0f;
    Data->AnimationAssets.EndFreezeNoHit = NoHit;
    Data->AnimationAssets.EndFreezeNoHitPushBackVelocity.PushBackDistance = 30.0f;
    FAssets Set;
    Set.EndFreezeNoHit = SwappedNoHit;
    Set.EndFreezeNoHitPushBackVelocity.PushBackDistance = 70.0f;
    Set.EndFreezeHitPushBackVelocity.PushBackDistance = 999.0f; // without its montage: not used
    Player->SwapDAPlayerAnimation(Set);

    // The swapped set has no hit montage, so the default one is chosen and brings its own 120.
    // Taking 999 here would mean that the distance was looked up separately from the montage.
    ASSERT_TRUE(Player->GetEndFreezeMontage(true, Chosen, PushBack));
    EXPECT_EQ(Chosen, Hit);
    EXPECT_FLOAT_EQ(PushBack.PushBackDistance, 120.0f);
    // For a miss the swapped set does have a montage, so its distance of 70 is used and the
    // default 30 is not.
    ASSERT_TRUE(Player->GetEndFreezeMontage(false, Chosen, PushBack));
    EXPECT_EQ(Chosen, SwappedNoHit);
    EXPECT_FLOAT_EQ(PushBack.PushBackDistance, 70.0f);
}

// Checks the landing on both sides of the sideways threshold. A cosine of 0.5 to the right vector
// picks a side and 0.34 does not, so the limit lies somewhere between them. Each case sets the
// strafe state and the velocity itself and depends on nothing from the case before.
TEST_F(PlayerMontageSelectionTest, TheLandingFollowsTheSidewaysStrafeBeyondTheThreshold)
{
    EXPECT_EQ(Player->GetJumpMontage(), nullptr) << "none without the data asset";
    Player->AnimationDataAsset = Data;
    UAnimMontage* Idle = Montage();
    UAnimMontage* Forward = Montage();
    UAnimMontage* Left = Montage();
    UAnimMontage* Right = Montage();
    Data->AnimationAssets.JumpEndIdle = Idle;
    Data->AnimationAssets.JumpEndForward = Forward;
    Data->AnimationAssets.JumpEndLeft = Left;
    Data->AnimationAssets.JumpEndRight = Right;
    Player->SetActorRotation(FRotator::ZeroRotator); // right vector +Y

    struct FCase
    {
        const char* Name;
        bool bStrafe;
        double Speed;
        double DotWithRight; // the horizontal velocity's cosine to the right vector
        UAnimMontage* Expected;
    };
    // The first and last rows separate the conditions. At speed 0 the direction does not matter
    // and the idle landing is used even while strafing; a fully sideways run without strafing
    // still lands forward.
    const FCase Cases[] = {
        {"standing while strafing", true, 0.0, 1.0, Idle},
        {"60 degrees off the right vector", true, 300.0, 0.5, Right},
        {"70 degrees off the right vector", true, 300.0, 0.34, Forward},
        {"60 degrees off the left vector", true, 300.0, -0.5, Left},
        {"sideways without strafing", false, 300.0, 1.0, Forward},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Strafing is produced through combat mode together with a heavy charge in progress. The
        // assertion on ShouldStrafe guards this setup, so a wrong montage further down cannot be
        // blamed on the wrong strafe state.
        Player->PlayerActionMode = Case.bStrafe ? EPlayerActionMode::Combat : EPlayerActionMode::Normal;
        Player->HeavyChargeState = Case.bStrafe ? EPlayerChargeState::Progressing : EPlayerChargeState::None;
        ASSERT_EQ(Player->ShouldStrafe(), Case.bStrafe);
        // Completes the cosine to a unit vector, so the speed stays exact. For 0.5 the forward
        // part is sqrt(1 - 0.25) = 0.866, and a speed of 300 gives the velocity (259.8, 150, 0).
        // This relies on the zero rotation set above, where forward is +X and right is +Y.
        const double Along = std::sqrt(1.0 - Case.DotWithRight * Case.DotWithRight);
        Player->GetCharacterMovement()->Velocity = FVector(Along, Case.DotWithRight, 0.0) * Case.Speed;
        EXPECT_EQ(Player->GetJumpMontage(), Case.Expected);
    }
    Player->GetCharacterMovement()->Velocity = FVector::ZeroVector;
    Player->HeavyChargeState = EPlayerChargeState::None;
}

// Separates the inputs to the choice: the stick, the buffered movement, the velocity and whether
// the side montage exists. The rows set them to disagree on purpose, so it shows which one
// decides.
TEST_F(PlayerMontageSelectionTest, TheJumpStartTakesTheStrafeSideElseForwardForAForwardRunElseIdle)
{
    EXPECT_EQ(Player->GetJumpStartMontage(), nullptr) << "none without the data asset";
    Player->AnimationDataAsset = Data;
    UAnimMontage* Idle = Montage();
    UAnimMontage* Forward = Montage();
    UAnimMontage* Left = Montage();
    UAnimMontage* Right = Montage();
    Data->AnimationAssets.JumpStartIdle = Idle;
    Data->AnimationAssets.JumpStartForward = Forward;
    // JumpStartRight is left out here because the loop sets or clears it for each case.
    Data->AnimationAssets.JumpStartLeft = Left;
    Player->SetActorRotation(FRotator::ZeroRotator);
    UInputBufferComponent* Buffer = Player->GetInputBufferComponent();
    ASSERT_NE(Buffer, nullptr);

    struct FCase
    {
        const char* Name;
        bool bStrafe;
        FVector2D Stick;    // forward, right
        FVector2D Buffered; // the input buffer's movement
        double VelocityX;
        bool bRightSet;
        UAnimMontage* Expected;
    };
    // In the running row the stick points right while the buffer and the velocity point forward,
    // and the forward start is expected: without strafing the stick's side has no say. The last
    // two rows each take away one half of a forward run, first the forward velocity and then the
    // input, and both end at idle.
    const FCase Cases[] = {
        {"strafing with the stick right", true, {0.0, 1.0}, {0.0, 1.0}, 0.0, true, Right},
        {"strafing with the stick left", true, {0.0, -1.0}, {0.0, -1.0}, 0.0, true, Left},
        {"strafing right without a right montage", true, {0.0, 1.0}, {0.0, 0.0}, 0.0, false, Idle},
        {"strafing with the stick forward", true, {1.0, 0.0}, {1.0, 0.0}, 300.0, true, Forward},
        {"running forward", false, {0.0, 1.0}, {1.0, 0.0}, 300.0, true, Forward},
        {"input while moving backwards", false, {1.0, 0.0}, {1.0, 0.0}, -300.0, true, Idle},
        {"moving without input", false, {0.0, 0.0}, {0.0, 0.0}, 300.0, true, Idle},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // Clearing the entry makes the third row fall back. With no buffered movement and no
        // velocity either, there is no forward run, so idle is what remains.
        Data->AnimationAssets.JumpStartRight = Case.bRightSet ? Right : nullptr;
        Player->PlayerActionMode = Case.bStrafe ? EPlayerActionMode::Combat : EPlayerActionMode::Normal;
        Player->HeavyChargeState = Case.bStrafe ? EPlayerChargeState::Progressing : EPlayerChargeState::None;
        ASSERT_EQ(Player->ShouldStrafe(), Case.bStrafe);
        Player->SetInputMovement(Case.Stick);
        // X of the pair is forward and Y is right, the same order as the stick's vector.
        Buffer->InputMoveForward = static_cast<float>(Case.Buffered.X);
        Buffer->InputMoveRight = static_cast<float>(Case.Buffered.Y);
        Player->GetCharacterMovement()->Velocity = FVector(Case.VelocityX, 0.0, 0.0);
        EXPECT_EQ(Player->GetJumpStartMontage(), Case.Expected);
    }
    Player->SetInputMovement(FVector2D::ZeroVector);
    Buffer->InputMoveForward = 0.0f;
    Buffer->InputMoveRight = 0.0f;
    Player->GetCharacterMovement()->Velocity = FVector::ZeroVector;
    Player->HeavyChargeState = EPlayerChargeState::None;
}

// The flag must follow real playback: set only when a montage started, and cleared after its
// length. A flag raised without a running montage would have no end to wait for.
TEST_F(PlayerMontageSelectionTest, TheBlendAnimationHoldsItsFlagForTheMontageAndNeverWhenNothingPlayed)
{
    struct FCase
    {
        const char* Name;
        bool bRow;
        float Length;
        bool bExpectPlayed;
    };
    // The second row does find a montage in the table, but its length is 0 and it does not start.
    // It differs from the third row, where the chooser has no row to offer, yet both must report
    // false and leave the flag alone.
    const FCase Cases[] = {
        {"a blend montage of 0.5 s", true, 0.5f, true},
        {"a blend montage that does not play", true, 0.0f, false},
        {"no blend row", false, 0.5f, false},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        UAnimMontageInfo* Info = Keep(NewObject<UAnimMontageInfo>());
        Info->Montage = Montage(Case.Length);
        // A montage plays on the mesh's anim instance, so the class has to be set before
        // PlayBlendAnimation is called.
        Player->GetMesh()->SetAnimInstanceClass(UAnimInstancePlayerBase::StaticClass());
        Player->AnimationChooserComponent->BlendChooserTable = TableOf(Case.bRow ? Info : nullptr);

        EXPECT_EQ(Player->PlayBlendAnimation(EPlayerAnimationBlendType::BlendToIdle), Case.bExpectPlayed);
        EXPECT_EQ(Player->bIsPlayingBlendAnimation, Case.bExpectPlayed);
        // Advances a little past the end, for example 0.6 s for the montage of 0.5 s, so the check
        // does not hang on the exact frame in which it finishes.
        Game.AdvanceSeconds(Case.Length + 0.1);
        EXPECT_FALSE(Player->bIsPlayingBlendAnimation) << "the flag is clear once the length has passed";
    }
}

// One log object listens to all three player events, so the test can count what each request
// broadcast and also what it did not.
TEST_F(PlayerMontageSelectionTest, CutsceneMontagesAndPairRequestsReachThePlayersStates)
{
    UPlayerMontageRequestLog* Log = Keep(NewObject<UPlayerMontageRequestLog>());
    Player->OnForcePlayAnimMontageEvent.AddDynamic(Log, &UPlayerMontageRequestLog::HandleForcedMontage);
    Player->OnPlayExternalPairAnimation.AddDynamic(Log, &UPlayerMontageRequestLog::HandlePair);
    Player->OnGetGrabAttack.AddDynamic(Log, &UPlayerMontageRequestLog::HandleGrab);

    UAnimMontage* Scripted = Montage();
    const FTransform Where(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0));
    // The second argument decides whether the given transform is used: false passes Where on with
    // bSetTransform set, true leaves the player where it is.
    Player->PlayAnimMontageByCutscene(Scripted, false, Where);
    Player->PlayAnimMontageByCutscene(Scripted, true, Where);
    ASSERT_EQ(Log->Forced.Num(), 2);
    EXPECT_EQ(Log->Forced[0].AnimMontage, Scripted);
    EXPECT_EQ(Log->Forced[0].SectionName, NAME_None);
    EXPECT_EQ(Log->Forced[0].Priority, 0);
    EXPECT_TRUE(Log->Forced[0].bSetTransform);
    EXPECT_TRUE(Log->Forced[0].Transform.GetLocation().Equals(Where.GetLocation()));
    EXPECT_FALSE(Log->Forced[1].bSetTransform) << "the current transform is kept";

    ACharacterPlayerBase* Enemy = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ASSERT_NE(Enemy, nullptr);
    PairAnimParams Grab;
    Grab.SelfMontage = Montage();
    Grab.bIsGrabAttack = true;
    // Copied from Grab so that the two requests differ in the grab flag alone. Two pair events but
    // a single grab event then show that the flag is what triggers the latter.
    PairAnimParams Scripted2 = Grab;
    Scripted2.bIsGrabAttack = false;
    Player->PlayExternalPairAnimation(Enemy, Grab);
    Player->PlayExternalPairAnimation(Enemy, Scripted2);
    ASSERT_EQ(Log->PairEnemies.Num(), 2);
    EXPECT_EQ(Log->PairEnemies[0], Enemy);
    EXPECT_EQ(Log->PairMontages[0], Grab.SelfMontage);
    EXPECT_EQ(Log->Grabs, 1) << "only a grab attack tells the grab";

    // While a pair animation runs a new request is ignored.
    Player->PairAnimationComp->SetComponentTickEnabled(true);
    // An enabled tick is enough for the component to count as running a pair animation, so no pair
    // montage has to be played. Without this check the request below could be ignored for another
    // reason, or not at all.
    ASSERT_TRUE(Player->PairAnimationComp->IsPairAnimation());
    Player->PlayExternalPairAnimation(Enemy, Grab);
    Player->PairAnimationComp->SetComponentTickEnabled(false);
    // Both counts stay at their earlier values although the ignored request was a grab, so the
    // refusal comes before either event is sent.
    EXPECT_EQ(Log->PairEnemies.Num(), 2);
    EXPECT_EQ(Log->Grabs, 1);
    EXPECT_TRUE(Game.Log().Contains(TEXT("ignored, a pair animation runs")));
}

TEST_F(PlayerMontageSelectionTest, TheQuickShotRequestCarriesTheSelectionTheLevelAndTheQiOutcome)
{
    PlayerQuickShotChooserParam Recorded;
    UAnimMontageInfo* Info = Keep(NewObject<UAnimMontageInfo>());
    UChooserTable* Table = TableOf(nullptr);
    // The predicate accepts whatever it is given and serves as a probe: it copies the chooser's
    // parameter out while the table is evaluated. Recorded is captured by reference, so it has to
    // outlive the calls in the loop.
    Table->AddRow(Info).Predicates.Add(
        [&Recorded](const FChooserEvaluationContext& Context)
        {
            Recorded = *Context.GetParam<PlayerQuickShotChooserParam>();
            return true;
        });
    Player->AnimationChooserComponent->QuickShotChooserTable = Table;
    // Set once before the loop; each request has to carry this selection on its own, since
    // GetQuickShotAnimation is given only the status and the level.
    Player->SetQuickShotProjectileType(EQuickShotProjectileType::YulaiPalm, 0, true);

    struct FCase
    {
        EPlayerQiBarStatus Status;
        bool bOverheat;
        bool bFail;
    };
    // Overheat and fail exclude each other here: Crack reports overheat alone, CriticalCrack
    // reports fail alone and Normal reports neither.
    const FCase Cases[] = {
        {EPlayerQiBarStatus::Normal, false, false},
        {EPlayerQiBarStatus::Crack, true, false},
        {EPlayerQiBarStatus::CriticalCrack, false, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(static_cast<int32>(Case.Status));
        // Starts from default values, so a call that never reached the predicate could not pass on
        // what the previous case recorded.
        Recorded = PlayerQuickShotChooserParam();
        EXPECT_EQ(Player->GetQuickShotAnimation(Case.Status, 2), Info);
        EXPECT_EQ(Recorded.QuickShotType, EQuickShotProjectileType::YulaiPalm);
        // The level goes in as the integer 2 and arrives as a float in ChargeState.
        EXPECT_FLOAT_EQ(Recorded.ChargeState, 2.0f);
        EXPECT_EQ(Recorded.bIsOverheat, Case.bOverheat);
        EXPECT_EQ(Recorded.bIsFail, Case.bFail);
    }
}

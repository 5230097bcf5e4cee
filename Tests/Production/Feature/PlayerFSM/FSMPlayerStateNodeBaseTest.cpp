/*
 * Runs small player state machines and checks what entering, leaving and being hit in a state does
 * to the player: state type, hit handler, counters, flags, tags and montage play. The recording
 * state and machine, the recorder listening to the player and the tests' own lambdas write to one
 * shared log, so a single expected list fixes the order of events across them. A test that
 * compares the whole log clears it after spawning, because the first state has already logged its
 * own start. It then triggers one thing, a frame with bGoSecond set or a call to GetHit.
 */
#include "Feature/PlayerFSM/FSMPlayerStateNodeBase.h"
#include "Animation/AnimMontage.h"
#include "Component/SMStateMachineComponent.h"
#include "Engine/HitResult.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/FSMPlayerStateMachineBase.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "PlayerFSMTestSupport.h"
#include "../StatusEffect/StatusEffectEventLog.h"
#include "Tests/TestScope.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// The log belongs to the test scope and not to a player, so lines from successive players collect
// in it until it is reset.
FEventLog& Log()
{
    return FTestScope::Get().Events();
}

// A player state that logs its hooks with the player's state type at that moment, and resolves
// hits as told.
class URecordingPlayerState : public UFSMPlayerStateNodeBase
{
    DECLARE_CLASS(URecordingPlayerState, UFSMPlayerStateNodeBase)
public:
    EFSMPlayerStateType Type = EFSMPlayerStateType::Idle;
    // Set: hits resolve to this outcome without damage.
    bool bOverrideResolve = false;
    EDamageResolve Resolve = EDamageResolve::Hit;

    EFSMPlayerStateType GetPlayerStateType() const override { return Type; }
    // With the override on, only the outcome is written and the base is skipped, so no hit points
    // are lost: the deflected and blocked rows end at 100 although the hit carried 10.
    void ProcessGetHit(const FHitResult& HitResult, const DamageProperty& Damage,
                       DamageResult& Result) override
    {
        if (!bOverrideResolve)
        {
            Super::ProcessGetHit(HitResult, Damage, Result);
            return;
        }
        Result.Resolve = Resolve;
    }

protected:
    // Writes lines such as "First.End type 2 bound 1": node name, hook, the player's current type
    // as a number, and whether OnGetHit has a handler. Without a player character it writes type
    // -1 and bound 0. The hooks call this after their base version, so the line shows what the
    // base has already done.
    void Record(const TCHAR* Hook)
    {
        const ACharacterPlayerBase* Player = GetPlayerCharacter();
        Log().Add(FString::Printf(TEXT("%s.%s type %d bound %d"), *GetNodeName(), Hook,
                                  Player ? static_cast<int32>(Player->GetCurrentStateType()) : -1,
                                  Player && Player->OnGetHit.IsBound() ? 1 : 0));
    }
    void OnStateInitialized_Implementation() override
    {
        Super::OnStateInitialized_Implementation();
        Record(TEXT("Initialise"));
    }
    void OnStateBegin_Implementation() override
    {
        Super::OnStateBegin_Implementation();
        Record(TEXT("Begin"));
    }
    void OnStateEnd_Implementation() override
    {
        Super::OnStateEnd_Implementation();
        Record(TEXT("End"));
    }
    // Because the base runs first, bound 0 in this line means the base shutdown has already
    // released the hit handler.
    void OnStateShutdown_Implementation() override
    {
        Super::OnStateShutdown_Implementation();
        Record(TEXT("Shutdown"));
    }
};

// Passed to SpawnTwoStates as MachineClass, so that tag changes land in the log as "Added B" or
// "Removed C".
class UTagRecordingMachine : public UFSMPlayerStateMachineBase
{
    DECLARE_CLASS(UTagRecordingMachine, UFSMPlayerStateMachineBase)
protected:
    void OnStateTagAdded_Implementation(FName Tag) override { Log().Add(TEXT("Added ") + Tag.ToString()); }
    void OnStateTagRemoved_Implementation(FName Tag) override
    {
        Log().Add(TEXT("Removed ") + Tag.ToString());
    }
};
} // namespace

IMPLEMENT_CLASS(URecordingPlayerState, "/Script/ProductionTests")
{
    REFLECT_PROPERTY(Class, Type, CPF_Edit);
    REFLECT_PROPERTY(Class, bOverrideResolve, CPF_Edit);
    REFLECT_PROPERTY(Class, Resolve, CPF_Edit);
}
IMPLEMENT_CLASS(UTagRecordingMachine, "/Script/ProductionTests") {}

namespace
{
class FSMPlayerStateNodeBaseTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(Game.IsReady()); }

    // A machine of two recording states, First (the entry) and Second, joined by a transition
    // taken while bGoSecond is set.
    ARecordingPlayer* SpawnTwoStates(TFunction<void(URecordingPlayerState&)> EditFirst,
                                     TFunction<void(URecordingPlayerState&)> EditSecond,
                                     UClass* MachineClass = UFSMPlayerStateMachineBase::StaticClass())
    {
        FSMGeneratedClassBuilder Builder(*FString::Printf(TEXT("BP_PlayerStates%d"), ++Built), MachineClass);
        const FSMNodeHandle First =
            Builder.AddState(TEXT("First"), Builder.Root(), URecordingPlayerState::StaticClass());
        const FSMNodeHandle Second =
            Builder.AddState(TEXT("Second"), Builder.Root(), URecordingPlayerState::StaticClass());
        Builder.Entry(First);
        Builder.EditTemplate(First, [EditFirst](USMNodeInstance& T)
                             { EditFirst(static_cast<URecordingPlayerState&>(T)); });
        Builder.EditTemplate(Second, [EditSecond](USMNodeInstance& T)
                             { EditSecond(static_cast<URecordingPlayerState&>(T)); });
        // The condition reads the member when it is evaluated, not when the graph is built, so a
        // test can set bGoSecond after spawning and the next frame makes the change. No transition
        // leads back, so Second then stays active.
        Builder.Condition(Builder.AddTransition(First, Second), [this](USMInstance&) { return bGoSecond; });
        return Game.SpawnPlayer(Builder);
    }

    FPlayerFSMGame Game;
    bool bGoSecond = false;
    int32 Built = 0;
};
} // namespace

TEST_F(FSMPlayerStateNodeBaseTest, OneActivationSetsTheTypeBeforeBeginAndHoldsTheHitHandlerToShutdown)
{
    ARecordingPlayer* Player =
        SpawnTwoStates([](URecordingPlayerState& S) { S.Type = EFSMPlayerStateType::Guarding; },
                       [](URecordingPlayerState& S) { S.Type = EFSMPlayerStateType::Dodge; });
    ASSERT_NE(Player, nullptr);
    Game.Recorder()->Listen(Player);
    Log().Reset();
    bGoSecond = true;
    Game.Fixture().TickFrames(1);
    // Guarding prints as 2 and Dodge as 12. While First ends, the player still has the old type
    // and a bound handler. Shutdown releases the handler, the type goes from 2 to 12, and when
    // Second logs its initialise both the new type and a handler are in place.
    const TArray<FString> Expected = {
        TEXT("First.End type 2 bound 1"),
        TEXT("First.Shutdown type 2 bound 0"),
        TEXT("StateType 12<-2"),
        TEXT("Second.Initialise type 12 bound 1"),
        TEXT("Second.Begin type 12 bound 1"),
    };
    EXPECT_EQ(Log().Events, Expected) << *Log().Join();
    EXPECT_EQ(Player->GetPreviousStateType(), EFSMPlayerStateType::Guarding);
}

TEST_F(FSMPlayerStateNodeBaseTest, BeginAppliesThePlayerFlagsAndEndReleasesTheCountersNeverBelowZero)
{
    ARecordingPlayer* Player = SpawnTwoStates(
        [](URecordingPlayerState& S)
        {
            // A type counts once per entry, so listing CombatMode twice gives 2, and the end of
            // the state takes back one per entry: 2 - 2 = 0.
            S.NotifyTypes = {EPlayerNotifyType::CombatMode, EPlayerNotifyType::CombatMode,
                             EPlayerNotifyType::InGuard};
            S.bIsShowPlayerHUD = true;
        },
        [](URecordingPlayerState& S) { S.bRetainDodgeCount = true; });
    ASSERT_NE(Player, nullptr);
    const int32 CombatMode = static_cast<int32>(EPlayerNotifyType::CombatMode);
    const int32 InGuard = static_cast<int32>(EPlayerNotifyType::InGuard);
    EXPECT_EQ(Player->GetNotifyCharacter()[CombatMode], 2);
    EXPECT_EQ(Player->GetNotifyCharacter()[InGuard], 1);
    EXPECT_TRUE(Player->bStatePlayerHUDVisibility);
    // Something else released InGuard meanwhile: the end must not wrap below zero.
    Player->LowerNotifyCharacter(InGuard);
    // Set while First is active, so that the change to Second has something to clear. Second sets
    // only bRetainDodgeCount, so sprinting is dropped and the count of 2 survives.
    Player->SetIsSprinting(true);
    Player->DodgeCount = 2;
    bGoSecond = true;
    Game.Fixture().TickFrames(1);
    EXPECT_EQ(Player->GetNotifyCharacter()[CombatMode], 0);
    EXPECT_EQ(Player->GetNotifyCharacter()[InGuard], 0);
    EXPECT_FALSE(Player->bStatePlayerHUDVisibility);
    EXPECT_FALSE(Player->IsSprinting()) << "the second state does not retain sprinting";
    EXPECT_EQ(Player->DodgeCount, 2) << "but retains the dodge count";
}

TEST_F(FSMPlayerStateNodeBaseTest, StateTagsAreAnnouncedAddedFirstThenRemoved)
{
    ARecordingPlayer* Player = SpawnTwoStates(
        [](URecordingPlayerState& S) {
            // B is in both states, so the change from {B, C} to {A, B} announces A as added and C
            // as removed and says nothing about B.
            S.StateTags = {FName(TEXT("B")), FName(TEXT("C"))};
        },
        [](URecordingPlayerState& S) {
            S.StateTags = {FName(TEXT("A")), FName(TEXT("B"))};
        },
        UTagRecordingMachine::StaticClass());
    ASSERT_NE(Player, nullptr);
    const TArray<FString> AtStart = {TEXT("Added B"), TEXT("Added C")};
    // A total of two means the first state announces its own tags and removes nothing. The filters
    // are needed because the recording states log their hooks here too.
    EXPECT_EQ(Log().Filter(TEXT("Added")).Num() + Log().Filter(TEXT("Removed")).Num(), 2);
    EXPECT_EQ(Log().Filter(TEXT("Added")), AtStart);
    Log().Reset();
    bGoSecond = true;
    Game.Fixture().TickFrames(1);
    const TArray<FString> Expected = {TEXT("Added A"), TEXT("Removed C")};
    // Filtering pulls the two kinds apart, so this list would look the same if the removal came
    // first. The IndexOf comparison below is what checks the order.
    TArray<FString> Tags = Log().Filter(TEXT("Added"));
    Tags.Append(Log().Filter(TEXT("Removed")));
    EXPECT_EQ(Tags, Expected);
    EXPECT_LT(Log().IndexOf(TEXT("Added A")), Log().IndexOf(TEXT("Removed C")));
}

TEST_F(FSMPlayerStateNodeBaseTest, TheHitHandlerResolvesAndReportsHitsByTheirOutcome)
{
    struct FCase
    {
        const char* Name;
        ECharacterDefendFlag Defence;
        bool bReviveIntercepts;
        bool bFrozen;
        float Damage;
        bool bOverrideResolve;
        EDamageResolve Resolve;
        TArray<FString> Expected;
        float HitPointsAfter;
    };
    // Each player starts with 100 hit points. A plain hit of 10 leaves 90, and a hit of 500 stops
    // at 0 instead of going negative. A revive claim keeps the same 500 from costing hit points or
    // being logged as taken damage. Deflected and blocked hits are still logged with their 10,
    // followed by relevant action 6 or 5, but cost nothing.
    const FCase Cases[] = {
        {"Hit",
         ECharacterDefendFlag::None,
         false,
         false,
         10.0f,
         false,
         EDamageResolve::Hit,
         {TEXT("TakeDamage 10")},
         90.0f},
        {"Invulnerable",
         ECharacterDefendFlag::Invulnerable,
         false,
         false,
         10.0f,
         false,
         EDamageResolve::Hit,
         {},
         100.0f},
        {"ReviveClaim",
         ECharacterDefendFlag::None,
         true,
         false,
         500.0f,
         false,
         EDamageResolve::Hit,
         {TEXT("ReviveClaimedHit")},
         100.0f},
        {"Frozen",
         ECharacterDefendFlag::None,
         false,
         true,
         10.0f,
         false,
         EDamageResolve::Hit,
         {TEXT("TakeDamage 10"), TEXT("EndFreeze 1")},
         90.0f},
        {"Death",
         ECharacterDefendFlag::None,
         false,
         false,
         500.0f,
         false,
         EDamageResolve::Hit,
         {TEXT("TakeDamage 500"), TEXT("Dead")},
         0.0f},
        {"Deflected",
         ECharacterDefendFlag::None,
         false,
         false,
         10.0f,
         true,
         EDamageResolve::Deflected,
         {TEXT("TakeDamage 10"), TEXT("Relevant 6")},
         100.0f},
        {"Blocked",
         ECharacterDefendFlag::None,
         false,
         false,
         10.0f,
         true,
         EDamageResolve::Blocked,
         {TEXT("TakeDamage 10"), TEXT("Relevant 5")},
         100.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        ARecordingPlayer* Player = SpawnTwoStates(
            [&Case](URecordingPlayerState& S)
            {
                S.DefendState = Case.Defence;
                S.bOverrideResolve = Case.bOverrideResolve;
                S.Resolve = Case.Resolve;
            },
            [](URecordingPlayerState&) {});
        ASSERT_NE(Player, nullptr);
        // The maximum comes first, so that the reset fills the player to 100, the start value the
        // expected results are worked out from.
        Player->SetMaxHitPoint(100.0f);
        Player->ResetHitPoint();
        Game.Recorder()->Listen(Player);
        Player->OnRelevantActionPerformed.AddLambda(
            [](EPlayerRelevantAction Action)
            { Log().Add(FString::Printf(TEXT("Relevant %d"), static_cast<int32>(Action))); });
        if (Case.bReviveIntercepts)
        {
            // Stands in for the revive system: it marks the player as claimed and returns true to
            // take the hit, so the usual damage does not follow.
            Player->AddReceiveAttackDelegate(FReceiveAttackDelegate::CreateLambda(
                [Player](const FHitResult&, const DamageProperty&, DamageResult&)
                {
                    Player->ReviveComp->RevivePhase = EPlayerRevivePhase::Claimed;
                    return true;
                }));
        }
        // A hit on a frozen player asks the status effects to end the freeze.
        UStatusEffectEventLog* StatusLog = UStatusEffectEventLog::Listen(Player->GetStatusEffectComponent());
        Log().Reset();
        DamageProperty Damage;
        Damage.AttackDamage = Case.Damage;
        DamageResult Result;
        // Result carries input as well as output: the caller marks the hit as landing on a frozen
        // player, and no freeze effect is applied to the player here.
        Result.bGetHitWhileFrozen = Case.bFrozen;
        Player->GetHit(FHitResult(), Damage, Result);
        // Read after GetHit has returned, so "Dead" is the last line whatever the order of events
        // inside the hit.
        if (Player->bIsDeadInCombat)
        {
            Log().Add(TEXT("Dead"));
        }
        EXPECT_EQ(Log().Events, Case.Expected) << *Log().Join();
        EXPECT_FLOAT_EQ(Player->GetHitPoint(), Case.HitPointsAfter);
        EXPECT_EQ(Result.bIsInvulnerable, Case.Defence == ECharacterDefendFlag::Invulnerable);
        // Stays at 0 for the invulnerable row, whose expected list is empty, and for the revive
        // claim. Otherwise it keeps the full hit, so the death row reads 500 and not the 100 hit
        // points that were there to lose.
        EXPECT_EQ(Player->LastTakenDamage.AttackDamage,
                  Case.Expected.IsEmpty() || Case.bReviveIntercepts ? 0.0f : Case.Damage);
        EXPECT_EQ(StatusLog->Take().Contains(TEXT("Deactivated StatusEffect.Freeze")), Case.bFrozen);
        StatusLog->StopListening();
        Player->FSMComponent->Stop();
        Player->Destroy();
        Game.Fixture().TickFrames(1);
    }
}

TEST_F(FSMPlayerStateNodeBaseTest, ADeadPlayerOrAContextThatIsNoPlayerHandlesNoHit)
{
    ARecordingPlayer* Player = SpawnTwoStates([](URecordingPlayerState&) {}, [](URecordingPlayerState&) {});
    ASSERT_NE(Player, nullptr);
    // Done before the recorder listens and the log is cleared, so a line logged afterwards could
    // only come from the hit.
    Player->SetHitPoint(0.0f);
    Game.Recorder()->Listen(Player);
    Log().Reset();
    DamageProperty Damage;
    Damage.AttackDamage = 10.0f;
    DamageResult Result;
    Player->GetHit(FHitResult(), Damage, Result);
    EXPECT_TRUE(Log().Events.IsEmpty()) << *Log().Join();
    EXPECT_EQ(Result.Resolve, EDamageResolve::Miss);
}

// ---- Montage states
// ----------------------------------------------------------------------------------------------

TEST_F(FSMPlayerStateNodeBaseTest, AMontageStateHoldsCombatModeAndIgnoresTheEndOfAReplacedPlay)
{
    // The later wait of 0.6 seconds is past the second montage's 0.5 but short of the first one's
    // 1.0, so the end seen then belongs to the replacement.
    UAnimMontage* First = Game.MakeMontage(1.0f);
    UAnimMontage* Second = Game.MakeMontage(0.5f);
    FSMGeneratedClassBuilder Builder(TEXT("BP_PlayerMontage"), UFSMPlayerStateMachineBase::StaticClass());
    const FSMNodeHandle State =
        Builder.AddState(TEXT("Attack"), Builder.Root(), UFSMPlayerAnimMontageState::StaticClass());
    Builder.Entry(State).EditTemplate(State,
                                      [First](USMNodeInstance& T)
                                      {
                                          UFSMPlayerAnimMontageState& S =
                                              static_cast<UFSMPlayerAnimMontageState&>(T);
                                          S.AnimMontage = First;
                                          S.SetStateType(EFSMPlayerStateType::Attacking);
                                      });
    ARecordingPlayer* Player = Game.SpawnPlayer(Builder);
    ASSERT_NE(Player, nullptr);
    UFSMPlayerAnimMontageState* Montage =
        Cast<UFSMPlayerAnimMontageState>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(Montage, nullptr);
    EXPECT_EQ(Player->GetCurrentStateType(), EFSMPlayerStateType::Attacking);
    // The template lists no NotifyTypes, so this count of 1 comes from the montage state itself.
    EXPECT_EQ(Player->GetNotifyCharacter()[static_cast<int32>(EPlayerNotifyType::CombatMode)], 1);
    EXPECT_TRUE(Player->IsPlayingAnimMontage(First));
    EXPECT_FALSE(Montage->IsAnimationEnded());

    // Replaying interrupts the first play; its end arrives with the old identifier.
    Montage->PlayAnimMontage(Second);
    EXPECT_FALSE(Montage->IsAnimationEnded()) << "the replaced play's end is dropped";
    Game.Fixture().AdvanceSeconds(0.6);
    EXPECT_TRUE(Montage->IsAnimationEnded());
    // PlayAnimMontage also replaces the montage the state holds, so the field no longer points to
    // the one set on the template.
    EXPECT_EQ(Montage->AnimMontage, Second);
}

TEST_F(FSMPlayerStateNodeBaseTest, AMontageStatePlaysItsInfoThroughTheCharacterAndReportsItsEnd)
{
    // The montage is given only through the info object and AnimMontage is left unset, so a
    // playing montage proves that the info was used.
    UAnimMontage* Played = Game.MakeMontage(0.5f);
    UAnimMontageInfo* Info = NewObject<UAnimMontageInfo>();
    Info->Montage = Played;
    FSMGeneratedClassBuilder Builder(TEXT("BP_PlayerMontageInfo"), UFSMPlayerStateMachineBase::StaticClass());
    const FSMNodeHandle State =
        Builder.AddState(TEXT("Attack"), Builder.Root(), UFSMPlayerAnimMontageState::StaticClass());
    Builder.Entry(State).EditTemplate(
        State,
        [Info](USMNodeInstance& T) { static_cast<UFSMPlayerAnimMontageState&>(T).AnimMontageInfo = Info; });
    ARecordingPlayer* Player = Game.SpawnPlayer(Builder);
    ASSERT_NE(Player, nullptr);
    UFSMPlayerAnimMontageState* Montage =
        Cast<UFSMPlayerAnimMontageState>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(Montage, nullptr);
    // The machine starts at begin play, before the character's montage component has begun; run
    // the state again once the character is up.
    Player->FSMComponent->Stop();
    Player->FSMComponent->Start();
    // The restart ran the state again, so the active instance is looked up and checked anew
    // instead of trusting the pointer from before the stop.
    Montage = Cast<UFSMPlayerAnimMontageState>(FPlayerFSMGame::ActiveState(Player));
    ASSERT_NE(Montage, nullptr);
    EXPECT_TRUE(Player->IsPlayingAnimMontage(Played));
    // The character remembers what it last played from an info, which shows that the play went
    // through the character and not past it.
    EXPECT_EQ(Player->GetLastPlayMontageInfo().GetMontage(), Played);
    Game.Fixture().AdvanceSeconds(0.6);
    EXPECT_TRUE(Montage->IsAnimationEnded());
    Info->MarkAsGarbage();
}

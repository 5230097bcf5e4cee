// The sword-stance machine on a character with an anim instance: snapping rules, draw and sheath
// montages with their commit and end times, cuts, stale ended callbacks, the follow marker, the
// forced draw on montage start, hiding and the visual-change event.
#include "Feature/Combat/PlayerSwordStanceComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Combat/NotifySwordStanceCommit.h"
#include "Feature/CombatNotify/Effect/NotifyTimedCustomNiagaraEffect.h"
#include "GameFramework/Character.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// The smallest character that can carry the component under test. The component is a default
// subobject, so it already exists when SpawnActor returns and the fixture can bind to it before a
// test runs.
class ASwordTestCharacter : public ACharacter
{
    DECLARE_CLASS(ASwordTestCharacter, ACharacter)
public:
    ASwordTestCharacter()
    {
        // The stance machine works through montages, and those need an anim instance on the mesh.
        // The plain base class is enough because montages are played directly and no animation
        // graph is involved.
        GetMesh()->SetAnimInstanceClass(UAnimInstance::StaticClass());
        Stance = CreateDefaultSubobject<UPlayerSwordStanceComponent>(TEXT("SwordStanceComp"));
    }
    UPlayerSwordStanceComponent* Stance = nullptr;
};

// Each test gets its own world and character. Visual-change events and request callbacks are
// written to the same Events list, so comparing Log() with one string checks what was reported,
// how often, and in which order the two kinds came.
class PlayerSwordStanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Character = Game.World()->SpawnActor<ASwordTestCharacter>();
        ASSERT_NE(Character, nullptr);
        ASSERT_NE(Anim(), nullptr);
        // An entry reads as out, then hidden: "Visual 1 0" is a drawn, visible sword and "Visual 1
        // 1" a drawn but hidden one.
        Stance()->OnSwordStanceChanged.AddLambda(
            [this](bool bOut, bool bHidden)
            { Events.Add(FString::Printf(TEXT("Visual %d %d"), bOut, bHidden)); });
    }
    void TearDown() override
    {
        Character->Destroy();
        // The montages and materials are made without an outer that would go away with the
        // character, so each one is listed in Garbage and released here.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    UAnimMontage* MakeMontage(float Length)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        // With no blending, a montage starts and stops without a fade, so the frame counts in the
        // tests depend on the montage length and the commit and end times alone.
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f);
        return Montage;
    }
    UPlayerSwordStanceComponent::FStanceCallback Callback(const TCHAR* Label)
    {
        // Label is captured as a pointer, not copied, so it must outlive the request; the tests
        // pass string literals. "Attack 1" records a success and "Attack 0" a failure.
        return [this, Label](bool bSuccess) { Events.Add(FString::Printf(TEXT("%s %d"), Label, bSuccess)); };
    }
    // A Drawn rule that plays the draw animation: a 0.5 s montage committing at 0.2 s.
    void UseDrawAnimation(float CommitTime = 0.2f, float EndTime = 0.0f)
    {
        Stance()->DrawTransition.Animation = MakeMontage(0.5f);
        // A negative commit time leaves the commit to the end time or to a notify, and two tests
        // use -1 for that. An end time of 0 sets no early stop.
        Stance()->DrawTransition.CommitTime = CommitTime;
        Stance()->DrawTransition.EndTime = EndTime;
        // Attacking is the state whose rule is Drawn with an animation, so this choice decides
        // that the next StartStateRuleTransition plays the montage instead of snapping.
        Stance()->OnPlayerStateTypeChanged(EFSMPlayerStateType::Attacking);
    }
    UPlayerSwordStanceComponent* Stance() const { return Character->Stance; }
    UAnimInstance* Anim() const { return Character->GetMesh()->GetAnimInstance(); }
    bool IsPlaying(const UAnimSequenceBase* Animation) const
    {
        return Anim()->Montage_IsPlaying(Cast<UAnimMontage>(const_cast<UAnimSequenceBase*>(Animation)));
    }
    FString Log() const { return FString::Join(Events, TEXT(", ")); }

    // Declared first and so destroyed last, after TearDown has released what the tests made in its
    // world.
    FEngineTestFixture Game;
    ASwordTestCharacter* Character = nullptr;
    TArray<UObject*> Garbage;
    TArray<FString> Events;
};
} // namespace

IMPLEMENT_CLASS(ASwordTestCharacter, "/Script/ProductionTests") {}

TEST_F(PlayerSwordStanceTest, DefaultRulesFollowTheStateTypeTable)
{
    struct Case
    {
        EFSMPlayerStateType Type;
        ESwordRequirement Requirement;
        ESwordTransition Transition;
        bool bFollows;
    };
    using enum EFSMPlayerStateType;
    // The three values vary independently: Parrying asks for no stance yet its sword follows the
    // montage, while Deflecting snaps to Drawn without following. Dead shows the fallback for a
    // type that has no entry: Any, Snap, not following.
    const Case Cases[] = {
        {Attacking, ESwordRequirement::Drawn, ESwordTransition::PlayAnimation, false},
        {QiDrain, ESwordRequirement::Drawn, ESwordTransition::PlayAnimation, false},
        {Plunge, ESwordRequirement::Drawn, ESwordTransition::Snap, true},
        {Deflecting, ESwordRequirement::Drawn, ESwordTransition::Snap, false},
        {GuardSkill, ESwordRequirement::Sheathed, ESwordTransition::Snap, true},
        {WallRun, ESwordRequirement::Sheathed, ESwordTransition::Snap, false},
        {Parrying, ESwordRequirement::Any, ESwordTransition::Snap, true},
        // Not in the table.
        {Dead, ESwordRequirement::Any, ESwordTransition::Snap, false},
    };
    for (const Case& C : Cases)
    {
        // The rule is looked up by type without changing the character's state, so no transition
        // starts while the table is being read.
        const SwordStanceRule Rule = Stance()->GetRuleForStateType(C.Type);
        EXPECT_EQ(Rule.Requirement, C.Requirement) << static_cast<int32>(C.Type);
        EXPECT_EQ(Rule.Transition, C.Transition) << static_cast<int32>(C.Type);
        EXPECT_EQ(Rule.bSwordFollowsMontage, C.bFollows) << static_cast<int32>(C.Type);
    }
    EXPECT_EQ(Stance()->QuickShotRule.Requirement, ESwordRequirement::Sheathed);
    EXPECT_FLOAT_EQ(Stance()->DrawTransition.BlendOut, 0.1f);
    EXPECT_FLOAT_EQ(Stance()->SheathTransition.BlendOut, 0.2f);
    EXPECT_EQ(Stance()->SheathTransition.Slot, FName(TEXT("UpperBodySlot")));
}

TEST_F(PlayerSwordStanceTest, AimingFromAttackingSnapsSheathedWithoutASheathAnimation)
{
    // This puts "Visual 1 0" in the log. The change to Attacking adds nothing, and the snap to
    // Sheathed under Aiming adds "Visual 0 0", which gives the two entries expected at the end.
    Stance()->ForceStance(ESwordStance::Drawing);
    ASSERT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawn) << "forcing a transition forces its end";
    Stance()->OnPlayerStateTypeChanged(EFSMPlayerStateType::Attacking);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawn) << "an animated rule waits for the montage";
    Stance()->OnPlayerStateTypeChanged(EFSMPlayerStateType::Aiming);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Sheathed);
    EXPECT_FALSE(Stance()->IsTransitionPlaying());
    EXPECT_EQ(Log(), TEXT("Visual 1 0, Visual 0 0"));
}

TEST_F(PlayerSwordStanceTest, DrawAnimationCommitsAtItsCommitTimeThenTheStateMontagePlays)
{
    UseDrawAnimation(0.2f);
    // The callback is answered when the draw commits, not when its montage ends, so the attack can
    // begin while the rest of the draw is still playing.
    Stance()->StartStateRuleTransition(MakeMontage(1.0f), Callback(TEXT("Attack")));
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawing);
    EXPECT_TRUE(IsPlaying(Stance()->DrawTransition.Animation));
    Game.TickFrames(6); // 0.1 s
    EXPECT_EQ(Log(), TEXT("")) << "before the commit time";
    // Now 14 frames have run, about 0.23 s at 60 frames a second, which is past the commit at 0.2
    // s. The visual event comes before the callback, so whoever is told of the success already
    // finds the sword out.
    Game.TickFrames(8);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawn);
    EXPECT_EQ(Log(), TEXT("Visual 1 0, Attack 1"));
    // This takes the total to 44 frames, about 0.73 s, well beyond the end of the 0.5 s montage.
    // Its ended callback must find the request already answered.
    Game.TickFrames(30);
    EXPECT_EQ(Log(), TEXT("Visual 1 0, Attack 1")) << "the montage's end answers nothing twice";
}

TEST_F(PlayerSwordStanceTest, EndTimeCommitsAndStopsTheTransition)
{
    // No commit time is set, so the end time has to do both jobs: commit the stance and stop a
    // montage that would otherwise run to 0.5 s.
    UseDrawAnimation(-1.0f, 0.3f);
    Stance()->StartStateRuleTransition(MakeMontage(1.0f), Callback(TEXT("Attack")));
    Game.TickFrames(15); // 0.25 s
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawing);
    // 20 frames are about 0.33 s, just past the end time of 0.3 s.
    Game.TickFrames(5);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawn);
    EXPECT_FALSE(Stance()->IsTransitionPlaying());
    EXPECT_FALSE(IsPlaying(Stance()->DrawTransition.Animation));
    // Two more frames give the stopped montage time to report its end, which must not answer the
    // request a second time.
    Game.TickFrames(2);
    EXPECT_EQ(Log(), TEXT("Visual 1 0, Attack 1"));
}

TEST_F(PlayerSwordStanceTest, ADrawCutByAnotherMontageRevertsWithFailure)
{
    // The commit lies at 0.4 s and the cut comes after 3 frames, 0.05 s, so the sword has not yet
    // come out.
    UseDrawAnimation(0.4f);
    Stance()->StartStateRuleTransition(MakeMontage(1.0f), Callback(TEXT("Attack")));
    Game.TickFrames(3);
    // A hit interrupts: the hurt state needs no stance and plays its montage.
    Stance()->OnPlayerStateTypeChanged(EFSMPlayerStateType::Hurt);
    Anim()->Montage_Play(MakeMontage(1.0f));
    Game.TickFrames(1);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Sheathed);
    // There is no "Visual" entry because the visible sword never changed: the stance went from
    // Drawing back to Sheathed before any commit.
    EXPECT_EQ(Log(), TEXT("Attack 0"));
    EXPECT_FALSE(Stance()->IsTransitionPlaying());
}

TEST_F(PlayerSwordStanceTest, AStaleEndedCallbackOfAnEarlierDrawDoesNothing)
{
    UseDrawAnimation(0.4f);
    Stance()->StartStateRuleTransition(MakeMontage(1.0f), Callback(TEXT("First")));
    Game.TickFrames(2);
    // Forcing the stance answers the first request with success although the sword ends up
    // sheathed. The flag tells the caller that it may go on, not that the sword is out.
    Stance()->ForceStance(ESwordStance::Sheathed);
    EXPECT_EQ(Log(), TEXT("First 1")) << "a cut completes the pending request";
    // The second draw starts before the first play's interrupted end is delivered.
    Stance()->StartStateRuleTransition(MakeMontage(1.0f), Callback(TEXT("Second")));
    Game.TickFrames(1);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawing) << *Log();
    // With the frame above that makes 31 frames, about 0.52 s, so the second draw has passed its
    // commit at 0.4 s.
    Game.TickFrames(30);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawn);
    EXPECT_EQ(Log(), TEXT("First 1, Visual 1 0, Second 1"));
}

TEST_F(PlayerSwordStanceTest, AFollowMarkerNearTheStartReplacesTheDraw)
{
    struct Case
    {
        float MarkerTime;
        bool bDraws;
    };
    // A marker at 0.05 s still counts as being at the start and one at 0.1 s does not, so the
    // limit lies between these two values.
    for (const Case C : {Case{0.03f, false}, Case{0.05f, false}, Case{0.1f, true}})
    {
        Stance()->ForceStance(ESwordStance::Sheathed);
        UseDrawAnimation();
        UAnimMontage* Attack = MakeMontage(1.0f);
        FAnimNotifyEvent Marker;
        Marker.TriggerTime = C.MarkerTime;
        Marker.Duration = 0.5f;
        // The notify state has the montage as its outer, so it belongs to that montage and needs
        // no entry in Garbage.
        Marker.NotifyStateClass = NewObject<UNotifySwordFollowsAnimation>(Attack);
        Attack->Notifies.Add(Marker);
        // Cleared after the setup, so the log holds only what the request itself reports.
        Events.Reset();
        Stance()->StartStateRuleTransition(Attack, Callback(TEXT("Attack")));
        EXPECT_EQ(Stance()->IsTransitionPlaying(), C.bDraws) << C.MarkerTime;
        // When the marker replaces the draw, the stance is Drawn and the callback has been
        // answered within the call itself; no frame has been ticked yet.
        EXPECT_EQ(Stance()->GetCurrentStance(), C.bDraws ? ESwordStance::Drawing : ESwordStance::Drawn);
        EXPECT_EQ(Log(), C.bDraws ? TEXT("") : TEXT("Visual 1 0, Attack 1")) << C.MarkerTime;
        // Ends the draw that the 0.1 s case leaves running. The frame after it lets the
        // interrupted montage report its end before the next round starts.
        Stance()->ForceStance(ESwordStance::Sheathed);
        Game.TickFrames(1);
    }
}

TEST_F(PlayerSwordStanceTest, AMontageStartingUnderADrawnRuleDrawsAtOnce)
{
    Stance()->OnPlayerStateTypeChanged(EFSMPlayerStateType::Aiming);
    // Played straight on the anim instance and not through StartStateRuleTransition, so a change
    // of stance can come only from the component's own reaction. The same step is run under a
    // Sheathed rule and then a Drawn one to show that the rule decides.
    Anim()->Montage_Play(MakeMontage(1.0f));
    Game.TickFrames(1);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Sheathed) << "the aim rule wants it sheathed";
    Stance()->OnPlayerStateTypeChanged(EFSMPlayerStateType::Attacking);
    Anim()->Montage_Play(MakeMontage(1.0f));
    Game.TickFrames(1);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawn);
    EXPECT_TRUE(Stance()->GetStanceSummary().bInHand);
    EXPECT_FALSE(Stance()->GetStanceSummary().bSwordFollowsMontage)
        << "the attack rule's sword does not follow";
}

TEST_F(PlayerSwordStanceTest, CommitNotifyCommitsTheDrawAndSheathesFromTheSheathAnimation)
{
    UseDrawAnimation(-1.0f);
    UAnimMontage* Draw = Cast<UAnimMontage>(Stance()->DrawTransition.Animation);
    FAnimNotifyEvent Commit;
    Commit.TriggerTime = 0.1f;
    // With the commit time off, this notify at 0.1 s is all that can commit before the montage
    // ends. 8 frames are about 0.13 s, so it has fired, while the 0.5 s montage is still far from
    // its end.
    Commit.Notify = NewObject<UNotifySwordStanceCommit>(Draw);
    Draw->Notifies.Add(Commit);
    EXPECT_EQ(Commit.Notify->GetNotifyName(), TEXT("Sword Stance Commit"));
    Stance()->StartStateRuleTransition(MakeMontage(1.0f), Callback(TEXT("Attack")));
    Game.TickFrames(8);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawn);
    EXPECT_EQ(Log(), TEXT("Visual 1 0, Attack 1"));

    // A sheath animation played as content's own montage sheathes when its notify fires.
    UAnimMontage* Sheath = MakeMontage(0.5f);
    Stance()->SheathTransition.Animation = Sheath;
    // The animation passed in decides what a notify means. Draw is not the sheath animation, so
    // with the sword already out its notify changes nothing; Sheath matches
    // SheathTransition.Animation and sheathes even though the component started no transition.
    Stance()->CommitFromNotify(Draw);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawn) << "another animation's notify";
    Stance()->CommitFromNotify(Sheath);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Sheathed);
}

TEST_F(PlayerSwordStanceTest, HidingSetsWeaponShowAndCompletesARunningTransition)
{
    USkeletalMeshComponent* Mesh = Character->GetMesh();
    UMaterial* Material = NewObject<UMaterial>();
    Garbage.Add(Material);
    Mesh->SetMaterial(0, Material);
    // The component writes WeaponShow on the mesh's materials, so the mesh needs a dynamic
    // instance that the test can read back. Starting it at 1 makes the drop to 0 visible.
    UMaterialInstanceDynamic* Instance = Mesh->CreateDynamicMaterialInstance(0);
    ASSERT_NE(Instance, nullptr);
    Instance->SetScalarParameterValue(FName(TEXT("WeaponShow")), 1.0f);

    UseDrawAnimation(0.4f);
    Stance()->StartStateRuleTransition(MakeMontage(1.0f), Callback(TEXT("Attack")));
    // Hiding comes before any frame has passed, far ahead of the 0.4 s commit. The draw completes
    // at once, and one event, "Visual 1 1", carries both changes before the request is answered.
    Stance()->SetHidden(true);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Drawn);
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName(TEXT("WeaponShow"))), 0.0f);
    // The sword is already hidden, so this repeat must add no event; the log goes straight from
    // "Attack 1" to "Visual 1 0".
    Stance()->SetHidden(true);
    Stance()->SetHidden(false);
    EXPECT_FLOAT_EQ(Instance->K2_GetScalarParameterValue(FName(TEXT("WeaponShow"))), 1.0f);
    EXPECT_EQ(Log(), TEXT("Visual 1 1, Attack 1, Visual 1 0")) << "told on a change only";

    // A hidden sword never plays its transition.
    Stance()->SheathTransition.Animation = MakeMontage(0.5f);
    Stance()->SetHidden(true);
    Stance()->RequestSheath(true);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Sheathed);
    EXPECT_FALSE(IsPlaying(Stance()->SheathTransition.Animation));
}

TEST_F(PlayerSwordStanceTest, QuickShotRuleSheathesAndAnimatesOnlyWhenAsked)
{
    Stance()->ForceStance(ESwordStance::Drawn);
    // The animation is present for both halves of the test, so the snap in the first half comes
    // from the rule's Transition and not from having nothing to play.
    Stance()->SheathTransition.Animation = MakeMontage(0.5f);
    Stance()->ApplyQuickShotRule();
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Sheathed) << "the default rule snaps";

    Stance()->ForceStance(ESwordStance::Drawn);
    Stance()->QuickShotRule.Transition = ESwordTransition::PlayAnimation;
    Stance()->ApplyQuickShotRule();
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Sheathing);
    EXPECT_TRUE(Stance()->GetStanceSummary().bInHand) << "still in hand while it is sheathed";
    // 40 frames are about 0.67 s, longer than the 0.5 s montage, so the sheath has finished
    // whether it commits on the way or at its end.
    Game.TickFrames(40);
    EXPECT_EQ(Stance()->GetCurrentStance(), ESwordStance::Sheathed);
}

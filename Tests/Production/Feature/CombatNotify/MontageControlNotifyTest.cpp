// The montage-control notifies that need no player member: recovery points, metadata of the
// current play, the animation-cancel window by owner class, the receive-attack and watching
// windows.
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/Component/CharacterPlayMontageComponent.h"
#include "Feature/CombatNotify/MontageControl/NotifyAnimationCancel.h"
#include "Feature/CombatNotify/MontageControl/NotifyCallReceiveAttackEvent.h"
#include "Feature/CombatNotify/MontageControl/NotifyLastPlayMontageMetadata.h"
#include "Feature/CombatNotify/MontageControl/NotifyRecovery.h"
#include "Feature/CombatNotify/MontageControl/NotifyStateAIWatching.h"
#include "Feature/CombatNotify/NotifyLoopMontageEnd.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
class AControlTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AControlTestCharacter, ACharacterBase)
public:
    // Montages play on the mesh's anim instance, so without this class PlayMontage would have
    // nothing to play on.
    AControlTestCharacter() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
    void CountRecovery() { ++Recoveries; }
    int32 Recoveries = 0;
};

class MontageControlNotifyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Character = Game.World()->SpawnActor<AControlTestCharacter>();
        ASSERT_NE(Character, nullptr);
        Character->OnEventAnimationRecovery.AddUniqueDynamic(Character,
                                                             &AControlTestCharacter::CountRecovery);
    }
    void TearDown() override
    {
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Blend times are zero, so a play is not drawn out by blending and ends with its length. The
    // montage goes into Garbage, which TearDown releases.
    UAnimMontage* MakeMontage(float Length)
    {
        UAnimMontage* Montage = NewObject<UAnimMontage>();
        Garbage.Add(Montage);
        Montage->SequenceLength = Length;
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        return Montage;
    }

    FEngineTestFixture Game;
    AControlTestCharacter* Character = nullptr;
    TArray<UObject*> Garbage;
};
} // namespace

// AddUniqueDynamic binds by function name, so CountRecovery must be known to reflection.
IMPLEMENT_CLASS(AControlTestCharacter, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, CountRecovery, {});
}

// Needs no game world, because the section is worked out from the montage and the time alone.
TEST(NotifyRecovery, TheSectionIsTheOneAtTheEventTimeAndNoneOutsideEverySection)
{
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    Montage->SequenceLength = 2.0f;
    Montage->AddSection(FName(TEXT("Start")), 0.2f);
    Montage->AddSection(FName(TEXT("Recover")), 1.0f);
    UAnimMontage* NoSections = NewObject<UAnimMontage>();
    NoSections->SequenceLength = 2.0f;
    struct FCase
    {
        const UAnimMontage* Montage;
        float Time;
        const TCHAR* Expected;
    };
    // Start covers 0.2 up to but not including 1.0, and Recover covers 1.0 to the end at 2.0
    // inclusive. A time of 0.1 lies before the first section and 2.5 past the montage. A montage
    // without sections and a null montage also give None.
    const FCase Cases[] = {{Montage, 0.5f, TEXT("Start")},   {Montage, 1.0f, TEXT("Recover")},
                           {Montage, 2.0f, TEXT("Recover")}, {Montage, 0.1f, TEXT("None")},
                           {Montage, 2.5f, TEXT("None")},    {NoSections, 1.0f, TEXT("None")},
                           {nullptr, 1.0f, TEXT("None")}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Time);
        EXPECT_EQ(UNotifyRecovery::SectionAt(Case.Montage, Case.Time).ToString(), Case.Expected);
    }
    Montage->MarkAsGarbage();
    NoSections->MarkAsGarbage();
    EXPECT_EQ(NewObject<UNotifyLoopMontageEnd>()->RequiredPasses, 0)
        << "a loop end counts one pass by default";
}

// Recovery has two separate effects: it parks a play if there is one, and it raises the event in
// either case.
TEST_F(MontageControlNotifyTest, RecoveryParksTheFiringOrCurrentPlayAndAlwaysBroadcasts)
{
    auto* Recovery = NewObject<UNotifyRecovery>();
    Garbage.Add(Recovery);
    UCharacterPlayMontageComponent* Plays = Character->CharacterPlayMontageComponent;
    ASSERT_NE(Plays, nullptr);

    Recovery->Notify(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Character->Recoveries, 1) << "nothing plays: no recovery point, still the event";
    EXPECT_EQ(Plays->RecoveryMontageInstanceID, INDEX_NONE);

    UAnimMontage* Montage = MakeMontage(1.0f); // no sections
    // PlayMontage returns a length, and a value above 0 means the play started.
    ASSERT_GT(
        Character->PlayMontage(CharacterPlayMontageInfo(Montage, NAME_None, 1.0f, true), FVector::ZeroVector),
        0.0f);
    // Taken before the notify runs, because parking leaves the character with no playing montage
    // to ask for.
    const FAnimMontageInstance* Current = Character->GetMesh()->GetAnimInstance()->GetActiveMontageInstance();
    ASSERT_NE(Current, nullptr);
    FAnimNotifyEvent Event;
    Event.TriggerTime = 0.5f;
    // The reference names the event and the montage but no particular play, so the notify has to
    // fall back to the one on the mesh. The montage has no sections, which does not prevent the
    // parking.
    Recovery->Notify(Character->GetMesh(), Montage, FAnimNotifyEventReference(&Event, Montage));
    EXPECT_EQ(Character->Recoveries, 2);
    EXPECT_EQ(Plays->RecoveryMontageInstanceID, Current->GetInstanceID()) << "the mesh's current play";
    EXPECT_FALSE(Character->IsPlayingMontage()) << "parked at its recovery point";
}

// The recorded play and the shared info object are compared after tagging. The info is an asset
// that other plays may use, so writing into it would change the metadata for all of them.
TEST_F(MontageControlNotifyTest, MetadataGoesOnlyOntoAnActiveRecordAndNeverIntoTheSharedAsset)
{
    auto* Retag = NewObject<UNotifyLastPlayMontageMetadata>();
    Garbage.Add(Retag);
    Retag->Metadata.Tags.AddTag(TAG_Player_Move_LATK);
    Retag->Metadata.Direction = ESimpleDirection::Left;
    auto* Shared = NewObject<UAnimMontageInfo>();
    Garbage.Add(Shared);
    Shared->Montage = MakeMontage(0.2f);
    UCharacterPlayMontageComponent* Plays = Character->CharacterPlayMontageComponent;

    // Nothing has been played yet, so the last-play record holds no info and must stay that way.
    Retag->Notify(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Plays->LastPlayMontageInfo.MontageInfo, nullptr) << "no record: nothing to tag";

    CharacterPlayMontageInfo Info;
    Info.MontageInfo = Shared;
    ASSERT_GT(Character->PlayMontage(Info, FVector::ZeroVector), 0.0f);
    Retag->Notify(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    // Now a different object from Shared: it has the new tag and direction while Shared stays
    // empty, and it still points to the same montage.
    const UAnimMontageInfo* Recorded = Plays->LastPlayMontageInfo.MontageInfo;
    ASSERT_NE(Recorded, nullptr);
    EXPECT_TRUE(Recorded->Metadata.Tags.HasTagExact(TAG_Player_Move_LATK));
    EXPECT_EQ(Recorded->Metadata.Direction, ESimpleDirection::Left);
    EXPECT_EQ(Recorded->Montage, Shared->Montage);
    EXPECT_TRUE(Shared->Metadata.Tags.IsEmpty()) << "the asset keeps its own metadata";

    // The montage lasts 0.2 seconds, so after 0.5 its play is over. The record itself remains,
    // which is why the notify must check that it is still active before it writes.
    Game.AdvanceSeconds(0.5);
    Retag->Metadata.Direction = ESimpleDirection::Right;
    Retag->Notify(Character->GetMesh(), nullptr, FAnimNotifyEventReference());
    EXPECT_EQ(Plays->LastPlayMontageInfo.MontageInfo->Metadata.Direction, ESimpleDirection::Left)
        << "an ended record is not retagged";
}

// The window is run on three owners, but the log expects entries from only two: the plain
// character gets no event at all.
TEST_F(MontageControlNotifyTest, TheCancelWindowRaisesTheEventOnThePlayerAndTheEnemyAndListsItOnTheEnemy)
{
    ACharacterPlayerBase* Player = Game.World()->SpawnActor<ACharacterPlayerBase>();
    ACharacterAIBase* Enemy = Game.World()->SpawnActor<ACharacterAIBase>();
    ASSERT_TRUE(Player && Enemy);
    auto* Cancel = NewObject<UNotifyAnimationCancel>();
    Garbage.Add(Cancel);
    TArray<FString> Log;
    for (ACharacterBase* Owner : {static_cast<ACharacterBase*>(Player), static_cast<ACharacterBase*>(Enemy),
                                  static_cast<ACharacterBase*>(Character)})
    {
        // Each entry holds the number of listed notifies at the moment of the event, which makes
        // the order visible. On the enemy, 1 at opening means the window was listed before the
        // event, and 0 at closing that it was taken off before it. The player shows 0 both times,
        // as the window is never listed there. Other copies the pointer because a lambda cannot
        // capture a member by name.
        Owner->OnAnimationCancelWindowChanged.AddLambda(
            [&Log, Owner, Other = Character](bool bOpen)
            {
                Log.Add(FString::Printf(TEXT("%s %s %d"),
                                        Owner == Other ? TEXT("other") : *Owner->GetClass()->GetName(),
                                        bOpen ? TEXT("open") : TEXT("closed"), Owner->Notifies.Num()));
            });
        Cancel->NotifyBegin(Owner->GetMesh(), nullptr, 1.0f, FAnimNotifyEventReference());
        Cancel->NotifyEnd(Owner->GetMesh(), nullptr, FAnimNotifyEventReference());
    }
    EXPECT_EQ(Log, TArray<FString>({TEXT("CharacterPlayerBase open 0"), TEXT("CharacterPlayerBase closed 0"),
                                    TEXT("CharacterAIBase open 1"), TEXT("CharacterAIBase closed 0")}))
        << *FString::Join(Log, TEXT(", "));
}

// One Watching object runs on two characters at once, each with its own trigger time, so the
// remaining time has to be stored by owner.
TEST_F(MontageControlNotifyTest, TheReceiveAttackAndWatchingWindowsKeepTheirStatePerOwner)
{
    AControlTestCharacter* Other = Game.World()->SpawnActor<AControlTestCharacter>();
    ASSERT_NE(Other, nullptr);
    auto* Receive = NewObject<UNotifyCallReceiveAttackEvent>();
    auto* Watching = NewObject<UNotifyStateAIWatching>();
    Garbage.Append({Receive, Watching});
    UAnimMontage* Montage = MakeMontage(3.0f);
    FAnimNotifyEvent Early;
    Early.TriggerTime = 0.5f;
    FAnimNotifyEvent Late;
    Late.TriggerTime = 2.0f;

    Receive->NotifyBegin(Character->GetMesh(), Montage, 1.0f, FAnimNotifyEventReference());
    EXPECT_EQ(Character->GetActiveNotifyState<UNotifyCallReceiveAttackEvent>(), Receive);
    Receive->NotifyEnd(Character->GetMesh(), Montage, FAnimNotifyEventReference());
    EXPECT_EQ(Character->GetActiveNotifyState<UNotifyCallReceiveAttackEvent>(), nullptr);

    Watching->NotifyBegin(Character->GetMesh(), Montage, 0.5f, FAnimNotifyEventReference(&Early, Montage));
    Watching->NotifyBegin(Other->GetMesh(), Montage, 0.5f, FAnimNotifyEventReference(&Late, Montage));
    // The remaining time runs from the trigger to the end of the montage: 3.0 - 0.5 = 2.5 here and
    // 3.0 - 2.0 = 1.0 for the other. The window's own length of 0.5 plays no part.
    EXPECT_FLOAT_EQ(Watching->GetRemainingTime(Character->GetMesh()), 2.5f);
    EXPECT_FLOAT_EQ(Watching->GetRemainingTime(Other->GetMesh()), 1.0f);
    // Ending one owner's window resets that owner to 0 and leaves the other's 1.0 in place.
    Watching->NotifyEnd(Character->GetMesh(), Montage, FAnimNotifyEventReference());
    EXPECT_FLOAT_EQ(Watching->GetRemainingTime(Character->GetMesh()), 0.0f);
    EXPECT_FLOAT_EQ(Watching->GetRemainingTime(Other->GetMesh()), 1.0f);
    Watching->NotifyEnd(Other->GetMesh(), Montage, FAnimNotifyEventReference());
}

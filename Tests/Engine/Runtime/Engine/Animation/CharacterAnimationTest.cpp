/*
 * Tests the character's own animation interface on the shared fixture: the mesh offset it
 * remembers, and the calls that play, query and stop a montage. Results are read from the
 * character, from its anim instance and from the recorded event log.
 */
#include "AnimTestTypes.h"

#include "Engine/World.h"

namespace
{
class FCharacterAnimationTest : public FAnimTestBase
{
};
} // namespace

TEST_F(FCharacterAnimationTest, TheMeshBaseOffsetIsKeptAsSetUpBeforePlay)
{
    AOffsetMeshCharacter* Offset =
        Game.World()->SpawnActor<AOffsetMeshCharacter>(FVector(0.0, 500.0, 100.0), FRotator::ZeroRotator);
    ASSERT_NE(Offset, nullptr);
    EXPECT_EQ(Offset->GetBaseTranslationOffset(), FVector(0.0, 0.0, -90.0));
    EXPECT_TRUE(Offset->GetBaseRotationOffset().Equals(FRotator(0.0, -90.0, 0.0).Quaternion(), 1e-9));
    // The base offset was taken from the mesh as the constructor placed it, so a later move to -50
    // must leave it at -90.
    Offset->GetMesh()->SetRelativeLocation(FVector(0.0, 0.0, -50.0));
    EXPECT_EQ(Offset->GetBaseTranslationOffset(), FVector(0.0, 0.0, -90.0))
        << "moving the mesh later keeps the base";
    EXPECT_EQ(Character->GetBaseTranslationOffset(), FVector::ZeroVector);
}

TEST_F(FCharacterAnimationTest, CharactersPlayJumpAndStopMontagesOnTheirMesh)
{
    UAnimMontage* Montage = MakeMontage(TEXT("Kick"), 2.0f, 0.25f);
    Montage->AddSection(FName(TEXT("Finish")), 1.0f);
    EXPECT_EQ(Character->GetCurrentMontage(), nullptr);
    // The return value is the length of the whole montage at this rate, 2.0, although playing
    // begins at Finish and just 1.0 remains.
    EXPECT_FLOAT_EQ(Character->PlayAnimMontage(Montage, 1.0f, FName(TEXT("Finish"))), 2.0f);
    EXPECT_EQ(Character->GetCurrentMontage(), Montage);
    EXPECT_EQ(Anim->Montage_GetCurrentSection(Montage), FName(TEXT("Finish")));
    EXPECT_FLOAT_EQ(Character->PlayAnimMontage(nullptr), 0.0f);

    Character->StopAnimMontage();
    EXPECT_EQ(Character->GetCurrentMontage(), nullptr) << "blending out is no longer current";
    EXPECT_FLOAT_EQ(Anim->Montage_GetBlendTime(Montage), 0.0f) << "a stopped play is not active";
    // The blend-out of 0.25 s takes 16 frames of 1/64 s; one more makes sure that the end has been
    // reported.
    TickFrames(17);
    EXPECT_EQ(EventsInOrder(), (TArray<FString>{TEXT("Started Kick"), TEXT("BlendingOut Kick interrupted"),
                                                TEXT("Ended Kick interrupted")}))
        << *Recorder.Log.Join();
    Character->SetAnimRootMotionTranslationScale(0.5f);
    EXPECT_FLOAT_EQ(Character->GetAnimRootMotionTranslationScale(), 0.5f);
    Character->SetAnimRootMotionTranslationScale();
}

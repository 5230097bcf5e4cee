/*
 * Checks a temporary change of a montage's play rate on a real anim instance. Begin remembers the
 * rate it finds, Scale sets a multiple of that rate and Restore puts it back. If the current rate
 * is not the one the override last set, the override gives up and leaves the rate alone.
 */
#include "Feature/Character/MontagePlayRateOverride.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(MontagePlayRateOverride, ScalesTheBaseRateAndRestoresItUnlessSomeoneElseChangedIt)
{
    FEngineTestFixture Game;
    ASSERT_TRUE(Game.IsReady());
    ACharacterBase* Character = Game.World()->SpawnActor<ACharacterBase>();
    ASSERT_NE(Character, nullptr);
    USkeletalMeshComponent* Mesh = Character->GetMesh();
    Mesh->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
    // Creates the anim instance at once, so it can be fetched on the next line.
    Mesh->InitializeAnimScriptInstance();
    UAnimInstance* Anim = Mesh->GetAnimInstance();
    ASSERT_NE(Anim, nullptr);
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    Montage->SequenceLength = 2.0f;
    Montage->AddSection(FName(TEXT("Default")), 0.0f, NAME_None);
    // A length above zero means the montage started; 0.8 is the base rate for all that follows.
    ASSERT_GT(Anim->Montage_Play(Montage, 0.8f), 0.0f);

    MontagePlayRateOverride Override;
    Override.Begin(Anim, Montage);
    Override.Scale(1.5f);
    EXPECT_FLOAT_EQ(Anim->Montage_GetPlayRate(Montage), 1.2f) << "a factor of the rate found at begin";
    // The factor applies to the base, 0.8 * 0.5 = 0.4, and not to the scaled rate, which would
    // give 0.6.
    Override.Scale(0.5f);
    EXPECT_FLOAT_EQ(Anim->Montage_GetPlayRate(Montage), 0.4f);
    Override.Restore();
    EXPECT_FLOAT_EQ(Anim->Montage_GetPlayRate(Montage), 0.8f);
    EXPECT_FALSE(Override.IsActive());

    // Someone else sets the rate: the override lets go and leaves it.
    Override.Begin(Anim, Montage);
    Override.Scale(2.0f);
    Anim->Montage_SetPlayRate(Montage, 0.3f);
    // The override had set 1.6 and now finds 0.3, so it lets go instead of setting 0.8 * 3 = 2.4.
    Override.Scale(3.0f);
    EXPECT_FALSE(Override.IsActive());
    EXPECT_FLOAT_EQ(Anim->Montage_GetPlayRate(Montage), 0.3f);
    Override.Restore();
    EXPECT_FLOAT_EQ(Anim->Montage_GetPlayRate(Montage), 0.3f);
    Montage->MarkAsGarbage();
}

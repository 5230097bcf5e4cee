// Shadow enemies: the grey arena look, the dissolve from -1 to +1 after death with its effect at a
// quarter, the wait while the body is open for a qi drain and the one lengthening it earns, and
// the component going away with the enemy's return to its pool.
#include "Feature/Enemy/Shadow/ShadowComponent.h"

#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/Component/PairAnimationComponent.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/Enemy/Shadow/ShadowEnemyConfig.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// An enemy whose mesh has an anim instance class, so that PlayMontage has an anim instance to play
// on.
class AShadowTestEnemy : public ACharacterAIBase
{
    DECLARE_CLASS(AShadowTestEnemy, ACharacterAIBase)
public:
    AShadowTestEnemy() { GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass()); }
};

const TCHAR* const ConfigPath = TEXT("/Game/Data/DA_ShadowEnemyTest.DA_ShadowEnemyTest");

// A game whose shadow config dissolves in 1 s with a 2 s effect, and an enemy whose mesh has one
// material with a dynamic instance (where the look is read back) and an anim instance.
class ShadowComponentTest : public ::testing::Test
{
protected:
    // The config asset must be registered and set before AddShadow is called, because the
    // component has its duration and effect as soon as it is registered. The earlier setting is
    // saved, since the default object outlives the test.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Effect = Keep(NewObject<UNiagaraSystem>());
        Effect->Duration = 2.0f;
        // With no particle lifetime on top, the effect lasts exactly its duration of 2 s, which
        // the hiding times below count on.
        Effect->ParticleLifetime = 0.0f;
        Config = Keep(NewObject<UShadowEnemyConfig>());
        Config->FadeOutTime = 1.0f;
        Config->DissolveVfx = Effect;
        FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ConfigPath), Config);
        GameConfig = GetMutableDefault<UConfigGame>();
        SavedSetting = GameConfig->ShadowEnemyConfig;
        GameConfig->ShadowEnemyConfig = TSoftObjectPtr<UDataAsset>(FSoftObjectPath(ConfigPath));

        Enemy = Game.World()->SpawnActor<AShadowTestEnemy>();
        ASSERT_NE(Enemy, nullptr);
        Enemy->GetMesh()->SetMaterial(0, Keep(NewObject<UMaterial>()));
        // The instance is made before any component is added, so Param reads the same material
        // that the component writes to.
        Material = Enemy->GetMesh()->CreateDynamicMaterialInstance(0);
        ASSERT_NE(Material, nullptr);
        // The delegate is shared by all shadow components and the lambda holds this fixture.
        // TearDown must remove it, or a later component would call into a destroyed test.
        StepHandle = UShadowComponent::OnAnyDissolveStep().AddLambda(
            [this](const UShadowComponent&, EShadowDissolveStep Step)
            { Steps.Add(UEnum::GetDisplayValueAsString(Step)); });
    }
    void TearDown() override
    {
        UShadowComponent::OnAnyDissolveStep().Remove(StepHandle);
        GameConfig->ShadowEnemyConfig = SavedSetting;
        FAssetRegistry::Get().Unregister(FSoftObjectPath(ConfigPath));
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // Records an object for release in TearDown and hands it back, so it can wrap a NewObject call
    // in place.
    template <class T> T* Keep(T* Object)
    {
        Garbage.Add(Object);
        return Object;
    }
    // Registering on an actor already in play also begins play for the component, so the look and
    // the config values are there on return. Tests that change the config must do so before this
    // call.
    UShadowComponent* AddShadow()
    {
        UShadowComponent* Shadow = NewObject<UShadowComponent>(Enemy);
        Shadow->RegisterComponent();
        return Shadow;
    }
    float Param(const TCHAR* Name) const { return Material->K2_GetScalarParameterValue(FName(Name)); }
    // Only announces the death through the enemy's delegate. The enemy's own death handling does
    // not run, so the reactions seen come from listeners such as the component.
    void Die() { Enemy->OnCharacterDead.Broadcast(Enemy, true); }
    // Plays a montage of the given length. Both blends are 0, so no blend time shifts the lengths
    // that the tests add to the dissolve.
    void PlayMontage(float Length)
    {
        UAnimMontage* Montage = Keep(NewObject<UAnimMontage>());
        Montage->SequenceLength = Length;
        Montage->BlendIn.SetBlendTime(0.0f);
        Montage->BlendOut.SetBlendTime(0.0f);
        Montage->AddSection(FName(TEXT("Default")), 0.0f);
        Enemy->GetMesh()->GetAnimInstance()->Montage_Play(Montage);
    }

    FEngineTestFixture Game;
    UConfigGame* GameConfig = nullptr;
    TSoftObjectPtr<UDataAsset> SavedSetting;
    UNiagaraSystem* Effect = nullptr;
    UShadowEnemyConfig* Config = nullptr;
    AShadowTestEnemy* Enemy = nullptr;
    UMaterialInstanceDynamic* Material = nullptr;
    TArray<UObject*> Garbage;
    FDelegateHandle StepHandle;
    // Display names of the dissolve steps in the order they were announced.
    TArray<FString> Steps;
};
} // namespace

IMPLEMENT_CLASS(AShadowTestEnemy, "/Script/ProductionTests") {}

TEST_F(ShadowComponentTest, BeginPlayGivesTheGreyArenaLookAndWaitsForTheDeath)
{
    UShadowComponent* Shadow = AddShadow();
    EXPECT_EQ(Shadow->GetShadowMesh(), Enemy->GetMesh());
    EXPECT_EQ(Shadow->GetShadowOwner(), Enemy);
    EXPECT_EQ(Shadow->DissolveSystem, Effect);
    EXPECT_FLOAT_EQ(Shadow->GetDissolveDuration(), 1.0f);
    EXPECT_FLOAT_EQ(Param(TEXT("GrayBody")), 0.0f);
    EXPECT_FLOAT_EQ(Param(TEXT("ArenaEnemy")), 1.0f);
    EXPECT_FLOAT_EQ(Param(TEXT("DissolveArena")), 0.0f);
    // -1 is the undissolved end of the range and +1 the fully dissolved one.
    EXPECT_FLOAT_EQ(Param(TEXT("Dissolve")), -1.0f);

    // Twice the dissolve time passes, so a dissolve that had started without a death would be over
    // by now.
    Game.AdvanceSeconds(2.0);
    EXPECT_FALSE(Shadow->IsComponentTickEnabled());
    EXPECT_FLOAT_EQ(Param(TEXT("Dissolve")), -1.0f) << "a living shadow does not dissolve";
    EXPECT_EQ(Shadow->DissolveEffect, nullptr);
}

TEST_F(ShadowComponentTest, DeathDissolvesFromMinusOneToPlusOneWithTheEffectAtAQuarterThenHides)
{
    UShadowComponent* Shadow = AddShadow();
    Die();
    struct Step
    {
        float Dissolve;
        bool bEffect;
        bool bFinished;
    };
    // Each value is 2 x elapsed / duration - 1 with a duration of 1 s. After 0.125 s that is
    // -0.75, and after 0.25 s it is -0.5, the first row with the effect.
    const Step Expected[] = {
        {-0.75f, false, false}, {-0.5f, true, false}, {-0.25f, true, false},
        {0.0f, true, false},    {0.5f, true, false},  {1.0f, true, true},
    };
    // These steps are exact in binary, so the sum hits 0.25 and 1.0 without rounding and the
    // effect is due on the second tick, not the third.
    const float Deltas[] = {0.125f, 0.125f, 0.125f, 0.125f, 0.25f, 0.25f};
    for (int32 Index = 0; Index < 6; ++Index)
    {
        SCOPED_TRACE(Index);
        Game.Tick(Deltas[Index]);
        EXPECT_NEAR(Param(TEXT("Dissolve")), Expected[Index].Dissolve, 1e-5);
        EXPECT_EQ(Shadow->IsDissolveEffectSpawned(), Expected[Index].bEffect);
        // The arena parameter switches on together with the effect, not with the death.
        EXPECT_FLOAT_EQ(Param(TEXT("DissolveArena")), Expected[Index].bEffect ? 1.0f : 0.0f);
        EXPECT_EQ(Shadow->IsDissolveFinished(), Expected[Index].bFinished);
    }
    UNiagaraComponent* Spawned = Shadow->DissolveEffect;
    ASSERT_NE(Spawned, nullptr);
    EXPECT_EQ(Spawned->GetAsset(), Effect);
    EXPECT_EQ(Spawned->GetAttachParent(), Enemy->GetMesh());
    EXPECT_EQ(Spawned->GetOwner(), Enemy);
    // The effect gets the same dissolve value as the material, so after the last tick it also
    // stands at 1.
    EXPECT_FLOAT_EQ(Spawned->GetVariableFloat(FName(TEXT("User.Dissolve"))), 1.0f);

    // The body stays until the effect (2 s from a quarter in) has played out, then hides.
    Game.AdvanceSeconds(1.0);
    EXPECT_TRUE(Spawned->IsActive());
    EXPECT_FALSE(Enemy->IsHidden());
    Game.AdvanceSeconds(0.5);
    EXPECT_FALSE(Spawned->IsActive());
    EXPECT_TRUE(Enemy->IsHidden());
    EXPECT_FALSE(Shadow->IsComponentTickEnabled());
    // The joined text checks both the order of the steps and that each was announced once.
    EXPECT_EQ(FString::Join(Steps, TEXT(", ")), TEXT("Started, EffectSpawned, Finished, Hidden"));
}

// Both zero and a negative time must give a duration of 0. Dividing the elapsed time by it would
// be undefined, so the test asks for the end value of 1 straight away.
TEST_F(ShadowComponentTest, AFadeOutOfZeroOrLessEndsTheDissolveOnTheFirstTick)
{
    const float FadeOutTimes[] = {0.0f, -3.0f};
    for (const float FadeOutTime : FadeOutTimes)
    {
        SCOPED_TRACE(FadeOutTime);
        Config->FadeOutTime = FadeOutTime;
        UShadowComponent* Shadow = AddShadow();
        EXPECT_FLOAT_EQ(Shadow->GetDissolveDuration(), 0.0f);
        Die();
        // A single frame has to bring the whole sequence, including the effect that normally waits
        // for a quarter of the time.
        Game.Tick(1.0 / 60.0);
        EXPECT_FLOAT_EQ(Param(TEXT("Dissolve")), 1.0f);
        EXPECT_TRUE(Shadow->IsDissolveEffectSpawned());
        EXPECT_NE(Shadow->DissolveEffect, nullptr);
        EXPECT_TRUE(Shadow->IsDissolveFinished());
        // Removes this component before the next round, because the same enemy gets a new one and
        // would otherwise have two answering its death.
        Shadow->Clear();
    }
}

// A finisher after a qi drain (or a pair animation) is seen whole: the dissolve grows once by the
// montage the body plays when it goes on.
TEST_F(ShadowComponentTest, AWaitForAQiDrainOfAQuarterSecondLengthensTheDissolveOnce)
{
    // A wait before the dissolve, the two things that may accompany its start, and the duration
    // they must lead to.
    struct Case
    {
        const TCHAR* Name;
        float WaitTime;
        bool bPairAnimation;
        bool bMontage;
        float ExpectedDuration;
    };
    // A lengthened dissolve is 1.0 s plus the 1.5 s montage, so 2.5 s. A wait of 0.2 s earns
    // nothing and 0.25 s is just enough. A long wait without a montage has no length to add, and a
    // pair animation needs no wait at all.
    const Case Cases[] = {
        {TEXT("no wait"), 0.0f, false, true, 1.0f},
        {TEXT("short wait"), 0.2f, false, true, 1.0f},
        {TEXT("wait of a quarter"), 0.25f, false, true, 2.5f},
        {TEXT("long wait without a montage"), 1.0f, false, false, 1.0f},
        {TEXT("pair animation"), 0.0f, true, true, 2.5f},
    };
    for (const Case& C : Cases)
    {
        SCOPED_TRACE(C.Name);
        Steps.Reset();
        UShadowComponent* Shadow = AddShadow();
        // Must be set before the death, so that the very first tick already counts as waiting.
        Enemy->bIsOpenForQiDrain = C.WaitTime > 0.0f;
        Die();
        if (C.WaitTime > 0.0f)
        {
            // The whole step goes to the waiting time and none to the dissolve, which is why the
            // elapsed time is still 0 afterwards.
            Game.Tick(C.WaitTime);
            EXPECT_FLOAT_EQ(Shadow->GetQiDrainWaitTime(), C.WaitTime);
            EXPECT_FLOAT_EQ(Param(TEXT("Dissolve")), -1.0f) << "waiting while open for the drain";
            EXPECT_FLOAT_EQ(Shadow->GetDissolveElapsed(), 0.0f);
            Enemy->bIsOpenForQiDrain = false;
        }
        if (C.bMontage)
        {
            // The montage starts after the wait and before the next tick, which is the tick that
            // goes on with the dissolve and looks for it.
            PlayMontage(1.5f);
        }
        // The pair component's tick being enabled stands for a running pair animation. It is
        // written in every case, so an off state is certain where none is wanted.
        Enemy->GetPairAnimationComponent()->SetComponentTickEnabled(C.bPairAnimation);
        Game.Tick(0.25);
        // True in every case, even where the duration stays 1.0. It tells that the one decision
        // has been taken, not that time was added; the Lengthened step tells that.
        EXPECT_TRUE(Shadow->IsFadeOutExtended());
        EXPECT_FLOAT_EQ(Shadow->GetDissolveDuration(), C.ExpectedDuration);
        EXPECT_FLOAT_EQ(Shadow->GetDissolveElapsed(), 0.25f);
        EXPECT_EQ(Steps.Contains(TEXT("Lengthened")), C.ExpectedDuration > 1.0f);
        // The enemy is shared by all cases, so the pair tick, the montage and the component are
        // cleared before the next one.
        Enemy->GetPairAnimationComponent()->SetComponentTickEnabled(false);
        Enemy->GetMesh()->GetAnimInstance()->Montage_Stop(0.0f);
        Shadow->Clear();
    }
}

TEST_F(ShadowComponentTest, ADeathAfterAFinishedDissolveStartsAgainFromMinusOneWithoutGrowingAgain)
{
    UShadowComponent* Shadow = AddShadow();
    Enemy->bIsOpenForQiDrain = true;
    Die();
    // A wait of 0.5 s is above the quarter needed, so the dissolve that follows grows to 1.0 + 1.5
    // = 2.5 s.
    Game.Tick(0.5);
    Enemy->bIsOpenForQiDrain = false;
    PlayMontage(1.5f);
    // Longer than the 2.5 s dissolve, so it is finished for certain before the second death.
    Game.AdvanceSeconds(3.0);
    ASSERT_TRUE(Shadow->IsDissolveFinished());
    EXPECT_FLOAT_EQ(Shadow->GetDissolveDuration(), 2.5f);

    // The second death meets every condition for growing again: open for the drain, a long enough
    // wait and a montage playing. Only the component's memory of the first time can prevent 4.0 s.
    Enemy->bIsOpenForQiDrain = true;
    Die();
    // Read without a tick in between, so the death itself must reset the material, the elapsed
    // time and the finished flag.
    EXPECT_FLOAT_EQ(Param(TEXT("Dissolve")), -1.0f);
    EXPECT_FALSE(Shadow->IsDissolveFinished());
    EXPECT_FLOAT_EQ(Shadow->GetDissolveElapsed(), 0.0f);
    EXPECT_TRUE(Shadow->IsComponentTickEnabled());
    Enemy->bIsOpenForQiDrain = false;
    PlayMontage(1.5f);
    Game.Tick(0.5);
    EXPECT_FLOAT_EQ(Shadow->GetDissolveDuration(), 2.5f) << "lengthened once per component";
    // After 0.5 s of 2.5 s the value is 1.0 / 2.5 - 1 = -0.6.
    EXPECT_NEAR(Param(TEXT("Dissolve")), 2.0f * 0.5f / 2.5f - 1.0f, 1e-5);
}

TEST_F(ShadowComponentTest, ReturningToThePoolRemovesTheComponentAndItsEffect)
{
    UShadowComponent* Shadow = AddShadow();
    Die();
    // Half a second is past the quarter of the 1 s dissolve, so the effect exists and its removal
    // can be checked.
    Game.Tick(0.5);
    UNiagaraComponent* Spawned = Shadow->DissolveEffect;
    ASSERT_NE(Spawned, nullptr);

    // Both removals must happen within the broadcast, because the pooled enemy may be used again
    // right after it.
    Enemy->OnPoolEndEventDelegate.Broadcast();
    EXPECT_FALSE(IsValid(Shadow));
    EXPECT_FALSE(IsValid(Spawned));
    EXPECT_EQ(Enemy->FindComponentByClass<UShadowComponent>(), nullptr);
    Game.TickFrames(2);
    // The same enemy dies and returns once more. A handler left bound to either delegate would act
    // for a component that is gone, or hide an enemy that has no shadow.
    Die();
    Enemy->OnPoolEndEventDelegate.Broadcast();
    Game.TickFrames(2);
    EXPECT_FALSE(Enemy->IsHidden()) << "nothing of the shadow is left bound to the enemy";
}

TEST_F(ShadowComponentTest, AConfigOfAnotherClassIsLoggedAndTheDefaultsKept)
{
    // Puts a plain data asset under the same path, so the soft pointer still resolves but the
    // object is not a shadow config. TearDown unregisters the path as usual.
    FAssetRegistry::Get().Unregister(FSoftObjectPath(ConfigPath));
    FAssetRegistry::Get().RegisterAsset(FSoftObjectPath(ConfigPath), Keep(NewObject<UDataAsset>()));
    UShadowComponent* Shadow = AddShadow();
    EXPECT_TRUE(Game.Log().Contains(TEXT("LogShadowEnemy: Warning")));
    EXPECT_FLOAT_EQ(Shadow->GetDissolveDuration(), UShadowComponent::DefaultDissolveDuration);
    EXPECT_EQ(Shadow->DissolveSystem, nullptr);
    Die();
    Game.AdvanceSeconds(2.0);
    EXPECT_TRUE(Shadow->IsDissolveFinished());
    EXPECT_EQ(Shadow->DissolveEffect, nullptr) << "no system, no effect";
    // With no effect to wait for, the end of the dissolve is enough to hide the enemy.
    EXPECT_TRUE(Enemy->IsHidden());
}

TEST_F(ShadowComponentTest, AnOwnerWithoutASkeletalMeshNeverDissolves)
{
    AActor* Prop = Game.World()->SpawnActor<AActor>();
    UShadowComponent* Shadow = NewObject<UShadowComponent>(Prop);
    Shadow->RegisterComponent();
    EXPECT_EQ(Shadow->GetShadowMesh(), nullptr);
    EXPECT_EQ(Shadow->GetShadowOwner(), nullptr) << "only an enemy is bound";
    // The handler is called directly because this owner has no death delegate to announce through.
    // Without a mesh it must not even switch the tick on.
    Shadow->HandleCharacterDead(nullptr, true);
    EXPECT_FALSE(Shadow->IsComponentTickEnabled());
    Game.AdvanceSeconds(2.0);
    EXPECT_FALSE(Shadow->IsDissolveFinished());
    EXPECT_FALSE(Prop->IsHidden());
    // Not even Started may be announced, since listeners would then wait for steps that never
    // come.
    EXPECT_TRUE(Steps.IsEmpty());
    Prop->Destroy();
}

// The effect and sound notifies: one-shot, on-hit and timed Niagara effects, their Cindervane and
// conditional forms and the sound notify, each on the mesh of the character that plays them.
#include "Audio/AudioDeviceSubsystem.h"
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Engine/MapDescription.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/CombatNotify/Effect/NotifyPlayCustomNiagaraEffect.h"
#include "Feature/CombatNotify/Effect/NotifyTimedCustomNiagaraEffect.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/Narrative/Cutscene/CutSceneManager.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Notify/NotifyNiagaraEffectCindervane.h"
#include "Feature/TimeEffect/WitchTimeSubsystem.h"
#include "GameplayTagsManager.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
constexpr const TCHAR* EffectMap = TEXT("/Game/Maps/EffectNotifyTest");
const FName Hand(TEXT("hand_r"));

// Game calls this from its member initialiser, so the map is in the registry before the fixture
// that names it is built. A plain registration in SetUp would come too late for that.
FEngineTestOptions EffectMapOptions()
{
    // Registered for every test: the per-test scope may reset the map registry.
    FMapDescription Map;
    Map.PackageName = EffectMap;
    Map.WorldSettingsClass = AGameWorldSettings::StaticClass();
    FMapRegistry::Get().Register(Map);
    FEngineTestOptions Options;
    Options.Map = EffectMap;
    return Options;
}

// A game world with witch time and a cutscene manager; characters whose mesh has a hand socket
// 100 forward of the mesh, turned 90 degrees about the up axis.
class EffectNotifyTest : public ::testing::Test
{
protected:
    // The two systems stay blank apart from the lifetime one test sets. The tests tell them apart
    // by pointer, so what matters is that they are different objects.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Default = NewObject<UNiagaraSystem>();
        Cindervane = NewObject<UNiagaraSystem>();
    }
    // Runs while the Game member still exists, so the actors can be destroyed in a live world.
    // They go first and the templates after them, because effects on their meshes may still play
    // those templates.
    void TearDown() override
    {
        for (AActor* Actor : Spawned)
        {
            Actor->Destroy();
        }
        Default->MarkAsGarbage();
        Cindervane->MarkAsGarbage();
    }
    // T picks the class, so one helper serves plain characters and players. Each character is also
    // put in Spawned, which is how TearDown finds it. The quarter turn of the socket makes its
    // forward axis differ from the world's, so an offset applied in the wrong space shows up as a
    // wrong position.
    template <class T = ACharacterBase> T* SpawnCharacter(const FVector& Location = FVector::ZeroVector)
    {
        T* Character = Game.World()->SpawnActor<T>(Location, FRotator::ZeroRotator);
        Character->GetMesh()->SetSocketTransform(
            Hand, FTransform(FRotator(0.0, 90.0, 0.0), FVector(100.0, 0.0, 0.0)));
        Spawned.Add(Character);
        return Character;
    }
    static USkeletalMeshComponent* Mesh(ACharacterBase* Character) { return Character->GetMesh(); }
    // An empty reference: the tests call the notify entry points directly, with no animation event
    // behind the call.
    static FAnimNotifyEventReference Ref() { return FAnimNotifyEventReference(); }
    // The Niagara children of the mesh, in attach order.
    static TArray<UNiagaraComponent*> Effects(ACharacterBase* Character)
    {
        TArray<UNiagaraComponent*> Result;
        // Only children of the mesh are counted, so a detached effect never appears in this list.
        // Tests of detached effects have to ask the notify's GetSpawnedEffect instead.
        for (USceneComponent* Child : Mesh(Character)->GetAttachChildren())
        {
            if (UNiagaraComponent* Effect = Cast<UNiagaraComponent>(Child))
            {
                Result.Add(Effect);
            }
        }
        return Result;
    }

    // GoogleTest builds a new fixture object for each test, so every test starts with its own Game
    // and nothing registered with a world subsystem carries over.
    FEngineTestFixture Game{EffectMapOptions()};
    UNiagaraSystem* Default = nullptr;
    UNiagaraSystem* Cindervane = nullptr;
    // The world owns these actors. The list is only there so that TearDown can destroy them.
    TArray<AActor*> Spawned;
};
} // namespace

// One notify object is played three times on the same mesh with changed settings: attached,
// detached and without a template. Each step depends on GetSpawnedEffect giving the result of the
// latest play.
TEST_F(EffectNotifyTest, AttachedOneShotKeepsItsOffsetsRelativeAndADetachedOneComposesTheSocket)
{
    ACharacterBase* Character = SpawnCharacter();
    auto* Notify = NewObject<UNotifyPlayCustomNiagaraEffect>();
    Notify->Template = Default;
    Notify->SocketName = Hand;
    Notify->LocationOffset = FVector(10.0, 0.0, 0.0);
    Notify->RotationOffset = FRotator(0.0, 45.0, 0.0);
    Notify->Scale = FVector(2.0, 2.0, 2.0);
    // With absolute scale the 2 is the effect's final size and is not multiplied by the scale of
    // the mesh or the socket.
    Notify->bAbsoluteScale = true;

    Notify->Notify(Mesh(Character), nullptr, Ref());
    UNiagaraComponent* Attached = Notify->GetSpawnedEffect(Mesh(Character));
    ASSERT_NE(Attached, nullptr);
    EXPECT_EQ(Attached->GetAttachParent(), Mesh(Character));
    EXPECT_EQ(Attached->GetAttachSocketName(), Hand);
    // While attached, the offsets are stored untouched as relative values, and the attachment
    // itself adds the socket's transform. Composing the socket here as well would apply it twice.
    EXPECT_TRUE(Attached->GetRelativeLocation().Equals(FVector(10.0, 0.0, 0.0)));
    EXPECT_TRUE(Attached->GetRelativeRotation().Equals(FRotator(0.0, 45.0, 0.0)));
    EXPECT_TRUE(Attached->GetRelativeScale3D().Equals(FVector(2.0, 2.0, 2.0)));
    EXPECT_TRUE(Attached->IsUsingAbsoluteScale());

    Notify->Attached = false;
    Notify->Notify(Mesh(Character), nullptr, Ref());
    UNiagaraComponent* Detached = Notify->GetSpawnedEffect(Mesh(Character));
    ASSERT_NE(Detached, nullptr);
    // The second play has to replace the remembered effect. If the lookup still gave the attached
    // one, the checks below would look at the wrong component.
    EXPECT_NE(Detached, Attached);
    EXPECT_NE(Detached->GetAttachParent(), Mesh(Character));
    // The expected place is built from the live socket transform, so it does not depend on where
    // the character puts its mesh.
    const FTransform Socket = Mesh(Character)->GetSocketTransform(Hand);
    // The offset turns with the socket: 10 forward of a socket facing +Y is 10 along +Y.
    EXPECT_TRUE(
        Detached->GetComponentLocation().Equals(Socket.GetLocation() + FVector(0.0, 10.0, 0.0), 1e-3));
    // The socket's yaw of 90 plus the offset's 45 gives 135. The character was spawned without
    // rotation, so nothing else adds to it.
    EXPECT_NEAR(Detached->GetComponentRotation().Yaw, 135.0, 1e-3);
    // The detached effect has no mesh above it, so its relative scale is also its scale in the
    // world.
    EXPECT_TRUE(Detached->GetRelativeScale3D().Equals(FVector(2.0, 2.0, 2.0)));

    // The detached effect is still remembered for this mesh at this point. A play without a
    // template must therefore clear the entry too, and not just skip the spawn, or the lookup
    // would return the old effect.
    Notify->Template = nullptr;
    Notify->Notify(Mesh(Character), nullptr, Ref());
    EXPECT_EQ(Notify->GetSpawnedEffect(Mesh(Character)), nullptr) << "no template, no effect";
    // The notify belongs to no actor, so destroying the characters does not release it. Each test
    // marks the objects it made itself.
    Notify->MarkAsGarbage();
}

// In Unreal a notify object lives in the animation asset and is shared by all characters that play
// it. A single remembered effect would be overwritten by the next owner, so the lookup has to go
// by mesh.
TEST_F(EffectNotifyTest, SpawnedEffectsAreKeptPerMeshAndMayIgnoreWitchTime)
{
    ACharacterBase* First = SpawnCharacter();
    ACharacterBase* Second = SpawnCharacter(FVector(500.0, 0.0, 0.0));
    auto* Notify = NewObject<UNotifyPlayCustomNiagaraEffect>();
    Notify->Template = Default;
    // With this flag set, each play also enters its effect in the witch time subsystem's list,
    // which is checked below.
    Notify->bIgnoreWitchTime = true;
    Notify->Notify(Mesh(First), nullptr, Ref());
    Notify->Notify(Mesh(Second), nullptr, Ref());
    UNiagaraComponent* FirstEffect = Notify->GetSpawnedEffect(Mesh(First));
    UNiagaraComponent* SecondEffect = Notify->GetSpawnedEffect(Mesh(Second));
    ASSERT_NE(FirstEffect, nullptr);
    ASSERT_NE(SecondEffect, nullptr);
    EXPECT_EQ(FirstEffect->GetAttachParent(), Mesh(First));
    EXPECT_EQ(SecondEffect->GetAttachParent(), Mesh(Second));
    // A null mesh is a valid question with the answer null.
    EXPECT_EQ(Notify->GetSpawnedEffect(nullptr), nullptr);

    UWitchTimeSubsystem* WitchTime = UWitchTimeSubsystem::Get(Game.World());
    ASSERT_NE(WitchTime, nullptr);
    // Two plays give two entries in play order, so entry 0 belongs to First. The count is asserted
    // and not just expected, because the next lines index into the list.
    ASSERT_EQ(WitchTime->NiagaraComponents.Num(), 2);
    EXPECT_EQ(WitchTime->NiagaraComponents[0].NiagaraComponent.Get(), FirstEffect);
    EXPECT_TRUE(WitchTime->NiagaraComponents[0].bAttached);
    Notify->MarkAsGarbage();
}

// Each row sets the buff and the variant, plays the notify once and compares the asset of the
// effect that came out. The same notify serves all rows, so the choice has to be made at play
// time.
TEST_F(EffectNotifyTest, CindervaneOneShotPlaysItsVariantOnlyWhileThePlayersBuffBurnsAndTheVariantIsSet)
{
    auto* Player = SpawnCharacter<ACharacterPlayerBase>();
    ACharacterBase* Enemy = SpawnCharacter(FVector(500.0, 0.0, 0.0));
    auto* Notify = NewObject<UNotifyPlayNiagaraEffectCindervane>();
    Notify->ParticleDefault = Default;
    Notify->SocketName = Hand;
    struct Case
    {
        ACharacterBase* Owner;
        bool bBurning;
        bool bVariantSet;
        UNiagaraSystem* Expected;
    };
    // The last row is the telling one: the player's buff burns and the variant is set, but the
    // effect plays on the enemy and stays the default. The owner decides, not a buff burning
    // somewhere in the world. The first row shows that a missing variant falls back to the default
    // and does not suppress the effect.
    const Case Cases[] = {
        {Player, true, false, Default},
        {Player, true, true, Cindervane},
        {Player, false, true, Default},
        {Enemy, true, true, Default},
    };
    for (const Case& C : Cases)
    {
        // The buff is always written on the player, also for the row whose owner is the enemy.
        Player->bIsBurningBuffActive = C.bBurning;
        Notify->ParticleCindervane = C.bVariantSet ? Cindervane : nullptr;
        Notify->Notify(Mesh(C.Owner), nullptr, Ref());
        // Three rows share the player's mesh, so this must return the newest play. If it kept the
        // first one, the second row would see Default where it expects Cindervane.
        UNiagaraComponent* Effect = Notify->GetSpawnedEffect(Mesh(C.Owner));
        ASSERT_NE(Effect, nullptr);
        EXPECT_EQ(Effect->GetAsset(), C.Expected)
            << "player " << (C.Owner == Player) << " burning " << C.bBurning << " variant " << C.bVariantSet;
        EXPECT_EQ(Effect->GetAttachParent(), Mesh(C.Owner)) << "one-shots spawn attached by default";
        EXPECT_EQ(Effect->GetAttachSocketName(), Hand);
    }
    Notify->MarkAsGarbage();
}

// The window is opened and closed by hand and hits are broadcast on the victim in between. No time
// is advanced, so effects from earlier windows stay on the mesh and the expected counts add up: 1,
// then 2, then 3.
TEST_F(EffectNotifyTest, OnHitEffectPlaysForMatchingHitsOncePerWindowForEachOwner)
{
    UGameplayTagsManager& Tags = UGameplayTagsManager::Get();
    const FGameplayTag Slash = Tags.AddNativeGameplayTag(TEXT("Test.EffectNotify.Slash"));
    // A child of Slash by its dotted name. A hierarchical tag match would accept it for Slash, so
    // it tells an exact match from a parent match.
    const FGameplayTag SlashChild = Tags.AddNativeGameplayTag(TEXT("Test.EffectNotify.Slash.Heavy"));
    const FGameplayTag Blunt = Tags.AddNativeGameplayTag(TEXT("Test.EffectNotify.Blunt"));
    ACharacterBase* First = SpawnCharacter();
    ACharacterBase* Second = SpawnCharacter(FVector(500.0, 0.0, 0.0));
    auto* Notify = NewObject<UNotifyPlayNiagaraEffectOnHit>();
    Notify->Template = Default;
    Notify->HitTags.AddTag(Slash);
    // Broadcasts the victim's hit event directly, without running any damage calculation. The tag
    // is the only thing that differs between hits.
    auto Hit = [](ACharacterBase* Victim, const FGameplayTag& Tag)
    {
        DamageProperty Damage;
        Damage.HitTags.AddTag(Tag);
        DamageResult Result;
        Victim->OnGetHit.Broadcast(FHitResult(), Damage, Result);
    };

    // Both windows are open at the same time on one notify object, so a played flag kept on the
    // notify itself would let the first owner's hit use up the second owner's window.
    Notify->NotifyBegin(Mesh(First), nullptr, 1.0f, Ref());
    Notify->NotifyBegin(Mesh(Second), nullptr, 1.0f, Ref());
    // The character lists the running window through a weak pointer, so the lookup needs the same
    // wrapper type.
    EXPECT_TRUE(First->Notifies.Contains(TWeakObjectPtr<UAnimNotifyState>(Notify)));
    // Neither of these hits matches, and neither may use up the window: the Slash that follows
    // must still play.
    Hit(First, Blunt);
    Hit(First, SlashChild);
    EXPECT_TRUE(Effects(First).IsEmpty()) << "tags match exactly, not by parent";
    Hit(First, Slash);
    Hit(First, Slash);
    ASSERT_EQ(Effects(First).Num(), 1) << "once per window";
    EXPECT_EQ(Notify->GetSpawnedEffect(Mesh(First)), Effects(First)[0]);
    EXPECT_EQ(Notify->GetSpawnedEffect(Mesh(Second)), nullptr) << "the other owner was not hit";
    Hit(Second, Slash);
    ASSERT_EQ(Effects(Second).Num(), 1) << "the other owner's window has its own played flag";
    EXPECT_EQ(Notify->GetSpawnedEffect(Mesh(Second)), Effects(Second)[0]);

    Notify->NotifyEnd(Mesh(First), nullptr, Ref());
    EXPECT_FALSE(First->Notifies.Contains(TWeakObjectPtr<UAnimNotifyState>(Notify)));
    // The notify has to stop reacting to the owner's hits at the end. If it stayed bound, this
    // matching hit would add a second effect.
    Hit(First, Slash);
    EXPECT_EQ(Effects(First).Num(), 1) << "no window, no effect";
    Notify->NotifyBegin(Mesh(First), nullptr, 1.0f, Ref());
    Hit(First, Slash);
    EXPECT_EQ(Effects(First).Num(), 2) << "a new window plays again";

    // Without tags any hit plays.
    Notify->NotifyEnd(Mesh(First), nullptr, Ref());
    Notify->HitTags.Reset();
    Notify->NotifyBegin(Mesh(First), nullptr, 1.0f, Ref());
    // The same Blunt hit was refused while a tag was set. With an empty tag list the filter is
    // off, so it now plays the third effect.
    Hit(First, Blunt);
    EXPECT_EQ(Effects(First).Num(), 3);
    Notify->NotifyEnd(Mesh(First), nullptr, Ref());
    // Second's window has been open since the first lines, across all three windows of First.
    Notify->NotifyEnd(Mesh(Second), nullptr, Ref());
    Notify->MarkAsGarbage();
}

// Two notifies with the same template, socket and mesh run at once, so nothing but their identity
// separates the two effects. Ending one must not touch the other.
TEST_F(EffectNotifyTest, TimedEffectsEndIndependentlyAndNeedTheirSocket)
{
    ACharacterBase* Character = SpawnCharacter();
    auto* Glow = NewObject<UNotifyTimedCustomNiagaraEffect>();
    auto* Trail = NewObject<UNotifyTimedCustomNiagaraEffect>();
    for (UNotifyTimedCustomNiagaraEffect* Notify : {Glow, Trail})
    {
        Notify->Template = Default;
        Notify->SocketName = Hand;
        // Needed for the checks right after NotifyEnd. By default this notify lets its effect
        // fade, and the mesh would still have Niagara children as no time passes here.
        Notify->bDestroyAtEnd = true;
    }
    Glow->NotifyBegin(Mesh(Character), nullptr, 1.0f, Ref());
    Trail->NotifyBegin(Mesh(Character), nullptr, 1.0f, Ref());
    UNiagaraComponent* GlowEffect = Glow->GetSpawnedEffect(Mesh(Character));
    UNiagaraComponent* TrailEffect = Trail->GetSpawnedEffect(Mesh(Character));
    ASSERT_NE(GlowEffect, nullptr);
    ASSERT_NE(TrailEffect, nullptr);
    EXPECT_NE(GlowEffect, TrailEffect);
    // The effect carries its notify's name as a component tag. Template, socket and mesh are equal
    // for both effects, so this is the mark that tells whose effect it is.
    ASSERT_EQ(GlowEffect->ComponentTags.Num(), 1);
    EXPECT_EQ(GlowEffect->ComponentTags[0], Glow->GetFName());

    Trail->NotifyEnd(Mesh(Character), nullptr, Ref());
    EXPECT_EQ(Trail->GetSpawnedEffect(Mesh(Character)), nullptr);
    // A destroyed component may still be in memory until garbage collection or may already be
    // invalid, so either state counts as gone.
    EXPECT_TRUE(TrailEffect->IsBeingDestroyed() || !IsValid(TrailEffect));
    EXPECT_EQ(Glow->GetSpawnedEffect(Mesh(Character)), GlowEffect) << "the other notify's effect stays";
    Glow->NotifyEnd(Mesh(Character), nullptr, Ref());
    EXPECT_TRUE(Effects(Character).IsEmpty());

    Glow->SocketName = FName(TEXT("no_such_socket"));
    Glow->NotifyBegin(Mesh(Character), nullptr, 1.0f, Ref());
    EXPECT_TRUE(Effects(Character).IsEmpty()) << "a missing socket spawns nothing";
    // The end still comes although the begin spawned nothing, so it has to cope with finding no
    // effect.
    Glow->NotifyEnd(Mesh(Character), nullptr, Ref());
    Glow->MarkAsGarbage();
    Trail->MarkAsGarbage();
}

// Neither notify has bDestroyAtEnd set by the test, so the run shows what the two class defaults
// do. Both begin and end together on one mesh, and only the way their effects end differs.
TEST_F(EffectNotifyTest, ByDefaultATimedCustomEffectFadesOutAndATimedCindervaneOneIsDestroyed)
{
    ACharacterBase* Character = SpawnCharacter();
    // Bounds the fade: particles live one second, so the time advanced at the end is enough for
    // the last of them to die.
    Default->ParticleLifetime = 1.0f;
    auto* Custom = NewObject<UNotifyTimedCustomNiagaraEffect>();
    Custom->Template = Default;
    Custom->SocketName = Hand;
    auto* Burning = NewObject<UNotifyTimedNiagaraEffectCindervane>();
    Burning->ParticleDefault = Default;
    Burning->SocketName = Hand;
    EXPECT_FALSE(Custom->bDestroyAtEnd);
    EXPECT_TRUE(Burning->bDestroyAtEnd);
    EXPECT_TRUE(Burning->Attached);

    Custom->NotifyBegin(Mesh(Character), nullptr, 1.0f, Ref());
    Burning->NotifyBegin(Mesh(Character), nullptr, 1.0f, Ref());
    UNiagaraComponent* CustomEffect = Custom->GetSpawnedEffect(Mesh(Character));
    UNiagaraComponent* BurningEffect = Burning->GetSpawnedEffect(Mesh(Character));
    ASSERT_NE(CustomEffect, nullptr);
    ASSERT_NE(BurningEffect, nullptr);
    EXPECT_EQ(BurningEffect->GetAsset(), Default) << "the enemy owner plays the default";
    // The custom effect is only deactivated. It stays attached while its particles run out, but
    // loses its tag, so it no longer carries the mark of a running window.
    Custom->NotifyEnd(Mesh(Character), nullptr, Ref());
    Burning->NotifyEnd(Mesh(Character), nullptr, Ref());
    EXPECT_EQ(CustomEffect->GetExecutionState(), ENiagaraExecutionState::InactiveClear) << "deactivated";
    EXPECT_EQ(CustomEffect->GetAttachParent(), Mesh(Character)) << "not destroyed: it fades out";
    EXPECT_TRUE(CustomEffect->ComponentTags.IsEmpty()) << "the tag goes at the end";
    EXPECT_NE(BurningEffect->GetAttachParent(), Mesh(Character)) << "destroyed";
    // Half a second more than the particle lifetime of 1, so the deactivated effect has had time
    // to finish and remove itself.
    Game.AdvanceSeconds(1.5);
    EXPECT_TRUE(Effects(Character).IsEmpty()) << "the faded effect destroys itself";
    Custom->MarkAsGarbage();
    Burning->MarkAsGarbage();
}

// A detached effect is not among the mesh's children, so searching those would miss it and leave
// it running. The notify has to find it by other means, both for the lookup and at the end.
TEST_F(EffectNotifyTest, ADetachedTimedCindervaneEffectIsStillEndedByItsNotify)
{
    auto* Player = SpawnCharacter<ACharacterPlayerBase>();
    Player->bIsBurningBuffActive = true;
    auto* Notify = NewObject<UNotifyTimedNiagaraEffectCindervane>();
    Notify->ParticleDefault = Default;
    Notify->ParticleCindervane = Cindervane;
    Notify->SocketName = Hand;
    Notify->Attached = false;
    Notify->Scale = FVector(3.0, 3.0, 3.0);
    Notify->NotifyBegin(Mesh(Player), nullptr, 1.0f, Ref());
    UNiagaraComponent* Effect = Notify->GetSpawnedEffect(Mesh(Player));
    ASSERT_NE(Effect, nullptr);
    EXPECT_EQ(Effect->GetAsset(), Cindervane);
    EXPECT_NE(Effect->GetAttachParent(), Mesh(Player));
    // No offsets are set, so the effect sits exactly on the socket.
    EXPECT_TRUE(Effect->GetComponentLocation().Equals(Mesh(Player)->GetSocketLocation(Hand), 1e-3));
    EXPECT_TRUE(Effect->GetRelativeScale3D().Equals(FVector(3.0, 3.0, 3.0)));
    Notify->NotifyEnd(Mesh(Player), nullptr, Ref());
    EXPECT_TRUE(Effect->IsBeingDestroyed() || !IsValid(Effect)) << "destroyed at the end, not left running";
    EXPECT_EQ(Notify->GetSpawnedEffect(Mesh(Player)), nullptr);
    Notify->MarkAsGarbage();
}

TEST_F(EffectNotifyTest, ACutsceneDestroysTheTimedEffectsRegisteredForIt)
{
    ACharacterBase* Character = SpawnCharacter();
    auto* Notify = NewObject<UNotifyTimedCustomNiagaraEffect>();
    Notify->Template = Default;
    Notify->SocketName = Hand;
    // Makes NotifyBegin hand the spawned effect to the cutscene manager, which may then destroy it
    // before the window ends.
    Notify->bForceDestroyOnCutscene = true;
    Notify->NotifyBegin(Mesh(Character), nullptr, 1.0f, Ref());
    ASSERT_NE(Notify->GetSpawnedEffect(Mesh(Character)), nullptr);
    UCutSceneManager* CutScenes = UCutSceneManager::Get(Game.World());
    ASSERT_NE(CutScenes, nullptr);
    // A null entry in the manager's list must not stop the pass that follows.
    CutScenes->RegisterFXToDestroyOnCutscene(nullptr);
    CutScenes->DestroyRegisteredFXs();
    EXPECT_EQ(Notify->GetSpawnedEffect(Mesh(Character)), nullptr);
    // The window ends after its effect is already gone, as it would when a cutscene cuts into an
    // animation. The end must accept that, and so must the second pass of the manager below.
    Notify->NotifyEnd(Mesh(Character), nullptr, Ref());
    CutScenes->DestroyRegisteredFXs();
    Notify->MarkAsGarbage();
}

// The two conditions are separate: overheat blocks the effect in any case, while qi counts only
// when the notify is told to check it.
TEST_F(EffectNotifyTest, ConditionalTimedEffectStaysOffWhileThePlayerIsOverheatedOrOutOfQi)
{
    auto* Player = SpawnCharacter<ACharacterPlayerBase>();
    auto* Notify = NewObject<UNotifyConditionalTimedNiagara>();
    Notify->Template = Default;
    Notify->SocketName = Hand;
    // Fixes the lower bound, so that 0 in the rows below means exactly empty.
    Player->Qi.MinValue = 0;
    struct Case
    {
        bool bCheckQi;
        bool bOverheat;
        int32 Qi;
        bool bSpawns;
    };
    // The first row has qi left and no qi check, so overheat alone blocks it. The second is out of
    // qi but unchecked, and spawns. The last two sit on both sides of the bound: 0 is not above
    // the minimum, 1 is.
    const Case Cases[] = {
        {false, true, 5, false},
        {false, false, 0, true},
        {true, false, 0, false},
        {true, false, 1, true},
    };
    for (const Case& C : Cases)
    {
        Notify->bIsCheckQi = C.bCheckQi;
        Player->bIsOverheat = C.bOverheat;
        Player->Qi.Value = C.Qi;
        Notify->NotifyBegin(Mesh(Player), nullptr, 1.0f, Ref());
        EXPECT_EQ(Notify->GetSpawnedEffect(Mesh(Player)) != nullptr, C.bSpawns)
            << "check qi " << C.bCheckQi << " overheat " << C.bOverheat << " qi " << C.Qi;
        // Ends the window in every round, so that the effect of the second row is not still there
        // to be taken for a spawn in the third, which expects none.
        Notify->NotifyEnd(Mesh(Player), nullptr, Ref());
    }
    Notify->MarkAsGarbage();
}

TEST_F(EffectNotifyTest, SoundNotifyPlaysOnceAtTheMeshWithTheCindervaneSoundWhileTheBuffBurns)
{
    // Raised by 50, so that a sound wrongly played at the world origin would fail the location
    // check.
    auto* Player = SpawnCharacter<ACharacterPlayerBase>(FVector(0.0, 0.0, 50.0));
    auto* DefaultSound = NewObject<USoundBase>();
    auto* CindervaneSound = NewObject<USoundBase>();
    auto* Notify = NewObject<UNotifyPlaySound>();
    Notify->DefaultSound = DefaultSound;
    Notify->VolumeMultiplier = 0.5f;
    Notify->PitchMultiplier = 1.5f;
    UAudioDeviceSubsystem* Audio = UAudioDeviceSubsystem::Get(Game.World());
    ASSERT_NE(Audio, nullptr);

    // The buff burns before any Cindervane sound is set, so the first play shows the fallback to
    // the default sound.
    Player->bIsBurningBuffActive = true;
    Notify->Notify(Mesh(Player), nullptr, Ref());
    TArray<UAudioComponent*> Playing = Audio->GetPlayingComponents();
    ASSERT_EQ(Playing.Num(), 1);
    EXPECT_EQ(Playing[0]->Sound, DefaultSound) << "no Cindervane sound set";
    EXPECT_FLOAT_EQ(Playing[0]->VolumeMultiplier, 0.5f);
    EXPECT_FLOAT_EQ(Playing[0]->PitchMultiplier, 1.5f);
    EXPECT_TRUE(Playing[0]->GetComponentLocation().Equals(Mesh(Player)->GetComponentLocation()));

    Notify->CindervaneSound = CindervaneSound;
    Notify->Notify(Mesh(Player), nullptr, Ref());
    // No time has passed, so the first sound is still listed. The new one comes after it, at index
    // 1.
    Playing = Audio->GetPlayingComponents();
    ASSERT_EQ(Playing.Num(), 2);
    EXPECT_EQ(Playing[1]->Sound, CindervaneSound);

    // The Cindervane sound is still set here, but without the buff it is not used as a substitute
    // for the missing default. The count therefore stays at 2.
    Notify->DefaultSound = nullptr;
    Player->bIsBurningBuffActive = false;
    Notify->Notify(Mesh(Player), nullptr, Ref());
    EXPECT_EQ(Audio->GetPlayingComponents().Num(), 2) << "no sound set, nothing plays";
    Notify->MarkAsGarbage();
    DefaultSound->MarkAsGarbage();
    CindervaneSound->MarkAsGarbage();
}

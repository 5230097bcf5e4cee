/*
 * Plays sounds in a live test world through UGameplayStatics, advances that world by frames and
 * reads back play state, volume, playback time and finished events. The fixture's tests share one
 * sound of 1 second and one listener that counts finished events, and Spawn2D ties both to a new
 * component. Frame counts stand for time: 60 frames make one second, so a half-second fade is half
 * done after 15. Sound settings such as looping, class or concurrency are set on the shared sound
 * before it is spawned. The last test builds its own game with two maps, to follow a sound through
 * a level change.
 */
#include "Components/AudioComponent.h"
#include "../EngineTestTypes.h"
#include "Audio/AudioDeviceSubsystem.h"
#include "Audio/SoundBase.h"
#include "Audio/SoundClass.h"
#include "Audio/SoundConcurrency.h"
#include "Audio/SoundMix.h"
#include "Engine/AttachLocation.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/WeakObjectPtr.h"

#include <gtest/gtest.h>

// Counts the finished events of the sounds it listens to.
class UTestSoundListener : public UObject
{
    DECLARE_CLASS(UTestSoundListener, UObject)
public:
    // Shared by the sounds a test spawns, so tests that loop over cases set it back to zero at the
    // start of a case.
    int32 Finished = 0;
    void HandleFinished() { ++Finished; }
};

IMPLEMENT_CLASS(UTestSoundListener, "/Script/EngineTests")
{
    // A dynamic delegate reaches its target through reflection, so the handler must be registered
    // here for AddDynamic to bind it.
    REFLECT_FUNCTION(Class, HandleFinished);
}

namespace
{
// Holds a running game, a sound and a listener for one test. The game is created in SetUp and
// released in TearDown, so a test starts from a fresh world and no sound carries over to the next.
class FAudioComponentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Game = MakeUnique<FEngineTestFixture>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use Game
        // without checking it again.
        ASSERT_TRUE(Game->IsReady());
        Sound = NewObject<USoundBase>(Game->GameInstance(), FName(TEXT("SW_Hit")));
        // One second keeps the arithmetic plain: at pitch 1 the sound ends after 60 frames.
        Sound->Duration = 1.0f;
        Listener = NewObject<UTestSoundListener>(Game->GameInstance());
    }
    void TearDown() override { Game.Reset(); }
    // Spawns the shared sound at full volume from its start, without a concurrency override and
    // without persisting across levels. By default the component is not auto-destroyed, so a test
    // can go on reading a raw pointer after the sound has stopped; a test that passes true should
    // hold a weak pointer instead.
    UAudioComponent* Spawn2D(float Pitch = 1.0f, bool bAutoDestroy = false)
    {
        UAudioComponent* Component = UGameplayStatics::SpawnSound2D(Game->World(), Sound, 1.0f, Pitch, 0.0f,
                                                                    nullptr, false, bAutoDestroy);
        // Spawning yields null for a sound that cannot play, and the null is passed on for the
        // caller to check.
        if (Component)
        {
            // The listener is bound after the spawn has started the sound, so it counts finishes
            // from here on.
            Component->OnAudioFinished.AddDynamic(Listener, &UTestSoundListener::HandleFinished);
        }
        return Component;
    }

    TUniquePtr<FEngineTestFixture> Game;
    // Created under the game instance and held as a plain pointer, like the listener: neither may
    // be used once TearDown has released the game.
    USoundBase* Sound = nullptr;
    UTestSoundListener* Listener = nullptr;
};

// Playing time is the sound's length divided by its pitch: 1 second at pitch 2 lasts 0.5 seconds
// or 30 frames, and at pitch 0.5 it lasts 2 seconds or 120 frames.
TEST_F(FAudioComponentTest, SoundFinishesAfterItsLengthAtItsPitchOnce)
{
    struct FCase
    {
        float Pitch;
        int32 Frames;
    };
    for (const FCase& Case : {FCase{1.0f, 60}, FCase{2.0f, 30}, FCase{0.5f, 120}})
    {
        SCOPED_TRACE(Case.Pitch);
        Listener->Finished = 0;
        // The component destroys itself when the sound ends, so a weak pointer is needed to ask
        // afterwards whether it is still there.
        const TWeakObjectPtr<UAudioComponent> Audio = Spawn2D(Case.Pitch, true);
        ASSERT_TRUE(Audio.IsValid());
        EXPECT_TRUE(Audio->IsPlaying());
        EXPECT_FLOAT_EQ(Audio->GetDuration(), 1.0f / Case.Pitch);
        // Stopping one frame short pins the end to an exact frame: no event yet here, and one
        // event after the next tick.
        Game->TickFrames(Case.Frames - 1);
        EXPECT_EQ(Listener->Finished, 0);
        Game->TickFrames(1);
        EXPECT_EQ(Listener->Finished, 1);
        // A few more frames show that the event is not raised again and that the component has
        // gone.
        Game->TickFrames(5);
        EXPECT_EQ(Listener->Finished, 1);
        EXPECT_FALSE(Audio.IsValid());
    }
}

TEST_F(FAudioComponentTest, LoopingPlaysUntilStoppedAndFadesChangeTheVolume)
{
    Sound->bLooping = true;
    UAudioComponent* Audio = Spawn2D();
    // Ten seconds is ten times the length of the sound, so looping alone keeps it playing.
    Game->TickFrames(600);
    EXPECT_TRUE(Audio->IsPlaying());
    Audio->FadeOut(0.5f, 0.0f);
    // 15 of the fade's 30 frames have passed, so the volume is halfway from 1 to 0.
    Game->TickFrames(15);
    EXPECT_EQ(Audio->GetPlayState(), EAudioComponentPlayState::FadingOut);
    EXPECT_NEAR(Audio->GetEffectiveVolume(), 0.5f, 1.0e-3f);
    Game->TickFrames(15);
    EXPECT_FALSE(Audio->IsPlaying());
    EXPECT_EQ(Listener->Finished, 1);

    // The component was spawned without auto-destroy, so it can be started again after its
    // fade-out stopped it. The third argument is the place in the sound to start from, and the
    // playback time shows it at once, before a tick.
    Audio->FadeIn(1.0f, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(Audio->GetPlaybackTime(), 0.25f);
    Game->TickFrames(30);
    EXPECT_NEAR(Audio->GetEffectiveVolume(), 0.5f, 1.0e-3f);
    Audio->Stop();
    // Stopping a stopped sound must not raise a second event: the total of 2 is one for the
    // fade-out and one for the first Stop.
    Audio->Stop();
    EXPECT_EQ(Listener->Finished, 2);
}

TEST_F(FAudioComponentTest, FadeOutStopsAtItsEndWhateverTheLevelAdjustVolumeDoesNot)
{
    enum class EFade
    {
        Out,
        Adjust,
    };
    struct FCase
    {
        EFade Fade;
        // Seconds the fade takes; the loop's tick counts assume 1, or 0 for a fade that is over at
        // once.
        float Duration;
        float Level;
        // Compared only when bPlayingAtHalf is set, so the zero in the instant fade's row is a
        // filler.
        float VolumeAtHalf;
        bool bPlayingAtHalf;
        bool bPlayingAfter;
        int32 Finished;
    };
    // The volume runs in a straight line from 1 to the level: halfway to 0.5 it is 0.75, and
    // halfway to 0.25 it is 0.625. The second row shows that a fade-out stops the sound even when
    // its level is not silent, while the adjusting row reaches its level and plays on.
    const FCase Cases[] = {
        {EFade::Out, 1.0f, 0.0f, 0.5f, true, false, 1},
        {EFade::Out, 1.0f, 0.5f, 0.75f, true, false, 1},
        {EFade::Out, 0.0f, 0.5f, 0.0f, false, false, 1},
        {EFade::Adjust, 1.0f, 0.25f, 0.625f, true, true, 0},
    };
    // Without looping the 1-second sound would end by itself within the 61 frames of a case, and
    // that end could not be told from the fade's.
    Sound->bLooping = true;
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*FString::Printf(TEXT("%s %.1f s to %.2f"),
                                      Case.Fade == EFade::Out ? TEXT("out") : TEXT("adjust"), Case.Duration,
                                      Case.Level));
        Listener->Finished = 0;
        UAudioComponent* Audio = Spawn2D();
        ASSERT_NE(Audio, nullptr);
        if (Case.Fade == EFade::Out)
        {
            Audio->FadeOut(Case.Duration, Case.Level);
        }
        else
        {
            Audio->AdjustVolume(Case.Duration, Case.Level);
        }
        Game->TickFrames(30);
        EXPECT_EQ(Audio->IsPlaying(), Case.bPlayingAtHalf);
        if (Case.bPlayingAtHalf)
        {
            EXPECT_NEAR(Audio->GetEffectiveVolume(), Case.VolumeAtHalf, 1.0e-3f);
        }
        // Together with the first 30 this makes 61 frames, one past the end of a 1-second fade.
        Game->TickFrames(31);
        EXPECT_EQ(Audio->IsPlaying(), Case.bPlayingAfter);
        EXPECT_EQ(Listener->Finished, Case.Finished);
        // Silences the adjusted sound before the next case. The event this raises comes after the
        // count was checked and is wiped by the next reset.
        Audio->Stop();
    }
}

TEST_F(FAudioComponentTest, BackgroundMusicKeepsItsComponentAndRecordsParameters)
{
    Sound->bLooping = true;
    UAudioComponent* Music =
        UGameplayStatics::SpawnSound2D(Game->World(), Sound, 1.0f, 1.0f, 0.0f, nullptr, false, false);
    ASSERT_NE(Music, nullptr);
    // The spawn has already started the track, so this starts it over from silence; after 60 of
    // the fade's 120 frames the volume is 0.5.
    Music->FadeIn(2.0f);
    EXPECT_EQ(Music->GetPlayState(), EAudioComponentPlayState::FadingIn);
    EXPECT_FLOAT_EQ(Music->GetEffectiveVolume(), 0.0f);
    Game->TickFrames(60);
    EXPECT_NEAR(Music->GetEffectiveVolume(), 0.5f, 1.0e-3f);

    Music->SetFloatParameter(FName(TEXT("Intensity")), 0.25f);
    Music->SetFloatParameter(FName(TEXT("Intensity")), 0.75f);
    // Integer and float parameters are read through the same getter, so the 3 set here comes back
    // as 3.0.
    Music->SetIntParameter(FName(TEXT("Stage")), 3);
    Music->SetTriggerParameter(FName(TEXT("Combat")));
    Music->SetTriggerParameter(FName(TEXT("Victory")));
    // Triggers are kept as a list in the order they were fired, repeats included, unlike a float
    // parameter, whose new value replaces the old one.
    Music->SetTriggerParameter(FName(TEXT("Combat")));
    EXPECT_FLOAT_EQ(Music->GetFloatParameter(FName(TEXT("Intensity"))), 0.75f) << "the last value wins";
    EXPECT_FLOAT_EQ(Music->GetFloatParameter(FName(TEXT("Stage"))), 3.0f);
    EXPECT_FLOAT_EQ(Music->GetFloatParameter(FName(TEXT("Unset"))), 0.0f);
    EXPECT_EQ(Music->GetTriggeredParameters(),
              (TArray<FName>{FName(TEXT("Combat")), FName(TEXT("Victory")), FName(TEXT("Combat"))}));
    EXPECT_EQ(Music->GetTriggerParameterCount(FName(TEXT("Combat"))), 2);
    EXPECT_EQ(Music->GetTriggerParameterCount(FName(TEXT("Boss"))), 0);

    Game->TickFrames(600);
    EXPECT_TRUE(Music->IsPlaying()) << "a looping track plays until stopped";
    Music->FadeOut(1.0f, 0.0f);
    Game->TickFrames(61);
    EXPECT_FALSE(Music->IsPlaying());
    EXPECT_TRUE(IsValid(Music)) << "kept for its owner: not auto-destroyed";
}

TEST_F(FAudioComponentTest, RestartingAnAutoDestroyingSoundKeepsItAlive)
{
    const TWeakObjectPtr<UAudioComponent> Audio = Spawn2D(1.0f, true);
    ASSERT_TRUE(Audio.IsValid());
    // The sound is already playing, so starting it again must not count as its end, which would
    // destroy the component. The tick that follows gives such a destruction time to show.
    Audio->FadeIn(0.5f, 1.0f, 0.0f);
    Game->TickFrames(1);
    ASSERT_TRUE(Audio.IsValid()) << "a fade-in restarts the sound; it does not end it";
    EXPECT_EQ(Audio->GetPlayState(), EAudioComponentPlayState::FadingIn);
    // The restart began at 0, so 61 frames in total take the 1-second sound past its end.
    Game->TickFrames(60);
    EXPECT_FALSE(Audio.IsValid()) << "destroyed when it really finishes";
}

TEST_F(FAudioComponentTest, FullConcurrencyGroupStopsItsOldestSound)
{
    USoundConcurrency* Group = NewObject<USoundConcurrency>(Game->GameInstance());
    Group->MaxCount = 2;
    // Set before the spawns, since the limit is applied as a sound starts: the third start exceeds
    // the limit of 2 and pushes out the first.
    Sound->SoundConcurrencySettings = Group;
    Sound->bLooping = true;
    UAudioComponent* First = Spawn2D();
    UAudioComponent* Second = Spawn2D();
    UAudioComponent* Third = Spawn2D();
    EXPECT_FALSE(First->IsPlaying());
    EXPECT_TRUE(Second->IsPlaying());
    EXPECT_TRUE(Third->IsPlaying());
    // Array equality compares order too, so the list has to run from the oldest playing sound to
    // the newest.
    EXPECT_EQ(UAudioDeviceSubsystem::Get(Game->World())->GetPlayingComponents(),
              TArray<UAudioComponent*>({Second, Third}));
}

TEST_F(FAudioComponentTest, MixesAdjustClassVolumesWhilePushed)
{
    USoundClass* Master = NewObject<USoundClass>(Game->GameInstance());
    USoundClass* Effects = NewObject<USoundClass>(Game->GameInstance());
    Effects->ParentClass = Master;
    Effects->Properties.Volume = 0.8f;
    Sound->SoundClassObject = Effects;
    Sound->bLooping = true;
    UAudioComponent* Audio = Spawn2D();
    Audio->SetVolumeMultiplier(0.5f);
    // Class volume 0.8 times the component's multiplier 0.5 gives 0.4; the parent class adds no
    // change of its own.
    EXPECT_FLOAT_EQ(Audio->GetEffectiveVolume(), 0.4f);

    USoundMix* PauseMix = NewObject<USoundMix>(Game->GameInstance());
    // The override names the parent class and the final true extends it to child classes, which is
    // how it reaches the sound in Effects. The fade time of 0 lets the volume change without a
    // tick.
    UGameplayStatics::SetSoundMixClassOverride(Game->World(), PauseMix, Master, 0.25f, 1.0f, 0.0f, true);
    UGameplayStatics::PushSoundMixModifier(Game->World(), PauseMix);
    // Pushes are counted: with two pushes, the first pop leaves the mix active at 0.4 times 0.25,
    // or 0.1, and the second restores 0.4.
    UGameplayStatics::PushSoundMixModifier(Game->World(), PauseMix);
    EXPECT_FLOAT_EQ(Audio->GetEffectiveVolume(), 0.1f);
    UGameplayStatics::PopSoundMixModifier(Game->World(), PauseMix);
    EXPECT_FLOAT_EQ(Audio->GetEffectiveVolume(), 0.1f);
    UGameplayStatics::PopSoundMixModifier(Game->World(), PauseMix);
    EXPECT_FLOAT_EQ(Audio->GetEffectiveVolume(), 0.4f);
}

TEST_F(FAudioComponentTest, OnlyUISoundsPlayOnWhileTheGameIsPaused)
{
    UAudioComponent* World = Spawn2D();
    UAudioComponent* Menu = Spawn2D();
    Menu->SetUISound(true);
    APlayerController* Controller = Game->GameInstance()->GetFirstLocalPlayerController();
    // Both sounds start before the pause and no frame runs in between, so the 30 paused frames
    // account for the whole difference: 0.5 seconds for the menu sound and none for the other.
    ASSERT_TRUE(Controller->SetPause(true));
    Game->TickFrames(30);
    EXPECT_NEAR(World->GetPlaybackTime(), 0.0f, 1.0e-4f);
    EXPECT_NEAR(Menu->GetPlaybackTime(), 0.5f, 1.0e-3f);
}

TEST_F(FAudioComponentTest, AttachedSoundFollowsItsParent)
{
    AActor* Actor = Game->World()->SpawnActor<AActor>();
    USceneComponent* Root = NewObject<USceneComponent>(Actor, FName(TEXT("Root")));
    Actor->SetRootComponent(Root);
    Root->RegisterComponent();
    // The offset is relative to the root, so with the actor at X = 5 the sound sits at (5, 0, 10).
    // Its owner is the actor that owns the component it hangs on.
    UAudioComponent* Audio =
        UGameplayStatics::SpawnSoundAttached(Sound, Root, NAME_None, FVector(0.0, 0.0, 10.0),
                                             FRotator::ZeroRotator, EAttachLocation::KeepRelativeOffset);
    ASSERT_NE(Audio, nullptr);
    EXPECT_EQ(Audio->GetOwner(), Actor);
    Actor->SetActorLocation(FVector(5.0, 0.0, 0.0));
    EXPECT_EQ(Audio->GetComponentLocation(), FVector(5.0, 0.0, 10.0));
    EXPECT_EQ(UGameplayStatics::SpawnSound2D(Game->World(), nullptr), nullptr);
    EXPECT_EQ(UGameplayStatics::SpawnSound2D(nullptr, Sound), nullptr);
}

TEST_F(FAudioComponentTest, ASoundWithNothingToPlaySpawnsNoComponent)
{
    EXPECT_TRUE(Sound->IsPlayable());
    // Checked as playable first, so the null results below come from this flag and not from the
    // way the sound was made.
    Sound->bPlayable = false;
    AActor* Actor = Game->World()->SpawnActor<AActor>();
    USceneComponent* Root = NewObject<USceneComponent>(Actor, FName(TEXT("Root")));
    Actor->SetRootComponent(Root);
    Root->RegisterComponent();
    EXPECT_EQ(UGameplayStatics::SpawnSound2D(Game->World(), Sound), nullptr);
    EXPECT_EQ(UGameplayStatics::SpawnSound2D(Game->World(), Sound, 1.0f, 1.0f, 0.0f, nullptr, true), nullptr);
    EXPECT_EQ(UGameplayStatics::SpawnSoundAtLocation(Game->World(), Sound, FVector::ZeroVector), nullptr);
    EXPECT_EQ(UGameplayStatics::SpawnSoundAttached(Sound, Root), nullptr);
}
} // namespace

namespace
{
FMapDescription EmptyMap(const TCHAR* PackageName)
{
    FMapDescription Map;
    Map.PackageName = PackageName;
    return Map;
}
} // namespace

// A sound spawned to persist across level transitions (the background music's way) plays on in the
// next map from where it was and still ends and destroys itself there; a sound spawned without it
// ends with the world it was spawned in.
TEST(FAudioLevelTransitionTest, APersistingSoundPlaysOnInTheNextMapAndAnotherEndsWithItsWorld)
{
    // The maps are declared before the game, so they are destroyed after it and outlive the worlds
    // made from them.
    FScopedTestMap First(EmptyMap(TEXT("/Game/Maps/AudioFirst")));
    FScopedTestMap Second(EmptyMap(TEXT("/Game/Maps/AudioSecond")));
    FEngineTestOptions Options;
    Options.Map = First.GetPackageName();
    FEngineTestFixture Game(Options);
    ASSERT_TRUE(Game.IsReady());
    USoundBase* Music = NewObject<USoundBase>(Game.GameInstance(), FName(TEXT("SW_Music")));
    // Long enough to span the level change: 1 second before it, 2 and then 2.5 after it add up to
    // 5.5, past the end.
    Music->Duration = 5.0f;
    // The two spawns differ in one argument, the flag that lets a sound persist across levels.
    UAudioComponent* Kept =
        UGameplayStatics::SpawnSound2D(Game.World(), Music, 1.0f, 1.0f, 0.0f, nullptr, true, true);
    UAudioComponent* Left =
        UGameplayStatics::SpawnSound2D(Game.World(), Music, 1.0f, 1.0f, 0.0f, nullptr, false, true);
    ASSERT_TRUE(Kept && Left);
    // Either component may be destroyed along the way, so validity is asked through weak pointers
    // before the raw ones are used.
    const TWeakObjectPtr<UAudioComponent> WeakKept(Kept);
    const TWeakObjectPtr<UAudioComponent> WeakLeft(Left);
    Kept->SetFloatParameter(FName(TEXT("Intensity")), 0.5f);
    Game.AdvanceSeconds(1.0);
    ASSERT_NEAR(Kept->GetPlaybackTime(), 1.0f, 0.05f);

    UWorld* OldWorld = Game.World();
    const TWeakObjectPtr<UWorld> WeakOldWorld(OldWorld);
    UGameplayStatics::OpenLevel(OldWorld, FName(TEXT("AudioSecond")));
    // Opening a level takes effect in a tick, not inside the OpenLevel call.
    Game.TickFrames(1);
    // The next map's world may sit where the old one sat: it is told apart by what it is.
    ASSERT_FALSE(WeakOldWorld.IsValid()) << "the first map's world is gone";
    ASSERT_EQ(Game.World()->GetMapName(), FString(TEXT("AudioSecond")));
    ASSERT_TRUE(WeakKept.IsValid()) << "the persisting sound went with the old world";
    EXPECT_EQ(Kept->GetWorld(), Game.World());
    EXPECT_TRUE(Kept->IsPlaying());
    EXPECT_EQ(Kept->GetFloatParameter(FName(TEXT("Intensity"))), 0.5f);
    EXPECT_TRUE(UAudioDeviceSubsystem::Get(Game.World())->GetPlayingComponents().Contains(Kept));
    // Holds whether the component was destroyed or merely stopped; both count as ended.
    EXPECT_FALSE(WeakLeft.IsValid() && WeakLeft->IsPlaying()) << "the other sound ends with its world";

    Game.AdvanceSeconds(2.0);
    EXPECT_NEAR(Kept->GetPlaybackTime(), 3.0f, 0.1f) << "it goes on from where it was";
    Game.AdvanceSeconds(2.5);
    EXPECT_FALSE(WeakKept.IsValid() && WeakKept->IsPlaying()) << "it ends when played out";
}

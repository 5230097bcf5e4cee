// Voiced lines: a spawned sound's display time, the sound spawns with their lines, the unique draw
// from a set, the subtitle notifies on a mesh, and the play-and-wait action's roads to its end.
#include "Feature/Narrative/Subtitle/NotifySubtitle.h"
#include "Feature/Narrative/Subtitle/NotifySubtitleText.h"
#include "Feature/Narrative/Subtitle/PlaySoundSubtitleAtLocationAsyncAction.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"
#include "Feature/Narrative/Subtitle/SubtitleSubsystem.h"

#include "Animation/AnimTypes.h"
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Containers/Set.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/UObjectIterator.h"

#include <gtest/gtest.h>

// Writes the play-and-wait action's events into the test's event log.
class UPlaySoundSubtitleTestListener : public UObject
{
    DECLARE_CLASS(UPlaySoundSubtitleTestListener, UObject)
public:
    // Not owned, and used by the handlers without a null check, so it has to be set before the
    // action is activated.
    FEventLog* Events = nullptr;
    void HandleFinished() { Events->Add(TEXT("Finished")); }
    void HandleCancelled() { Events->Add(TEXT("Cancelled")); }
    void HandleCompleted() { Events->Add(TEXT("Completed")); }
};

// AddDynamic binds reflected functions, so each handler the action's events are bound to is
// registered here.
IMPLEMENT_CLASS(UPlaySoundSubtitleTestListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleFinished);
    REFLECT_FUNCTION(Class, HandleCancelled);
    REFLECT_FUNCTION(Class, HandleCompleted);
}

namespace
{
class SoundSubtitleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        Subtitles = USubtitleSubsystem::GetSubtitleSubsystem(Game.World());
        ASSERT_NE(Subtitles, nullptr);
    }

    // A sound of Length seconds (named, for the cases that read its name).
    USoundBase* Sound(float Length, const TCHAR* Name = nullptr)
    {
        USoundBase* Out = Name ? NewObject<USoundBase>(Game.GameInstance(), FName(Name))
                               : NewObject<USoundBase>(Game.GameInstance());
        Out->Duration = Length;
        return Out;
    }
    // Finds the first line with exactly this text, or null. The pointer leads into the subsystem's
    // list and holds only until the list changes, so the tests look again after time has passed.
    const SubtitleData* Find(const TCHAR* Text) const
    {
        return Subtitles->GetSubtitles().FindByPredicate([Text](const SubtitleData& Line)
                                                         { return Line.Text.ToString() == Text; });
    }
    // The components made for Played, finished or not.
    static TArray<UAudioComponent*> SpawnedFor(const USoundBase* Played)
    {
        TArray<UAudioComponent*> Out;
        // The iterator walks the live objects of every world, which is why callers give each case
        // a sound of its own: earlier components then never match.
        for (TObjectIterator<UAudioComponent> It; It; ++It)
        {
            if (It->Sound == Played && IsValid(*It))
            {
                Out.Add(*It);
            }
        }
        return Out;
    }
    // Time passes in ticks of 0.25 s: 1.25 gives five of them. A quarter is exact in floating
    // point, so a line of 1.5 s runs out on a tick and not somewhere near it. Less than 0.125 s
    // rounds to no tick at all.
    void Advance(float Seconds)
    {
        for (int32 Step = 0; Step < FMath::RoundToInt(Seconds * 4.0f); ++Step)
        {
            Game.Tick(0.25);
        }
    }
    // A mesh on an actor at (100, 0, 0), as a montage plays it.
    USkeletalMeshComponent* Mesh()
    {
        AActor* Actor = Game.World()->SpawnActor<AActor>(FVector(100.0, 0.0, 0.0), FRotator::ZeroRotator);
        USkeletalMeshComponent* Out = NewObject<USkeletalMeshComponent>(Actor, FName(TEXT("Mesh")));
        Actor->SetRootComponent(Out);
        Out->RegisterComponent();
        // A plain actor has no root component to hold the location it was spawned at, so the mesh
        // that becomes its root is moved there itself.
        Out->SetWorldLocation(FVector(100.0, 0.0, 0.0));
        return Out;
    }

    FEngineTestFixture Game;
    USubtitleSubsystem* Subtitles = nullptr;
};
} // namespace

TEST_F(SoundSubtitleTest, AVoicedLineShowsForTheSoundLeftAtItsPitch)
{
    struct Case
    {
        float Length;
        float StartTime;
        float Pitch;
        float Expected;
    };
    // The display time is what is left of the sound divided by the pitch: (4 - 1) / 2 = 1.5. A
    // pitch of zero or below, a start at or past the end, and a sound of no length all give 0,
    // never a negative time or a division by zero.
    const Case Cases[] = {
        {4.0f, 1.0f, 2.0f, 1.5f},  {4.0f, 0.0f, 1.0f, 4.0f}, {4.0f, 0.0f, 0.0f, 0.0f},
        {4.0f, 0.0f, -1.0f, 0.0f}, {4.0f, 4.0f, 1.0f, 0.0f}, {4.0f, 5.0f, 1.0f, 0.0f},
        {0.0f, 0.0f, 1.0f, 0.0f},
    };
    for (const Case& Each : Cases)
    {
        EXPECT_FLOAT_EQ(
            USubtitleSubsystem::GetSoundSubtitleDuration(Sound(Each.Length), Each.StartTime, Each.Pitch),
            Each.Expected)
            << Each.Length << " s from " << Each.StartTime << " at pitch " << Each.Pitch;
    }
    EXPECT_FLOAT_EQ(USubtitleSubsystem::GetSoundSubtitleDuration(nullptr, 0.0f, 1.0f), 0.0f);
}

TEST_F(SoundSubtitleTest, SpawnedVoicedLinesLastTheirDisplayTimeOrWaitForTheirSound)
{
    USoundBase* Four = Sound(4.0f);
    // The sound starts one second in, so at pitch 2 the line lasts (4 - 1) / 2 = 1.5 s, while
    // pitch 0 gives a display time of 0.
    const auto Spawn = [&](const TCHAR* Text, float Pitch)
    {
        return Subtitles->SpawnSoundSubtitleAtLocation(
            Game.World(), Four, FText(), FText::FromString(Text), ESubtitlePriority::Gameplay, 0,
            FVector::ZeroVector, FRotator::ZeroRotator, 1.0f, Pitch, 1.0f, nullptr, nullptr);
    };
    ASSERT_TRUE(Spawn(TEXT("fast"), 2.0f).IsValid());
    ASSERT_TRUE(Spawn(TEXT("still"), 0.0f).IsValid());
    ASSERT_NE(Find(TEXT("fast")), nullptr);
    EXPECT_FLOAT_EQ(Find(TEXT("fast"))->Duration, 1.5f);
    EXPECT_FLOAT_EQ(Find(TEXT("still"))->Duration, 0.0f);
    EXPECT_EQ(SpawnedFor(Four).Num(), 2);

    // Five ticks stop one short of 1.5 s; the single tick that follows takes the line away.
    Advance(1.25f);
    EXPECT_NE(Find(TEXT("fast")), nullptr);
    Advance(0.25f);
    EXPECT_EQ(Find(TEXT("fast")), nullptr) << "1.5 s";
    // Longer than the whole four-second sound, so a line that fell back on the sound's length
    // would be gone by now.
    Advance(5.0f);
    const SubtitleData* Still = Find(TEXT("still"));
    ASSERT_NE(Still, nullptr) << "a line of no display time waits for its sound";
    // Stopping the sound removes its line at once, without a tick. Still points at that removed
    // entry afterwards, so the next check searches the list again.
    Still->AudioComponent->Stop();
    EXPECT_EQ(Find(TEXT("still")), nullptr) << "and ends with it";

    // Attached: the sound follows the component; nothing without a sound or a text.
    USkeletalMeshComponent* Parent = Mesh();
    ASSERT_TRUE(Subtitles
                    ->SpawnSoundSubtitleAttached(Four, FText(), FText::FromString(TEXT("attached")),
                                                 ESubtitlePriority::Gameplay, 0, Parent, FName(TEXT("Head")),
                                                 FVector::ZeroVector, FRotator::ZeroRotator, 0, true, 1.0f,
                                                 1.0f, 0.0f, nullptr, nullptr)
                    .IsValid());
    const SubtitleData* Attached = Find(TEXT("attached"));
    ASSERT_NE(Attached, nullptr);
    // Started at 0 with pitch 1, the line lasts the full four seconds.
    EXPECT_FLOAT_EQ(Attached->Duration, 4.0f);
    EXPECT_EQ(Attached->AudioComponent->GetAttachParent(), Parent);
    // A sound no other call uses, so that a single component found for it would have to come from
    // the refused spawn.
    USoundBase* Unused = Sound(4.0f);
    EXPECT_FALSE(Subtitles
                     ->SpawnSoundSubtitleAtLocation(Game.World(), Unused, FText(), FText(),
                                                    ESubtitlePriority::Gameplay, 0, FVector::ZeroVector,
                                                    FRotator::ZeroRotator, 1.0f, 1.0f, 0.0f, nullptr, nullptr)
                     .IsValid());
    EXPECT_FALSE(Subtitles
                     ->SpawnSoundSubtitleAtLocation(Game.World(), nullptr, FText(),
                                                    FText::FromString(TEXT("x")), ESubtitlePriority::Gameplay,
                                                    0, FVector::ZeroVector, FRotator::ZeroRotator, 1.0f, 1.0f,
                                                    0.0f, nullptr, nullptr)
                     .IsValid());
    EXPECT_TRUE(SpawnedFor(Unused).IsEmpty()) << "no text: no sound either";
}

TEST_F(SoundSubtitleTest, ASetDrawsEveryEntryOnceBeforeAnyComesAgain)
{
    USoundSubtitleSetAsset* Set = NewObject<USoundSubtitleSetAsset>(Game.GameInstance());
    for (const TCHAR* Text : {TEXT("a"), TEXT("b"), TEXT("c")})
    {
        // The entries carry a text but no sound: a draw hands back the entry and does not depend
        // on whether it can be played.
        SoundSubtitleData Entry;
        Entry.SubtitleText = FText::FromString(Text);
        Set->SoundSubtitles.Add(Entry);
    }
    UniqueRandomIndex Bag;
    TSet<FString> Cycle;
    for (int32 Draw = 0; Draw < 3; ++Draw)
    {
        SoundSubtitleData Out;
        ASSERT_TRUE(Set->GetRandomUniqueSound(Bag, Out));
        Cycle.Add(Out.SubtitleText.ToString());
    }
    EXPECT_EQ(Cycle.Num(), 3);
    SoundSubtitleData Out;
    ASSERT_TRUE(Set->GetRandomUniqueSound(Bag, Out));
    EXPECT_EQ(Bag.GetRemainingCount(), 2) << "the fourth draw starts a new cycle";

    // The set grows while two entries of the old cycle are still undrawn. The next draw drops
    // them, resizes the bag to four and leaves three.
    SoundSubtitleData Entry;
    Entry.SubtitleText = FText::FromString(TEXT("d"));
    Set->SoundSubtitles.Add(Entry);
    ASSERT_TRUE(Set->GetRandomUniqueSound(Bag, Out));
    EXPECT_EQ(Bag.GetSize(), 4) << "the bag follows the set's length";
    EXPECT_EQ(Bag.GetRemainingCount(), 3);

    SoundSubtitleData Untouched;
    Untouched.SubtitleText = FText::FromString(TEXT("untouched"));
    // With four entries, index 4 is the first one past the end, and index 3 is the entry just
    // added.
    EXPECT_FALSE(Set->GetSoundData(4, Untouched));
    EXPECT_TRUE(Set->GetSoundData(3, Out));
    USoundSubtitleSetAsset* Empty = NewObject<USoundSubtitleSetAsset>(Game.GameInstance());
    // The bag still has the size of the other set; an empty set must refuse before it uses an
    // index from it.
    EXPECT_FALSE(Empty->GetRandomUniqueSound(Bag, Untouched));
    EXPECT_FALSE(Empty->GetRandomSoundData(Untouched));
    EXPECT_EQ(Untouched.SubtitleText.ToString(), TEXT("untouched"));
}

TEST_F(SoundSubtitleTest, TheSubtitleNotifyQueuesATextLineOrPlaysItsSoundWithItsLine)
{
    enum class ESound
    {
        None,
        Playable,
        Unplayable,
    };
    struct Case
    {
        const char* Name;
        ESound Sound;
        const TCHAR* Text;
        // Chooses between a sound that follows the mesh at the named socket and one left at the
        // mesh's location.
        bool bAttach;
        // "line <duration>" when a line was queued; the sounds spawned, "at <x>" or "on <socket>".
        TArray<FString> Expected;
    };
    // With a sound the line lasts the sound's 3 s; without one it takes the notify's own duration,
    // left at its default here and expected to be 2 s. A sound without a text still plays, unlike
    // in a direct SpawnSoundSubtitleAtLocation call, and a sound that cannot play takes its line
    // down with it.
    const Case Cases[] = {
        {"text only", ESound::None, TEXT("hello"), false, {TEXT("line 2.0")}},
        {"nothing to say", ESound::None, TEXT(""), false, {}},
        {"a sound at the mesh", ESound::Playable, TEXT("hello"), false, {TEXT("line 3.0"), TEXT("at 100")}},
        {"a sound on the mesh's socket",
         ESound::Playable,
         TEXT("hello"),
         true,
         {TEXT("line 3.0"), TEXT("on Head")}},
        {"a sound without a text", ESound::Playable, TEXT(""), false, {TEXT("at 100")}},
        {"a sound that cannot play", ESound::Unplayable, TEXT("hello"), false, {}},
    };
    for (const Case& Each : Cases)
    {
        SCOPED_TRACE(Each.Name);
        Subtitles->ClearAllSubtitles();
        // A new sound for each case, so components left playing by earlier cases are not counted
        // again.
        USoundBase* Played = Each.Sound == ESound::None ? nullptr : Sound(3.0f);
        if (Played)
        {
            Played->bPlayable = Each.Sound == ESound::Playable;
        }
        UNotifySubtitle* Notify = NewObject<UNotifySubtitle>(Game.GameInstance());
        Notify->Sound = Played;
        Notify->SubtitleText = FText::FromString(Each.Text);
        Notify->bAttach = Each.bAttach;
        Notify->AttachName = FName(TEXT("Head"));
        // Called directly, with no animation and an empty event reference: the mesh alone has to
        // supply the world and the place.
        Notify->Notify(Mesh(), nullptr, FAnimNotifyEventReference());

        TArray<FString> Seen;
        // Lines are noted before sounds, the order in which Expected lists them.
        for (const SubtitleData& Line : Subtitles->GetSubtitles())
        {
            Seen.Add(FString::Printf(TEXT("line %.1f"), Line.Duration));
            EXPECT_EQ(Line.Priority, ESubtitlePriority::Ambient);
        }
        for (UAudioComponent* Audio : Played ? SpawnedFor(Played) : TArray<UAudioComponent*>())
        {
            // An attached component reports its socket, a free one the X of its location, which is
            // 100 for a sound placed at the mesh.
            Seen.Add(Audio->GetAttachParent()
                         ? TEXT("on ") + Audio->GetAttachSocketName().ToString()
                         : FString::Printf(TEXT("at %.0f"), Audio->GetComponentLocation().X));
        }
        EXPECT_EQ(Seen, Each.Expected);
        // Compared both ways: the unplayable sound must be reported, and the silent cases that are
        // valid content must not be.
        EXPECT_EQ(Game.Log().Contains(TEXT("has nothing to play")), Each.Sound == ESound::Unplayable)
            << "content that cannot play is named in the log";
        // Without this, the report of one case would still be found in the next.
        Game.Log().Clear();
    }

    UNotifySubtitle* Named = NewObject<UNotifySubtitle>(Game.GameInstance());
    // The name shown for the notify gains the sound's name only once a sound is set.
    EXPECT_EQ(Named->GetNotifyName(), TEXT("Subtitle"));
    Named->Sound = Sound(1.0f, TEXT("SW_Greeting"));
    EXPECT_EQ(Named->GetNotifyName(), TEXT("Subtitle with Sound: SW_Greeting"));
}

TEST_F(SoundSubtitleTest, TheSubtitleTextNotifyStateQueuesItsWindowsLengthAtItsBeginning)
{
    UNotifySubtitleText* State = NewObject<UNotifySubtitleText>(Game.GameInstance());
    State->SubtitleText = FText::FromString(TEXT("a window"));
    State->SubtitleWeight = 2;
    EXPECT_EQ(State->GetNotifyName(), TEXT("Subtitle: a window"));
    USkeletalMeshComponent* Parent = Mesh();
    // 2.5 is the length of the notify's window and becomes the duration of the line.
    State->NotifyBegin(Parent, nullptr, 2.5f, FAnimNotifyEventReference());
    // Sent with no time in between, so a line that is still listed shows that the end of the
    // window does not remove it.
    State->NotifyEnd(Parent, nullptr, FAnimNotifyEventReference());
    const SubtitleData* Line = Find(TEXT("a window"));
    ASSERT_NE(Line, nullptr) << "the window's end leaves the line";
    EXPECT_FLOAT_EQ(Line->Duration, 2.5f);
    EXPECT_EQ(Line->Priority, ESubtitlePriority::Ambient);
    EXPECT_EQ(Line->Weight, 2);
    // Ten ticks of 0.25 s, exactly the line's duration: it runs out by its own time.
    Advance(2.5f);
    EXPECT_EQ(Find(TEXT("a window")), nullptr);

    // An empty text queues nothing. The earlier line has already expired, so the list must be
    // completely empty.
    State->SubtitleText = FText();
    State->NotifyBegin(Parent, nullptr, 2.5f, FAnimNotifyEventReference());
    EXPECT_TRUE(Subtitles->GetSubtitles().IsEmpty());
}

TEST_F(SoundSubtitleTest, ThePlayAndWaitActionEndsEveryRoadWithOneCompletionAndPlaysItsSoundOnce)
{
    // Selects the fixture's world, or a bare one in which the action finds no subtitle subsystem.
    enum class EWorld
    {
        Game,
        WithoutGameInstance,
    };
    struct Case
    {
        const char* Name;
        // 0: no sound; below 0: a sound that cannot play.
        float SoundLength;
        EWorld World;
        bool bCancelAfterHalfASecond;
        TArray<FString> Expected;
    };
    // The order tells when an action ended. On the failing roads Cancelled and Completed come
    // before the sound count, because they are sent from within Activate; on the finished road
    // they come after it, as time advances. Without a subtitle subsystem the sound is still
    // spawned once, although the action reports Cancelled.
    const Case Cases[] = {
        {"finished",
         2.0f,
         EWorld::Game,
         false,
         {TEXT("sounds 1"), TEXT("line bound to it"), TEXT("Finished"), TEXT("Completed"), TEXT("ended")}},
        {"cancelled",
         2.0f,
         EWorld::Game,
         true,
         {TEXT("sounds 1"), TEXT("line bound to it"), TEXT("Cancelled"), TEXT("Completed"), TEXT("silent"),
          TEXT("ended")}},
        {"no sound",
         0.0f,
         EWorld::Game,
         false,
         {TEXT("Cancelled"), TEXT("Completed"), TEXT("sounds 0"), TEXT("ended")}},
        {"no subtitle subsystem",
         2.0f,
         EWorld::WithoutGameInstance,
         false,
         {TEXT("Cancelled"), TEXT("Completed"), TEXT("sounds 1"), TEXT("ended")}},
        {"no audio component",
         -1.0f,
         EWorld::Game,
         false,
         {TEXT("Cancelled"), TEXT("Completed"), TEXT("sounds 0"), TEXT("ended")}},
    };
    for (const Case& Each : Cases)
    {
        SCOPED_TRACE(Each.Name);
        Subtitles->ClearAllSubtitles();
        FEventLog& Events = Game.Events();
        Events.Reset();
        // The sign only marks whether the sound can play; its length is the absolute value, so -1
        // gives an unplayable sound of one second.
        USoundBase* Played = Each.SoundLength == 0.0f ? nullptr : Sound(FMath::Abs(Each.SoundLength));
        if (Played)
        {
            Played->bPlayable = Each.SoundLength > 0.0f;
        }
        UWorld* World =
            Each.World == EWorld::Game
                ? Game.World()
                : UWorld::CreateWorld(EWorldType::Game, TEXT("/Game/Maps/PlaySoundSubtitleTest_Bare"));
        // Only creates the action. The events are bound between here and Activate, because a
        // failing road sends them during Activate and a later binding would miss them.
        UPlaySoundSubtitleAtLocationAsyncAction* Action =
            UPlaySoundSubtitleAtLocationAsyncAction::PlaySoundSubtitleAtLocation(
                World, Played, FText(), FText::FromString(TEXT("voiced")), ESubtitlePriority::Dialogue, 0,
                nullptr, nullptr, FVector::ZeroVector, FRotator::ZeroRotator);
        ASSERT_NE(Action, nullptr);
        UPlaySoundSubtitleTestListener* Listener =
            NewObject<UPlaySoundSubtitleTestListener>(Game.GameInstance());
        Listener->Events = &Events;
        Action->OnFinished.AddDynamic(Listener, &UPlaySoundSubtitleTestListener::HandleFinished);
        Action->OnCancelled.AddDynamic(Listener, &UPlaySoundSubtitleTestListener::HandleCancelled);
        Action->OnCompleted.AddDynamic(Listener, &UPlaySoundSubtitleTestListener::HandleCompleted);

        Action->Activate();
        // Collected before any tick, so the count covers exactly what Activate spawned.
        const TArray<UAudioComponent*> Spawned = Played ? SpawnedFor(Played) : TArray<UAudioComponent*>();
        Events.Add(FString::Printf(TEXT("sounds %d"), Spawned.Num()));
        const SubtitleData* Line = Find(TEXT("voiced"));
        // A line is noted only if it holds the very component that was spawned, the tie by which a
        // line can end together with its sound.
        if (Line && Spawned.Num() == 1 && Line->AudioComponent.Get() == Spawned[0])
        {
            Events.Add(TEXT("line bound to it"));
        }
        if (Each.bCancelAfterHalfASecond)
        {
            // Half a second into a two-second sound, so the cancel meets an action that is still
            // waiting.
            Advance(0.5f);
            Action->Cancel();
            // Read before another tick runs: Cancel itself must silence the sound, not a later
            // update.
            Events.Add(Spawned[0]->IsPlaying() ? TEXT("playing") : TEXT("silent"));
        }
        // An ended action is freed after its frame: a late cancel finds it gone or tells nothing.
        const TWeakObjectPtr<UPlaySoundSubtitleAtLocationAsyncAction> Weak(Action);
        // Longer than the two-second sound, so the finished road reaches its end here. On the
        // other roads, already over, nothing more may be logged.
        Advance(3.0f);
        if (UPlaySoundSubtitleAtLocationAsyncAction* Alive = Weak.Get())
        {
            // If the action is still there, a cancel after its end must not send Cancelled or
            // Completed again; a second pair would break the comparison with Expected.
            Alive->Cancel();
        }
        // Freed and merely inactive both count as ended, so the test does not depend on when the
        // object is collected.
        Events.Add(Weak.IsValid() && Weak->IsActive() ? TEXT("active") : TEXT("ended"));
        EXPECT_EQ(Events.Events, Each.Expected) << *Events.Join();
        // Only a sound that was given but could not be spawned is reported; having no sound at all
        // is not.
        EXPECT_EQ(Game.Log().Contains(TEXT("made no audio component")), Each.SoundLength < 0.0f);
        Game.Log().Clear();
        // The bare world was created by this case and is destroyed with it; the fixture's world
        // must live on for the cases that follow.
        if (World != Game.World())
        {
            World->DestroyWorld();
        }
    }
    // Without any world no action is created, unlike the failing roads above, where one is
    // returned and ends by Cancelled and Completed.
    EXPECT_EQ(UPlaySoundSubtitleAtLocationAsyncAction::PlaySoundSubtitleAtLocation(
                  nullptr, Sound(1.0f), FText(), FText::FromString(TEXT("x")), ESubtitlePriority::Dialogue, 0,
                  nullptr, nullptr, FVector::ZeroVector, FRotator::ZeroRotator),
              nullptr)
        << "no world";
}

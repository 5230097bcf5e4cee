/*
 * Checks what a character does through its interfaces: it broadcasts tagged events, takes its team
 * from its controller, offers a killing line and a death quote with its own weights, and passes
 * warp requests to its warp component. Test doubles, a listener and a recording warp component,
 * write each call they get as a line in a global log, and the tests compare the lines in order.
 * The two asset sets behind the lines and quotes are also tested alone, without a world.
 */
#include "Feature/Character/CharacterBase.h"

#include "AIController.h"
#include "Audio/SoundBase.h"
#include "Engine/World.h"
#include "Feature/Character/Component/CharacterWarpComponent.h"
#include "Feature/Library/GameLibrarySystem.h"
#include "Feature/Narrative/DeathQuoteSetAsset.h"
#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"
#include "GameFramework/Controller.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// Shared by the listener and the warp component; the fixture empties it before and after each
// test.
FEventLog GInterfaceEvents;

// A warp component that records what reaches it and answers with a fixed point.
class URecordingWarpComponent : public UCharacterWarpComponent
{
    DECLARE_CLASS(URecordingWarpComponent, UCharacterWarpComponent)
public:
    bool FindRandomWarpLocation(AActor* TargetActor, FVector& OutLocation, float Distance) override
    {
        GInterfaceEvents.Add(
            FString::Printf(TEXT("FindRandomWarpLocation %s %g"), *Label(TargetActor), Distance));
        // This point differs from the one the other query returns, so a call sent to the wrong
        // function shows in the output as well as in the log.
        OutLocation = FVector(1, 2, 3);
        return true;
    }
    bool FindWarpLocationAwayFrom(AActor* TargetActor, FVector& OutLocation, float Distance) override
    {
        GInterfaceEvents.Add(
            FString::Printf(TEXT("FindWarpLocationAwayFrom %s %g"), *Label(TargetActor), Distance));
        OutLocation = FVector(4, 5, 6);
        return true;
    }
    void WarpMeshTo(const FVector& Location, const FRotator& Rotation) override
    {
        // Only the yaw of the rotation is logged; a change in pitch or roll would pass unnoticed.
        GInterfaceEvents.Add(FString::Printf(TEXT("WarpMeshTo %g %g %g yaw %g"), Location.X, Location.Y,
                                             Location.Z, Rotation.Yaw));
    }
    void RestoreWarpedMesh(float BlendTime) override
    {
        GInterfaceEvents.Add(FString::Printf(TEXT("RestoreWarpedMesh %g"), BlendTime));
    }
    // The log says only whether a target arrived, since a pointer or object name could differ from
    // run to run.
    static FString Label(const AActor* Actor)
    {
        return Actor ? FString(TEXT("target")) : FString(TEXT("none"));
    }
};

class AWarpTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(AWarpTestCharacter, ACharacterBase)
public:
    AWarpTestCharacter() : AWarpTestCharacter(FObjectInitializer::Get()) {}
    // The class override has to reach the base constructor, because that is where the component is
    // created. The name must equal the one ACharacterBase gives its warp component; with another
    // name the character would keep the normal component.
    explicit AWarpTestCharacter(const FObjectInitializer& ObjectInitializer)
        : ACharacterBase(
              ObjectInitializer.SetDefaultSubobjectClass<URecordingWarpComponent>(FName(TEXT("WarpComp"))))
    {
    }
};

class UTaggedEventListener : public UObject
{
    DECLARE_CLASS(UTaggedEventListener, UObject)
public:
    // Writes one line per event in the order tag, bool, int, float, name. Fields the sender left
    // alone appear with their defaults, such as 0 or None.
    void HandleTaggedEvent(const TaggedEvent& Event)
    {
        GInterfaceEvents.Add(FString::Printf(TEXT("%s %d %d %g %s"), *Event.EventTag.GetTagName().ToString(),
                                             int32(Event.BoolValue), Event.IntValue, Event.FloatValue,
                                             *Event.NameValue.ToString()));
    }
};

class CharacterBaseInterfacesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GInterfaceEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        Character = Game.World()->SpawnActor<ACharacterBase>();
        ASSERT_NE(Character, nullptr);
    }
    void TearDown() override
    {
        for (UObject* Object : Created)
        {
            Object->MarkAsGarbage();
        }
        GInterfaceEvents.Reset();
    }
    // Objects made here belong to no actor, so they are kept in Created for TearDown to mark as
    // garbage.
    template <class T> T* Make()
    {
        T* Object = NewObject<T>();
        Created.Add(Object);
        return Object;
    }

    FEngineTestFixture Game;
    ACharacterBase* Character = nullptr;
    TArray<UObject*> Created;
};

// Sets only the sound and the text. The other fields keep their defaults, which the set test below
// reads back.
SoundSubtitleData Line(USoundBase* Sound, const TCHAR* Text)
{
    SoundSubtitleData Data;
    Data.Sound = Sound;
    Data.SubtitleText = FText::FromString(Text);
    return Data;
}
} // namespace

IMPLEMENT_CLASS(URecordingWarpComponent, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(AWarpTestCharacter, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(UTaggedEventListener, "/Script/ProductionTests")
{
    REFLECT_FUNCTION(Class, HandleTaggedEvent, {"Event"});
}

TEST_F(CharacterBaseInterfacesTest, TaggedEventsReachTheListenersInTheOrderSent)
{
    auto* Listener = Make<UTaggedEventListener>();
    // The cast gives null if the character does not implement the interface, so it is checked
    // before use.
    ITaggedEventInterface* Receiver = Cast<ITaggedEventInterface>(Character);
    ASSERT_NE(Receiver, nullptr);
    // Compares addresses: the interface must hand out the character's own delegate, as a copy
    // would never fire for its subscribers.
    ASSERT_EQ(Receiver->GetTaggedEventExecutedDelegate(), &Character->OnTaggedEventExecutedDelegate)
        << "subscribers that wait for an event bind through the interface";
    Receiver->GetTaggedEventExecutedDelegate()->AddDynamic(Listener,
                                                           &UTaggedEventListener::HandleTaggedEvent);

    // The tag is looked up by name, so it has to be registered already.
    const FGameplayTag Tag = FGameplayTag::RequestGameplayTag(FName(TEXT("AI.GetDeflect")));
    TaggedEvent First;
    First.EventTag = Tag;
    First.BoolValue = true;
    First.IntValue = 7;
    TaggedEvent Second;
    Second.EventTag = Tag;
    Second.FloatValue = 0.5f;
    Second.NameValue = FName(TEXT("Payload"));
    // Both events carry the same tag and differ only in their payload, so the payload tells which
    // came first. The first logs as "AI.GetDeflect 1 7 0 None".
    UGameLibrarySystem::ExecuteTaggedEvents(Character, {First, Second});

    EXPECT_EQ(GInterfaceEvents.Events,
              (TArray<FString>{TEXT("AI.GetDeflect 1 7 0 None"), TEXT("AI.GetDeflect 0 0 0.5 Payload")}));
}

TEST_F(CharacterBaseInterfacesTest, TeamIsTheControllersWhenItHasOne)
{
    EXPECT_EQ(Character->GetGenericTeamId(), FGenericTeamId::NoTeam) << "no controller";
    // The character stores no team itself. Without a controller the value 4 is dropped, and it
    // does not reappear when a controller arrives later.
    Character->SetGenericTeamId(FGenericTeamId(4));
    EXPECT_EQ(Character->GetGenericTeamId(), FGenericTeamId::NoTeam) << "nothing to write the team to";

    AController* Plain = Game.World()->SpawnActor<AController>();
    Plain->Possess(Character);
    Character->SetGenericTeamId(FGenericTeamId(4));
    EXPECT_EQ(Character->GetGenericTeamId(), FGenericTeamId::NoTeam) << "a controller without a team";
    // The plain controller lets go first, so that the AI controller is the only one the team can
    // come from.
    Plain->UnPossess();

    AAIController* Brain = Game.World()->SpawnActor<AAIController>();
    Brain->Possess(Character);
    Character->SetGenericTeamId(FGenericTeamId(4));
    EXPECT_EQ(Brain->GetGenericTeamId(), FGenericTeamId(4)) << "the team is written to the controller";
    // Changed on the controller behind the character's back: reading 2 and not 4 shows that the
    // character caches nothing.
    Brain->SetGenericTeamId(FGenericTeamId(2));
    EXPECT_EQ(Character->GetGenericTeamId(), FGenericTeamId(2)) << "and read back from it";

    ACharacterBase* Other = Game.World()->SpawnActor<ACharacterBase>();
    AAIController* OtherBrain = Game.World()->SpawnActor<AAIController>();
    OtherBrain->Possess(Other);
    OtherBrain->SetGenericTeamId(FGenericTeamId(2));
    // The attitude follows from comparing the two teams: 2 against 2 is friendly, and 2 against 3
    // is hostile.
    EXPECT_EQ(Character->GetTeamAttitudeTowards(*Other), ETeamAttitude::Friendly);
    OtherBrain->SetGenericTeamId(FGenericTeamId(3));
    EXPECT_EQ(Character->GetTeamAttitudeTowards(*Other), ETeamAttitude::Hostile);
}

TEST_F(CharacterBaseInterfacesTest, KillingLineAndDeathQuoteComeFromTheSetsWithTheCharactersWeights)
{
    auto* Sound = Make<USoundBase>();
    auto* Lines = Make<USoundSubtitleSetAsset>();
    auto* Quotes = Make<UDeathQuoteSetAsset>();
    // The two weights differ from each other and from the 9.0 of the quote entry below, so a
    // mixed-up source can't give the expected number.
    Character->KillingDialogueWeight = 2.5f;
    Character->DeathQuoteWeight = 0.25f;

    struct FCase
    {
        const char* Name;
        bool bWithSets;
        bool bWithEntry;
        bool bExpected;
    };
    // A missing set and a set without entries must both answer false; only a set with an entry
    // leads to true.
    const FCase Cases[] = {
        {"NoSets", false, false, false},
        {"EmptySets", true, false, false},
        {"OneEntry", true, true, true},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The assets are shared by the cases, so entries from the case before are cleared first.
        Lines->SoundSubtitles.Reset();
        Quotes->DeathQuotes.Reset();
        if (Case.bWithEntry)
        {
            Lines->SoundSubtitles.Add(Line(Sound, TEXT("Too slow.")));
            DeathQuoteData Quote;
            Quote.DeathQuoteText = FText::FromString(TEXT("Rest now."));
            Quote.Weight = 9.0f;
            Quotes->DeathQuotes.Add(Quote);
        }
        Character->KillingSoundSubtitleSetAsset = Case.bWithSets ? Lines : nullptr;
        Character->DeathQuoteSetAsset = Case.bWithSets ? Quotes : nullptr;

        SoundSubtitleData OutLine;
        // A negative start value that no case expects as a weight, so an untouched output can be
        // told from a written one.
        float LineWeight = -1.0f;
        // Through the interface dispatch, as the voice director asks.
        EXPECT_EQ(IKillingDialogueInterface::Execute_GetRandomKillingDialogueWithWeight(Character, OutLine,
                                                                                        LineWeight),
                  Case.bExpected);
        DeathQuoteData OutQuote;
        float QuoteWeight = -1.0f;
        EXPECT_EQ(
            IDeathQuoteInterface::Execute_GetRandomDeathQuoteWithWeight(Character, OutQuote, QuoteWeight),
            Case.bExpected);
        if (Case.bExpected)
        {
            EXPECT_EQ(OutLine.Sound, Sound);
            EXPECT_EQ(OutLine.SubtitleText.ToString(), TEXT("Too slow."));
            EXPECT_EQ(LineWeight, 2.5f);
            EXPECT_EQ(OutQuote.DeathQuoteText.ToString(), TEXT("Rest now."));
            EXPECT_EQ(QuoteWeight, 0.25f) << "the character's weight, not the entry's";
        }
        else
        {
            // A failed request must leave the caller's data as it was, so a caller may keep a
            // fallback in the same variables.
            EXPECT_EQ(OutLine.Sound, nullptr);
            EXPECT_EQ(LineWeight, -1.0f) << "the weight is left alone";
            EXPECT_EQ(QuoteWeight, -1.0f);
        }
    }
}

TEST(SoundSubtitleSetAsset, EntriesAreCopiedOnlyFromInsideTheSet)
{
    auto* Lines = NewObject<USoundSubtitleSetAsset>();
    Lines->SoundSubtitles.Add(Line(nullptr, TEXT("First")));
    Lines->SoundSubtitles.Add(Line(nullptr, TEXT("Second")));
    auto* Quotes = NewObject<UDeathQuoteSetAsset>();
    DeathQuoteData Quote;
    Quote.DeathQuoteText = FText::FromString(TEXT("Only"));
    Quotes->DeathQuotes.Add(Quote);

    // Both indices lie just outside the two lines, one below 0 and one past the end.
    for (const int32 Index : {-1, 2})
    {
        SCOPED_TRACE(Index);
        // Filled in beforehand, so that a failed lookup which cleared or overwrote the output
        // would be noticed.
        SoundSubtitleData OutLine = Line(nullptr, TEXT("Untouched"));
        EXPECT_FALSE(Lines->GetSoundData(Index, OutLine));
        EXPECT_EQ(OutLine.SubtitleText.ToString(), TEXT("Untouched"));
        DeathQuoteData OutQuote;
        // The quote set has one entry, so its first index past the end is 1; the 2 is mapped to
        // that, while -1 stays as it is.
        EXPECT_FALSE(Quotes->GetDeathQuoteData(Index == 2 ? 1 : Index, OutQuote));
        EXPECT_TRUE(OutQuote.DeathQuoteText.IsEmpty());
    }
    SoundSubtitleData OutLine;
    ASSERT_TRUE(Lines->GetSoundData(1, OutLine));
    EXPECT_EQ(OutLine.SubtitleText.ToString(), TEXT("Second"));
    // Every draw lands on an entry of the set.
    for (int32 Draw = 0; Draw < 20; ++Draw)
    {
        // The pick is random, so the test checks only that each result belongs to the set, not how
        // often either entry comes up.
        ASSERT_TRUE(Lines->GetRandomSoundData(OutLine));
        const FString Text = OutLine.SubtitleText.ToString();
        EXPECT_TRUE(Text == TEXT("First") || Text == TEXT("Second")) << *Text;
    }
    // Neither entry set these fields, so whichever was drawn last carries the defaults of the
    // structure.
    EXPECT_EQ(OutLine.VolumeMultiplier, 1.0f);
    EXPECT_EQ(OutLine.PitchMultiplier, 1.0f);
    EXPECT_EQ(OutLine.SubtitlePriority, ESubtitlePriority::None);
    Lines->MarkAsGarbage();
    Quotes->MarkAsGarbage();
}

TEST_F(CharacterBaseInterfacesTest, WarpOperationsGoToTheWarpComponent)
{
    auto* Warper = Game.World()->SpawnActor<AWarpTestCharacter>();
    ASSERT_NE(Warper, nullptr);
    // Confirms that the override in the constructor took effect; otherwise the calls below would
    // reach the normal component and the log would stay empty.
    ASSERT_NE(Cast<URecordingWarpComponent>(Warper->WarpComponent), nullptr);
    ICharacterWarpInterface* Warp = Cast<ICharacterWarpInterface>(Warper);
    ASSERT_NE(Warp, nullptr);

    FVector Random;
    FVector Away;
    EXPECT_TRUE(Warp->FindRandomWarpLocation(Character, Random, 200.0f));
    // A null target and a distance of 0 are passed on as they are, which the log shows as "none
    // 0". The character does not filter them.
    EXPECT_TRUE(Warp->FindWarpLocationAwayFrom(nullptr, Away, 0.0f));
    Warp->WarpMeshTo(FVector(10, 20, 30), FRotator(0, 90, 0));
    Warp->RestoreWarpedMesh(0.25f);

    EXPECT_EQ(Random, FVector(1, 2, 3));
    EXPECT_EQ(Away, FVector(4, 5, 6));
    // Four calls give four lines in the order made, so each request reached the component exactly
    // once.
    EXPECT_EQ(
        GInterfaceEvents.Events,
        (TArray<FString>{TEXT("FindRandomWarpLocation target 200"), TEXT("FindWarpLocationAwayFrom none 0"),
                         TEXT("WarpMeshTo 10 20 30 yaw 90"), TEXT("RestoreWarpedMesh 0.25")}));

    // The plain character's component finds nothing yet and leaves the output alone.
    FVector Untouched(7, 7, 7);
    EXPECT_FALSE(Character->FindRandomWarpLocation(Warper, Untouched, 100.0f));
    EXPECT_EQ(Untouched, FVector(7, 7, 7));
}

// Hit feedback: the impact sounds a struck character plays from its asset chain, and the sound
// and effect scenery plays when a weapon touches it.
#include "Audio/AudioDeviceSubsystem.h"
#include "Audio/SoundBase.h"
#include "Components/AudioComponent.h"
#include "Components/BoxComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/MapDescription.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "Feature/HitModel/EnvHitFeedbackComponent.h"
#include "Feature/HitModel/SFXHitImpactComponent.h"
#include "GameplayTagsManager.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
// Used both to register the map and to select it in the options, so the two cannot drift apart.
constexpr const TCHAR* FeedbackMap = TEXT("/Game/Maps/HitFeedbackTest");

// Registers the map before the engine fixture is built, since the options carry only its name. The
// test framework makes a new fixture object per test, so this runs again for each one. The
// settings class matters because the scenery tests look for spawned effects on the world settings
// actor.
FEngineTestOptions FeedbackMapOptions()
{
    FMapDescription Map;
    Map.PackageName = FeedbackMap;
    Map.WorldSettingsClass = AGameWorldSettings::StaticClass();
    FMapRegistry::Get().Register(Map);
    FEngineTestOptions Options;
    Options.Map = FeedbackMap;
    return Options;
}

// Outcomes joined with | let one entry answer to several. The enum value must stay below 31 for
// the result to remain a positive int32.
int32 Bit(EDamageResolve Resolve)
{
    return 1 << static_cast<int32>(Resolve);
}

// Runs one engine per test and keeps lists of what was spawned or created, so cleanup happens even
// after a failed check. The usual order in a test is to fill an asset, give it to the victim,
// drain NewSounds, strike, then read NewSounds again.
class HitFeedbackTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so tests can use Game and Audio
    // without checking them. TearDown still runs in that case, over whatever the lists hold.
    void SetUp() override
    {
        ASSERT_TRUE(Game.IsReady());
        UGameplayTagsManager& Tags = UGameplayTagsManager::Get();
        Slash = Tags.AddNativeGameplayTag(TEXT("Test.HitFeedback.Slash"));
        Pierce = Tags.AddNativeGameplayTag(TEXT("Test.HitFeedback.Pierce"));
        // Serves two purposes: a hit tag that no impact group knows, and the surface tag of the
        // scenery tests.
        Stone = Tags.AddNativeGameplayTag(TEXT("Test.HitFeedback.Stone"));
        Audio = UAudioDeviceSubsystem::Get(Game.World());
        ASSERT_NE(Audio, nullptr);
    }
    // Runs while Game still exists, as members are destroyed only later. Actors go before the
    // assets that their components point to.
    void TearDown() override
    {
        for (AActor* Actor : Spawned)
        {
            Actor->Destroy();
        }
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
    }
    // For objects that no actor owns, such as sounds and data assets. Components are created on
    // their actor instead and go with it.
    template <class T> T* Make()
    {
        T* Object = NewObject<T>();
        Garbage.Add(Object);
        return Object;
    }
    ACharacterBase* SpawnCharacter(const FVector& Location)
    {
        ACharacterBase* Character = Game.World()->SpawnActor<ACharacterBase>(Location, FRotator::ZeroRotator);
        Spawned.Add(Character);
        return Character;
    }
    // The defaults suit tests that care only which cue plays; the placement test passes a source
    // and socket.
    SFXHitImpactSound Sound(USoundBase* Cue,
                            ESFXHitImpactLocationSource Source = ESFXHitImpactLocationSource::Owner,
                            FName Socket = NAME_None)
    {
        SFXHitImpactSound Out;
        Out.SoundCue = Cue;
        Out.SocketName = Socket;
        Out.LocationSource = Source;
        return Out;
    }
    // Sounds started since the last call.
    TArray<UAudioComponent*> NewSounds()
    {
        // Sees only components still playing at the time of the call, and reports each one once. A
        // call whose result is dropped marks earlier sounds as seen, so the next call returns only
        // what the strikes in between started. The device's order is kept, and expectations with
        // several cues rely on it.
        TArray<UAudioComponent*> Playing = Audio->GetPlayingComponents();
        TArray<UAudioComponent*> Fresh;
        for (UAudioComponent* Component : Playing)
        {
            if (!Seen.Contains(Component))
            {
                Fresh.Add(Component);
                Seen.Add(Component);
            }
        }
        return Fresh;
    }
    // The victim takes a hit with these tags and outcome.
    void Strike(ACharacterBase* Victim, std::initializer_list<FGameplayTag> HitTags, EDamageResolve Resolve,
                AActor* Projectile = nullptr)
    {
        // Broadcasts the victim's damage event with a hand-made result, so the outcome and tags
        // are exactly those the test names, with no damage calculation in between.
        DamageProperty Damage;
        Damage.ProjectileDamageActor = Projectile;
        DamageResult Result(Victim, Damage);
        for (const FGameplayTag& Tag : HitTags)
        {
            // Damage's own tags stay empty, so a sound found by tag shows that the listener reads
            // them from the result.
            Result.HitTags.AddTag(Tag);
        }
        Result.Resolve = Resolve;
        FHitResult Hit;
        // Kept away from the victims, which stand at (500, 0, 0), so a sound placed at the hit can
        // be told from one placed at the character.
        Hit.Location = FVector(10.0, 20.0, 30.0);
        Hit.ImpactNormal = FVector(0.0, 1.0, 0.0);
        Victim->OnEventCharacterTakeDamage.Broadcast(Hit, Damage, Result);
    }

    // Built with the fixture object, before SetUp, which therefore only has to ask whether it is
    // ready. Being declared first, it is destroyed after the members below.
    FEngineTestFixture Game{FeedbackMapOptions()};
    UAudioDeviceSubsystem* Audio = nullptr;
    FGameplayTag Slash;
    FGameplayTag Pierce;
    FGameplayTag Stone;
    TArray<AActor*> Spawned;
    TArray<UObject*> Garbage;
    TArray<UAudioComponent*> Seen;
};
} // namespace

TEST_F(HitFeedbackTest, ImpactSoundsFollowTagsOutcomeAndTheFallback)
{
    ACharacterBase* Victim = SpawnCharacter(FVector(500.0, 0.0, 0.0));
    USoundBase* Blocked = Make<USoundBase>();
    USoundBase* Flesh = Make<USoundBase>();
    USoundBase* Steel = Make<USoundBase>();
    USoundBase* Miss = Make<USoundBase>();
    auto* Asset = Make<USFXHitImpactDataAsset>();
    SFXHitImpactGroup SlashGroup;
    // Shares Blocked with the next entry, so a blocked Slash shows that the first matching entry
    // wins: the Blocked cue plays and Steel does not.
    SlashGroup.ResolveSounds.Add(
        {Bit(EDamageResolve::Blocked) | Bit(EDamageResolve::Parried), Sound(Blocked)});
    SlashGroup.ResolveSounds.Add({Bit(EDamageResolve::Blocked), Sound(Steel)});
    SlashGroup.DefaultSound = Sound(Flesh);
    Asset->HitImpactGroupMap.Add(Slash, SlashGroup);
    SFXHitImpactGroup PierceGroup;
    PierceGroup.DefaultSound = Sound(Steel);
    // An unset cue is skipped, not replaced by the default.
    PierceGroup.ResolveSounds.Add({Bit(EDamageResolve::Deflected), Sound(nullptr)});
    Asset->HitImpactGroupMap.Add(Pierce, PierceGroup);
    // Fallbacks are keyed by outcome alone and are used when the hit's tags yield no sound,
    // including a hit without tags.
    Asset->ResolveFallbackSoundMap.Add(EDamageResolve::Miss, Sound(Miss));
    Asset->ResolveFallbackSoundMap.Add(EDamageResolve::Deflected, Sound(Miss));
    Victim->HitImpactComponent->HitImpactDataAsset = Asset;
    NewSounds();

    struct Case
    {
        // The backing arrays live as long as Cases, because brace-initializing the aggregate
        // extends their lifetime. A Case copied out to outlive the table would be left pointing at
        // dead storage.
        std::initializer_list<FGameplayTag> Tags;
        EDamageResolve Resolve;
        TArray<USoundBase*> Expected;
    };
    const FGameplayTag None;
    // Slash and Pierce on a Hit match no outcome entry, so each plays its own default, Flesh then
    // Steel. A deflected Pierce matches the entry with the null cue, which rules out its Steel
    // default, and the outcome fallback plays Miss. Stone on a Hit has neither a group nor a
    // fallback, so nothing plays.
    const Case Cases[] = {
        {{Slash, Pierce}, EDamageResolve::Hit, {Flesh, Steel}},
        {{Slash}, EDamageResolve::Blocked, {Blocked}},
        {{Stone}, EDamageResolve::Miss, {Miss}},
        {{}, EDamageResolve::Miss, {Miss}},
        {{Pierce}, EDamageResolve::Deflected, {Miss}},
        {{Stone}, EDamageResolve::Hit, {}},
    };
    for (const Case& C : Cases)
    {
        Strike(Victim, C.Tags, C.Resolve);
        TArray<USoundBase*> Played;
        for (UAudioComponent* Component : NewSounds())
        {
            Played.Add(Component->Sound);
        }
        EXPECT_EQ(Played, C.Expected)
            << static_cast<int32>(C.Resolve) << " with " << C.Tags.size() << " tags";
    }
}

TEST_F(HitFeedbackTest, ImpactLookupWalksTheBaseChainButNotInCircles)
{
    ACharacterBase* Victim = SpawnCharacter(FVector(500.0, 0.0, 0.0));
    USoundBase* Deep = Make<USoundBase>();
    // Top -> Base1 -> ... -> Base9; Slash sits in the eighth base, Pierce in the ninth.
    TArray<USFXHitImpactDataAsset*> Chain;
    // Links ten assets, each to the next. The victim is given Chain[0], so an index equals the
    // number of steps down from the top.
    for (int32 Index = 0; Index < 10; ++Index)
    {
        Chain.Add(Make<USFXHitImpactDataAsset>());
        if (Index > 0)
        {
            Chain[Index - 1]->BaseHitImpactDataAsset = Chain[Index];
        }
    }
    SFXHitImpactGroup Group;
    Group.DefaultSound = Sound(Deep);
    // Index 8 is the last asset the walk reaches and 9 the first it does not, so these two tags
    // pin the limit from both sides.
    Chain[8]->HitImpactGroupMap.Add(Slash, Group);
    Chain[9]->HitImpactGroupMap.Add(Pierce, Group);
    // Set for Hit only. The strikes that expect silence use Blocked, which has no fallback that
    // could hide a failed tag lookup.
    Chain[2]->ResolveFallbackSoundMap.Add(EDamageResolve::Hit, Sound(Deep));
    Victim->HitImpactComponent->HitImpactDataAsset = Chain[0];
    NewSounds();

    Strike(Victim, {Slash}, EDamageResolve::Blocked);
    EXPECT_EQ(NewSounds().Num(), 1) << "eight assets down";
    Strike(Victim, {Pierce}, EDamageResolve::Blocked);
    EXPECT_EQ(NewSounds().Num(), 0) << "nine assets down is too deep";
    // Pierce is still out of reach, but the outcome now has a fallback two steps down, so one
    // sound plays.
    Strike(Victim, {Pierce}, EDamageResolve::Hit);
    EXPECT_EQ(NewSounds().Num(), 1) << "the fallback is looked up along the chain";

    // A -> B -> A: a tag neither has ends the walk.
    Chain[1]->BaseHitImpactDataAsset = Chain[0];
    Strike(Victim, {Stone}, EDamageResolve::Blocked);
    EXPECT_EQ(NewSounds().Num(), 0);
    // Slash is still stored in Chain[8], but this link cuts it off. The strike must therefore both
    // end and stay silent.
    Chain[0]->BaseHitImpactDataAsset = Chain[0];
    Strike(Victim, {Slash}, EDamageResolve::Blocked);
    EXPECT_EQ(NewSounds().Num(), 0) << "an asset that names itself";
}

TEST_F(HitFeedbackTest, ImpactSoundPlacesAtTheSourceItNamesOrFallsBack)
{
    ACharacterBase* Victim = SpawnCharacter(FVector(500.0, 0.0, 0.0));
    const FName Chest(TEXT("chest"));
    // Makes the socket known to the mesh. The "missing" socket in the table has no such entry,
    // which is what forces the unattached placement.
    Victim->GetMesh()->SetSocketTransform(Chest, FTransform(FVector(0.0, 0.0, 50.0)));
    AActor* Projectile = Game.World()->SpawnActor<AActor>();
    Spawned.Add(Projectile);
    // A plain actor has no root component, and without one it cannot hold a location.
    USceneComponent* ProjectileRoot = NewObject<USceneComponent>(Projectile);
    Projectile->SetRootComponent(ProjectileRoot);
    ProjectileRoot->RegisterComponent();
    // Far from both the victim and the hit point, so the position alone shows which source was
    // used.
    Projectile->SetActorLocation(FVector(-300.0, 0.0, 0.0));
    USoundBase* Cue = Make<USoundBase>();
    auto* Asset = Make<USFXHitImpactDataAsset>();
    Victim->HitImpactComponent->HitImpactDataAsset = Asset;
    NewSounds();

    struct Case
    {
        ESFXHitImpactLocationSource Source;
        FName Socket;
        AActor* ProjectileActor;
        bool bAttached;
        FVector Location;
    };
    // The attached row is checked by parent and socket, and its location is not compared. The
    // other rows expect no parent and a fixed world position.
    const Case Cases[] = {
        {ESFXHitImpactLocationSource::Owner, Chest, nullptr, true, FVector::ZeroVector},
        // The owner is the damaged actor: the hit's own location.
        {ESFXHitImpactLocationSource::Owner, FName(TEXT("missing")), nullptr, false,
         FVector(10.0, 20.0, 30.0)},
        {ESFXHitImpactLocationSource::ProjectileActor, NAME_None, Projectile, false,
         FVector(-300.0, 0.0, 0.0)},
        // No projectile: back to the damaged actor.
        {ESFXHitImpactLocationSource::ProjectileActor, NAME_None, nullptr, false, FVector(10.0, 20.0, 30.0)},
    };
    for (const Case& C : Cases)
    {
        SFXHitImpactGroup Group;
        Group.DefaultSound = Sound(Cue, C.Source, C.Socket);
        // Add replaces the value of a key already present, so each row overwrites the group of the
        // row before. The component keeps the same asset and must see the change at the next
        // strike.
        Asset->HitImpactGroupMap.Add(Slash, Group);
        Strike(Victim, {Slash}, EDamageResolve::Hit, C.ProjectileActor);
        const TArray<UAudioComponent*> Played = NewSounds();
        // Fatal, because the first element is read next.
        ASSERT_EQ(Played.Num(), 1);
        if (C.bAttached)
        {
            EXPECT_EQ(Played[0]->GetAttachParent(), Victim->GetMesh());
            EXPECT_EQ(Played[0]->GetAttachSocketName(), Chest);
        }
        else
        {
            EXPECT_EQ(Played[0]->GetAttachParent(), nullptr);
            EXPECT_TRUE(Played[0]->GetComponentLocation().Equals(C.Location, 0.01));
        }
    }
}

namespace
{
// A wall of two boxes and a feedback component that plays Clang and an effect on stone.
class EnvFeedbackTest : public HitFeedbackTest
{
protected:
    // The base SetUp has to run first, as it registers the Stone tag and checks the engine used
    // here.
    void SetUp() override
    {
        HitFeedbackTest::SetUp();
        Wall = Game.World()->SpawnActor<AActor>();
        Spawned.Add(Wall);
        Left = AddBox(FVector(300.0, -100.0, 0.0));
        Right = AddBox(FVector(300.0, 100.0, 0.0));
        Wall->SetRootComponent(Left);
        Clang = Make<USoundBase>();
        Spark = Make<UNiagaraSystem>();
        Data = Make<UDAEnvHitFeedback>();
        // The scale of 2 differs from the usual 1, so the effect's scale shows that it was taken
        // from this data.
        Data->Surfaces.Add(Stone, EnvHitFeedback{Clang, Spark, FVector(2.0)});
        // SurfaceTag stays unset here, so a test starts without a surface and sets the tag itself
        // if it needs one.
        Feedback = NewObject<UEnvHitFeedbackComponent>(Wall);
        Feedback->FeedbackData = Data;
        Feedback->RegisterComponent();
        NewSounds();
    }
    // The extents are half sizes. Left, centred at (300, -100, 0), spans x from 250 to 350, which
    // is why the tests hit it at x = 250.
    UBoxComponent* AddBox(const FVector& Location)
    {
        UBoxComponent* Box = NewObject<UBoxComponent>(Wall);
        Box->SetBoxExtent(FVector(50.0, 50.0, 100.0));
        Box->SetCollisionProfileName(FName(TEXT("BlockAll")));
        Box->RegisterComponent();
        Box->SetWorldLocation(Location);
        return Box;
    }
    // Describes a trace along +X that starts at x = 0 level with the point and stops there, with
    // the normal facing back. For (250, -100, 0) it starts at (0, -100, 0).
    FHitResult HitOn(UPrimitiveComponent* Component, const FVector& Point) const
    {
        FHitResult Hit;
        Hit.HitActor = Wall;
        Hit.Component = Component;
        Hit.ImpactPoint = Point;
        Hit.Location = Point;
        Hit.ImpactNormal = FVector(-1.0, 0.0, 0.0);
        Hit.TraceStart = FVector(0.0, Point.Y, Point.Z);
        Hit.TraceEnd = Point;
        return Hit;
    }
    // Searches the world settings actor, where effects spawned at a location are expected to live,
    // and skips those of other systems. The last match counts as the newest, which relies on
    // components being listed in the order they were added. Returns null if Spark has not played.
    UNiagaraComponent* LastEffect() const
    {
        UNiagaraComponent* Last = nullptr;
        for (UActorComponent* Component : Game.World()->GetWorldSettings()->GetComponents())
        {
            if (UNiagaraComponent* Effect = Cast<UNiagaraComponent>(Component))
            {
                Last = Effect->GetAsset() == Spark ? Effect : Last;
            }
        }
        return Last;
    }

    AActor* Wall = nullptr;
    UBoxComponent* Left = nullptr;
    UBoxComponent* Right = nullptr;
    USoundBase* Clang = nullptr;
    UNiagaraSystem* Spark = nullptr;
    UDAEnvHitFeedback* Data = nullptr;
    UEnvHitFeedbackComponent* Feedback = nullptr;
};
} // namespace

TEST_F(EnvFeedbackTest, SurfaceComesFromTheTagOrTheMeshAndOtherwiseNothingPlays)
{
    // A box has no mesh to look up and the component has no surface tag, so neither source gives a
    // surface.
    EXPECT_FALSE(Feedback->PlayFeedback(HitOn(Left, FVector(250.0, -100.0, 0.0)))) << "no surface";
    UStaticMesh* Rock = Make<UStaticMesh>();
    UStaticMeshComponent* Statue = NewObject<UStaticMeshComponent>(Wall);
    Statue->SetStaticMesh(Rock);
    Statue->RegisterComponent();
    EXPECT_FALSE(Feedback->PlayFeedback(HitOn(Statue, FVector(250.0, 0.0, 0.0))))
        << "a mesh without a surface";
    // This entry is the only change before the same hit is repeated. No frame passes in between,
    // so the success also shows that refused calls do not start the minimum interval.
    Data->MeshSurfaces.Add(TSoftObjectPtr<UStaticMesh>(Rock), Stone);
    EXPECT_TRUE(Feedback->PlayFeedback(HitOn(Statue, FVector(250.0, 0.0, 0.0))));
    const TArray<UAudioComponent*> Played = NewSounds();
    // One sound after three calls: the two refused ones were silent.
    ASSERT_EQ(Played.Num(), 1);
    EXPECT_EQ(Played[0]->Sound, Clang);
    UNiagaraComponent* Effect = LastEffect();
    ASSERT_NE(Effect, nullptr);
    EXPECT_TRUE(Effect->GetComponentScale().Equals(FVector(2.0)));
    EXPECT_TRUE(Effect->GetComponentRotation().Vector().Equals(FVector(-1.0, 0.0, 0.0), 1e-4))
        << "facing the impact normal";
}

// The interval belongs to the component, not to the box that was hit: the second call lands on
// Right and is still refused.
TEST_F(EnvFeedbackTest, OneFeedbackPerMinIntervalOfWorldTime)
{
    Feedback->SurfaceTag = Stone;
    EXPECT_TRUE(Feedback->PlayFeedback(HitOn(Left, FVector(250.0, -100.0, 0.0)))) << "the first call plays";
    EXPECT_FALSE(Feedback->PlayFeedback(HitOn(Right, FVector(250.0, 100.0, 0.0)))) << "within the interval";
    // World time stands still between the two calls above; only ticking moves it past the
    // interval.
    Game.TickFrames(7); // past 0.1 s
    EXPECT_TRUE(Feedback->PlayFeedback(HitOn(Right, FVector(250.0, 100.0, 0.0))));
    EXPECT_EQ(NewSounds().Num(), 2);
}

TEST_F(EnvFeedbackTest, PlacementAndOrientationFallBackInOrder)
{
    Feedback->SurfaceTag = Stone;
    // Zero lifts the limit, so the cases can play back to back without ticking the world.
    Feedback->MinInterval = 0.0f;
    struct Case
    {
        bool bStartInside;
        FVector Normal;
        FVector ExpectedLocation;
        FVector ExpectedFacing;
    };
    // The rows share one expected place and facing but reach them in different ways, so each
    // fallback has to agree with the plain hit.
    const Case Cases[] = {
        {false, FVector(-1.0, 0.0, 0.0), FVector(250.0, -100.0, 0.0), FVector(-1.0, 0.0, 0.0)},
        // Started inside: the point of the box nearest the trace start (0, -100, 0).
        {true, FVector(-1.0, 0.0, 0.0), FVector(250.0, -100.0, 0.0), FVector(-1.0, 0.0, 0.0)},
        // No normal: back along the trace.
        {false, FVector::ZeroVector, FVector(250.0, -100.0, 0.0), FVector(-1.0, 0.0, 0.0)},
    };
    for (const Case& C : Cases)
    {
        FHitResult Hit = HitOn(Left, FVector(250.0, -100.0, 0.0));
        Hit.bStartPenetrating = C.bStartInside;
        if (C.bStartInside)
        {
            // Moves the impact point to the box's centre, so it cannot supply the expected
            // location. Clamping the trace start (0, -100, 0) to the box raises x from 0 to 250
            // and leaves y and z alone, giving (250, -100, 0).
            Hit.ImpactPoint = FVector(300.0, -100.0, 0.0);
        }
        Hit.ImpactNormal = C.Normal;
        ASSERT_TRUE(Feedback->PlayFeedback(Hit));
        const TArray<UAudioComponent*> Played = NewSounds();
        ASSERT_EQ(Played.Num(), 1);
        EXPECT_TRUE(Played[0]->GetComponentLocation().Equals(C.ExpectedLocation, 0.01));
        EXPECT_TRUE(LastEffect()->GetComponentRotation().Vector().Equals(C.ExpectedFacing, 1e-4));
    }
    // Neither a normal nor a trace: straight up.
    FHitResult Still = HitOn(Left, FVector(250.0, -100.0, 0.0));
    Still.ImpactNormal = FVector::ZeroVector;
    // With equal ends the trace has zero length and so no direction to turn back along, which
    // leaves the up vector.
    Still.TraceStart = Still.TraceEnd;
    ASSERT_TRUE(Feedback->PlayFeedback(Still));
    EXPECT_TRUE(LastEffect()->GetComponentRotation().Vector().Equals(FVector::UpVector, 1e-4));
}

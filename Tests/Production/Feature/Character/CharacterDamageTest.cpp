/*
 * Plays hits between spawned test characters and compares the log they leave, line by line, with
 * the expected order. A hit usually enters through OnAttackTraceHit on Attacker, reaches the
 * victim's OnGetHit, where a UDamageTestState picks the outcome and calls ReceiveDamage, and comes
 * back through OnEventDamageResult on Attacker. Characters and states write to the one global log,
 * so the order across actors can be checked; the fixture empties it around each of its tests.
 * Other tests call a single step directly, such as window closing, redirect walking or hit
 * direction, and the direction tests need no world at all.
 */
#include "../StatusEffect/StatusEffectEventLog.h"
#include "Animation/AnimMontage.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/SkeletalMesh.h"
#include "Engine/World.h"
#include "Feature/Character/AnimInstanceCharacterBase.h"
#include "Feature/Character/CharacterBase.h"
#include "Feature/Character/CharacterDamageMapData.h"
#include "Feature/Character/CharacterMovementComponentBase.h"
#include "Feature/Character/Component/CharacterDamageMapComponent.h"
#include "Feature/CombatNotify/NotifyAttackTagWindow.h"
#include "Feature/CombatNotify/NotifyAttackWindow.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "Feature/HitModel/AttackHitEffectDataAsset.h"
#include "Feature/HitModel/AttackTraceShapeComponent.h"
#include "Feature/HitModel/DamageRedirectorInterface.h"
#include "Feature/StatusEffect/StatusEffectComponent.h"
#include "Math/UnrealMathUtility.h"
#include "NiagaraComponent.h"
#include "NiagaraSystem.h"
#include "Tests/EngineTestFixture.h"
#include "UObject/AssetRegistry.h"
#include "UObject/GeneratedClassBuilder.h"
#include "UObject/Reflection.h"

#include <gtest/gtest.h>

namespace
{
// One list for all characters, so that "Target GetHit" and "Attacker Result" lines keep their true
// order relative to each other. Tests with several phases must reset it between them, because they
// compare the whole list.
FEventLog GDamageEvents;

// A character with a blade: a sphere 100 in front of it swept by the attack trace "Blade". Its
// hit-point damage takes the hit's attack damage.
class ADamageTestCharacter : public ACharacterBase
{
    DECLARE_CLASS(ADamageTestCharacter, ACharacterBase)
public:
    ADamageTestCharacter() : ADamageTestCharacter(FObjectInitializer::Get()) {}
    // The movement component class has to be named through the initializer, since the base
    // constructor creates that subobject before this body runs.
    explicit ADamageTestCharacter(const FObjectInitializer& ObjectInitializer)
        : ACharacterBase(ObjectInitializer.SetDefaultSubobjectClass<UCharacterMovementComponentBase>(
              ACharacter::CharacterMovementComponentName))
    {
        // The montage test plays its montage through GetAnimInstanceCharacter, so the mesh needs
        // an anim instance of this class.
        GetMesh()->SetAnimInstanceClass(UAnimInstanceCharacterBase::StaticClass());
        Blade = CreateDefaultSubobject<USphereComponent>(FName(TEXT("Blade")));
        Blade->SetupAttachment(GetRootComponent());
        // For a character at the origin the sphere covers x from 70 to 130, and the fixture puts
        // Target in front of it at x = 150.
        Blade->SetRelativeLocation(FVector(100.0, 0.0, 0.0));
        Blade->SetSphereRadius(30.0f, false);
        // The sphere takes no part in collision itself; it only lends its shape and position to
        // the trace below.
        Blade->SetCollisionProfileName(FName(TEXT("NoCollision")), false);
        Trace = CreateDefaultSubobject<UAttackTraceShapeComponent>(FName(TEXT("BladeTrace")));
        Trace->SetupAttachment(GetRootComponent());
        // Must equal the name the tests give as AttackSlotName and to EnableAttackCollision.
        Trace->WeaponName = FName(TEXT("Blade"));
        Trace->CollisionChannel = ECC_GameTraceChannel1;
        // Keyed by the empty tag. The value is a component name and must match the name the sphere
        // was created with.
        Trace->ShapeReferences.Add(FGameplayTag(), FName(TEXT("Blade")));
    }
    void ApplyHitPointDamage(const FHitResult& HitResult, const DamageProperty& Damage,
                             DamageResult& Result) override
    {
        (void)HitResult;
        // %g prints 20.0 as "20", which the expected strings depend on.
        GDamageEvents.Add(FString::Printf(TEXT("%s ApplyHitPointDamage %g"), *Label, Damage.AttackDamage));
        // The amount written here is what the attacking side logs afterwards, for instance the 20
        // in "Attacker Result Hit 20".
        Result.HitPointDamage = Damage.AttackDamage;
        RemoveHitPoint(Damage.AttackDamage);
    }
    void SetTypeSlayerCooldown(float Seconds) { TypeSlayerCooldown = Seconds; }
    void OnHitEffectSpawned(UNiagaraComponent* Component, const DamageResult& Result) override
    {
        // Null for an effect that was placed in the world instead of attached; it is logged as
        // "none", and the unset socket name prints as "None".
        const USceneComponent* Parent = Component->GetAttachParent();
        const FVector Location = Component->GetComponentLocation();
        GDamageEvents.Add(FString::Printf(
            TEXT("%s Effect %s on %s at %s (%g, %g, %g)"), *Label, *Component->GetAsset()->GetName(),
            Parent ? *Parent->GetName() : TEXT("none"), *Component->GetAttachSocketName().ToString(),
            Location.X, Location.Y, Location.Z));
        (void)Result;
    }

    // Starts each log line of this character. It has to be set before the first event, and be
    // unique within a test, or the lines of two characters can't be told apart.
    FString Label;
    USphereComponent* Blade = nullptr;
    UAttackTraceShapeComponent* Trace = nullptr;
};

// The active state of a target: resolves every hit as ResolveAs and hands it to ReceiveDamage.
// Also records the outcomes of its character's own attacks.
class UDamageTestState : public UObject
{
    DECLARE_CLASS(UDamageTestState, UObject)
public:
    void HandleGetHit(const FHitResult& HitResult, const DamageProperty& Damage, DamageResult& Result)
    {
        GDamageEvents.Add(FString::Printf(TEXT("%s GetHit %g"), *Character->Label, Damage.AttackDamage));
        // The outcome must be chosen before ReceiveDamage runs, because the status build-up on the
        // target depends on it.
        Result.Resolve = ResolveAs;
        Character->ReceiveDamage(HitResult, Damage, Result);
    }
    void HandleDamageResult(const DamageResult& Result)
    {
        // The outcome's name comes from enum reflection. A default DamageResult prints as "Miss
        // 0", which the redirect and closing-window tests expect.
        GDamageEvents.Add(
            FString::Printf(TEXT("%s Result %s %g"), *Character->Label,
                            *StaticEnum<EDamageResolve>()->GetNameStringByValue(int64(Result.Resolve)),
                            Result.HitPointDamage));
    }
    // Has to be set before either handler is bound, since both dereference it.
    ADamageTestCharacter* Character = nullptr;
    // Plain hits need no setup with this default; the status test changes it through the States
    // map, one outcome after another.
    EDamageResolve ResolveAs = EDamageResolve::Hit;
};

// A prop that names another actor to take its hits (or none).
class ADamageTestDecoy : public AActor, public IDamageRedirectorInterface
{
    DECLARE_CLASS(ADamageTestDecoy, AActor)
public:
    // Null when no body was named or when it has been destroyed. Hits on such a decoy are then
    // dropped, while a valid body takes them in its place.
    AActor* GetDamageRedirectActor() const override { return Body.Get(); }
    TWeakObjectPtr<AActor> Body;
};

// Gives each test a world with Attacker at the origin and Target 150 in front of it. Both start
// with 100 hit points as far as the tests rely on it, and Attacker has a base damage of 10, so a
// ratio of 1 gives a hit of 10.
class CharacterDamageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GDamageEvents.Reset();
        ASSERT_TRUE(Game.IsReady());
        Attacker = SpawnCharacter(TEXT("Attacker"), FVector::ZeroVector);
        Target = SpawnCharacter(TEXT("Target"), FVector(150.0, 0.0, 0.0));
        ASSERT_TRUE(Attacker && Target);
        // The attacker's light attack: twice its base attack damage of 10.
        DamageMap = NewObject<UCharacterDamageMapData>();
        // Reached by tag from the notify windows: 10 base damage times the ratio 2 gives the 20
        // seen in the montage test. Tests that call Calculation() bypass this map.
        DamageCalculation Light;
        Light.HitTags.AddTag(TAG_Player_Move_LATK);
        Light.AttackDamageRatio = 2.0f;
        DamageMap->DamagesMap.Add(TAG_DamageCalculation_Player_LATK, Light);
        Attacker->DamageMapComponent->DamageMapData = DamageMap;
        Attacker->SetBaseStatusAttackDamage(10);
    }
    void TearDown() override
    {
        // Holds the objects the tests make with NewObject; marking them lets the garbage collector
        // reclaim them. Characters aren't in the list, as they belong to the world.
        for (UObject* Object : Garbage)
        {
            Object->MarkAsGarbage();
        }
        DamageMap->MarkAsGarbage();
        // The generator is global, so it is put back here to keep one test's setting out of the
        // next.
        FMath::SetRandomGenerator({});
        GDamageEvents.Reset();
    }

    // Spawns in two steps, so that the label and the hit boxes are in place before construction
    // finishes, then binds a fresh state to the character. Returns null if the spawn fails, which
    // callers must check.
    ADamageTestCharacter* SpawnCharacter(const TCHAR* Label, const FVector& Location,
                                         const TArray<AdditionalHitBoxSetting>& HitBoxes = {})
    {
        FActorSpawnParameters Parameters;
        Parameters.bDeferConstruction = true;
        auto* Character = Cast<ADamageTestCharacter>(
            Game.World()->SpawnActor(ADamageTestCharacter::StaticClass(), nullptr, nullptr, Parameters));
        if (!Character)
        {
            return nullptr;
        }
        Character->Label = Label;
        // Must come before FinishSpawning: the hit-box test looks up the finished capsule in
        // AdditionalHitBoxes as soon as this method has returned.
        Character->AdditionalHitBoxSettings = HitBoxes;
        Character->FinishSpawning(FTransform(Location));
        auto* State = NewObject<UDamageTestState>();
        State->Character = Character;
        // Bound first, and get-hit handlers run from the last bound, so handlers a test adds later
        // run before this one.
        Character->OnGetHit.AddUObject(State, &UDamageTestState::HandleGetHit);
        // A dynamic delegate finds its target by function name, which is why HandleDamageResult is
        // registered through REFLECT_FUNCTION below.
        Character->OnEventDamageResult.AddDynamic(State, &UDamageTestState::HandleDamageResult);
        States.Add(Character, State);
        Garbage.Add(State);
        return Character;
    }

    // A hit of Attacker's blade on the component (the target's capsule by default).
    FHitResult HitOn(ACharacterBase* Victim, UPrimitiveComponent* Component = nullptr) const
    {
        // Places the impact at the victim's own location with a normal along negative x. Nothing
        // is traced, so the victim may stand out of the blade's reach, as the characters at y =
        // 300 do.
        return FHitResult(Victim, Component ? Component : Victim->GetCapsuleComponent(),
                          Victim->GetActorLocation(), FVector(-1.0, 0.0, 0.0));
    }
    DamageCalculation Calculation(float Ratio = 1.0f) const
    {
        DamageCalculation Result;
        // The tag matters to several tests: attack-tag windows, filter channels and hit-effect
        // groups are all matched by it.
        Result.HitTags.AddTag(TAG_Player_Move_LATK);
        Result.AttackDamageRatio = Ratio;
        return Result;
    }

    FEngineTestFixture Game;
    ADamageTestCharacter* Attacker = nullptr;
    ADamageTestCharacter* Target = nullptr;
    UCharacterDamageMapData* DamageMap = nullptr;
    // Lets a test reach the state of a spawned character to change its outcome.
    TMap<ADamageTestCharacter*, UDamageTestState*> States;
    TArray<UObject*> Garbage;
};

FGameplayTagContainer Tags(std::initializer_list<FGameplayTag> List)
{
    FGameplayTagContainer Result;
    for (const FGameplayTag& Tag : List)
    {
        Result.AddTag(Tag);
    }
    return Result;
}
} // namespace

IMPLEMENT_CLASS(ADamageTestCharacter, "/Script/ProductionTests") {}
IMPLEMENT_CLASS(ADamageTestDecoy, "/Script/ProductionTests")
{
    // Tells the reflection data that the class implements the interface, in addition to the C++
    // inheritance.
    Class.Interface<IDamageRedirectorInterface>();
}
IMPLEMENT_CLASS(UDamageTestState, "/Script/ProductionTests")
{
    // Makes the handler known by name, as AddDynamic needs; HandleGetHit is bound with AddUObject
    // and doesn't need it.
    REFLECT_FUNCTION(Class, HandleDamageResult, {"Result"});
}

// ---- The road of one hit through a world -----------------------------------------------------------------

// The attacker's montage holds one attack-tag window over two attack windows, then a third window
// after the target has stepped away.
TEST_F(CharacterDamageTest, MontageWindowsHitOnceInATagWindowAndReportAMissWhenEmpty)
{
    UAnimMontage* Montage = NewObject<UAnimMontage>();
    Garbage.Add(Montage);
    Montage->SequenceLength = 2.0f;
    // Without blending, the montage has full weight from start to end, so the notify times below
    // can be read directly as play times.
    Montage->BlendIn.SetBlendTime(0.0f);
    Montage->BlendOut.SetBlendTime(0.0f);
    Montage->AddSection(FName(TEXT("Default")), 0.0f);
    auto* TagWindow = NewObject<UNotifyAttackTagWindow>();
    TagWindow->Tag = TAG_Player_Move_LATK;
    // Open from 0.1 to 1.0, so it spans the first two attack windows and has closed before the
    // third.
    Montage->AddNotifyState(0.1f, 0.9f, TagWindow);
    // The windows run from 0.2 to 0.4, 0.5 to 0.7 and 1.2 to 1.4. They don't overlap, so each one
    // opens and closes the collision by itself.
    for (const float Start : {0.2f, 0.5f, 1.2f})
    {
        auto* Window = NewObject<UNotifyAttackWindow>();
        Window->AttackSlotName = FName(TEXT("Blade"));
        Window->DamageTag = TAG_DamageCalculation_Player_LATK;
        Montage->AddNotifyState(Start, 0.2f, Window);
        Garbage.Add(Window);
    }
    Garbage.Add(TagWindow);
    TArray<FString> Collision;
    Attacker->OnAttackCollisionChanged.AddLambda([&Collision](bool bOpen)
                                                 { Collision.Add(bOpen ? TEXT("open") : TEXT("closed")); });

    // Montage_Play returns the play length, or 0 if the montage could not start, in which case
    // nothing below would mean anything.
    ASSERT_GT(Attacker->GetAnimInstanceCharacter()->Montage_Play(Montage), 0.0f);
    // Stops at 1.1, after the tag window has ended and before the third attack window opens, so
    // that moving Target affects the third window alone. The next second takes the time to 2.1,
    // past the montage's end.
    Game.AdvanceSeconds(1.1);
    Target->SetActorLocation(FVector(1000.0, 0.0, 0.0));
    Game.AdvanceSeconds(1.0);

    // The second window finds Target again, but the tag window has already counted it, so there is
    // neither a second hit nor a miss. The last line comes from the third window, which closes
    // without having touched anyone.
    const TArray<FString> Expected = {
        TEXT("Target GetHit 20"),
        TEXT("Target ApplyHitPointDamage 20"),
        TEXT("Attacker Result Hit 20"),
        TEXT("Attacker Result Miss 0"),
    };
    EXPECT_EQ(GDamageEvents.Events, Expected) << *GDamageEvents.Join();
    EXPECT_EQ(Collision, TArray<FString>({TEXT("open"), TEXT("closed"), TEXT("open"), TEXT("closed"),
                                          TEXT("open"), TEXT("closed")}));
    // 100 minus the single hit of 20; a second hit in the same tag window would leave 60.
    EXPECT_FLOAT_EQ(Target->GetHitPoint(), 80.0f);
    EXPECT_EQ(Target->GetLastAttacker(), Attacker);
    EXPECT_TRUE(Target->GetLastTakenDamage().HitTags.HasTagExact(TAG_HitBox_Main))
        << "the capsule's tag is added";
    EXPECT_TRUE(Attacker->ActiveAttackTagWindowDataArray.IsEmpty())
        << "the tag window closed with its notify";
}

TEST_F(CharacterDamageTest, AttackDamageComesFromTheFirstTagOrParentWithAFilterChannel)
{
    // Builds a filter list with a single request. With the other fields at their defaults the
    // value is added to the base damage.
    auto Channel = [](float Value)
    {
        FilterList List;
        FilterRequest Request;
        Request.Filter.Value = Value;
        List.Filters.Add(Request);
        return List;
    };
    struct FCase
    {
        const char* Name;
        TArray<TPair<FGameplayTag, float>> Channels;
        float Expected;
    };
    // Base damage is 10. The parent's channel gives 10 + 5 = 15. With both channels present the
    // tag's own one is used alone, 10 + 1 = 11, and not 16. A channel for an unrelated tag changes
    // nothing.
    const FCase Cases[] = {
        {"NoChannel", {}, 10.0f},
        {"ParentChannel", {{TAG_Player_Move, 5.0f}}, 15.0f},
        {"OwnTagBeforeParent", {{TAG_Player_Move, 5.0f}, {TAG_Player_Move_LATK, 1.0f}}, 11.0f},
        {"OtherTagIgnored", {{TAG_Player_Move_QiDrain, 7.0f}}, 10.0f},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The cases share one Attacker, so channels left from the case before would change the
        // sum.
        Attacker->BaseStatusAttackDamage.FilterChannelMap.Reset();
        for (const auto& Entry : Case.Channels)
        {
            Attacker->BaseStatusAttackDamage.FilterChannelMap.Add(Entry.Key, Channel(Entry.Value));
        }
        EXPECT_FLOAT_EQ(Attacker->CalculateAttackDamage(Tags({TAG_Player_Move_LATK}), Target, HitOn(Target)),
                        Case.Expected);
    }
}

// ---- Target side: interceptors, get-hit order and slayer bonus
// ---------------------------------------------

TEST_F(CharacterDamageTest, InterceptorsAreAskedInOrderUntilOneTakesTheHit)
{
    TArray<FString> Asked;
    // Each interceptor notes its name and returns whether it takes the hit; returning true ends
    // the asking.
    auto Interceptor = [&Asked](const TCHAR* Name, bool bTake)
    {
        return FReceiveAttackDelegate::CreateLambda(
            [&Asked, Name, bTake](const FHitResult&, const DamageProperty&, DamageResult&)
            {
                Asked.Add(Name);
                return bTake;
            });
    };
    Target->AddReceiveAttackDelegate(Interceptor(TEXT("First"), false));
    // The handle is kept so that this one can be removed for the second half of the test.
    const FDelegateHandle Taker = Target->AddReceiveAttackDelegate(Interceptor(TEXT("Taker"), true));
    Target->AddReceiveAttackDelegate(Interceptor(TEXT("Last"), false));

    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    // "Last" isn't asked, because "Taker" has already claimed the hit.
    EXPECT_EQ(Asked, TArray<FString>({TEXT("First"), TEXT("Taker")}));
    EXPECT_FLOAT_EQ(Target->GetHitPoint(), 100.0f) << "no hit-point damage for an intercepted hit";
    EXPECT_FALSE(GDamageEvents.Contains(TEXT("Target ApplyHitPointDamage 10")));

    Asked.Reset();
    GDamageEvents.Reset();
    // With "Taker" gone, all the remaining interceptors decline, so the hit goes on to the state
    // and takes hit points as usual.
    Target->RemoveReceiveAttackDelegate(Taker);
    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    EXPECT_EQ(Asked, TArray<FString>({TEXT("First"), TEXT("Last")}));
    EXPECT_EQ(GDamageEvents.Events,
              TArray<FString>({TEXT("Target GetHit 10"), TEXT("Target ApplyHitPointDamage 10"),
                               TEXT("Attacker Result Hit 10")}))
        << *GDamageEvents.Join();
}

TEST_F(CharacterDamageTest, InterceptedResultReachesTheAttacker)
{
    bool bIntercepted = false;
    // Takes the hit but leaves the result alone, so the flag checked below must be set by the code
    // that received the true. A result that never arrived would fail the test too, as bIntercepted
    // starts false.
    Target->AddReceiveAttackDelegate(FReceiveAttackDelegate::CreateLambda(
        [](const FHitResult&, const DamageProperty&, DamageResult&) { return true; }));
    Attacker->OnAttackHit.AddLambda(
        [&bIntercepted](const FHitResult&, const DamageProperty&, const DamageResult& Result)
        { bIntercepted = Result.bIsIntercepted; });
    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    EXPECT_TRUE(bIntercepted);
}

TEST_F(CharacterDamageTest, GetHitHandlersRunFromTheLastBound)
{
    TArray<FString> Order;
    FDelegateHandle Second;
    Target->OnGetHit.AddLambda([&Order](const FHitResult&, const DamageProperty&, DamageResult&)
                               { Order.Add(TEXT("first")); });
    // Captured by reference because the handle only gets its value when AddLambda returns, after
    // the lambda has been built.
    Second = Target->OnGetHit.AddLambda(
        [&Order, &Second, this](const FHitResult&, const DamageProperty&, DamageResult&)
        {
            Order.Add(TEXT("second"));
            // Unbinding itself and binding another during the broadcast is allowed.
            Target->OnGetHit.Remove(Second);
            Target->OnGetHit.AddLambda([&Order](const FHitResult&, const DamageProperty&, DamageResult&)
                                       { Order.Add(TEXT("late")); });
        });
    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    // "late" was bound during this broadcast and doesn't run in it.
    EXPECT_EQ(Order, TArray<FString>({TEXT("second"), TEXT("first")}))
        << "the state bound at spawn runs last";
    EXPECT_TRUE(GDamageEvents.Contains(TEXT("Target GetHit 10")));

    Order.Reset();
    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    // "second" has removed itself, and "late" is now the last bound, so it runs first.
    EXPECT_EQ(Order, TArray<FString>({TEXT("late"), TEXT("first")}));
}

TEST_F(CharacterDamageTest, SlayerBonusAppliesOncePerCooldownAndNeverToNearlyDeadOverheat)
{
    Target->AddCharacterType(TAG_Character_Type_Fire);
    Target->SetTypeSlayerCooldown(2.0f);
    DamageCalculation Slayer = Calculation();
    Slayer.SlayerType = TAG_Character_Type; // a parent of the target's type
    // 10 base damage times 3 gives the 30 expected for the first hit.
    Slayer.SlayerDamageCalculation.MultiplyDamage = 3.0f;
    Slayer.SlayerDamageCalculation.OverrideAttackType = EAttackType::Heavy;
    Slayer.SlayerDamageCalculation.OverrideKnockbackLevel = EKnockbackLevel::KnockDown;
    Slayer.SlayerDamageCalculation.bIsPiercing = true;

    Attacker->OnAttackTraceHit(HitOn(Target), Slayer);
    const DamageProperty First = Target->GetLastTakenDamage();
    EXPECT_FLOAT_EQ(First.AttackDamage, 30.0f);
    EXPECT_TRUE(First.bHitBySlayer);
    EXPECT_EQ(First.AttackType, EAttackType::Heavy);
    EXPECT_EQ(First.KnockbackLevel, EKnockbackLevel::KnockDown);
    EXPECT_TRUE(First.bIsPiercing);
    // No time has passed since the hit, so the whole cooldown remains.
    EXPECT_FLOAT_EQ(Target->GetSlayerCooldownRemaining(), 2.0f);

    // The same calculation within the cooldown keeps its normal 10 damage and loses the slayer
    // mark.
    Attacker->OnAttackTraceHit(HitOn(Target), Slayer);
    EXPECT_FLOAT_EQ(Target->GetLastTakenDamage().AttackDamage, 10.0f) << "within the cooldown";
    EXPECT_FALSE(Target->GetLastTakenDamage().bHitBySlayer);

    // Slightly more than the 2 seconds, so that the cooldown can't be the reason for the refusal
    // checked next.
    Game.AdvanceSeconds(2.1);
    ASSERT_FLOAT_EQ(Target->GetSlayerCooldownRemaining(), 0.0f);
    // The player's damage calculation marks a nearly-dead overheat attack; such a hit is never a slayer hit.
    DamageProperty Overheat;
    Slayer.MakeDamageProperty(Overheat, Attacker, DamageCalculationContexts());
    Overheat.AttackDamage = 10.0f;
    Overheat.bNearlyDeadOverheatAttack = true;
    EXPECT_FALSE(Target->CheckSlayerDamage(Overheat));
    // Only the flag changes between the two checks, so it alone accounts for the different
    // answers.
    Overheat.bNearlyDeadOverheatAttack = false;
    EXPECT_TRUE(Target->CheckSlayerDamage(Overheat));
}

TEST_F(CharacterDamageTest, TargetSideNeedsAValidDamageOwner)
{
    DamageProperty Orphan;
    Orphan.AttackDamage = 5.0f;
    DamageResult Out;
    // A marker that differs from the 0 of a default result, so that writing a default result to
    // Out would show.
    Out.HitPointDamage = 42.0f;
    // Orphan has no owner set, so the call must stop before anything happens: no state runs, no
    // outcome is reported and no last attacker is stored.
    Target->OnReceiveDamage(HitOn(Target), Orphan, DamageResult(), Out);
    EXPECT_FLOAT_EQ(Out.HitPointDamage, 42.0f) << "the out result is left untouched";
    EXPECT_TRUE(GDamageEvents.Events.IsEmpty()) << *GDamageEvents.Join();
    EXPECT_EQ(Target->GetLastAttacker(), nullptr);
}

// ---- Attacker side: hit boxes, ignore windows, status build-up
// ----------------------------------------------

TEST_F(CharacterDamageTest, IgnoreDamageWindowOnAHitBoxDropsItsHitsEntirely)
{
    AdditionalHitBoxSetting Head;
    // The ordinary capsule carries TAG_HitBox_Main, so a window on this tag covers the head box
    // and leaves the capsule open to hits.
    Head.HitBoxTag = TAG_HitBox;
    Head.AttachSocketName = FName(TEXT("HitBoxSocket_Head"));
    Head.CapsuleRadius = 10.0f;
    Head.CapsuleHalfHeight = 20.0f;
    ADamageTestCharacter* Guard = SpawnCharacter(TEXT("Guard"), FVector(0.0, 300.0, 0.0), {Head});
    ASSERT_NE(Guard, nullptr);
    UCapsuleComponent* HeadBox = Guard->AdditionalHitBoxes.FindChecked(TAG_HitBox).Capsule;
    bool bAttackHit = false;
    Attacker->OnAttackHit.AddLambda(
        [&bAttackHit](const FHitResult&, const DamageProperty&, const DamageResult&) { bAttackHit = true; });

    Guard->StartIgnoreDamageTagWindow(TAG_HitBox);
    // The hit is dropped before any step on either side: the victim's state doesn't run, Attacker
    // gets no outcome, not even a miss, and OnAttackHit isn't raised.
    Attacker->OnAttackTraceHit(HitOn(Guard, HeadBox), Calculation());
    EXPECT_TRUE(GDamageEvents.Events.IsEmpty()) << *GDamageEvents.Join();
    EXPECT_FALSE(bAttackHit);
    EXPECT_EQ(Guard->GetLastAttacker(), nullptr);

    Attacker->OnAttackTraceHit(HitOn(Guard), Calculation());
    EXPECT_EQ(GDamageEvents.Events,
              TArray<FString>({TEXT("Guard GetHit 10"), TEXT("Guard ApplyHitPointDamage 10"),
                               TEXT("Attacker Result Hit 10")}))
        << "the capsule carries another tag";

    GDamageEvents.Reset();
    // Closing the window makes the same box take hits again, and the hit then carries the box's
    // own tag.
    Guard->EndIgnoreDamageTagWindow(TAG_HitBox);
    Attacker->OnAttackTraceHit(HitOn(Guard, HeadBox), Calculation());
    EXPECT_TRUE(GDamageEvents.Contains(TEXT("Attacker Result Hit 10")));
    EXPECT_TRUE(Guard->GetLastTakenDamage().HitTags.HasTagExact(TAG_HitBox));
}

TEST_F(CharacterDamageTest, TagWindowsLetEachVictimBeHitOncePerWindow)
{
    ADamageTestCharacter* Other = SpawnCharacter(TEXT("Other"), FVector(0.0, 300.0, 0.0));
    ASSERT_NE(Other, nullptr);
    DamageCalculation Untagged;
    // It does carry a tag, just not the one the window is opened for, so the window doesn't limit
    // it.
    Untagged.HitTags.AddTag(TAG_Player_Move_QiDrain);
    Attacker->StartAttackTagWindow(TAG_Player_Move_LATK, false, 1.0f);

    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    Attacker->OnAttackTraceHit(HitOn(Other), Calculation());
    Attacker->OnAttackTraceHit(HitOn(Target), Untagged);
    // Target once with the window's tag, Other once, and Target once more with the other tag make
    // 3. The list of victims is kept per window and per victim, so hitting Target doesn't use up
    // the window for Other.
    EXPECT_EQ(GDamageEvents.Filter(TEXT("Attacker Result")).Num(), 3)
        << "the second tagged hit on Target is dropped: " << *GDamageEvents.Join();

    // A new window of the same tag starts with an empty list.
    Attacker->EndAttackTagWindow(TAG_Player_Move_LATK);
    // With true as the second argument the window ends by itself after 0.5 seconds; no end call
    // follows, and it is gone after the 0.6 seconds below.
    Attacker->StartAttackTagWindow(TAG_Player_Move_LATK, true, 0.5f);
    GDamageEvents.Reset();
    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    EXPECT_EQ(GDamageEvents.Filter(TEXT("Attacker Result")).Num(), 1);
    Game.AdvanceSeconds(0.6);
    EXPECT_TRUE(Attacker->ActiveAttackTagWindowDataArray.IsEmpty()) << "a timed window runs out";
}

TEST_F(CharacterDamageTest, StatusBuildUpSkipsDefendedOutcomes)
{
    struct FCase
    {
        EDamageResolve Resolve;
        float ExpectedBuildUp;
    };
    // A blocked hit still builds up the full 25, while a miss, dodge, parry or either kind of
    // deflection builds up nothing.
    const FCase Cases[] = {
        {EDamageResolve::Hit, 25.0f},
        {EDamageResolve::Blocked, 25.0f},
        {EDamageResolve::Miss, 0.0f},
        {EDamageResolve::Deflected, 0.0f},
        {EDamageResolve::DodgePerfect, 0.0f},
        {EDamageResolve::Parried, 0.0f},
        {EDamageResolve::ShieldDeflected, 0.0f},
    };
    DamageCalculation Burning = Calculation();
    Burning.StatusEffectDamageData.Items.Add({TAG_StatusEffect_Burn, 25.0f});
    UStatusEffectEventLog* Events = UStatusEffectEventLog::Listen(Target->StatusEffectComponent);
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*StaticEnum<EDamageResolve>()->GetNameStringByValue(int64(Case.Resolve)));
        // The same target and listener serve all the cases, so applications from the case before
        // must not be counted again. Even if all seven hits took 10 hit points, the target would
        // keep 30 of its 100.
        Events->Applications.Reset();
        States.FindChecked(Target)->ResolveAs = Case.Resolve;
        Attacker->OnAttackTraceHit(HitOn(Target), Burning);
        // Sums the applications, so the check doesn't depend on how many events carry the
        // build-up.
        float BuildUp = 0.0f;
        for (const StatusEffectApplicationData& Application : Events->Applications)
        {
            BuildUp += Application.BuildUpDamage;
        }
        EXPECT_FLOAT_EQ(BuildUp, Case.ExpectedBuildUp);
    }
    Events->StopListening();
}

// ---- Attack windows ---------------------------------------------------------------------------------------

TEST_F(CharacterDamageTest, ClosingWindowsReportsMissesAndCollisionChanges)
{
    TArray<FString> Collision;
    Attacker->OnAttackCollisionChanged.AddLambda([&Collision](bool bOpen)
                                                 { Collision.Add(bOpen ? TEXT("open") : TEXT("closed")); });
    // Out of the blade's reach, so that each window closes empty.
    Target->SetActorLocation(FVector(1000.0, 0.0, 0.0));
    const FName Blade(TEXT("Blade"));
    // Two windows with ids 1 and 2 overlap on one blade; only the first to open announces "open".
    Attacker->EnableAttackCollision(Blade, 1, Calculation(), {});
    Attacker->EnableAttackCollision(Blade, 2, Calculation(), {});
    Attacker->DisableAttackCollision(Blade, 1);
    Attacker->DisableAttackCollision(Blade, 2);
    // Closes an id that is already gone. It still reports "closed" and a miss, so listeners must
    // cope with a repeated close.
    Attacker->DisableAttackCollision(Blade, 2);
    // Closing id 1 reports a miss but no collision change, since id 2 is still open. Closing id 2
    // reports both, and so does the repeat: three misses, but two times "closed".
    EXPECT_EQ(Collision, TArray<FString>({TEXT("open"), TEXT("closed"), TEXT("closed")}))
        << "the last window's close, and every close without windows left";
    EXPECT_EQ(GDamageEvents.Events,
              TArray<FString>({TEXT("Attacker Result Miss 0"), TEXT("Attacker Result Miss 0"),
                               TEXT("Attacker Result Miss 0")}))
        << *GDamageEvents.Join();
}

// ---- Outcome redirect -------------------------------------------------------------------------------------

TEST_F(CharacterDamageTest, OutcomesFollowTheRedirectChainAndACycleEnds)
{
    ADamageTestCharacter* Third = SpawnCharacter(TEXT("Third"), FVector(0.0, 300.0, 0.0));
    ASSERT_NE(Third, nullptr);
    struct FCase
    {
        const char* Name;
        TArray<TPair<ADamageTestCharacter*, ADamageTestCharacter*>> Links;
        const TCHAR* Receiver;
    };
    // Each link sends the outcomes of its first character to its second. The walk stops before a
    // character it has already visited: Attacker to Target and back to Attacker ends at Target,
    // and the cycle of three ends at Third. Without that stop a cycle would never end.
    const FCase Cases[] = {
        {"NoRedirect", {}, TEXT("Attacker")},
        {"OneLink", {{Attacker, Target}}, TEXT("Target")},
        {"Chain", {{Attacker, Target}, {Target, Third}}, TEXT("Third")},
        {"ToItself", {{Attacker, Attacker}}, TEXT("Attacker")},
        {"TwoCycle", {{Attacker, Target}, {Target, Attacker}}, TEXT("Target")},
        {"ThreeCycle", {{Attacker, Target}, {Target, Third}, {Third, Attacker}}, TEXT("Third")},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        for (ADamageTestCharacter* Character : {Attacker, Target, Third})
        {
            // The characters are shared between the cases, so links from the case before must be
            // removed first.
            Character->ClearDamageRedirectActor();
        }
        for (const auto& Link : Case.Links)
        {
            Link.Key->SetDamageRedirectActor(Link.Value);
        }
        GDamageEvents.Reset();
        Attacker->OnDamageResult(DamageResult());
        // Exactly one line is expected, so characters along the chain pass the outcome on without
        // receiving it themselves.
        EXPECT_EQ(GDamageEvents.Events, TArray<FString>({FString(Case.Receiver) + TEXT(" Result Miss 0")}))
            << *GDamageEvents.Join();
    }
}

TEST_F(CharacterDamageTest, HitsOnARedirectingCharacterGoToItsRedirectActor)
{
    ADamageTestCharacter* Body = SpawnCharacter(TEXT("Body"), FVector(0.0, 300.0, 0.0));
    ASSERT_NE(Body, nullptr);
    Target->SetDamageRedirectActor(Body);
    EXPECT_EQ(Target->GetDamageRedirectActor(), Body);
    // Body takes the hit and loses the hit points, while the outcome still goes back to Attacker
    // and not to the character that was struck.
    Attacker->OnAttackTraceHit(HitOn(Target), Calculation());
    EXPECT_EQ(GDamageEvents.Events,
              TArray<FString>({TEXT("Body GetHit 10"), TEXT("Body ApplyHitPointDamage 10"),
                               TEXT("Attacker Result Hit 10")}))
        << *GDamageEvents.Join();
    Body->Destroy();
    Game.TickFrames(1);
    // A character without a redirect names itself, unlike the decoy, which returns null when it
    // has no body.
    EXPECT_EQ(Target->GetDamageRedirectActor(), Target) << "a destroyed redirect actor ends the redirect";
}

TEST_F(CharacterDamageTest, HitsOnWhatTakesNoDamageAreDroppedInSilence)
{
    AActor* Plain = Game.World()->SpawnActor<AActor>();
    auto* EmptyDecoy = Game.World()->SpawnActor<ADamageTestDecoy>();
    auto* Decoy = Game.World()->SpawnActor<ADamageTestDecoy>();
    ASSERT_TRUE(Plain && EmptyDecoy && Decoy);
    Decoy->Body = Target;
    // Plain doesn't implement the redirector interface, and EmptyDecoy implements it but names
    // nobody. The cast gives both list entries the same type.
    for (AActor* Victim : {Plain, static_cast<AActor*>(EmptyDecoy)})
    {
        Attacker->OnAttackTraceHit(FHitResult(Victim, nullptr, FVector::ZeroVector, FVector::ZeroVector),
                                   Calculation());
    }
    // A hit without any actor is dropped as well.
    Attacker->OnAttackTraceHit(FHitResult(), Calculation());
    EXPECT_TRUE(GDamageEvents.Events.IsEmpty()) << *GDamageEvents.Join();

    // The hit has no component, yet it is carried through to Target, so a redirected hit doesn't
    // need one.
    Attacker->OnAttackTraceHit(FHitResult(Decoy, nullptr, FVector::ZeroVector, FVector::ZeroVector),
                               Calculation());
    EXPECT_EQ(GDamageEvents.Events,
              TArray<FString>({TEXT("Target GetHit 10"), TEXT("Target ApplyHitPointDamage 10"),
                               TEXT("Attacker Result Hit 10")}))
        << "a redirector hands the hit to the actor it names: " << *GDamageEvents.Join();
}

// ---- Hit direction ----------------------------------------------------------------------------------------

TEST(DamagePropertyHitDirection, SidesAndDesiredDirectionsDecideWithoutTheCoin)
{
    struct FCase
    {
        const char* Name;
        ESimpleDirection Direction;
        bool bOverride;
        EDesiredAttackDirection Desired;
        EHitDirection Expected;
    };
    // The first two cases ask for the opposite side, to show that a hit from the side ignores the
    // desired direction. From the front the sides are mirrored, because one's left is the other's
    // right when face to face: Left gives FrontRight. From behind they agree, so Left gives
    // BackLeft.
    const FCase Cases[] = {
        {"LeftSide", ESimpleDirection::Left, false, EDesiredAttackDirection::Right, EHitDirection::Left},
        {"RightSide", ESimpleDirection::Right, false, EDesiredAttackDirection::Left, EHitDirection::Right},
        {"OverrideWins", ESimpleDirection::Forward, true, EDesiredAttackDirection::Left,
         EHitDirection::Right},
        {"LeftFromFront", ESimpleDirection::Forward, false, EDesiredAttackDirection::Left,
         EHitDirection::FrontRight},
        {"LeftFromBehind", ESimpleDirection::Backward, false, EDesiredAttackDirection::Left,
         EHitDirection::BackLeft},
        {"RightFromFront", ESimpleDirection::Forward, false, EDesiredAttackDirection::Right,
         EHitDirection::FrontLeft},
        {"RightFromBehind", ESimpleDirection::Backward, false, EDesiredAttackDirection::Right,
         EHitDirection::BackRight},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        DamageProperty Damage;
        // In the override case the measured direction is Left and the override Right, so the
        // expected Right can only come from the override. The Forward in that row isn't used.
        Damage.DamageDirection = Case.bOverride ? ESimpleDirection::Left : Case.Direction;
        Damage.bIsOverrideDamageDirection = Case.bOverride;
        // Set in all cases, so LeftSide also shows that the override direction has no effect while
        // its flag is off.
        Damage.OverrideDamageDirection = ESimpleDirection::Right;
        Damage.DesiredDirection = Case.Desired;
        // Null and an empty hit are enough, as none of these cases needs a position.
        Damage.CalculateHitDirection(nullptr, FHitResult());
        EXPECT_EQ(Damage.HitDirection, Case.Expected);
    }
}

TEST(DamagePropertyHitDirection, RandomAndTargetlessCalculateTossTheEngineCoin)
{
    struct FCase
    {
        ESimpleDirection Direction;
        EDesiredAttackDirection Desired;
        EHitDirection Low;
        EHitDirection High;
    };
    // A low toss gives left and a high one right, from the front and from behind alike, without
    // the mirroring used for a fixed direction. Calculate has nothing to measure against here and
    // falls back to the toss.
    const FCase Cases[] = {
        {ESimpleDirection::Forward, EDesiredAttackDirection::Random, EHitDirection::FrontLeft,
         EHitDirection::FrontRight},
        {ESimpleDirection::Backward, EDesiredAttackDirection::Random, EHitDirection::BackLeft,
         EHitDirection::BackRight},
        {ESimpleDirection::Forward, EDesiredAttackDirection::Calculate, EHitDirection::FrontLeft,
         EHitDirection::FrontRight},
    };
    for (const FCase& Case : Cases)
    {
        for (const bool bHigh : {false, true})
        {
            // Replaces the engine's random source with a constant, so that both sides of the toss
            // are reached on purpose: 0 for low and 0x7FFF for high.
            FMath::SetRandomGenerator([bHigh] { return bHigh ? 0x7FFF : 0; });
            DamageProperty Damage;
            Damage.DamageDirection = Case.Direction;
            Damage.DesiredDirection = Case.Desired;
            Damage.CalculateHitDirection(nullptr, FHitResult());
            EXPECT_EQ(Damage.HitDirection, bHigh ? Case.High : Case.Low);
        }
    }
    // This test has no fixture whose TearDown would put the generator back, so it must do so
    // itself.
    FMath::SetRandomGenerator({});
}

// ---- Hit effects ------------------------------------------------------------------------------------------

TEST_F(CharacterDamageTest, HitEffectsSpawnOnTheVictimsSocketElseAtTheImpactPoint)
{
    const FSoftObjectPath SparkPath(TEXT("/Game/Effects/NS_DamageTestSpark.NS_DamageTestSpark"));
    auto* Spark = NewObject<UNiagaraSystem>(nullptr, FName(TEXT("NS_DamageTestSpark")));
    Garbage.Add(Spark);
    // Lets the soft path resolve to the object in memory, without an asset on disk.
    FAssetRegistry::Get().RegisterAsset(SparkPath, Spark);
    auto* Mesh = NewObject<USkeletalMesh>();
    Garbage.Add(Mesh);
    Mesh->AddBone(FName(TEXT("EffectTestRoot")), FTransform::Identity);
    // The bone sits at the mesh's origin, so with Target at (150, 0, 0) the socket ends up at
    // (150, 0, 50), as the first expected line says.
    Mesh->AddSocket(FName(TEXT("EffectSocket_Chest")), FName(TEXT("EffectTestRoot")),
                    FTransform(FVector(0.0, 0.0, 50.0)));
    Target->GetMesh()->SetSkeletalMesh(Mesh);

    auto* Effects = NewObject<UAttackHitEffectDataAsset>();
    Garbage.Add(Effects);
    AttackHitEffectGroup Group;
    Group.DefaultEffect.Particle = TSoftObjectPtr<UNiagaraSystem>(SparkPath);
    Group.DefaultEffect.SocketName = FName(TEXT("EffectSocket_Chest"));
    Effects->AttackHitEffectGroupMap.Add(TAG_Player_Move_LATK, Group);
    // The map holds its own copy of the first group, so changing Group here affects the second
    // entry alone.
    Group.DefaultEffect.SocketName = FName(TEXT("NoSuchEffectSocket"));
    // The hit carries both tags, the move's own and the one added by the capsule, so both groups
    // apply and two effects are spawned.
    Effects->AttackHitEffectGroupMap.Add(TAG_HitBox_Main, Group);
    Attacker->AttackHitEffectDataAsset = Effects;

    FHitResult Hit = HitOn(Target);
    // Differs from the victim's location, so the second effect's position shows that it came from
    // the impact point.
    Hit.ImpactPoint = FVector(120.0, 0.0, 10.0);
    Attacker->OnAttackTraceHit(Hit, Calculation());
    // The registry outlives the test, so the path is removed before the checks.
    FAssetRegistry::Get().Unregister(SparkPath);

    // The first effect is attached to the mesh at the socket. The second names a socket the mesh
    // doesn't have, so it is placed unattached at the impact point.
    const TArray<FString> Expected = {
        TEXT("Attacker Effect NS_DamageTestSpark on CharacterMesh0 at EffectSocket_Chest (150, 0, 50)"),
        TEXT("Attacker Effect NS_DamageTestSpark on none at None (120, 0, 10)"),
    };
    EXPECT_EQ(GDamageEvents.Filter(TEXT("Attacker Effect")), Expected) << *GDamageEvents.Join();
}

// ---- Content overrides ------------------------------------------------------------------------------------

// Content halves every hit its character receives and marks the result, before the active state sees it.
TEST_F(CharacterDamageTest, ContentMayRewriteTheHitBeforeTheStateSeesIt)
{
    // Static, so the generated class is built once per process, however often the test runs.
    static UClass* const Scripted = []
    {
        FGeneratedClassBuilder Builder(ADamageTestCharacter::StaticClass(), TEXT("BP_DamageTestArmoured_C"));
        Builder.Override(TEXT("OnEventReceiveDamage"),
                         [](ACharacterBase*, const DamageProperty& In, const DamageResult& InResult,
                            DamageProperty& Out, DamageResult& OutResult)
                         {
                             // The override has to fill both outputs itself, so it copies the
                             // inputs first and then changes one field of each.
                             Out = In;
                             Out.AttackDamage = In.AttackDamage * 0.5f;
                             OutResult = InResult;
                             OutResult.bIsSuperArmorHit = true;
                         });
        return Builder.Finish();
    }();
    FActorSpawnParameters Parameters;
    Parameters.bDeferConstruction = true;
    // Spawned by hand because SpawnCharacter is tied to the plain test class. The steps are the
    // same: label, finish, then bind the state.
    auto* Armoured =
        Cast<ADamageTestCharacter>(Game.World()->SpawnActor(Scripted, nullptr, nullptr, Parameters));
    ASSERT_NE(Armoured, nullptr);
    Armoured->Label = TEXT("Armoured");
    Armoured->FinishSpawning(FTransform(FVector(0.0, 300.0, 0.0)));
    auto* State = NewObject<UDamageTestState>();
    Garbage.Add(State);
    State->Character = Armoured;
    Armoured->OnGetHit.AddUObject(State, &UDamageTestState::HandleGetHit);
    bool bSuperArmor = false;
    Attacker->OnAttackHit.AddLambda(
        [&bSuperArmor](const FHitResult&, const DamageProperty&, const DamageResult& Result)
        { bSuperArmor = Result.bIsSuperArmorHit; });

    // 10 base damage times 2 is 20, and the override halves it to 10. The state logs 10 as well,
    // so the rewrite happens before OnGetHit.
    Attacker->OnAttackTraceHit(HitOn(Armoured), Calculation(2.0f));
    EXPECT_EQ(GDamageEvents.Events,
              TArray<FString>({TEXT("Armoured GetHit 10"), TEXT("Armoured ApplyHitPointDamage 10"),
                               TEXT("Attacker Result Hit 10")}))
        << *GDamageEvents.Join();
    // The stored damage is the rewritten one, not the 20 that was sent.
    EXPECT_FLOAT_EQ(Armoured->GetLastTakenDamage().AttackDamage, 10.0f);
    EXPECT_TRUE(bSuperArmor) << "the rewritten result reaches the attacker";
}

// The explosion damage component: the instigator takes its damage directly, everyone else is handed
// to the instigator as its own hit, once per actor, through redirects, skipping the dead.
#include <gtest/gtest.h>

#include "Engine/World.h"
#include "UObject/UObjectGlobals.h"
#include "Feature/GameCore/Types/DamageCalculation.h"
#include "Feature/Hazard/ExplosionDamageComponent.h"

#include "HazardTestSupport.h"

// The barrel carries the component and is itself a living target at the centre, yet the expected 3
// leaves no room for it: the blast doesn't count its own owner.
TEST(ExplosionDamageComponent, HitsEachLivingActorOnceOnBehalfOfTheInstigator)
{
    FHazardTestWorld Hazards;
    ASSERT_TRUE(Hazards.IsReady());
    AHazardTestTarget* Barrel = Hazards.SpawnTarget(FVector::ZeroVector);
    auto* Instigator = Hazards.World()->SpawnActor<AHazardTestInstigator>(FVector(100.0, 0.0, 0.0), FRotator());
    AHazardTestTarget* TwoBoxes = Hazards.SpawnTarget(FVector(0.0, 150.0, 0.0));
    AHazardTestTarget* Dead = Hazards.SpawnTarget(FVector(0.0, -150.0, 0.0));
    // The bearer stands 5000 away, so its hit comes through Shield, which stands 150 from the
    // centre and names it as Body.
    AHazardTestTarget* Bearer = Hazards.SpawnTarget(FVector(5000.0, 0.0, 0.0));
    auto* Shield = Hazards.World()->SpawnActor<AHazardTestShield>(FVector(-150.0, 0.0, 0.0), FRotator());
    // Body stays null here, so the redirect yields no actor and this shield adds nothing to the
    // count.
    auto* Dropped = Hazards.World()->SpawnActor<AHazardTestShield>(FVector(-150.0, 100.0, 0.0), FRotator());
    ASSERT_TRUE(Barrel && Instigator && TwoBoxes && Dead && Bearer && Shield && Dropped);
    TwoBoxes->AddSecondBox();
    Dead->bDead = true;
    Shield->Body = Bearer;
    auto* Explosion = NewObject<UExplosionDamageComponent>(Barrel);
    Explosion->RegisterComponent();

    DamageCalculation Calculation;
    EXPECT_EQ(Explosion->Explode(Instigator, Calculation, 40.0f), 3) << "instigator, two-box actor, shield's bearer";
    EXPECT_EQ(Instigator->Hits, 1);
    EXPECT_FLOAT_EQ(Instigator->LastDamage.AttackDamage, 40.0f);
    ASSERT_EQ(Instigator->TraceHits.Num(), 2);
    // The test doesn't rely on the order of the two hits, so it looks for the bearer by actor.
    int32 BearerHits = 0;
    for (int32 Index = 0; Index < 2; ++Index)
    {
        const FHitResult& Hit = Instigator->TraceHits[Index];
        EXPECT_EQ(Instigator->ProjectileOwners[Index].Get(), Instigator);
        EXPECT_TRUE(Hit.TraceStart.IsZero()) << "from the centre of the blast";
        if (Hit.GetActor() == Bearer)
        {
            ++BearerHits;
            // The shield's box is centred at X -150 with a half-extent of 20, so its face nearest
            // the blast is at -150 + 20 = -130.
            EXPECT_TRUE(Hit.ImpactPoint.Equals(FVector(-130.0, 0.0, 0.0), 0.01))
                << "to the closest point of the shield it was found by";
        }
    }
    EXPECT_EQ(BearerHits, 1);
    EXPECT_EQ(Dead->Hits + TwoBoxes->Hits + Bearer->Hits, 0) << "only the instigator takes damage itself";

    Instigator->TraceHits.Reset();
    // A damage of 0 still counts the instigator among the 3, but its Hits, not reset above, stay
    // at 1.
    EXPECT_EQ(Explosion->Explode(Instigator, Calculation, 0.0f), 3);
    EXPECT_EQ(Instigator->Hits, 1) << "no damage of its own at 0";
    EXPECT_EQ(Explosion->Explode(nullptr, Calculation, 40.0f), 0);
    // With no object types to search for, nobody is found, and the instigator isn't counted
    // either.
    Explosion->ObjectTypes.Reset();
    EXPECT_EQ(Explosion->Explode(Instigator, Calculation, 40.0f), 0);
}

/*
 * Passes qi, cost and the overheat permission straight to the static ResolveQiBarStatus, with no
 * world or character: a cost that the qi covers is Normal, equality included, while a shortfall is
 * Crack if overheating is allowed and CriticalCrack if not.
 */
#include "Feature/Player/CharacterPlayerBase.h"

#include <gtest/gtest.h>

TEST(PlayerQiBarStatus, CoveredCostIsNormalOtherwiseTheBarCracksByTheOverheatRule)
{
    struct FCase
    {
        int32 Qi;
        int32 Cost;
        bool bCanOverheat;
        EPlayerQiBarStatus Expected;
    };
    const FCase Cases[] = {
        {3, 3, false, EPlayerQiBarStatus::Normal},        {0, 0, false, EPlayerQiBarStatus::Normal},
        {5, 1, true, EPlayerQiBarStatus::Normal},         {2, 3, true, EPlayerQiBarStatus::Crack},
        {2, 3, false, EPlayerQiBarStatus::CriticalCrack}, {0, 1, false, EPlayerQiBarStatus::CriticalCrack},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(ACharacterPlayerBase::ResolveQiBarStatus(Case.Qi, Case.Cost, Case.bCanOverheat),
                  Case.Expected)
            << Case.Qi << " qi, cost " << Case.Cost << ", overheat " << Case.bCanOverheat;
    }
}

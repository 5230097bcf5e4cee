// ACharacterAIBase: which body part a finishing hit cuts.
#include "Feature/Enemy/CharacterAIBase.h"

#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/Types/HitModelTypes.h"

namespace
{
// Hits from these sides prefer the left arm and leg; every other side prefers the right.
bool PrefersLeftSide(EHitDirection Direction)
{
    return Direction == EHitDirection::FrontLeft || Direction == EHitDirection::BackRight ||
           Direction == EHitDirection::Left;
}

// Of a left and a right part: the preferred one when both match, else the one that does.
EBodyPart PickSide(bool bLeft, bool bRight, bool bPreferLeft, EBodyPart Left, EBodyPart Right)
{
    if (bLeft && bRight)
    {
        return bPreferLeft ? Left : Right;
    }
    return bLeft ? Left : (bRight ? Right : EBodyPart::None);
}
} // namespace

EBodyPart ACharacterAIBase::ChooseBodyPartToCut() const
{
    const UConfigGame* Config = UConfigGame::Get();
    if (!Config)
    {
        return EBodyPart::None;
    }
    const DamageProperty& Damage = LastTakenDamage;
    auto Matches = [&](EBodyPart Part)
    {
        const FGameplayTagContainer* CutTags = Config->BodyPartCutHitTags.Find(Part);
        return CutTags && Damage.HitTags.HasAny(*CutTags);
    };
    if (!IsQiDrainAvailable() && !CanTakeQiDrain() && Matches(EBodyPart::Head))
    {
        return EBodyPart::Head;
    }
    const bool bPreferLeft = PrefersLeftSide(Damage.HitDirection);
    const EBodyPart Arm = PickSide(Matches(EBodyPart::LeftArm), Matches(EBodyPart::RightArm), bPreferLeft,
                                   EBodyPart::LeftArm, EBodyPart::RightArm);
    if (Arm != EBodyPart::None)
    {
        return Arm;
    }
    return PickSide(Matches(EBodyPart::LeftLeg), Matches(EBodyPart::RightLeg), bPreferLeft,
                    EBodyPart::LeftLeg, EBodyPart::RightLeg);
}

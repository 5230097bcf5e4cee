#include "Feature/GameCore/CharacterDataAsset.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterDataAsset, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, PlayerData, Edit);
    REFLECT_PROPERTY(Class, AIMinionData, Edit);
    REFLECT_PROPERTY(Class, ChiAttackData, Edit);
    REFLECT_PROPERTY(Class, ChiGuardData, Edit);
    REFLECT_PROPERTY(Class, EnemyInteractionData, Edit);
    REFLECT_PROPERTY(Class, SoftLockData, Edit);
    REFLECT_PROPERTY(Class, QuickShotData, Edit);
    REFLECT_PROPERTY(Class, IronGuardData, Edit);
    REFLECT_PROPERTY(Class, FieldNameData, Edit);
    REFLECT_PROPERTY(Class, QiData, Edit);
    REFLECT_PROPERTY(Class, LockTargetData, Edit);
    REFLECT_PROPERTY(Class, ButtonData, Edit);
    REFLECT_PROPERTY(Class, TutorialTextData, Edit);
    REFLECT_PROPERTY(Class, StatusEffectProfileDataTable, Edit);
    REFLECT_PROPERTY(Class, AttackableActorDataTable, Edit);
    REFLECT_PROPERTY(Class, InteractableAttackableActorDataTable, Edit);
    REFLECT_PROPERTY(Class, HitStopConfigDataTable, Edit);
    REFLECT_PROPERTY(Class, CodexInfoDataTable, Edit);
    REFLECT_PROPERTY(Class, PlayerLevelData, Edit);
    REFLECT_PROPERTY(Class, LevelCompletionData, Edit);
    REFLECT_PROPERTY(Class, QiDrainWindowAfterDeadTime, Edit);
}

const TSoftObjectPtr<UDataTable>*
UCharacterDataAsset::FindTableReference(EDataTableConfigType TableType) const
{
    using E = EDataTableConfigType;
    switch (TableType)
    {
    case E::Player:
        return &PlayerData;
    case E::AIMinion:
        return &AIMinionData;
    case E::ChiAttack:
        return &ChiAttackData;
    case E::ChiGuard:
        return &ChiGuardData;
    case E::EnemyInteraction:
        return &EnemyInteractionData;
    case E::SoftLock:
        return &SoftLockData;
    case E::QuickShot:
        return &QuickShotData;
    case E::IronGuard:
        return &IronGuardData;
    case E::FieldNameDataTable:
        return &FieldNameData;
    case E::Qi:
        return &QiData;
    case E::LockTarget:
        return &LockTargetData;
    case E::Button:
        return &ButtonData;
    case E::TutorialText:
        return &TutorialTextData;
    case E::AttackableActorDataTable:
        return &AttackableActorDataTable;
    case E::InteractableAttackableActorDataTable:
        return &InteractableAttackableActorDataTable;
    case E::HitStopDataTable:
        return &HitStopConfigDataTable;
    case E::StatusEffectProfileDataTable:
        return &StatusEffectProfileDataTable;
    case E::CodexInfoDataTable:
        return &CodexInfoDataTable;
    case E::LevelCompletion:
        return &LevelCompletionData;
    case E::None:
    case E::Camera:
    case E::StatusEffectResistance:
    case E::CharacterAIBase:
    case E::MobileActorDataTable:
        break;
    }
    return nullptr;
}

UDataTable* UCharacterDataAsset::GetDataTable(EDataTableConfigType TableType) const
{
    const TSoftObjectPtr<UDataTable>* Reference = FindTableReference(TableType);
    if (!Reference || Reference->IsNull())
    {
        return nullptr;
    }
    if (UDataTable* Loaded = Reference->Get())
    {
        return Loaded;
    }
    return Reference->LoadSynchronous();
}

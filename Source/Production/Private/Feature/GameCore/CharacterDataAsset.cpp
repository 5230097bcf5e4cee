/*
 * Maps a table type to one of the asset's soft table references and loads the table on request.
 * FindRowTableReference picks the member, LoadTable resolves it, and GetRowTable joins the two.
 * GetAllRowsTable adds one special case before handing over to GetRowTable. Callers must be ready
 * for a null table.
 */
#include "Feature/GameCore/CharacterDataAsset.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UCharacterDataAsset, "/Script/Production")
{
    // These members carry CPF_Edit alone, so they can be edited on the asset but aren't exposed to
    // Blueprints.
    REFLECT_PROPERTY(Class, PlayerData, CPF_Edit);
    REFLECT_PROPERTY(Class, AIMinionData, CPF_Edit);
    REFLECT_PROPERTY(Class, ChiAttackData, CPF_Edit);
    REFLECT_PROPERTY(Class, ChiGuardData, CPF_Edit);
    REFLECT_PROPERTY(Class, EnemyInteractionData, CPF_Edit);
    REFLECT_PROPERTY(Class, SoftLockData, CPF_Edit);
    REFLECT_PROPERTY(Class, QuickShotData, CPF_Edit);
    REFLECT_PROPERTY(Class, IronGuardData, CPF_Edit);
    REFLECT_PROPERTY(Class, FieldNameData, CPF_Edit);
    REFLECT_PROPERTY(Class, QiData, CPF_Edit);
    REFLECT_PROPERTY(Class, LockTargetData, CPF_Edit);
    REFLECT_PROPERTY(Class, ButtonData, CPF_Edit);
    REFLECT_PROPERTY(Class, TutorialTextData, CPF_Edit);
    REFLECT_PROPERTY(Class, StatusEffectProfileDataTable, CPF_Edit);
    REFLECT_PROPERTY(Class, AttackableActorDataTable, CPF_Edit);
    REFLECT_PROPERTY(Class, InteractableAttackableActorDataTable, CPF_Edit);
    REFLECT_PROPERTY(Class, HitStopConfigDataTable, CPF_Edit);
    REFLECT_PROPERTY(Class, CodexInfoDataTable, CPF_Edit);
    REFLECT_PROPERTY(Class, PlayerLevelData, CPF_Edit);
    REFLECT_PROPERTY(Class, LevelCompletionData, CPF_Edit);
    REFLECT_PROPERTY(Class, QiDrainWindowAfterDeadTime, CPF_Edit);
}

// Returns the address of a member without loading anything, so the pointer is valid only while
// this asset lives. A new table type needs a case here as well as a reflected member.
const TSoftObjectPtr<UDataTable>* UCharacterDataAsset::FindRowTableReference(EDataTableConfigType Type) const
{
    switch (Type)
    {
    case EDataTableConfigType::Player:
        return &PlayerData;
    case EDataTableConfigType::AIMinion:
        return &AIMinionData;
    case EDataTableConfigType::ChiAttack:
        return &ChiAttackData;
    case EDataTableConfigType::ChiGuard:
        return &ChiGuardData;
    case EDataTableConfigType::EnemyInteraction:
        return &EnemyInteractionData;
    case EDataTableConfigType::SoftLock:
        return &SoftLockData;
    case EDataTableConfigType::QuickShot:
        return &QuickShotData;
    case EDataTableConfigType::IronGuard:
        return &IronGuardData;
    case EDataTableConfigType::FieldNameDataTable:
        return &FieldNameData;
    case EDataTableConfigType::Qi:
        return &QiData;
    case EDataTableConfigType::LockTarget:
        return &LockTargetData;
    case EDataTableConfigType::Button:
        return &ButtonData;
    case EDataTableConfigType::TutorialText:
        return &TutorialTextData;
    case EDataTableConfigType::AttackableActorDataTable:
        return &AttackableActorDataTable;
    case EDataTableConfigType::InteractableAttackableActorDataTable:
        return &InteractableAttackableActorDataTable;
    case EDataTableConfigType::HitStopDataTable:
        return &HitStopConfigDataTable;
    case EDataTableConfigType::StatusEffectProfileDataTable:
        return &StatusEffectProfileDataTable;
    case EDataTableConfigType::CodexInfoDataTable:
        return &CodexInfoDataTable;
    case EDataTableConfigType::LevelCompletion:
        return &LevelCompletionData;
    // Types without a case, such as CharacterAIBase, end up here, and LoadTable turns the null
    // reference into a null table.
    default:
        return nullptr;
    }
}

namespace
{
// Handles both ways of having no table: a null pointer for an unmapped type, and a reference that
// was never set. Otherwise LoadSynchronous blocks until the table is in memory, so a first call
// can stall the calling thread, and it still returns null if the load fails.
UDataTable* LoadTable(const TSoftObjectPtr<UDataTable>* Reference)
{
    if (!Reference || Reference->IsNull())
    {
        return nullptr;
    }
    return Reference->LoadSynchronous();
}
} // namespace

UDataTable* UCharacterDataAsset::GetRowTable(EDataTableConfigType Type) const
{
    return LoadTable(FindRowTableReference(Type));
}

UDataTable* UCharacterDataAsset::GetAllRowsTable(EDataTableConfigType Type) const
{
    // CharacterAIBase is answered from the AIMinion table only on this path.
    // GetAllRowsTable(CharacterAIBase) loads AIMinionData, while GetRowTable(CharacterAIBase)
    // returns null; for other types the two agree.
    if (Type == EDataTableConfigType::CharacterAIBase)
    {
        return LoadTable(&AIMinionData);
    }
    return GetRowTable(Type);
}

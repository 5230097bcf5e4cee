// The stage-run shop: offers priced from the catalog, the refusals in their test order, the two
// wallets (the run's first, then the banked Exp), the three purchases and what each saves and
// announces, and the rules the shop menu shares (exchange, tabs, pips, levelled displays).
#include "Feature/StageRun/StageRunSubsystem.h"

#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Feature/GameCore/StageRunConfig.h"
#include "Feature/GameCore/StageRunSettings.h"
#include "Feature/GameCore/StageShopCatalog.h"
#include "Feature/GameInstance/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Internationalization/Internationalization.h"
#include "Logging/LogMacros.h"
#include "Math/UnrealMathUtility.h"

#include <limits>

DEFINE_LOG_CATEGORY_STATIC(LogStageShop, Log, All);

namespace
{
// The slots the automatic equip may fill.
constexpr int32 InstantSlots = 2;
constexpr int32 IgniteSlots = 3;

UProductionGameInstance* GameOf(const UStageRunSubsystem& StageRun)
{
    return Cast<UProductionGameInstance>(StageRun.GetGameInstance());
}

USkillManagerSubsystem* SkillsOf(const UStageRunSubsystem& StageRun)
{
    const UGameInstance* Game = StageRun.GetGameInstance();
    UWorld* World = Game ? Game->GetWorld() : nullptr;
    return World ? USkillManagerSubsystem::Get(World) : nullptr;
}

const UStageShopCatalog* Catalog()
{
    return UStageRunSettings::GetDefaultShopCatalog();
}

int32 ClampToInt32(int64 Value)
{
    return static_cast<int32>(
        FMath::Clamp<int64>(Value, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

// What the automatic equip of a temporary purchase changed, so that a failed payment can put it
// back.
struct FEquipSnapshot
{
    TArray<FGameplayTag> Instant;
    TArray<FGameplayTag> Ignite;
    bool bPassive = false;

    static FEquipSnapshot Take(const USkillManagerSubsystem& Skills, FGameplayTag SkillTag)
    {
        FEquipSnapshot Snapshot;
        for (int32 Slot = 0; Slot < InstantSlots; ++Slot)
        {
            Snapshot.Instant.Add(Skills.GetEquippedInstantSkillTagFromSlot(Slot));
        }
        for (int32 Slot = 0; Slot < IgniteSlots; ++Slot)
        {
            Snapshot.Ignite.Add(Skills.GetEquippedIgniteSkillTagFromSlot(Slot));
        }
        Snapshot.bPassive = Skills.HasEquippedPassiveSkillWithSkillTag(SkillTag);
        return Snapshot;
    }

    void Restore(USkillManagerSubsystem& Skills, FGameplayTag SkillTag) const
    {
        for (int32 Slot = 0; Slot < Instant.Num(); ++Slot)
        {
            if (Skills.GetEquippedInstantSkillTagFromSlot(Slot) != Instant[Slot])
            {
                Instant[Slot].IsValid() ? Skills.EquipInstantSkill(Slot, Instant[Slot])
                                        : Skills.UnequipInstantSkill(Slot);
            }
        }
        for (int32 Slot = 0; Slot < Ignite.Num(); ++Slot)
        {
            if (Skills.GetEquippedIgniteSkillTagFromSlot(Slot) != Ignite[Slot])
            {
                Ignite[Slot].IsValid() ? Skills.EquipIgniteSkill(Slot, Ignite[Slot]) : Skills.UnequipIgniteSkill(Slot);
            }
        }
        if (!bPassive && Skills.HasEquippedPassiveSkillWithSkillTag(SkillTag))
        {
            Skills.UnequipPassiveSkill(SkillTag);
        }
    }
};
} // namespace

// ---- Offers ---------------------------------------------------------------------------------------

bool UStageRunSubsystem::BuildShopOffer(const StageShopEntry& Entry, StageShopOffer& OutOffer) const
{
    const USkillManagerSubsystem* Skills = SkillsOf(*this);
    const USkillInfo* Info = Skills ? Skills->GetSkillInfo(Entry.SkillTag) : nullptr;
    if (!Info)
    {
        return false;
    }
    const UStageRunConfig* Config = GetRunConfig();
    const int64 Multiplier = FMath::Max(1, Config ? Config->PermanentCostMultiplier : 5);
    const int64 Base = FMath::Max(0, Info->GetSkillLevelInfo(0).ExpCost);
    StageShopOffer Offer;
    Offer.TempCost = Entry.TempCostOverride >= 0 ? Entry.TempCostOverride
                                                 : static_cast<int32>((Base + Multiplier - 1) / Multiplier);
    Offer.PermanentCost = Entry.PermanentCostOverride >= 0 ? Entry.PermanentCostOverride
                                                           : ClampToInt32(Multiplier * Offer.TempCost);
    Offer.SkillTag = Entry.SkillTag;
    Offer.DisplayName = Info->SkillName;
    if (const StageRunProgressionData* Progression = GetStageRunProgression())
    {
        const int32* Paid = Progression->SkillPermanentPayments.Find(Entry.SkillTag);
        Offer.PaidTowardPermanent = Paid ? *Paid : 0;
    }
    OwnedSkillData Owned;
    if (Skills->GetOwnedSkill(Entry.SkillTag, Owned))
    {
        Offer.bOwnedThisRun = Owned.bIsTemporary;
        Offer.bOwnedPermanently = !Owned.bIsTemporary;
    }
    const StageRunProgressionData* Progression = GetStageRunProgression();
    Offer.bAvailable = !Entry.RequiredStageClear.IsValid() || GetStageClearCount(Entry.RequiredStageClear) > 0 ||
                       (Progression && Progression->UnlockedShopSkills.Contains(Entry.SkillTag));
    OutOffer = Offer;
    return true;
}

TArray<StageShopOffer> UStageRunSubsystem::GetShopOffers() const
{
    TArray<StageShopOffer> Offers;
    const UStageShopCatalog* Shop = Catalog();
    if (!Shop)
    {
        return Offers;
    }
    for (const StageShopEntry& Entry : Shop->Entries)
    {
        StageShopOffer Offer;
        if (BuildShopOffer(Entry, Offer))
        {
            Offers.Add(Offer);
        }
        else
        {
            UE_LOG(LogStageShop, Verbose, TEXT("GetShopOffers: %s has no skill information, not listed"),
                   *Entry.SkillTag.ToString());
        }
    }
    return Offers;
}

int32 UStageRunSubsystem::RemainingPermanentCost(const StageShopOffer& Offer)
{
    return ClampToInt32(FMath::Max<int64>(static_cast<int64>(Offer.PermanentCost) - Offer.PaidTowardPermanent, 0));
}

bool UStageRunSubsystem::IsShortOfFunds(int64 Price) const
{
    return static_cast<int64>(State.RunXPWallet) + static_cast<int64>(GetBankedExp()) < Price;
}

int32 UStageRunSubsystem::GetShopFunds() const
{
    return ClampToInt32(static_cast<int64>(State.RunXPWallet) + static_cast<int64>(GetBankedExp()));
}

EStageShopRefusal UStageRunSubsystem::GetShopSkillRefusal(FGameplayTag SkillTag,
                                                          EStageShopPurchaseType PurchaseType) const
{
    const UStageShopCatalog* Shop = Catalog();
    const StageShopEntry* Entry = Shop ? Shop->FindEntry(SkillTag) : nullptr;
    StageShopOffer Offer;
    if (!Entry || !BuildShopOffer(*Entry, Offer))
    {
        return bRunActive ? EStageShopRefusal::NotOffered : EStageShopRefusal::NoActiveRun;
    }
    if (!bRunActive)
    {
        return EStageShopRefusal::NoActiveRun;
    }
    const bool bTemporary = PurchaseType == EStageShopPurchaseType::Temporary;
    if (Offer.bOwnedPermanently || (bTemporary && Offer.bOwnedThisRun))
    {
        return EStageShopRefusal::AlreadyOwned;
    }
    const int32 Remaining = RemainingPermanentCost(Offer);
    if (!Offer.bAvailable || (bTemporary && Offer.TempCost >= Remaining))
    {
        return EStageShopRefusal::NotOffered;
    }
    if (IsCombatZoneActive())
    {
        return EStageShopRefusal::InCombat;
    }
    if (IsShortOfFunds(bTemporary ? Offer.TempCost : Remaining))
    {
        return EStageShopRefusal::NotEnoughXP;
    }
    return EStageShopRefusal::None;
}

StageIgniteStackOffer UStageRunSubsystem::GetIgniteStackOffer() const
{
    StageIgniteStackOffer Offer;
    const UStageShopCatalog* Shop = Catalog();
    const StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Shop || !Progression)
    {
        return Offer;
    }
    Offer.TierCount = Shop->IgniteStackTierPrices.Num();
    Offer.Bought = FMath::Clamp(Progression->IgniteStackUnlocks, 0, Offer.TierCount);
    Offer.NextPrice = Offer.Bought < Offer.TierCount ? FMath::Max(0, Shop->IgniteStackTierPrices[Offer.Bought]) : -1;
    return Offer;
}

StageRevivePointOffer UStageRunSubsystem::GetRevivePointOffer() const
{
    StageRevivePointOffer Offer;
    const UStageShopCatalog* Shop = Catalog();
    const StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Shop || !Progression)
    {
        return Offer;
    }
    Offer.TierCount = Shop->RevivePointTiers.Num();
    Offer.Max = GetMaxRevivePoints();
    Offer.Current = FMath::Clamp(Progression->RevivePoints, 0, Offer.Max);
    Offer.NextPrice = Offer.Current < FMath::Min(Offer.Max, Offer.TierCount)
                          ? FMath::Max(0, Shop->RevivePointTiers[Offer.Current].Price)
                          : -1;
    return Offer;
}

namespace
{
// The shared tests of the two levelled items, in their order.
template <class TOffer>
EStageShopRefusal LevelledRefusal(const UStageRunSubsystem& StageRun, const TOffer& Offer, bool bInFight,
                                  bool bShortOfFunds)
{
    if (!StageRun.IsRunActive())
    {
        return EStageShopRefusal::NoActiveRun;
    }
    if (Offer.TierCount > 0 && Offer.NextPrice < 0)
    {
        return EStageShopRefusal::AlreadyOwned;
    }
    if (Offer.TierCount < 1)
    {
        return EStageShopRefusal::NotOffered;
    }
    if (bInFight)
    {
        return EStageShopRefusal::InCombat;
    }
    return bShortOfFunds ? EStageShopRefusal::NotEnoughXP : EStageShopRefusal::None;
}
} // namespace

EStageShopRefusal UStageRunSubsystem::GetRevivePointRefusal() const
{
    const StageRevivePointOffer Offer = GetRevivePointOffer();
    return LevelledRefusal(*this, Offer, IsCombatZoneActive(), IsShortOfFunds(Offer.NextPrice));
}

EStageShopRefusal UStageRunSubsystem::GetIgniteStackRefusal() const
{
    const StageIgniteStackOffer Offer = GetIgniteStackOffer();
    return LevelledRefusal(*this, Offer, IsCombatZoneActive(), IsShortOfFunds(Offer.NextPrice));
}

// ---- Paying ---------------------------------------------------------------------------------------

bool UStageRunSubsystem::SpendShopFunds(int32 Amount)
{
    if (Amount < 0)
    {
        return false;
    }
    const int64 Wallet = FMath::Max(State.RunXPWallet, 0);
    const int64 Banked = FMath::Max(GetBankedExp(), 0);
    if (Wallet + Banked < Amount)
    {
        return false;
    }
    const int32 FromWallet = static_cast<int32>(FMath::Min<int64>(Amount, Wallet));
    State.RunXPWallet -= FromWallet;
    const int32 Rest = Amount - FromWallet;
    if (Rest == 0)
    {
        return true;
    }
    bool bPaid = false;
    UProductionGameInstance* Game = GameOf(*this);
    ACharacterPlayerBase* Player = PlayerCharacter.Get();
    UPlayerCurrencyComponent* Purse = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
    if (Purse)
    {
        // Its change broadcast reaches HandleCurrencyChanged, so the menus refresh from inside here.
        if (Purse->SpendCurrency(EPlayerCurrencyType::Exp, Rest) && Game)
        {
            Purse->SaveToProgression(Game->GetProgressionDataRef());
            bPaid = true;
        }
    }
    else if (Game && Game->GetCurrentSaveGameData())
    {
        int32& Saved = Game->GetProgressionDataRef().Currencies.FindOrAdd(EPlayerCurrencyType::Exp);
        if (Saved >= Rest)
        {
            Saved -= Rest;
            bPaid = true;
        }
    }
    if (!bPaid)
    {
        State.RunXPWallet += FromWallet;
        UE_LOG(LogStageShop, Log, TEXT("SpendShopFunds: %d of banked Exp could not be taken; nothing was paid"), Rest);
    }
    return bPaid;
}

// ---- Purchases ------------------------------------------------------------------------------------

bool UStageRunSubsystem::PurchaseShopSkill(FGameplayTag SkillTag, EStageShopPurchaseType PurchaseType)
{
    if (GetShopSkillRefusal(SkillTag, PurchaseType) != EStageShopRefusal::None)
    {
        return false;
    }
    const UStageShopCatalog* Shop = Catalog();
    const StageShopEntry* Entry = Shop ? Shop->FindEntry(SkillTag) : nullptr;
    StageRunProgressionData* Progression = GetStageRunProgression();
    StageShopOffer Offer;
    if (!Entry || !Progression || !BuildShopOffer(*Entry, Offer) || !Offer.bAvailable || Offer.bOwnedPermanently)
    {
        return false;
    }
    const int32 Remaining = RemainingPermanentCost(Offer);
    int32 Charged = 0;
    if (PurchaseType == EStageShopPurchaseType::Permanent)
    {
        if (!SpendShopFunds(Remaining))
        {
            return false;
        }
        int32& PaidThisRun = State.ShopPaidThisRun.FindOrAdd(SkillTag);
        PaidThisRun = ClampToInt32(static_cast<int64>(PaidThisRun) + Remaining);
        State.ShopPermanentThisRun.AddUnique(SkillTag);
        Progression->SkillPermanentPayments.Remove(SkillTag);
        GrantPermanentSkill(SkillTag);
        AutoEquipShopSkill(SkillTag);
        StageUnlockNotice Notice;
        Notice.Kind = EStageUnlockKind::PermanentSkill;
        Notice.ItemTag = SkillTag;
        Notice.Level = 0;
        AnnounceUnlock(Notice);
        Charged = Remaining;
    }
    else
    {
        if (Offer.TempCost >= Remaining || Offer.bOwnedThisRun || IsShortOfFunds(Offer.TempCost))
        {
            return false;
        }
        USkillManagerSubsystem* Skills = SkillsOf(*this);
        if (!Skills || Skills->IsSkillOwned(SkillTag, 0))
        {
            return false;
        }
        const FEquipSnapshot Equipped = FEquipSnapshot::Take(*Skills, SkillTag);
        if (!Skills->AddOwnedSkill(SkillTag, 0, true))
        {
            return false;
        }
        const bool bWasRunSkill = State.RunSkills.Contains(SkillTag);
        State.RunSkills.AddUnique(SkillTag);
        AutoEquipShopSkill(SkillTag);
        if (!SpendShopFunds(Offer.TempCost))
        {
            // The skill was granted before the payment: take it back, so a failed purchase leaves
            // nothing behind.
            Equipped.Restore(*Skills, SkillTag);
            Skills->RemoveOwnedSkill(SkillTag);
            if (!bWasRunSkill)
            {
                State.RunSkills.Remove(SkillTag);
            }
            UE_LOG(LogStageShop, Log, TEXT("PurchaseShopSkill: %s could not be paid; the grant was undone"),
                   *SkillTag.ToString());
            return false;
        }
        const int64 OldPayment = Offer.PaidTowardPermanent;
        const int32 NewPayment = static_cast<int32>(FMath::Clamp<int64>(
            OldPayment + FMath::Max(Offer.TempCost, 0), 0, FMath::Max(Offer.PermanentCost, 0)));
        Progression->SkillPermanentPayments.Add(SkillTag, NewPayment);
        int32& PaidThisRun = State.ShopPaidThisRun.FindOrAdd(SkillTag);
        PaidThisRun = ClampToInt32(static_cast<int64>(PaidThisRun) + NewPayment - OldPayment);
        Charged = Offer.TempCost;
    }
    OnAnyShopItemBought().Broadcast(*this, SkillTag.GetTagName().ToString(), Charged);
    CommitShopPurchase(EStageShopEntryKind::Skill, SkillTag);
    return true;
}

bool UStageRunSubsystem::PurchaseIgniteStack()
{
    if (GetIgniteStackRefusal() != EStageShopRefusal::None)
    {
        return false;
    }
    StageRunProgressionData* Progression = GetStageRunProgression();
    const StageIgniteStackOffer Offer = GetIgniteStackOffer();
    if (!Progression || Offer.NextPrice < 0 || !SpendShopFunds(Offer.NextPrice))
    {
        return false;
    }
    Progression->IgniteStackUnlocks = Offer.Bought + 1;
    SyncIgniteStacksToPlayer();
    OnAnyShopItemBought().Broadcast(*this, TEXT("IgniteStack"), Offer.NextPrice);
    StageUnlockNotice Notice;
    Notice.Kind = EStageUnlockKind::IgniteStack;
    // The stack count with the base stack.
    Notice.Level = FMath::Max(Progression->IgniteStackUnlocks, 0) + 1;
    AnnounceUnlock(Notice);
    CommitShopPurchase(EStageShopEntryKind::IgniteStack, FGameplayTag());
    return true;
}

bool UStageRunSubsystem::PurchaseRevivePoint()
{
    if (GetRevivePointRefusal() != EStageShopRefusal::None)
    {
        return false;
    }
    StageRunProgressionData* Progression = GetStageRunProgression();
    const StageRevivePointOffer Offer = GetRevivePointOffer();
    if (!Progression || Offer.NextPrice < 0 || !SpendShopFunds(Offer.NextPrice))
    {
        return false;
    }
    Progression->RevivePoints = Offer.Current + 1;
    State.RevivePointsBoughtThisRun = ClampToInt32(static_cast<int64>(State.RevivePointsBoughtThisRun) + 1);
    SyncRevivePointsToPlayer();
    OnAnyShopItemBought().Broadcast(*this, TEXT("RevivePoint"), Offer.NextPrice);
    StageUnlockNotice Notice;
    Notice.Kind = EStageUnlockKind::RevivePoint;
    Notice.Level = Progression->RevivePoints;
    AnnounceUnlock(Notice);
    CommitShopPurchase(EStageShopEntryKind::RevivePoint, FGameplayTag());
    return true;
}

void UStageRunSubsystem::CommitShopPurchase(EStageShopEntryKind Kind, FGameplayTag SkillTag)
{
    MarkShopItemSeen(Kind, SkillTag);
    if (UProductionGameInstance* Game = GameOf(*this))
    {
        Game->SaveCharacterProgressionData();
    }
    // A resumed run starts from these counters, so it cannot refund the purchase.
    State.Checkpoint.RunXPWallet = State.RunXPWallet;
    State.Checkpoint.RunXPEarned = State.RunXPEarned;
    State.Checkpoint.RunLevel = State.RunLevel;
    State.Checkpoint.PendingCharmPicks = State.PendingCharmPicks;
    SaveRunState();
    OnRunStateChanged.Broadcast();
}

bool UStageRunSubsystem::MarkShopItemSeen(EStageShopEntryKind Kind, FGameplayTag SkillTag)
{
    StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Progression)
    {
        return false;
    }
    switch (Kind)
    {
    case EStageShopEntryKind::RevivePoint:
        if (Progression->bSeenShopRevivePoint)
        {
            return false;
        }
        Progression->bSeenShopRevivePoint = true;
        return true;
    case EStageShopEntryKind::IgniteStack:
        if (Progression->bSeenShopIgniteStack)
        {
            return false;
        }
        Progression->bSeenShopIgniteStack = true;
        return true;
    case EStageShopEntryKind::Skill:
        if (!SkillTag.IsValid() || Progression->SeenShopItems.Contains(SkillTag))
        {
            return false;
        }
        Progression->SeenShopItems.Add(SkillTag);
        return true;
    }
    return false;
}

bool UStageRunSubsystem::IsShopItemSeen(EStageShopEntryKind Kind, FGameplayTag SkillTag) const
{
    const StageRunProgressionData* Progression = GetStageRunProgression();
    if (!Progression)
    {
        return true;
    }
    switch (Kind)
    {
    case EStageShopEntryKind::RevivePoint:
        return Progression->bSeenShopRevivePoint;
    case EStageShopEntryKind::IgniteStack:
        return Progression->bSeenShopIgniteStack;
    case EStageShopEntryKind::Skill:
        return Progression->SeenShopItems.Contains(SkillTag);
    }
    return false;
}

void UStageRunSubsystem::AutoEquipShopSkill(FGameplayTag SkillTag)
{
    if (USkillManagerSubsystem* Skills = SkillsOf(*this))
    {
        Skills->AutoEquipPurchasedSkill(SkillTag, PlayerCharacter.Get());
    }
}

void UStageRunSubsystem::SyncIgniteStacksToPlayer()
{
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        Player->SetIgniteExtraStacks(GetIgniteStackOffer().Bought);
    }
}

// ---- The menu's rules -----------------------------------------------------------------------------

int32 UStageRunSubsystem::DecideShopExchange(int32 Price, int32 RunXP, int32 Banked, bool bAsk)
{
    if (Price < 0)
    {
        return 2;
    }
    const int64 Wallet = FMath::Max(RunXP, 0);
    if (Wallet >= Price)
    {
        return 0;
    }
    if (Wallet + FMath::Max(Banked, 0) >= Price)
    {
        return bAsk ? 1 : 0;
    }
    return 2;
}

int32 UStageRunSubsystem::GetShopExchangeAmount(int32 Price, int32 RunXP, int32 Banked)
{
    const int64 Wallet = FMath::Max(RunXP, 0);
    if (Wallet < Price && Wallet + FMath::Max(Banked, 0) >= Price)
    {
        return static_cast<int32>(Price - Wallet);
    }
    return 0;
}

int32 UStageRunSubsystem::ResolveShopExchangeOutcome(bool bConfirmed, bool bFromDialog, bool bFound,
                                                     int32 OldAmount, int32 NewAmount)
{
    if (!bFromDialog)
    {
        return 2;
    }
    if (!bConfirmed)
    {
        return 1;
    }
    if (!bFound)
    {
        return 3;
    }
    return OldAmount < NewAmount ? 4 : 0;
}

EStageShopTab UStageRunSubsystem::ResolveShopTab(bool bLevelled, EStageShopTab LevelledTab,
                                                 EStageShopTabOverride TabOverride, ESkillType SkillType)
{
    if (bLevelled)
    {
        return LevelledTab;
    }
    switch (TabOverride)
    {
    case EStageShopTabOverride::All:
        return EStageShopTab::All;
    case EStageShopTabOverride::SwordDance:
        return EStageShopTab::SwordDance;
    case EStageShopTabOverride::QiUnleash:
        return EStageShopTab::QiUnleash;
    case EStageShopTabOverride::Survival:
        return EStageShopTab::Survival;
    case EStageShopTabOverride::None:
        break;
    }
    switch (SkillType)
    {
    case ESkillType::Instant:
        return EStageShopTab::QiUnleash;
    case ESkillType::IgniteSkill:
        return EStageShopTab::SwordDance;
    default:
        return EStageShopTab::All;
    }
}

int32 UStageRunSubsystem::GetShopPipCount(int32 PermanentCost, int32 TempCost)
{
    if (PermanentCost < 1 || TempCost < 1)
    {
        return 0;
    }
    return static_cast<int32>((static_cast<int64>(PermanentCost) + TempCost - 1) / TempCost);
}

int32 UStageRunSubsystem::GetShopPipsFilled(int32 Paid, int32 TempCost, int32 PipCount)
{
    if (TempCost < 1)
    {
        return 0;
    }
    return FMath::Clamp(FMath::Max(Paid, 0) / TempCost, 0, FMath::Max(PipCount, 0));
}

StageShopItemDisplay UStageRunSubsystem::GetShopLeveledItemDisplay(EStageShopEntryKind Kind, int32 Level)
{
    StageShopItemDisplay Display;
    if (Kind == EStageShopEntryKind::Skill)
    {
        return Display;
    }
    const UStageShopCatalog* Shop = Catalog();
    const bool bRevive = Kind == EStageShopEntryKind::RevivePoint;
    const StageLeveledItemDisplay Source =
        Shop ? (bRevive ? Shop->RevivePointDisplay : Shop->IgniteStackDisplay) : StageLeveledItemDisplay();
    Display.Name = !Source.Name.IsEmpty() ? Source.Name
                   : bRevive              ? NSLOCTEXT("StageRunWidgets", "ShopRevivePoint", "Revive Point")
                                          : NSLOCTEXT("StageRunWidgets", "ShopIgniteStack", "Ignite Stack");
    Display.Description = Source.Description;
    const auto Pick = [Level](const TArray<UObject*>& Pictures) -> UObject*
    { return Pictures.IsEmpty() ? nullptr : Pictures[static_cast<int32>(FMath::Clamp<int64>(static_cast<int64>(Level) - 1, 0, Pictures.Num() - 1))]; };
    Display.RowIcon = Pick(Source.RowIcons);
    Display.DetailImage = Pick(Source.DetailImages);
    return Display;
}

#include "Feature/Player/Controller/Widget/WidgetTutorialDetail.h"

#include "Data/DataTable.h"
#include "UObject/Reflection.h"

IMPLEMENT_STRUCT(TutorialGuideData, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, TutorialRowName);
    REFLECT_PROPERTY(Struct, Image);
}

IMPLEMENT_CLASS(UWidgetTutorialDetail, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TutorialDataTable, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Pages, CPF_BlueprintVisible);
}

void UWidgetTutorialDetail::SetupTutorialDetail(UDataTable* InTutorialDataTable,
                                                const TArray<TutorialGuideData>& InPages)
{
    TutorialDataTable = InTutorialDataTable;
    Pages = InPages;
}

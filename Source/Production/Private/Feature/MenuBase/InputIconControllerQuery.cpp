/*
 * Answers whether a PlayStation controller is connected through one bound function, and says no
 * while none is bound.
 */
#include "Feature/MenuBase/InputIconControllerQuery.h"

namespace
{
FInputIconControllerQuery::FQuery BoundQuery = nullptr;
} // namespace

// Returns the former query so that a caller can restore it.
FInputIconControllerQuery::FQuery FInputIconControllerQuery::Bind(FQuery Query)
{
    const FQuery Previous = BoundQuery;
    BoundQuery = Query;
    return Previous;
}

bool FInputIconControllerQuery::IsPlayStationControllerConnected(const UGameInstance* GameInstance)
{
    return BoundQuery && GameInstance && BoundQuery(*GameInstance);
}

#include "Statistics/OnRoleSelected.h"

void OnRoleSelected(long long, bool)
{
    // TODO: filled in with the machine-information reports.
}

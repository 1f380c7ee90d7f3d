// The machine-information report of the selected character.
#pragma once

// Reports the selected character when that report is switched on.
void OnRoleSelected(long long roleId, bool created);

// Machine-information reports of the builds for one publisher's sub-channels
// (platform ids 1641, 1751, 1752, 1811 and 1881): the login server learns the
// device and when the app was opened, the game server which role was entered
// and whether it was just created. Main thread.
#pragma once

#include <string>

// The publisher's sub-channel flag of a platform id: 1001, 2101, 2102 or 0.
int getVrelPlatformFlag(int platformId);

// The device's MAC address text (the device IMEI when that is empty) and the
// build's platform id cut to 16 bits.
void getMachineInfo(std::string& info, short& platformId);

// True for the platform ids that report.
bool isNeedSyncMachineInfo();

// Sends U2LS_Drovask_Norbeth. A call with an empty address and port 0 sends
// only when no report has been sent before in the process.
void OnConfigUpdated(const char* loginAddress, int loginPort);

// Sends U2GS_VNsFrom for the role entered (created: just made).
void OnRoleSelected(long long roleId, bool created);

#pragma once

// TODO: replaced by common/Log.h (Log::GetInstance()->info_out / error_out) once it lands.
#define NET_LOG_INFO(...) ((void)0)
#define NET_LOG_ERROR(...) ((void)0)
#define NET_LOG_DEBUG(...) ((void)0)

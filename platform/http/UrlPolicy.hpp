#pragma once
// Which URLs the HTTP client will send to: https anywhere, plain http only to this machine (loopback addresses,
// for local servers and tests). Nothing else (no file:, ftp: or other schemes).
#include <string>

namespace plat {

// True for "localhost", 127.0.0.0/8 and ::1 (with or without brackets).
bool IsLoopbackHost(const std::string& host);

// Empty when the URL may be requested, else why not.
std::string CheckUrlAllowed(const std::string& url);

}  // namespace plat

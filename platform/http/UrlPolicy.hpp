#pragma once
// Which URLs the HTTP client will send to: https anywhere, plain http only to this machine (loopback
// addresses, for local servers and tests). Nothing else (no file:, ftp: or other schemes).
#include <string>

namespace plat {

// True for "localhost", 127.0.0.0/8 and ::1 (with or without brackets).
bool IsLoopbackHost(const std::string& host);

// Empty when the URL may be requested, else why not.
std::string CheckUrlAllowed(const std::string& url);

// Links that come from outside (a server reply, the store) and may be kept and opened in the player's
// browser: absolute https with a host, no whitespace or control characters, at most 2,048 bytes. Empty when
// the link passes, else why not.
std::string CheckExternalLink(const std::string& url);

}  // namespace plat
